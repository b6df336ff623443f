/*
 * Pins down the workspace notification kinds and the settings read through them. Each kind ties
 * together a position in kAllWorkspaceNotificationKinds, a raw override key and a server key.
 * NotificationSetting then selects either the muted flag or one kind's override from the
 * membership settings.
 */
#include "AppLogic/Notifications/WorkspaceNotificationSetting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_logic {
namespace {

using NotificationKind = WorkspaceNotificationKind;
using NotificationSetting = WorkspaceNotificationSetting;

// Rows are compared with kAllWorkspaceNotificationKinds by index, so their order is part of what
// is tested.
TEST(WorkspaceNotificationKindTest, KindsKeepTheirOrderOverrideKeysAndServerKeys) {
    struct Case {
        NotificationKind kind;
        const char* rawValue;
        taskapp::v1::MembershipNotificationKey rpc;
    };
    const std::vector<Case> cases{
        {NotificationKind::reminder, "REMINDER_DUE",
         taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_REMINDER_DUE},
        {NotificationKind::taskCreated, "TASK_CREATED",
         taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_TASK_CREATED},
        {NotificationKind::assignee, "ASSIGNEE_ADDED",
         taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_ASSIGNEE_ADDED},
        {NotificationKind::comment, "TASK_COMMENT_ADDED",
         taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_TASK_COMMENT_ADDED},
        {NotificationKind::memberJoined, "WORKSPACE_MEMBER_JOINED",
         taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_WORKSPACE_MEMBER_JOINED},
    };
    // This has to be an ASSERT: with differing sizes, the loop below could index past the end of
    // the array. It also fails when a kind is added without a row.
    ASSERT_EQ(kAllWorkspaceNotificationKinds.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].rawValue);

        EXPECT_EQ(kAllWorkspaceNotificationKinds[i], cases[i].kind);
        EXPECT_EQ(domain::toRawValue(cases[i].kind), cases[i].rawValue);
        EXPECT_EQ(domain::fromRawValue<NotificationKind>(cases[i].rawValue), cases[i].kind);
        EXPECT_EQ(rpcValue(cases[i].kind), cases[i].rpc);
    }
}

// Matching is exact, so a change of case, a shortened key or a trailing space gives nullopt and
// not the nearest kind.
TEST(WorkspaceNotificationKindTest, OnlyTheExactOverrideKeyNamesAKind) {
    for (const char* text : {"reminder_due", "REMINDER", "REMINDER_DUE ", "", "Task_Created"}) {
        SCOPED_TRACE(text);

        EXPECT_EQ(domain::fromRawValue<NotificationKind>(text), std::nullopt);
    }
}

// A kind without an override reads as true, and muting does not alter that: the muted flag and the
// kinds are read independently.
TEST(WorkspaceNotificationSettingTest, KindsReadTheirOverrideAndMutedReadsItsFlag) {
    struct Case {
        const char* name;
        domain::MembershipNotificationSettings settings;
        bool muted;
        std::vector<bool> kinds;
    };
    // Values in kinds follow the order of kAllWorkspaceNotificationKinds. In the last row
    // REMINDER_DUE turns off index 0, while the lowercase "task_created" matches no kind, so index
    // 1 stays true.
    const std::vector<Case> cases{
        {"no overrides", {.muted = false, .overrides = {}}, false, {true, true, true, true, true}},
        {"muted without overrides",
         {.muted = true, .overrides = {}},
         true,
         {true, true, true, true, true}},
        {"task created off",
         {.muted = false,
          .overrides =
              domain::MembershipNotificationOverrides::fromEntries({{"TASK_CREATED", false}})},
         false,
         {true, false, true, true, true}},
        {"muted with overrides",
         {.muted = true,
          .overrides = domain::MembershipNotificationOverrides::fromEntries(
              {{"REMINDER_DUE", false}, {"ASSIGNEE_ADDED", true}, {"task_created", false}})},
         true,
         {false, true, true, true, true}},
    };
    for (const auto& [name, settings, muted, kinds] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(NotificationSetting::muted().value(settings), muted);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(NotificationSetting::kind(kAllWorkspaceNotificationKinds[i]).value(settings),
                      kinds[i])
                << domain::toRawValue(kAllWorkspaceNotificationKinds[i]);
        }
    }
}

// The leading number keeps the two cases apart: muted feeds 0 alone, and a kind feeds 1 followed
// by its raw value. The raw value is hashed instead of the enumerator, so reordering the enum
// leaves the hashes unchanged.
TEST(WorkspaceNotificationSettingTest, HashFeedsTheCaseAndTheKindsRawValue) {
    const std::hash<NotificationSetting> hash;

    EXPECT_EQ(hash(NotificationSetting::muted()), domain::hashFields(0));
    EXPECT_EQ(hash(NotificationSetting::kind(NotificationKind::comment)),
              domain::hashFields(1, std::string("TASK_COMMENT_ADDED")));
    EXPECT_NE(hash(NotificationSetting::kind(NotificationKind::reminder)),
              hash(NotificationSetting::muted()));
    EXPECT_NE(NotificationSetting::kind(NotificationKind::reminder), NotificationSetting::muted());
    EXPECT_NE(NotificationSetting::kind(NotificationKind::reminder),
              NotificationSetting::kind(NotificationKind::assignee));
}

}  // namespace
}  // namespace quorla::app_logic
