/*
 * Checks TaskListCopy::translate, which turns a key, a map of variables and a locale into finished
 * text, from three sides: English sentences written out by hand, a comparison with the app shell
 * catalog's own lookup, and calls that must end the process. The English rows pin down how numbers
 * are read and written, while the comparison covers the link between a key and its entry in three
 * locales. The tests share no state; each call passes its whole input.
 */
#include "UI/TaskList/TaskListCopy.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "L10n/Catalogs/AppShell/AppShellTranslate.h"

namespace quorla::ui {
namespace {

using l10n::AppLocale;
using CopyVariables = std::map<std::string, std::string>;

TEST(TaskListCopyTest, CountsPickTheirFormAndAreWrittenAsPlainNumbers) {
    struct Case {
        const char* key;
        CopyVariables variables;
        const char* text;
    };
    // The variable every is read as a signed number and written back from that number, not copied:
    // +2 gives 2 and 007 gives 7, while -3 keeps its sign. The value also picks the form: 1 drops
    // the number in "Every day" but keeps it in "1 week after completion", and both 3 and -3 take
    // the plural.
    const Case cases[] = {
        {"taskList.recurrence.everyDaysLabel",
         {{"every", "1"}, {"time", "9:00"}},
         "Every day 9:00"},
        {"taskList.recurrence.everyDaysLabel",
         {{"every", "3"}, {"time", "9:00"}},
         "Every 3 days 9:00"},
        {"taskList.recurrence.everyDaysLabel",
         {{"every", "+2"}, {"time", "9:00"}},
         "Every 2 days 9:00"},
        {"taskList.recurrence.everyDaysLabel",
         {{"every", "-3"}, {"time", "9:00"}},
         "Every -3 days 9:00"},
        {"taskList.recurrence.everyMonthsLabel",
         {{"day", "15"}, {"every", "007"}, {"time", "8:30"}},
         "Every 7 months on day 15 8:30"},
        {"taskList.subtaskProgressLabel", {{"done", "1"}, {"total", "4"}}, "Subtasks 1 of 4 done"},
        {"taskList.recurrence.afterCompletionWeeksLabel",
         {{"every", "1"}, {"time", "9:00"}},
         "1 week after completion 9:00"},
    };
    for (const Case& each : cases) {
        // Four rows share one key, so the expected text is added to tell them apart in a failure.
        SCOPED_TRACE(std::string(each.key) + " " + each.text);
        EXPECT_EQ(TaskListCopy::translate(each.key, each.variables, AppLocale::en), each.text);
    }
}

TEST(TaskListCopyTest, TextsComeFromTheirOwnCatalogAndIgnoreVariablesTheyDoNotName) {
    EXPECT_EQ(TaskListCopy::translate("workspaceSharing.createInvitationLabel", {}, AppLocale::en),
              "Invite to this workspace");
    // A variable the entry does not name is ignored rather than rejected, which is what lets the
    // comparison test below pass one map with every key.
    EXPECT_EQ(TaskListCopy::translate("taskList.menu.delete", {{"name", "Ann"}}, AppLocale::en),
              "Delete");
    EXPECT_EQ(TaskListCopy::translate("taskList.dueDateLabel",
                                      {{"date", "3/7"}, {"weekday", "Fri"}, {"time", "9:00"}},
                                      AppLocale::en),
              "Fri 3/7");
    // Values are put in once: the name comes out as the literal {time}. A second pass over the
    // result would look for a variable time, which this map lacks.
    EXPECT_EQ(
        TaskListCopy::translate("taskList.menu.assigneeAdd", {{"name", "{time}"}}, AppLocale::en),
        "Assign {time}")
        << "a value is never read as a placeholder";
}

// The catalogs' own lookup by key is the oracle: each row calls its key's entry, in every locale.
TEST(TaskListCopyTest, EveryKeyGivesItsCatalogEntryInEachLocale) {
    // Written out by hand, so a key that is added to the table stays unchecked here until it gets
    // a row.
    const char* const keys[] = {
        "taskList.menu.dueToday",
        "taskList.menu.dueTomorrow",
        "taskList.menu.clearDue",
        "taskList.menu.assignees",
        "workspaceSharing.createInvitationLabel",
        "taskList.menu.moveToList",
        "taskList.menu.moveToListTitle",
        "taskList.menu.delete",
        "taskList.menu.assigneeAdd",
        "taskList.menu.assigneeRemove",
        "taskDetail.assigneeSelfLabel",
        "taskDetail.assigneeUnnamedLabel",
        "taskList.dueOverdueLabel",
        "taskList.dueTodayLabel",
        "taskList.composer.dueTomorrowLabel",
        "taskList.dueDateLabel",
        "taskList.recurrence.dailyLabel",
        "taskList.recurrence.everyDaysLabel",
        "taskList.recurrence.weeklyLabel",
        "taskList.recurrence.everyWeeksLabel",
        "taskList.recurrence.monthlyLabel",
        "taskList.recurrence.everyMonthsLabel",
        "taskList.recurrence.afterCompletionDaysLabel",
        "taskList.recurrence.afterCompletionWeeksLabel",
        "taskList.recurrence.afterCompletionMonthsLabel",
        "taskList.quickDueAppliedAccessibilityLabel",
        "taskList.quickDueSuggestionAccessibilityLabel",
        "taskList.assigneeAccessibilityLabel",
        "taskList.subtaskProgressLabel",
        "taskList.completeTaskAccessibilityLabel",
        "taskList.reopenTaskAccessibilityLabel",
        "taskList.createFailedMessage",
        "taskList.dueFailedMessage",
        "taskList.dueAndAssigneeFailedMessage",
        "taskList.reorderFailedMessage",
        "taskList.moveFailedMessage",
        "taskList.assigneeFailedMessage",
        "taskDetail.statusFailedMessage",
        "taskDetail.deleteFailedMessage",
        "taskDetail.childFailedMessage",
    };
    // Holds the variables of all the keys together, because a missing one aborts the whole process
    // instead of failing a single row. For the same reason every has to be a decimal count.
    const CopyVariables every = {
        {"date", "3/7"},
        {"day", "15"},
        {"done", "2"},
        {"every", "3"},
        {"name", "Ann"},
        {"task", "Milk"},
        {"time", "9:00"},
        {"total", "5"},
        {"weekday", "Fri"},
        {"weekdays", "Mon, Thu"},
        {"when", "Tomorrow 9:00"},
    };
    for (const AppLocale locale : {AppLocale::en, AppLocale::ar, AppLocale::enXA}) {
        for (const char* key : keys) {
            SCOPED_TRACE(std::string(domain::toRawValue(locale)) + " " + key);
            const auto expected = l10n::AppShell::translate(locale, key, every);
            // An empty optional ends the test here, before the next line dereferences it; the
            // remaining keys and locales are then not compared.
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(TaskListCopy::translate(key, every, locale), *expected);
        }
    }
    // The loop would also pass if both sides ignored the locale, so this asks for two locales that
    // really differ. taskListTranslate takes the locale first and returns a callable for the key
    // and variables.
    EXPECT_NE(taskListTranslate(AppLocale::enXA)("taskList.menu.delete", {}),
              taskListTranslate(AppLocale::en)("taskList.menu.delete", {}));
}

// EXPECT_DEATH runs its statement in a child process and matches the pattern against that child's
// stderr, so the abort does not end the test run, and the wording of the messages is fixed by
// these patterns.
TEST(TaskListCopyDeathTest, AKeyOutsideTheTableAMissingVariableOrABadCountAborts) {
    EXPECT_DEATH((void)TaskListCopy::translate("taskList.todayTab", {}, AppLocale::en),
                 "\"taskList.todayTab\" is no task list text");
    EXPECT_DEATH((void)TaskListCopy::translate("taskList.menu.assigneeAdd", {}, AppLocale::en),
                 "\"taskList.menu.assigneeAdd\" lacks the variable name");
    // One leading sign is accepted, as +2 and -3 show above, but not a sign without digits, two
    // signs, or a space before the digits. Trailing text rejects the whole value, so 2x is not
    // read as 2. The last count is 2^63, one more than a signed 64-bit integer can hold: overflow
    // aborts instead of wrapping.
    for (const char* count : {"", "two", "2x", "+", "+-2", "- 2", " 2", "9223372036854775808"}) {
        SCOPED_TRACE(count);
        EXPECT_DEATH(
            (void)TaskListCopy::translate("taskList.recurrence.everyDaysLabel",
                                          {{"every", count}, {"time", "9:00"}}, AppLocale::en),
            "has no decimal count in every");
    }
}

}  // namespace
}  // namespace quorla::ui
