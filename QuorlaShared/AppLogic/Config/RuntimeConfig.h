// Where the application's servers are, read from the runtime configuration file.
#pragma once

#include <expected>
#include <optional>
#include <string>

namespace quorla::app_logic {

// The configuration values as found; a value missing or not a string is absent.
struct RuntimeConfigInput {
    std::optional<std::string> serverBaseURL;
    std::optional<std::string> publicAssetsBaseURL;
    std::optional<std::string> attachmentDeliveryBaseURL;
    std::optional<std::string> legacyMigrationUniversalLinkOrigin;
    std::optional<std::string> invitationWebOrigin;

    bool operator==(const RuntimeConfigInput&) const = default;
};

// The two values without which the application cannot start; fromBundle throws it as a value.
enum class RuntimeConfigError { invalidServerBaseURL, invalidInvitationWebOrigin };

struct RuntimeConfigEnvironment;

// Every present value is a web origin written exactly in canonical form (canonicalWebOrigin):
// https, or plain http to a loopback host.
struct RuntimeConfig {
    std::string serverBaseURL;
    std::optional<std::string> publicAssetsBaseURL;
    // Absent when it is the public-assets origin.
    std::optional<std::string> attachmentDeliveryBaseURL;
    std::optional<std::string> legacyMigrationUniversalLinkOrigin;
    std::string invitationWebOrigin;

    bool operator==(const RuntimeConfig&) const = default;

    // Requires the server base URL, then the invitation origin, to be canonical web origins;
    // the three others are kept only when they are. The attachment origin is dropped when it
    // equals the origin of the public-assets value as given (read behind a leading "blob:" too).
    [[nodiscard]] static std::expected<RuntimeConfig, RuntimeConfigError> create(
        const RuntimeConfigInput& input);

    // The configuration of the runtime configuration file (readRuntimeConfigInput) made by
    // create. Throws RuntimeConfigFileError for a file that does not read, and the
    // RuntimeConfigError of create (as a value); with no file anywhere every value is absent.
    [[nodiscard]] static RuntimeConfig fromBundle(const RuntimeConfigEnvironment& environment);

    // `text` when it is a web origin written exactly in canonical form; none otherwise.
    [[nodiscard]] static std::optional<std::string> webOrigin(
        const std::optional<std::string>& text);
};

}  // namespace quorla::app_logic
