// The one invitation link that waits to be handled, as it is kept across restarts.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorla::app_logic {

// `receivedAt` is when the link with this token first arrived, in seconds since
// 2001-01-01T00:00:00Z, the form the stored value keeps, so it reads back exactly.
struct PendingWorkspaceInvitation {
    // Already accepted as an invitation token.
    std::string token;
    double receivedAt = 0;

    bool operator==(const PendingWorkspaceInvitation&) const = default;
};

// {"token", "receivedAt"} in that order. Decoding requires both (the library's errors otherwise),
// ignores other keys and takes the token without checking it again.
void to_json(nlohmann::ordered_json& json, const PendingWorkspaceInvitation& pending);
void from_json(const nlohmann::ordered_json& json, PendingWorkspaceInvitation& pending);

}  // namespace quorla::app_logic
