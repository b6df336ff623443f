/*
 * Checks the lookup between settings key strings and protobuf notification keys in both
 * directions, where a listed pair must match each way and the other inputs tried must give an
 * empty optional, not a fallback.
 */
#include "RPCContract/Reasons/MembershipNotificationKeys.h"

#include <gtest/gtest.h>

#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

TEST(MembershipNotificationKeysTest, MapsTheSettingsKeysBothWays) {
    const std::pair<const char*, v1::MembershipNotificationKey> table[] = {
        {"REMINDER_DUE", v1::MEMBERSHIP_NOTIFICATION_KEY_REMINDER_DUE},
        {"ASSIGNEE_ADDED", v1::MEMBERSHIP_NOTIFICATION_KEY_ASSIGNEE_ADDED},
        {"TASK_COMMENT_ADDED", v1::MEMBERSHIP_NOTIFICATION_KEY_TASK_COMMENT_ADDED},
        {"TASK_CREATED", v1::MEMBERSHIP_NOTIFICATION_KEY_TASK_CREATED},
        {"WORKSPACE_MEMBER_JOINED", v1::MEMBERSHIP_NOTIFICATION_KEY_WORKSPACE_MEMBER_JOINED},
    };
    for (const auto& [key, wire] : table) {
        SCOPED_TRACE(key);

        EXPECT_EQ(membershipNotificationKey(key), wire);
        EXPECT_EQ(notificationSettingsKey(wire), key);
    }
}

TEST(MembershipNotificationKeysTest, KnowsNoOtherKey) {
    // Matching is exact: lower case, the prefix REMINDER and the full enum constant name all miss.
    // UNSPECIFIED misses too, although the enum has a constant of that name.
    for (const char* key : {"UNSPECIFIED", "reminder_due", "REMINDER", "", "RECURRENCE_APPEARED",
                            "MEMBERSHIP_NOTIFICATION_KEY_REMINDER_DUE"}) {
        SCOPED_TRACE(key);

        EXPECT_EQ(membershipNotificationKey(key), std::nullopt);
    }
    EXPECT_EQ(notificationSettingsKey(v1::MEMBERSHIP_NOTIFICATION_KEY_UNSPECIFIED), std::nullopt);
    // An enum variable can hold a number that has no key, so the reverse lookup needs an empty
    // result as well.
    EXPECT_EQ(notificationSettingsKey(static_cast<v1::MembershipNotificationKey>(6)), std::nullopt);
}

}  // namespace
}  // namespace quorla::rpc_contract
