// The local figures a support request carries about the signed-in account.
#pragma once

#include <cstdint>
#include <vector>

#include "Domain/Workspace/Membership.h"
#include "Domain/Workspace/Workspace.h"

namespace quorla::local_db {

// The counts of one workspace.
struct SupportRequestLocalWorkspaceCounts {
    std::int64_t openTasks = 0;
    std::int64_t completedTasks = 0;
    std::int64_t lists = 0;
    std::int64_t reminders = 0;

    bool operator==(const SupportRequestLocalWorkspaceCounts&) const = default;
};

// One workspace the user belongs to, with the user's role and its counts.
struct SupportRequestLocalWorkspaceSummary {
    domain::Workspace workspace;
    domain::MembershipRole role = domain::MembershipRole::member;
    std::int64_t openTaskCount = 0;
    std::int64_t completedTaskCount = 0;
    std::int64_t listCount = 0;
    std::int64_t reminderCount = 0;

    bool operator==(const SupportRequestLocalWorkspaceSummary&) const = default;
};

// Every workspace of the user and the number of local changes still waiting in the outboxes.
struct SupportRequestLocalSummary {
    std::vector<SupportRequestLocalWorkspaceSummary> workspaces;
    std::int64_t pendingMutationCount = 0;

    // What the diagnostics report when no account is open.
    static const SupportRequestLocalSummary noAccount;

    bool operator==(const SupportRequestLocalSummary&) const = default;
};

inline const SupportRequestLocalSummary SupportRequestLocalSummary::noAccount{};

}  // namespace quorla::local_db
