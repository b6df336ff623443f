/*
 * Checks the workspace notification kinds as plain data, then the two value types through which
 * QML reads and changes them. The first two tests compare the list of kinds and the full rows for
 * shared and personal workspaces. The last one passes raw strings to a value built over a
 * predicate and to an actions object whose callback records what it receives. No window or event
 * loop takes part.
 */
#include "UI/Workspace/WorkspaceNotificationKindRows.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QString>

#include "UI/Workspace/WorkspaceNotificationSettingsActions.h"
#include "UI/Workspace/WorkspaceNotificationValue.h"

namespace quorla::ui {
namespace {

using app_logic::WorkspaceNotificationKind;

TEST(WorkspaceNotificationKindRowsTest, APersonalWorkspaceOffersOnlyRemindersOthersEveryKind) {
    struct Case {
        bool personal;
        std::vector<WorkspaceNotificationKind> kinds;
    };
    const Case cases[] = {
        {true, {WorkspaceNotificationKind::reminder}},
        {false,
         {WorkspaceNotificationKind::reminder, WorkspaceNotificationKind::taskCreated,
          WorkspaceNotificationKind::assignee, WorkspaceNotificationKind::comment,
          WorkspaceNotificationKind::memberJoined}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.personal);
        EXPECT_EQ(shownWorkspaceNotificationKinds(each.personal), each.kinds);
    }
}

TEST(WorkspaceNotificationKindRowsTest, EachKindHasItsOwnTextsAndIdentifier) {
    const std::vector<WorkspaceNotificationKindRow> expected = {
        {WorkspaceNotificationKind::reminder, "Reminders",
         "Also sent when a recurring task becomes incomplete again.",
         "app-shell-workspace-notifications-reminder"},
        {WorkspaceNotificationKind::taskCreated, "New tasks",
         "When a task without an assignee is added",
         "app-shell-workspace-notifications-task-created"},
        {WorkspaceNotificationKind::assignee, "Assignments", "When you become an assignee",
         "app-shell-workspace-notifications-assignee"},
        {WorkspaceNotificationKind::comment, "Comments",
         "Comments on tasks assigned to you and tasks without an assignee",
         "app-shell-workspace-notifications-comment"},
        {WorkspaceNotificationKind::memberJoined, "New members",
         "When someone joins this workspace", "app-shell-workspace-notifications-member-joined"},
    };
    // Vector equality covers the order as well as the contents, so moving a row fails here just as
    // a changed text does.
    EXPECT_EQ(workspaceNotificationKindRows(false, l10n::AppLocale::en), expected);
    const std::vector<WorkspaceNotificationKindRow> pseudo =
        workspaceNotificationKindRows(true, l10n::AppLocale::enXA);
    // A fatal check, because pseudo[0] below needs an element; a personal workspace gives one row,
    // the reminder.
    ASSERT_EQ(pseudo.size(), 1U);
    EXPECT_NE(pseudo[0].label, "Reminders") << "the locale's own text";
}

// QML names a kind by its raw value; any other text reads false and changes nothing.
TEST(WorkspaceNotificationKindRowsTest, QmlNamesKindsByRawValueAndAnythingElseDoesNothing) {
    // True for comment alone, so REMINDER_DUE reads false through the predicate, while "comment"
    // reads false because it is no raw value.
    const WorkspaceNotificationValue value(
        [](WorkspaceNotificationKind kind) { return kind == WorkspaceNotificationKind::comment; });
    std::vector<std::pair<WorkspaceNotificationKind, bool>> changes;
    WorkspaceNotificationSettingsActions actions;
    actions.onChange = [&changes](WorkspaceNotificationKind kind, bool on) {
        changes.emplace_back(kind, on);
    };
    // Two raw values and two texts that are not: four calls leave two recorded changes, in call
    // order.
    for (const char* text : {"TASK_COMMENT_ADDED", "REMINDER_DUE", "comment", ""}) {
        actions.change(QString::fromLatin1(text), true);
    }
    EXPECT_TRUE(value.isOn(QStringLiteral("TASK_COMMENT_ADDED")));
    EXPECT_FALSE(value.isOn(QStringLiteral("REMINDER_DUE")));
    EXPECT_FALSE(value.isOn(QStringLiteral("comment")));
    // A default-constructed value has no predicate to ask and reads false even for a valid name.
    EXPECT_FALSE(WorkspaceNotificationValue().isOn(QStringLiteral("TASK_COMMENT_ADDED")));
    EXPECT_EQ(changes, (std::vector<std::pair<WorkspaceNotificationKind, bool>>{
                           {WorkspaceNotificationKind::comment, true},
                           {WorkspaceNotificationKind::reminder, true}}));
}

}  // namespace
}  // namespace quorla::ui
