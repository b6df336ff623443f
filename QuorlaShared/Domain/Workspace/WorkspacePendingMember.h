// A member imported by the legacy-data migration who has not joined the workspace yet.
#pragma once

#include <optional>
#include <string>

#include "Domain/Time/Instant.h"

namespace quorla::domain {

// `memberKey` is the server's key of the imported member (any text); `displayName` is none when
// the stored name was missing or blank. Built unchecked.
struct WorkspacePendingMember {
    std::string memberKey;
    std::optional<std::string> displayName;
    Instant joinedAt;

    bool operator==(const WorkspacePendingMember&) const = default;
};

}  // namespace quorla::domain
