// The error details of a failed call: finding the contract's own detail among them and reading
// what the client acts on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taskapp::v1 {
class TaskAppErrorDetail;
}

namespace quorla::rpc_contract {

inline constexpr std::string_view kTaskAppErrorDetailTypeName = "taskapp.v1.TaskAppErrorDetail";

// One detail of a failed call as it arrives: a type name (or type URL) and the payload bytes.
struct ErrorDetailPayload {
    std::string typeName;
    std::string payload;

    bool operator==(const ErrorDetailPayload&) const = default;
};

// The TaskAppErrorDetail values among `details`: first every detail typed exactly
// "taskapp.v1.TaskAppErrorDetail", then every detail with a non-empty payload whose type name
// holds "/" and ends, after its last "/", in that name; each pass keeps arrival order. A payload
// that does not decode is skipped; a type that merely ends in the name without "/" is ignored.
[[nodiscard]] std::vector<taskapp::v1::TaskAppErrorDetail> extractTaskAppErrorDetails(
    const std::vector<ErrorDetailPayload>& details);

// The server's text for the notice about a failure: the first non-empty `message`; none when
// every detail's message is empty.
[[nodiscard]] std::optional<std::string> firstServerMessage(
    const std::vector<taskapp::v1::TaskAppErrorDetail>& details);

// The version and store link that block this client until it is updated.
struct ClientUpdateRequirement {
    std::string minimumSupportedAppVersion;
    std::string storeURL;

    bool operator==(const ClientUpdateRequirement&) const = default;
};

// Present when the failure is the client-update-required failure: the Connect code is
// "failed_precondition" and a detail has reason CLIENT_UPDATE_REQUIRED with both a non-empty
// version and a non-empty store link (an unset field reads as empty). The first such detail wins.
[[nodiscard]] std::optional<ClientUpdateRequirement> clientUpdateRequirement(
    std::string_view connectCode, const std::vector<taskapp::v1::TaskAppErrorDetail>& details);

}  // namespace quorla::rpc_contract
