#include "AppLogic/Notifications/WorkspaceNotificationSetting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_logic {
namespace {

using Kind = WorkspaceNotificationKind;
using Setting = WorkspaceNotificationSetting;

TEST(WorkspaceNotificationKindTest, KindsKeepTheirOrderOverrideKeysAndServerKeys) {
    struct Case {
        Kind kind;
        const char* rawValue;
        taskapp::v1::MembershipNotificationKey rpc;
    };
    const std::vector<Case> cases{
        {Kind::reminder, "REMINDER_DUE", taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_REMINDER_DUE},
        {Kind::taskCreated, "TASK_CREATED", taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_TASK_CREATED},
        {Kind::assignee, "ASSIGNEE_ADDED", taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_ASSIGNEE_ADDED},
        {Kind::comment, "TASK_COMMENT_ADDED",
         taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_TASK_COMMENT_ADDED},
        {Kind::memberJoined, "WORKSPACE_MEMBER_JOINED",
         taskapp::v1::MEMBERSHIP_NOTIFICATION_KEY_WORKSPACE_MEMBER_JOINED},
    };
    ASSERT_EQ(kAllWorkspaceNotificationKinds.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].rawValue);

        EXPECT_EQ(kAllWorkspaceNotificationKinds[i], cases[i].kind);
        EXPECT_EQ(domain::toRawValue(cases[i].kind), cases[i].rawValue);
        EXPECT_EQ(domain::fromRawValue<Kind>(cases[i].rawValue), cases[i].kind);
        EXPECT_EQ(rpcValue(cases[i].kind), cases[i].rpc);
    }
}

TEST(WorkspaceNotificationKindTest, OnlyTheExactOverrideKeyNamesAKind) {
    for (const char* text : {"reminder_due", "REMINDER", "REMINDER_DUE ", "", "Task_Created"}) {
        SCOPED_TRACE(text);

        EXPECT_EQ(domain::fromRawValue<Kind>(text), std::nullopt);
    }
}

TEST(WorkspaceNotificationSettingTest, KindsReadTheirOverrideAndMutedReadsItsFlag) {
    struct Case {
        const char* name;
        domain::MembershipNotificationSettings settings;
        bool muted;
        std::vector<bool> kinds;
    };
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

        EXPECT_EQ(Setting::muted().value(settings), muted);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(Setting::kind(kAllWorkspaceNotificationKinds[i]).value(settings), kinds[i])
                << domain::toRawValue(kAllWorkspaceNotificationKinds[i]);
        }
    }
}

TEST(WorkspaceNotificationSettingTest, HashFeedsTheCaseAndTheKindsRawValue) {
    const std::hash<Setting> hash;

    EXPECT_EQ(hash(Setting::muted()), domain::hashFields(0));
    EXPECT_EQ(hash(Setting::kind(Kind::comment)),
              domain::hashFields(1, std::string("TASK_COMMENT_ADDED")));
    EXPECT_NE(hash(Setting::kind(Kind::reminder)), hash(Setting::muted()));
    EXPECT_NE(Setting::kind(Kind::reminder), Setting::muted());
    EXPECT_NE(Setting::kind(Kind::reminder), Setting::kind(Kind::assignee));
}

}  // namespace
}  // namespace quorla::app_logic
