// What a Quorla local server tells its clients about itself: the public part of the cloud and
// runtime configurations they use with it, so that any user of the computer can use the server
// another one started, or the one installed for the whole computer.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::app_logic {

// The server's route of it, on its HTTP port.
inline constexpr std::string_view kLocalServerClientConfigPath = "/local-server/client-config";
// The answer's "product": Quorla's local server, and no other program.
inline constexpr std::string_view kLocalServerProduct = "quorla-local-server";
// The answer's "protocolVersion" this build writes and reads; a change of the shape is a new one.
inline constexpr int kLocalServerProtocolVersion = 1;
// The port of the computer's local server, which every user's run looks for first.
inline constexpr std::uint16_t kComputerLocalServerPort = 18880;
// The invitation origin of a local server whose runtime configuration names none: nothing needs
// to answer there, as the app only reads such links.
inline constexpr std::string_view kLocalInvitationOrigin = "https://invite.quorla.localhost";

// The routes on the server's HTTP port, each an absolute path.
struct LocalServerEndpoints {
    std::string identity;
    std::string secureToken;
    std::string googleAuthorize;
    std::string googleToken;

    bool operator==(const LocalServerEndpoints&) const = default;
};

// Nothing in it is secret: the API key names the project, the sign-in client is the page's own.
struct LocalServerClientConfig {
    // The build's version of the server (Semantic Versioning).
    std::string serverVersion;
    std::string projectId;
    std::string apiKey;
    std::string databaseId;
    std::string googleClientId;
    LocalServerEndpoints endpoints;
    std::uint16_t documentsPort = 0;
    std::uint16_t assetsPort = 0;
    // An https origin in canonical form; none when the server makes no invitation links.
    std::optional<std::string> invitationWebOrigin;

    bool operator==(const LocalServerClientConfig&) const = default;
};

// Why an answer is not one this build uses.
struct LocalServerClientConfigRefusal {
    enum class Kind {
        // Not the strict shape of a Quorla local server's answer: another program.
        notLocalServer,
        // A Quorla local server speaking another protocol version.
        otherProtocol,
    };
    Kind kind;
    // What is wrong, for a log line.
    std::string reason;
};

// The answer's JSON text: {"product", "protocolVersion", "serverVersion", "projectId", "apiKey",
// "databaseId", "googleClientId", "endpoints": {"identity", "secureToken", "googleAuthorize",
// "googleToken"}, "documentsPort", "assetsPort", "invitationWebOrigin" (a string or null)}.
[[nodiscard]] std::string encodeLocalServerClientConfig(const LocalServerClientConfig& config);

// The configuration of an answer of exactly that shape: an object of exactly those members, the
// product marker, protocol version kLocalServerProtocolVersion (an integer), a semantic version,
// the four names 1 to 256 printable ASCII characters without spaces, each endpoint an absolute
// path of letters, digits and "/-._~" up to 256 bytes without an empty segment, ports from 1 to
// 65535 and a canonical https invitation origin or null. Anything else is refused: otherProtocol
// when the product marker is there with another version, else notLocalServer.
[[nodiscard]] std::expected<LocalServerClientConfig, LocalServerClientConfigRefusal>
readLocalServerClientConfig(std::string_view text);

}  // namespace quorla::app_logic
