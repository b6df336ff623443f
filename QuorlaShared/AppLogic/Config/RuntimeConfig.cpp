/*
 * Turns the raw configuration values into a RuntimeConfig through a single test, webOrigin, which
 * passes a value only if it already is its own canonical form. A failed test ends create for the
 * two required values and leaves an optional one absent.
 */
#include "AppLogic/Config/RuntimeConfig.h"

#include <string_view>

#include "AppLogic/Web/WebUrl.h"
#include "Domain/Text/AsciiCase.h"

namespace quorla::app_logic {
namespace {

// The origin of the public-assets value as given, which may name its origin behind "blob:".
std::optional<std::string> publicAssetsOrigin(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    std::string text = trimUrlInput(*value);
    if (const auto colon = text.find(':');
        colon != std::string::npos &&
        domain::asciiLowercased(std::string_view(text).substr(0, colon)) == "blob") {
        text.erase(0, colon + 1);
    }
    return canonicalWebOrigin(text);
}

}  // namespace

std::optional<std::string> RuntimeConfig::webOrigin(const std::optional<std::string>& text) {
    if (!text || canonicalWebOrigin(*text) != *text) {
        return std::nullopt;
    }
    return text;
}

std::expected<RuntimeConfig, RuntimeConfigError> RuntimeConfig::create(
    const RuntimeConfigInput& input) {
    auto server = webOrigin(input.serverBaseURL);
    if (!server) {
        return std::unexpected(RuntimeConfigError::invalidServerBaseURL);
    }
    auto invitation = webOrigin(input.invitationWebOrigin);
    if (!invitation) {
        return std::unexpected(RuntimeConfigError::invalidInvitationWebOrigin);
    }
    auto attachment = webOrigin(input.attachmentDeliveryBaseURL);
    // Compares with the value as given, since webOrigin keeps no "blob:" value and the stored
    // field would then be absent and hide the match.
    if (attachment && attachment == publicAssetsOrigin(input.publicAssetsBaseURL)) {
        attachment.reset();
    }
    return RuntimeConfig{
        .serverBaseURL = std::move(*server),
        .publicAssetsBaseURL = webOrigin(input.publicAssetsBaseURL),
        .attachmentDeliveryBaseURL = std::move(attachment),
        .legacyMigrationUniversalLinkOrigin = webOrigin(input.legacyMigrationUniversalLinkOrigin),
        .invitationWebOrigin = std::move(*invitation),
    };
}

}  // namespace quorla::app_logic
