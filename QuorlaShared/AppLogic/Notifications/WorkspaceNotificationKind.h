// The kinds of workspace notification a member can switch off, by their override key.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace quorla::app_logic {

// Raw values are the override keys of a membership's notification settings.
enum class WorkspaceNotificationKind { reminder, taskCreated, assignee, comment, memberJoined };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::WorkspaceNotificationKind> {
    using enum quorla::app_logic::WorkspaceNotificationKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::WorkspaceNotificationKind>>({
            {reminder, "REMINDER_DUE"},
            {taskCreated, "TASK_CREATED"},
            {assignee, "ASSIGNEE_ADDED"},
            {comment, "TASK_COMMENT_ADDED"},
            {memberJoined, "WORKSPACE_MEMBER_JOINED"},
        });
};

namespace quorla::app_logic {

// In the order the settings screen shows them.
inline constexpr auto kAllWorkspaceNotificationKinds =
    domain::allCases<WorkspaceNotificationKind>();

// The server's key of `kind`; never the unspecified value.
[[nodiscard]] taskapp::v1::MembershipNotificationKey rpcValue(WorkspaceNotificationKind kind);

}  // namespace quorla::app_logic
