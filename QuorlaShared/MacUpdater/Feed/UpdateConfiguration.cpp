/*
 * Turns the three strings the build supplies into a configuration an updater can check with, or
 * refuses them. An absent feed URL or key just means no updates, while a setting that is present
 * but malformed throws. The URL rule is shared: the feed's own address and the archive address
 * inside a release both pass through it.
 */
#include "MacUpdater/Feed/UpdateConfiguration.h"

#include "Domain/Text/Base64.h"
#include "MacUpdater/MacUpdaterErrorCodes.h"
#include "MacUpdater/UpdaterError.h"
#include "RPCContract/Common/UrlHost.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::mac_updater {

namespace {

constexpr std::size_t kEd25519PublicKeyBytes = 32;

}  // namespace

UpdateConfiguration UpdateConfiguration::fromBuild() {
    return {.feedURL = QUORLA_UPDATE_FEED_URL,
            .publicKey = QUORLA_UPDATE_PUBLIC_KEY,
            .runningVersion = QUORLA_APP_VERSION};
}

bool isAcceptedUpdateURL(const std::string& url) {
    const auto parts = rpc_contract::parseUrlParts(url);
    if (!parts || !parts->host || parts->host->empty()) {
        return false;
    }
    if (parts->scheme == "https") {
        return true;
    }
    // The host is brought to canonical form before the loopback test; one that has no such form is
    // refused for http.
    const auto host = rpc_contract::canonicalUrlHost(*parts->host);
    return parts->scheme == "http" && host && rpc_contract::isLoopbackHost(*host);
}

std::optional<CheckedUpdateConfiguration> checkedUpdateConfiguration(
    const UpdateConfiguration& configuration) {
    // Tested before anything is decoded, so a build without updates does not throw even when its
    // version string would not parse.
    if (configuration.feedURL.empty() || configuration.publicKey.empty()) {
        return std::nullopt;
    }
    auto key = domain::decodeStrictBase64(configuration.publicKey);
    auto running = app_logic::AppSemanticVersion::parse(configuration.runningVersion);
    if (!isAcceptedUpdateURL(configuration.feedURL) || !key ||
        key->size() != kEd25519PublicKeyBytes || !running) {
        throw UpdaterError(std::string(kUpdaterConfigurationError));
    }
    return CheckedUpdateConfiguration{.feedURL = configuration.feedURL,
                                      .publicKey = std::move(*key),
                                      .runningVersion = std::move(*running)};
}

}  // namespace quorla::mac_updater
