/*
 * Checks how a task turns into a list row and how rows are reused. Most tests call rowOf, which
 * runs presentation with a fixed UTC clock and a fresh recording translator, and compare the
 * fields with text built by translated. The accessibility label test fills the row struct by hand
 * instead, so it depends only on the joining rule. The reuse test replaces rows with a small
 * tagged type that reveals which array came back.
 */
#include "AppLogic/TaskList/TaskListRowLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/testing/TaskList/RecordingTranslate.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::app_logic {
namespace task_list_row_test {

using testing::translated;

// 2025-03-07T12:00:00Z.
const TaskListDueEnvironment kRowEnvironment{
    .deviceTimeZone = "UTC", .locale = "en", .nowMilliseconds = 1741348800000};

// Derives the order key and the text from the id, so "a" gives "O~a" and "step a", and a test
// chooses only what matters to it: identity and completion.
domain::Subtask subtask(const std::string& id, bool completed) {
    return {.completed = completed,
            .id = domain::SubtaskId{id},
            .orderKey = domain::OrderKey{"O~" + id},
            .text = domain::SubtaskText{"step " + id},
            .textReadingJa = std::nullopt};
}

// The translator lives only for this call and its recorded calls go with it, so tests can judge a
// row by its resulting text alone. Without a second argument the task has no assignees.
TaskListRowPresentation rowOf(const domain::Task& task,
                              const std::vector<TaskListRowAssigneeSource>& assignees = {}) {
    testing::RecordingTranslate translate;
    return TaskListRowLogic::presentation(task, assignees, kRowEnvironment, translate.function());
}

// A display name wins even for the current user, as "me-named" shows. Without one, the current
// user gets the self label and anyone else the unnamed label. The output keeps the input order and
// ids.
TEST(TaskListRowLogicTest, AssigneeNamesPreferTheDisplayName) {
    const std::vector<TaskListRowAssigneeSource> sources{
        {.id = "me-named", .displayName = "Ana", .isCurrentUser = true},
        {.id = "me", .displayName = std::nullopt, .isCurrentUser = true},
        {.id = "other", .displayName = std::nullopt, .isCurrentUser = false},
        {.id = "bob", .displayName = "Bob", .isCurrentUser = false},
    };

    const auto row = rowOf(domain::testing::minimalTask(), sources);

    // The chosen name is itself a placeholder of a second translation, so a fallback label is
    // translated first and then wrapped like a real name.
    const auto wrapped = [](const std::string& name) {
        return translated("taskList.assigneeAccessibilityLabel", {{"name", name}});
    };
    EXPECT_EQ(row.assignees,
              (std::vector<TaskListRowAssigneeLabel>{
                  {"me-named", wrapped("Ana")},
                  {"me", wrapped(translated("taskDetail.assigneeSelfLabel", {}))},
                  {"other", wrapped(translated("taskDetail.assigneeUnnamedLabel", {}))},
                  {"bob", wrapped("Bob")}}));
}

// Two of the five subtasks, "a" and "c", are completed, so the row holds done 2 and total 5, and
// its label receives the same numbers as strings.
TEST(TaskListRowLogicTest, SubtaskProgressCountsCompletedSubtasks) {
    domain::Task task = domain::testing::minimalTask();
    task.subtasks = {subtask("a", true), subtask("b", false), subtask("c", true),
                     subtask("d", false), subtask("e", false)};

    const auto withSubtasks = rowOf(task);
    task.subtasks.clear();
    const auto without = rowOf(task);

    EXPECT_EQ(withSubtasks.subtask,
              (TaskListRowSubtaskPresentation{
                  .accessibilityLabel =
                      translated("taskList.subtaskProgressLabel", {{"done", "2"}, {"total", "5"}}),
                  .done = 2,
                  .total = 5}));
    // Without subtasks the progress is absent, not "0 of 0".
    EXPECT_EQ(without.subtask, std::nullopt);
}

// The completion label names the action that a tap would perform, so an open task offers
// completing and a completed one reopening.
TEST(TaskListRowLogicTest, OpenAndCompletedTasks) {
    const domain::Task open = domain::testing::minimalTask();
    domain::Task completed = domain::testing::fullTask();
    completed.subtasks.clear();

    const auto openRow = rowOf(open);
    const auto completedRow = rowOf(completed);

    EXPECT_FALSE(openRow.completed);
    EXPECT_FALSE(openRow.pinned);
    EXPECT_EQ(openRow.completionAccessibilityLabel,
              translated("taskList.completeTaskAccessibilityLabel", {{"task", "Buy milk"}}));
    EXPECT_EQ(openRow.due, std::nullopt);
    EXPECT_EQ(openRow.recurrence, std::nullopt);
    EXPECT_EQ(openRow.id, "t-1");
    EXPECT_EQ(openRow.title, "Buy milk");
    EXPECT_TRUE(completedRow.completed);
    EXPECT_TRUE(completedRow.pinned);
    EXPECT_EQ(completedRow.completionAccessibilityLabel,
              translated("taskList.reopenTaskAccessibilityLabel", {{"task", "Buy milk"}}));
    // The due and the recurrence come from their own rules, with this row's completed flag.
    testing::RecordingTranslate translate;
    // The flag must be true here because the tone and the wording of a due depend on completion;
    // the row has to pass on its own state.
    EXPECT_EQ(completedRow.due, TaskListTodayLogic::formatDue(completed.due, true, kRowEnvironment,
                                                              translate.function()));
    // Two empty optionals would compare equal above, so this makes sure that a real due label was
    // compared.
    ASSERT_TRUE(completedRow.due.has_value());
    EXPECT_EQ(completedRow.recurrence,
              translated("taskList.recurrence.dailyLabel", {{"every", "1"}, {"time", "9:00"}}));
}

// Parts are joined with a comma and a space in a fixed order: prefix, title, due, recurrence,
// subtasks, assignees. An absent part and an empty string are both left out along with their
// separator, so no doubled commas appear.
TEST(TaskListRowLogicTest, AccessibilityLabelJoinsThePresentParts) {
    TaskListRowPresentation titleOnly;
    titleOnly.title = "Buy milk";
    TaskListRowPresentation full = titleOnly;
    full.due = TaskListDueLabel{.text = "Today 9:00", .tone = TaskListDueTone::signal};
    full.recurrence = "Daily";
    full.subtask =
        TaskListRowSubtaskPresentation{.accessibilityLabel = "2 of 5", .done = 2, .total = 5};
    // The empty label in the middle must vanish: the result reads "Ana, Bob".
    full.assignees = {{"a", "Ana"}, {"b", ""}, {"c", "Bob"}};
    TaskListRowPresentation gaps = full;
    gaps.recurrence = "";
    gaps.due = std::nullopt;

    EXPECT_EQ(titleOnly.accessibilityLabel(std::nullopt), "Buy milk");
    EXPECT_EQ(titleOnly.accessibilityLabel(""), "Buy milk");
    EXPECT_EQ(full.accessibilityLabel("Today"),
              "Today, Buy milk, Today 9:00, Daily, 2 of 5, Ana, Bob");
    EXPECT_EQ(gaps.accessibilityLabel(std::nullopt), "Buy milk, 2 of 5, Ana, Bob");
}

// Equal by `value` only, so a test can see which array it got back.
struct TaggedRow {
    int value = 0;
    char source = ' ';

    // The source is left out on purpose: rows 1 'p' and 1 'n' count as unchanged, yet remain
    // distinguishable afterwards.
    bool operator==(const TaggedRow& other) const { return value == other.value; }
};

// Gives one letter per row, so "pp" means that the previous array came back and "nn" the new one.
std::string sourcesOf(const std::vector<TaggedRow>& rows) {
    std::string sources;
    for (const TaggedRow& row : rows) {
        sources += row.source;
    }
    return sources;
}

// Reuse is all or nothing. With values 1, 2 against 1, 3 the first row is equal, but the result is
// "nn" and not "pn". A different length or a missing previous array also yields the new rows.
TEST(TaskListRowLogicTest, ReusesUnchangedRows) {
    const std::optional<std::vector<TaggedRow>> previous{{{1, 'p'}, {2, 'p'}}};

    EXPECT_EQ(sourcesOf(TaskListRowLogic::reuseUnchangedRows(previous, {{1, 'n'}, {2, 'n'}})),
              "pp");
    EXPECT_EQ(sourcesOf(TaskListRowLogic::reuseUnchangedRows(previous, {{1, 'n'}, {3, 'n'}})),
              "nn");
    EXPECT_EQ(sourcesOf(TaskListRowLogic::reuseUnchangedRows(previous, {{1, 'n'}})), "n");
    // The element type is spelled out because it cannot be deduced from nullopt and a braced list.
    EXPECT_EQ(sourcesOf(TaskListRowLogic::reuseUnchangedRows<TaggedRow>(std::nullopt, {{1, 'n'}})),
              "n");
}

}  // namespace task_list_row_test
}  // namespace quorla::app_logic
