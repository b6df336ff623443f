// Where the application's servers are, read from the build's configuration values.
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
};

// The two values without which the application cannot start.
enum class RuntimeConfigError { invalidServerBaseURL, invalidInvitationWebOrigin };

// Every present value is an HTTPS origin written exactly in canonical form (canonicalHTTPSOrigin).
struct RuntimeConfig {
    std::string serverBaseURL;
    std::optional<std::string> publicAssetsBaseURL;
    // Absent when it is the public-assets origin.
    std::optional<std::string> attachmentDeliveryBaseURL;
    std::optional<std::string> legacyMigrationUniversalLinkOrigin;
    std::string invitationWebOrigin;

    bool operator==(const RuntimeConfig&) const = default;

    // Requires the server base URL, then the invitation origin, to be canonical HTTPS origins;
    // the three others are kept only when they are. The attachment origin is dropped when it
    // equals the origin of the public-assets value as given (read behind a leading "blob:" too).
    [[nodiscard]] static std::expected<RuntimeConfig, RuntimeConfigError> create(
        const RuntimeConfigInput& input);

    // `text` when it is an HTTPS origin written exactly in canonical form; none otherwise.
    [[nodiscard]] static std::optional<std::string> httpsOrigin(
        const std::optional<std::string>& text);
};

}  // namespace quorla::app_logic
