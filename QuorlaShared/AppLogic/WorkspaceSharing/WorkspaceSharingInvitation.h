// The invitation the server created for a workspace.
#pragma once

#include <string>

#include "Domain/Time/Instant.h"

namespace quorla::app_logic {

// The https link to share, with a host, and when the invitation stops being accepted.
struct WorkspaceSharingInvitation {
    std::string url;
    domain::Instant expiresAt;

    bool operator==(const WorkspaceSharingInvitation&) const = default;
};

}  // namespace quorla::app_logic
