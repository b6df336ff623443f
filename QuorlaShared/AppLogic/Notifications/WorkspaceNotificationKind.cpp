/*
 * Maps each kind to its protobuf key with a switch, as the names differ between the two, such as
 * assignee and ASSIGNEE_ADDED.
 */
#include "AppLogic/Notifications/WorkspaceNotificationKind.h"

#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_logic {

taskapp::v1::MembershipNotificationKey rpcValue(WorkspaceNotificationKind kind) {
    // Has no default, so compilers that warn about unhandled enumerators can point out a kind
    // added later.
    switch (kind) {
        case WorkspaceNotificationKind::reminder:
            return taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_REMINDER_DUE;
        case WorkspaceNotificationKind::taskCreated:
            return taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_TASK_CREATED;
        case WorkspaceNotificationKind::assignee:
            return taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_ASSIGNEE_ADDED;
        case WorkspaceNotificationKind::comment:
            return taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_TASK_COMMENT_ADDED;
        case WorkspaceNotificationKind::memberJoined:
            return taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_WORKSPACE_MEMBER_JOINED;
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_REMINDER_DUE;
}

}  // namespace quorla::app_logic
