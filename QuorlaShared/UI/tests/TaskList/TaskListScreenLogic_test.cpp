/*
 * Checks the decisions behind a task row's menu: which entries it lists, what choosing an entry
 * leads to, and on which row the dialog counts as presented. The functions under test get all
 * their state as arguments, so no model, clock or event loop takes part. Each test walks a table
 * of named cases, and the trace set at the top of the loop puts the case's name into a failure
 * message.
 */
#include "UI/TaskList/TaskListScreenLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorla::ui {
namespace screen_logic_test {

using TaskListScreenLogic::EntrySteps;
using IDs = std::vector<std::string>;

// Label and action stay empty and destructive stays false even for "delete", so the expectations
// below can rest on nothing but the id and the children.
TaskListMenuAction entry(std::string id, std::vector<TaskListMenuAction> children = {}) {
    return {.id = std::move(id),
            .label = "",
            .destructive = false,
            .children = std::move(children),
            .perform = {}};
}

IDs ids(const std::vector<TaskListMenuAction>& actions) {
    IDs made;
    for (const TaskListMenuAction& action : actions) {
        made.push_back(action.id);
    }
    return made;
}

// Select goes in front of the first "delete" wherever that stands: at index 2 of three entries it
// becomes the third of four, and at index 0 it becomes the first. Later deletes don't matter.
TEST(TaskListScreenLogicTest, SelectComesBeforeTheFirstDeleteOrLastAndNeverWhileSelecting) {
    struct Case {
        const char* name;
        IDs host;
        bool batchSelection;
        bool selecting;
        IDs expected;
    };
    const Case cases[] = {
        {"before delete",
         {"due-today", "assignees", "delete"},
         true,
         false,
         {"due-today", "assignees", "select", "delete"}},
        {"before the first of two deletes",
         {"delete", "due-today", "delete"},
         true,
         false,
         {"select", "delete", "due-today", "delete"}},
        {"last without delete",
         {"due-today", "clear-due"},
         true,
         false,
         {"due-today", "clear-due", "select"}},
        {"alone in an empty menu", {}, true, false, {"select"}},
        {"none without batch selection",
         {"due-today", "delete"},
         false,
         false,
         {"due-today", "delete"}},
        {"nothing while selecting", {"due-today", "delete"}, true, true, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Fresh for each case, so the comparison below also catches a host that is asked twice for
        // one menu.
        std::vector<std::string> asked;
        const TaskListScreenLogic::TaskListMenu menu = [&](const std::string& taskID) {
            asked.push_back(taskID);
            std::vector<TaskListMenuAction> made;
            for (const std::string& id : each.host) {
                made.push_back(entry(id));
            }
            return made;
        };
        // The caller decides whether Select is on offer by passing an entry or nullopt; the logic
        // only finds its place.
        const std::optional<TaskListMenuAction> select =
            each.batchSelection ? std::optional(entry("select")) : std::nullopt;

        EXPECT_EQ(ids(TaskListScreenLogic::menuActions("t1", each.selecting, menu, select)),
                  each.expected);
        EXPECT_EQ(asked, each.selecting ? IDs{} : IDs{"t1"}) << "the host is asked every time";
    }
    // With neither a host menu nor a Select entry the result is an empty list, so a screen whose
    // host supplies no menu can still ask.
    EXPECT_TRUE(TaskListScreenLogic::menuActions("t1", false, {}, std::nullopt).empty());
}

// The context menu and the dialog agree on all entries but one kind: an entry with children
// performs in the context menu, whereas the dialog opens those children as a submenu.
TEST(TaskListScreenLogicTest, ChoosingAnEntryCapturesPerformsConfirmsOrOpensItsChildren) {
    struct Case {
        const char* name;
        TaskListMenuAction entry;
        bool shareAnchor;
        EntrySteps context;
        EntrySteps dialog;
    };
    const EntrySteps performs{.performs = true};
    const EntrySteps confirms{.confirmsDeletion = true};
    // An invite captures the share anchor and still performs. Without an anchor the capture drops
    // out and the plain perform remains.
    const EntrySteps invites{.capturesShareAnchor = true, .performs = true};
    const EntrySteps submenu{.opensSubmenu = true};
    const Case cases[] = {
        {"a plain entry", entry("due-today"), true, performs, performs},
        {"delete", entry("delete"), true, confirms, confirms},
        {"invite with a share anchor", entry("invite-members"), true, invites, invites},
        {"invite without one", entry("invite-members"), false, performs, performs},
        {"a submenu", entry("assignees", {entry("assignee:u1")}), true, performs, submenu},
        {"an empty submenu is an entry", entry("assignees"), true, performs, performs},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(TaskListScreenLogic::performEntry(each.entry, each.shareAnchor), each.context);
        EXPECT_EQ(TaskListScreenLogic::dialogEntry(each.entry, each.shareAnchor), each.dialog);
    }
}

TEST(TaskListScreenLogicTest, TheDialogIsUpOnlyOnTheRowOfItsTaskAndTabAndOnlyThatRowClosesIt) {
    const TaskListTab today = TaskListTab::today();
    const TaskListTab listA = TaskListTab::list("A");
    struct Case {
        const char* name;
        bool presented;
        std::optional<std::string> menuTaskID;
        std::optional<TaskListTab> menuTab;
        std::string rowTaskID;
        TaskListTab rowTab;
        // What rowMenuPresented answers for this row: true needs a presented dialog and a match of
        // both task and tab.
        bool shown;
        // A write of false from the row closes the dialog.
        bool closes;
    };
    // One task can have a row under Today and another in its list, so the task id alone can't pick
    // the row. A missing task or tab matches no row.
    const Case cases[] = {
        {"the Today row", true, "t1", today, "t1", today, true, true},
        {"the same task in list A", true, "t1", today, "t1", listA, false, false},
        {"opened from list A", true, "t1", listA, "t1", listA, true, true},
        {"another list", true, "t1", listA, "t1", TaskListTab::list("B"), false, false},
        {"another task", true, "t1", today, "t2", today, false, false},
        {"no tab", true, "t1", std::nullopt, "t1", today, false, false},
        {"no task", true, std::nullopt, today, "t1", today, false, false},
        {"closed already", false, "t1", today, "t1", today, false, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(TaskListScreenLogic::rowMenuPresented(each.presented, each.menuTaskID,
                                                        each.menuTab, each.rowTaskID, each.rowTab),
                  each.shown);
        // For "the Today row" a presented dialog that closes gives false, while for "another task"
        // the write is ignored and true stays. In "closed already" the answer is false whatever
        // the row writes.
        EXPECT_EQ(
            TaskListScreenLogic::menuPresentedAfterRowWrite(
                each.presented, each.menuTaskID, each.menuTab, each.rowTaskID, each.rowTab, false),
            each.presented && !each.closes);
        EXPECT_EQ(
            TaskListScreenLogic::menuPresentedAfterRowWrite(
                each.presented, each.menuTaskID, each.menuTab, each.rowTaskID, each.rowTab, true),
            each.presented)
            << "a write of true changes nothing";
    }
}

}  // namespace screen_logic_test
}  // namespace quorla::ui
