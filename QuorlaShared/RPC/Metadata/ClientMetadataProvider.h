// The client description of this installation, read afresh for every server call.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AppLogic/Config/ClientMetadata.h"
#include "AppLogic/Config/ClientMetadataProviding.h"
#include "RPC/Metadata/SystemInfo.h"

namespace quorla::rpc {

// The version and build number this build was configured with (QUORLA_APP_VERSION,
// QUORLA_BUILD_NUMBER); an empty setting is absent.
struct ClientBuild {
    std::optional<std::string> appVersion;
    std::optional<std::string> buildNumber;

    bool operator==(const ClientBuild&) const = default;
};

[[nodiscard]] ClientBuild configuredClientBuild();

// A value, safe to use from any thread as long as `appLanguage` and the system info are.
class ClientMetadataProvider final : public app_logic::ClientMetadataProviding {
public:
    // `appLanguage` gives the application's language tag each time it is called; a fixed
    // `timeZone` is sent instead of the system's current one.
    ClientMetadataProvider(std::string installationId, std::function<std::string()> appLanguage,
                           ClientBuild build, std::optional<std::string> timeZone,
                           std::shared_ptr<const SystemInfo> system);

    // Reads the system now: os version = the kernel release's leading numbers as
    // major.minor.patch (missing parts 0); device model = the product name with every character
    // outside 33 to 126 replaced by "-", or the machine name when there is no product name;
    // device language = the first interface language, else the locale name with "_" as "-" ("C"
    // and "POSIX" read as "en"). Platform and os are the build's. Throws ClientMetadataError
    // naming the first field that fails its check.
    [[nodiscard]] app_logic::ClientMetadata get() const override;

private:
    std::string installationId_;
    std::function<std::string()> appLanguage_;
    ClientBuild build_;
    std::optional<std::string> timeZone_;
    std::shared_ptr<const SystemInfo> system_;
};

}  // namespace quorla::rpc
