/*
 * Checks the menu of a task row, which has a root stage and two stages below it, for assignees and
 * for moving to another list. build turns a stage, a task and a context into a title and items
 * with string keys, resolveSelection turns a stage and a key back into a typed selection, and
 * canApply decides whether that selection is allowed for the task. The keys are the contract
 * between building and resolving, so a key changed on one side must change on the other. A
 * recording translator stands in for the catalog, so labels are compared by key and placeholders.
 */
#include "AppLogic/TaskList/TaskRowMenuLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/testing/TaskList/RecordingTranslate.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::app_logic {
namespace task_row_menu_test {

using testing::translated;
using Selection = TaskRowMenuSelection;
using Stage = TaskRowMenuStage;

// A missing name is passed as nullopt, which makes the label fall back to a text for the user
// themselves or for an unnamed person.
TaskRowAssigneeCandidate candidate(const std::string& id, std::optional<std::string> name,
                                   bool isCurrentUser, bool selected) {
    return {.displayName = std::move(name),
            .id = domain::UserId{id},
            .isCurrentUser = isCurrentUser,
            .selected = selected};
}

// The base task has a due, sits in "inbox" and does not recur. Tests change only the fields they
// are about, so changing a value here shifts the expected items of several tests.
TaskRowMenuTask menuTask() {
    return {.assigneeCandidates = {},
            .due = domain::testing::scheduledDue(),
            .listId = "inbox",
            .recurrence = std::nullopt,
            .title = "Buy milk"};
}

// The recorder is taken by reference so that the test can still read its calls after the menu is
// built.
TaskRowMenuContext contextWith(std::vector<TaskRowMenuList> lists,
                               testing::RecordingTranslate& translate) {
    return {.lists = std::move(lists), .translate = translate.function()};
}

// "inbox" is the list of the base task, which leaves "work" as the only target for a move.
const std::vector<TaskRowMenuList> kTwoLists{{"inbox", "Inbox"}, {"work", "Work"}};

std::vector<std::string> keysOf(const TaskRowMenu& menu) {
    std::vector<std::string> keys;
    for (const auto& item : menu.items) {
        keys.push_back(item.key);
    }
    return keys;
}

// Raw values match exactly: the lower-case "root" and the empty string give no stage.
TEST(TaskRowMenuLogicTest, StagesByExactRawValue) {
    EXPECT_EQ(domain::toRawValue(Stage::root), "ROOT");
    EXPECT_EQ(domain::fromRawValue<Stage>("ASSIGNEES"), Stage::assignees);
    EXPECT_EQ(domain::fromRawValue<Stage>("MOVE_TO_LIST"), Stage::moveToList);
    EXPECT_EQ(domain::fromRawValue<Stage>("root"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<Stage>(""), std::nullopt);
}

TEST(TaskRowMenuLogicTest, RootItemsByTask) {
    struct Case {
        const char* name;
        bool recurring;
        bool due;
        std::vector<TaskRowMenuList> lists;
        std::vector<std::string> expected;
    };
    // The three due entries vanish for a recurring task even when it has a due, and "clear-due"
    // also needs a due to clear. "move-to-list" needs a list other than the task's own, so it is
    // absent with only "inbox" and with no lists.
    const std::vector<Case> cases{
        {"with a due",
         false,
         true,
         kTwoLists,
         {"due-today", "due-tomorrow", "clear-due", "assignees", "move-to-list", "delete"}},
        {"without a due",
         false,
         false,
         kTwoLists,
         {"due-today", "due-tomorrow", "assignees", "move-to-list", "delete"}},
        {"recurring", true, true, kTwoLists, {"assignees", "move-to-list", "delete"}},
        {"recurring in a single list", true, true, {{"inbox", "Inbox"}}, {"assignees", "delete"}},
        {"no lists at all", false, false, {}, {"due-today", "due-tomorrow", "assignees", "delete"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TaskRowMenuTask task = menuTask();
        // Both recurrence and due are set for each row, so nothing is left over from the base
        // task, which has a due of its own.
        task.recurrence =
            row.recurring ? std::optional(domain::testing::dailyRule()) : std::nullopt;
        task.due = row.due ? domain::Due{domain::testing::scheduledDue()} : domain::Due{};
        testing::RecordingTranslate translate;

        const auto menu =
            TaskRowMenuLogic::build(Stage::root, task, contextWith(row.lists, translate));

        EXPECT_EQ(keysOf(menu), row.expected);
        EXPECT_EQ(menu.title, "Buy milk");
    }
}

TEST(TaskRowMenuLogicTest, RootLabelsAndTheDestructiveDelete) {
    testing::RecordingTranslate translate;

    const auto menu =
        TaskRowMenuLogic::build(Stage::root, menuTask(), contextWith(kTwoLists, translate));

    // ASSERT stops the test here when the count is wrong, because the lines below read items up to
    // index 5. Six is the full root menu: the base task has a due and a second list exists.
    ASSERT_EQ(menu.items.size(), 6u);
    EXPECT_EQ(menu.items[0],
              (TaskRowMenuItem{false, "due-today", translated("taskList.menu.dueToday", {})}));
    EXPECT_EQ(menu.items[2].label, translated("taskList.menu.clearDue", {}));
    EXPECT_EQ(menu.items[4].label, translated("taskList.menu.moveToList", {}));
    EXPECT_EQ(menu.items[5],
              (TaskRowMenuItem{true, "delete", translated("taskList.menu.delete", {})}));
    // Writing index + 1 < size avoids size - 1, which would wrap around for an empty unsigned
    // count. The last item, delete, is left out because it alone is destructive.
    for (std::size_t index = 0; index + 1 < menu.items.size(); ++index) {
        EXPECT_FALSE(menu.items[index].destructive) << menu.items[index].key;
    }
    // The root labels are fixed texts, so none of them may pass a placeholder.
    for (const auto& call : translate.calls()) {
        EXPECT_TRUE(call.placeholders.empty()) << call.key;
    }
}

TEST(TaskRowMenuLogicTest, AssigneesStage) {
    TaskRowMenuTask task = menuTask();
    // The three candidates cover the cases of the name: the current user without a name, someone
    // with a name, and someone else without one.
    task.assigneeCandidates = {candidate("u-1", std::nullopt, true, true),
                               candidate("u-2", "Bob", false, false),
                               candidate("u-3", std::nullopt, false, false)};
    testing::RecordingTranslate translate;
    const auto self = translated("taskDetail.assigneeSelfLabel", {});
    const auto unnamed = translated("taskDetail.assigneeUnnamedLabel", {});

    const auto menu =
        TaskRowMenuLogic::build(Stage::assignees, task, contextWith(kTwoLists, translate));

    EXPECT_EQ(menu.title, translated("taskList.menu.assignees", {}));
    // A selected candidate gets the label for removing and the others the one for adding. The name
    // inside may itself be a translated text, so for u-1 the translated self label becomes the
    // "name" placeholder of the outer label.
    EXPECT_EQ(
        menu.items,
        (std::vector<TaskRowMenuItem>{
            {false, "assignee:u-1", translated("taskList.menu.assigneeRemove", {{"name", self}})},
            {false, "assignee:u-2", translated("taskList.menu.assigneeAdd", {{"name", "Bob"}})},
            {false, "assignee:u-3",
             translated("taskList.menu.assigneeAdd", {{"name", unnamed}})}}));
}

TEST(TaskRowMenuLogicTest, InvitationOnlyWhenTheCurrentUserIsTheOnlyCandidate) {
    struct Case {
        const char* name;
        std::vector<TaskRowAssigneeCandidate> candidates;
        std::vector<std::string> expected;
    };
    // The invitation depends on two things together, exactly one candidate and that candidate
    // being the current user. A single other person or an empty list does not bring it up.
    const std::vector<Case> cases{
        {"only the current user",
         {candidate("me", "Ana", true, false)},
         {"assignee:me", "invite-members"}},
        {"only someone else", {candidate("u-2", "Bob", false, false)}, {"assignee:u-2"}},
        {"two candidates",
         {candidate("me", "Ana", true, false), candidate("u-2", "Bob", false, false)},
         {"assignee:me", "assignee:u-2"}},
        {"no candidates", {}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TaskRowMenuTask task = menuTask();
        task.assigneeCandidates = row.candidates;
        testing::RecordingTranslate translate;

        const auto menu =
            TaskRowMenuLogic::build(Stage::assignees, task, contextWith(kTwoLists, translate));

        EXPECT_EQ(keysOf(menu), row.expected);
        // The label is checked only in the row that expects the invitation. The size test comes
        // first so that expected[1] is not read from a shorter list.
        if (row.expected.size() == 2 && row.expected[1] == "invite-members") {
            EXPECT_EQ(menu.items[1].label,
                      translated("workspaceSharing.createInvitationLabel", {}));
        }
    }
}

TEST(TaskRowMenuLogicTest, MoveStageListsOtherListsUntranslated) {
    testing::RecordingTranslate translate;
    // The third list has a name that looks like a catalog key. It must appear unchanged, since
    // list names are user text and do not go through the translator.
    const std::vector<TaskRowMenuList> lists{
        {"work", "Work"}, {"inbox", "Inbox"}, {"inbox2", "taskList.menu.delete"}};

    const auto menu =
        TaskRowMenuLogic::build(Stage::moveToList, menuTask(), contextWith(lists, translate));
    const auto single = TaskRowMenuLogic::build(Stage::moveToList, menuTask(),
                                                contextWith({{"inbox", "Inbox"}}, translate));

    // The task's own "inbox" is left out and the others keep the order they were given in.
    EXPECT_EQ(menu, (TaskRowMenu{.items = {{false, "list:work", "Work"},
                                           {false, "list:inbox2", "taskList.menu.delete"}},
                                 .title = translated("taskList.menu.moveToListTitle", {})}));
    // With no other list the stage is still built, with its title and no items.
    EXPECT_EQ(single,
              (TaskRowMenu{.items = {}, .title = translated("taskList.menu.moveToListTitle", {})}));
}

TEST(TaskRowMenuLogicTest, ResolvesKeysOfTheirOwnStageOnly) {
    struct Case {
        Stage stage;
        std::string key;
        std::optional<Selection> expected;
    };
    // A key counts only in its own stage, so "delete" means nothing among the assignees. Fixed
    // keys match exactly, including case and trailing spaces. For prefixed keys everything after
    // the first colon is the id, so "list:work:2" gives "work:2" and "list:" gives an empty id,
    // while "list" without the colon gives nothing.
    const std::vector<Case> cases{
        {Stage::root, "due-today", Selection{Selection::DueToday{}}},
        {Stage::root, "due-tomorrow", Selection{Selection::DueTomorrow{}}},
        {Stage::root, "clear-due", Selection{Selection::ClearDue{}}},
        {Stage::root, "assignees", Selection{Selection::OpenAssignees{}}},
        {Stage::root, "move-to-list", Selection{Selection::OpenMoveToList{}}},
        {Stage::root, "delete", Selection{Selection::Delete{}}},
        {Stage::root, "list:x", std::nullopt},
        {Stage::root, "Delete", std::nullopt},
        {Stage::root, "delete ", std::nullopt},
        {Stage::assignees, "invite-members", Selection{Selection::InviteMembers{}}},
        {Stage::assignees, "assignee:u-1", Selection{Selection::ToggleAssignee{"u-1"}}},
        {Stage::assignees, "assignee:", Selection{Selection::ToggleAssignee{""}}},
        {Stage::assignees, "delete", std::nullopt},
        {Stage::assignees, "list:x", std::nullopt},
        {Stage::moveToList, "list:", Selection{Selection::MoveToList{""}}},
        {Stage::moveToList, "list:work:2", Selection{Selection::MoveToList{"work:2"}}},
        {Stage::moveToList, "assignee:u-1", std::nullopt},
        {Stage::moveToList, "list", std::nullopt},
    };
    for (const Case& row : cases) {
        // The raw value is copied into a std::string first so that the stage and the key can be
        // joined with +.
        SCOPED_TRACE(std::string(domain::toRawValue(row.stage)) + " " + row.key);

        EXPECT_EQ(TaskRowMenuLogic::resolveSelection(row.stage, row.key), row.expected);
    }
}

// canApply looks at the task as well as the selection, so a due change is refused even if its key
// was resolved. The recurring task here also keeps the due of the base task.
TEST(TaskRowMenuLogicTest, RecurringTasksRefuseDueChanges) {
    TaskRowMenuTask recurring = menuTask();
    recurring.recurrence = domain::testing::dailyRule();
    const std::vector<Selection> dueChanges{
        {Selection::DueToday{}}, {Selection::DueTomorrow{}}, {Selection::ClearDue{}}};
    const std::vector<Selection> others{{Selection::ToggleAssignee{"u-1"}},
                                        {Selection::MoveToList{"work"}},
                                        {Selection::OpenAssignees{}},
                                        {Selection::OpenMoveToList{}},
                                        {Selection::Delete{}},
                                        {Selection::InviteMembers{}}};

    for (const auto& selection : dueChanges) {
        EXPECT_FALSE(TaskRowMenuLogic::canApply(selection, recurring));
        // The same selection on the task without a recurrence shows that the recurrence is what
        // refuses it.
        EXPECT_TRUE(TaskRowMenuLogic::canApply(selection, menuTask()));
    }
    for (const auto& selection : others) {
        EXPECT_TRUE(TaskRowMenuLogic::canApply(selection, recurring));
    }
}

// The result is the complete list of selected ids, not a difference. Candidates that are not
// selected do not appear in it.
TEST(TaskRowMenuLogicTest, ToggleAssigneeGivesTheWholeNewList) {
    const std::vector<TaskRowAssigneeCandidate> candidates{
        candidate("u-1", std::nullopt, false, false), candidate("u-2", std::nullopt, false, true),
        candidate("u-3", std::nullopt, false, true)};
    // Wraps the ids in an optional, the form toggleAssignee returns, so that an expected list can
    // be compared with it directly.
    const auto ids = [](std::vector<std::string> values) {
        std::vector<domain::UserId> result;
        for (auto& value : values) {
            result.push_back(domain::UserId{std::move(value)});
        }
        return std::optional(result);
    };

    // u-2 and u-3 are selected, so adding u-1 puts it at the end although it is the first
    // candidate. Removing u-2 leaves only u-3.
    EXPECT_EQ(TaskRowMenuLogic::toggleAssignee(candidates, "u-1"), ids({"u-2", "u-3", "u-1"}));
    EXPECT_EQ(TaskRowMenuLogic::toggleAssignee(candidates, "u-2"), ids({"u-3"}));
    // An id that matches no candidate gives nullopt rather than an unchanged list. Ids are
    // compared with case, so "U-1" is unknown.
    EXPECT_EQ(TaskRowMenuLogic::toggleAssignee(candidates, "U-1"), std::nullopt);
    EXPECT_EQ(TaskRowMenuLogic::toggleAssignee({}, "u-1"), std::nullopt);
}

TEST(TaskRowMenuLogicTest, AssigneeLabelPrefersTheDisplayName) {
    testing::RecordingTranslate translate;

    // A given name wins even for the current user. The self label is used only when the name is
    // missing.
    EXPECT_EQ(TaskRowMenuLogic::assigneeLabel("Ana", true, translate.function()), "Ana");
    EXPECT_EQ(TaskRowMenuLogic::assigneeLabel(std::nullopt, true, translate.function()),
              translated("taskDetail.assigneeSelfLabel", {}));
    EXPECT_EQ(TaskRowMenuLogic::assigneeLabel(std::nullopt, false, translate.function()),
              translated("taskDetail.assigneeUnnamedLabel", {}));
}

}  // namespace task_row_menu_test
}  // namespace quorla::app_logic
