/*
 * Checks the task list texts of the app shell catalog along two paths. Typed accessors are called
 * directly with a number, an optional count text and other arguments, and translate is given a
 * dotted key with a map of strings, as logic that knows only key names would call it. Both must
 * lead to the same forms, and translate must also reach other catalogs and return an error for
 * what it cannot resolve. One test reads the plural table itself, before placeholders are filled.
 */
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalogTables.h"
#include "L10n/Catalogs/AppShell/AppShellTranslate.h"
#include "L10n/testing/CountCases.h"

// Inside the catalog's namespace, so its groups need no prefix (and no using-directive meets
// another catalog's groups of the same name in a unity batch).
namespace quorla::l10n::AppShell {
namespace {

// An interval of 1 has a key of its own, since "Every 1 day" is not how it is said. The counted
// accessors switch to that key themselves, so callers need no special case for 1.
TEST(AppShellTaskListTest, AnIntervalOfOneReadsAsTheIntervalOneKey) {
    EXPECT_EQ(TaskList::Recurrence::everyDaysLabel(AppLocale::en, 1, "9:00", std::nullopt),
              "Every day 9:00");
    // Comparing the two accessors, and not only a literal, keeps them tied together when the
    // wording changes.
    EXPECT_EQ(TaskList::Recurrence::everyDaysLabel(AppLocale::en, 1, "9:00", std::nullopt),
              TaskList::Recurrence::dailyLabel(AppLocale::en, "9:00"));
    EXPECT_EQ(TaskList::Recurrence::everyWeeksLabel(AppLocale::en, 1, "9:00", "Mon", std::nullopt),
              TaskList::Recurrence::weeklyLabel(AppLocale::en, "9:00", "Mon"));
    // The monthly accessor takes the day before the interval, unlike the daily and weekly ones,
    // where the interval comes right after the locale.
    EXPECT_EQ(TaskList::Recurrence::everyMonthsLabel(AppLocale::en, "15", 1, "9:00", std::nullopt),
              TaskList::Recurrence::monthlyLabel(AppLocale::en, "15", "9:00"));
    // From 2 upwards the counted key is used and the number appears.
    EXPECT_EQ(TaskList::Recurrence::everyDaysLabel(AppLocale::en, 3, "9:00", std::nullopt),
              "Every 3 days 9:00");
}

TEST(AppShellTaskListTest, PlaceholdersAreFilledByNameInEachLocaleOrder) {
    EXPECT_EQ(TaskList::Recurrence::everyMonthsLabel(AppLocale::en, "15", 2, "9:00", std::nullopt),
              "Every 2 months on day 15 9:00");
    // Vietnamese names the day before the interval, the reverse of en, from the same arguments.
    EXPECT_EQ(TaskList::Recurrence::everyMonthsLabel(AppLocale::vi, "15", 2, "9:00", std::nullopt),
              "Ngày 15 mỗi 2 tháng 9:00");
    // Interval 1 takes the Turkish monthly text, which holds no number for the interval; the 15 is
    // the day.
    EXPECT_EQ(TaskList::Recurrence::everyMonthsLabel(AppLocale::tr, "15", 1, "9:00", std::nullopt),
              "Her ayın 15. günü 9:00");
    // The date is passed before the weekday. Each locale places them itself: en puts the weekday
    // first, ja last, and zh-Hant in full-width parentheses.
    EXPECT_EQ(TaskList::dueDateLabel(AppLocale::en, "5/1", "Fri"), "Fri 5/1");
    EXPECT_EQ(TaskList::dueDateLabel(AppLocale::ja, "5/1", "Fri"), "5/1 Fri");
    EXPECT_EQ(TaskList::dueDateLabel(AppLocale::zhHant, "5/1", "Fri"), "5/1（Fri）");
    // The derived en-XA locale wraps the text in brackets, accents the letters and doubles vowels,
    // so the en "Delete" can still be recognised in it.
    EXPECT_EQ(TaskList::Menu::delete_(AppLocale::enXA), "［ Ðééŀééŧéé ～～ ］");
}

TEST(AppShellTaskListTest, TheCountChoosesTheFormAndTheCountTextOnlyTheDigits) {
    // An empty count text is not the same as none. std::nullopt falls back to the digits of the
    // count, while "" is inserted as given, so 2 with "" yields " attachments" with its leading
    // space. Spanish takes 0 as plural and gives 1000000 a form with "de".
    const std::vector<testing::CountCase> cases = {
        {AppLocale::ar, 0, std::nullopt, "0 مرفق"},
        {AppLocale::ar, 1, std::nullopt, "مرفق واحد"},
        {AppLocale::ar, 2, std::nullopt, "مرفقان"},
        {AppLocale::ar, 3, std::nullopt, "3 مرفقات"},
        {AppLocale::ar, 11, std::nullopt, "11 مرفقًا"},
        {AppLocale::ar, 100, std::nullopt, "100 مرفق"},
        {AppLocale::es, 1000000, std::nullopt, "1000000 de archivos adjuntos"},
        {AppLocale::es, 0, std::nullopt, "0 archivos adjuntos"},
        {AppLocale::es, 1, std::nullopt, "1 archivo adjunto"},
        {AppLocale::en, 1, "one", "one attachment"},
        {AppLocale::en, 2, "", " attachments"},
    };
    // The helper takes any callable of this shape, so the rows hold only data and the lambda names
    // the accessor under test.
    testing::expectCountCases(
        cases, [](AppLocale locale, std::int64_t count, std::optional<std::string_view> countText) {
            return TaskList::attachmentCountLabel(locale, count, countText);
        });
    // The form follows the number done, not the total: Hindi ends in a singular word for 1 of 4.
    // The total is only displayed, so it may be given as text or as a number.
    EXPECT_EQ(TaskList::subtaskProgressLabel(AppLocale::hi, 1, "4", std::nullopt),
              "उपकार्य 4 में से 1 पूरा");
    EXPECT_EQ(TaskList::subtaskProgressLabel(AppLocale::en, 1, 4, std::nullopt),
              "Subtasks 1 of 4 done");
    EXPECT_EQ(TaskList::subtaskProgressLabel(AppLocale::en, 3, 4, std::nullopt),
              "Subtasks 3 of 4 done");
    // The Portuguese wording avoids a noun that would have to agree with the count.
    EXPECT_EQ(TaskList::Selection::count(AppLocale::ptBR, 5, std::nullopt), "5 em seleção");
    EXPECT_EQ(TaskList::reopenAllDialogTitle(AppLocale::en, 0, std::nullopt),
              "Mark 0 completed tasks as incomplete?");
    // "three" replaces the digits of the interval, while the number 3 still selects the plural.
    EXPECT_EQ(TaskList::Recurrence::everyDaysLabel(AppLocale::en, 3, "9:00", "three"),
              "Every three days 9:00");
}

// A form that names its number in a word must not hold {count} as well, or the number would be
// read twice.
TEST(AppShellTaskListTest, ArabicOneAndTwoFormsOfTaskListCountsSpellTheNumberOut) {
    // The table holds the raw texts, so a leftover {count} is still visible. In the output of an
    // accessor it would already have been replaced.
    const PluralTable& ar = *app_shell_catalog::pluralLocaleMap().tables.at(AppLocale::ar);
    // A new counted key whose Arabic forms spell out one and two has to be added to this list by
    // hand to be covered.
    for (const char* key :
         {"taskList.attachmentCountLabel", "taskList.commentCountLabel",
          "taskList.olderCompletedTasksCountLabel", "taskList.reopenAllDialogTitle"}) {
        // The key is added to the failure output, because the loop runs the same check for each of
        // them.
        SCOPED_TRACE(key);
        for (const L10nPluralCategory category :
             {L10nPluralCategory::one, L10nPluralCategory::two}) {
            EXPECT_EQ(ar.at(key).texts.at(category).find("{count}"), std::string_view::npos);
        }
    }
}

// One call of translate with its expected text, used by the two tests that expect a text. Errors
// have a row type of their own further down.
struct TranslateCase {
    AppLocale locale;
    // The full dotted key, with its catalog or group as the first segment.
    std::string key;
    // Values are strings throughout, even counts. For a counted key translate has to read the
    // number from the string before it can choose a form.
    std::map<std::string, std::string> placeholders;
    std::string expected;
};

// The keys task-list logic hands over with their placeholders, as the logic names them.
TEST(AppShellTaskListTest, TranslateGivesTheTextOfEveryKeyTheTaskListLogicNames) {
    // Which placeholder carries the count depends on the key: "count" for attachments, "done" for
    // subtask progress, "every" for intervals. The sign does not affect the form, so "-1" reads
    // "-1 month" like 1 would. Placeholders the text does not use are ignored, and keys without
    // any take an empty map.
    const std::vector<TranslateCase> cases = {
        {AppLocale::en, "taskList.dueOverdueLabel", {{"date", "5/1"}}, "Overdue 5/1"},
        {AppLocale::en, "taskList.dueTodayLabel", {{"time", "09:00"}}, "Today 09:00"},
        {AppLocale::ja, "taskList.dueDateLabel", {{"date", "5/1"}, {"weekday", "金"}}, "5/1 金"},
        {AppLocale::en,
         "taskList.quickDueAppliedAccessibilityLabel",
         {{"when", "Today 10:00"}},
         "Today 10:00. Due date applied. Click to clear."},
        {AppLocale::en,
         "taskList.quickDueSuggestionAccessibilityLabel",
         {{"when", "Fri"}},
         "Fri. Due date suggestion. Click to apply."},
        {AppLocale::en, "taskList.composer.dueTomorrowLabel", {{"time", "9:00"}}, "Tomorrow 9:00"},
        {AppLocale::en,
         "taskList.assigneeAccessibilityLabel",
         {{"name", "Ann"}},
         "Assigned to Ann"},
        {AppLocale::ja,
         "taskList.completeTaskAccessibilityLabel",
         {{"task", "Milk"}},
         "「Milk」を完了にする"},
        {AppLocale::en,
         "taskList.reopenTaskAccessibilityLabel",
         {{"task", "Milk"}},
         "Mark “Milk” incomplete"},
        {AppLocale::hi,
         "taskList.subtaskProgressLabel",
         {{"done", "2"}, {"total", "5"}},
         "उपकार्य 5 में से 2 पूरे"},
        {AppLocale::ar, "taskList.attachmentCountLabel", {{"count", "2"}}, "مرفقان"},
        // The logic passes "every" to the interval-one keys too; their texts do not hold it.
        {AppLocale::en,
         "taskList.recurrence.dailyLabel",
         {{"every", "1"}, {"time", "7:05"}},
         "Every day 7:05"},
        {AppLocale::en,
         "taskList.recurrence.everyDaysLabel",
         {{"every", "3"}, {"time", "7:05"}},
         "Every 3 days 7:05"},
        {AppLocale::en,
         "taskList.recurrence.weeklyLabel",
         {{"every", "1"}, {"time", "9:00"}, {"weekdays", "Mon Wed"}},
         "Every week Mon Wed 9:00"},
        {AppLocale::en,
         "taskList.recurrence.everyWeeksLabel",
         {{"every", "2"}, {"time", "9:00"}, {"weekdays", "Mon"}},
         "Every 2 weeks Mon 9:00"},
        {AppLocale::en,
         "taskList.recurrence.monthlyLabel",
         {{"day", "15"}, {"every", "1"}, {"time", "9:00"}},
         "Every month on day 15 9:00"},
        {AppLocale::vi,
         "taskList.recurrence.everyMonthsLabel",
         {{"day", "15"}, {"every", "2"}, {"time", "9:00"}},
         "Ngày 15 mỗi 2 tháng 9:00"},
        {AppLocale::en,
         "taskList.recurrence.afterCompletionDaysLabel",
         {{"every", "1"}, {"time", "9:00"}},
         "1 day after completion 9:00"},
        {AppLocale::en,
         "taskList.recurrence.afterCompletionWeeksLabel",
         {{"every", "2"}, {"time", "9:00"}},
         "2 weeks after completion 9:00"},
        {AppLocale::en,
         "taskList.recurrence.afterCompletionMonthsLabel",
         {{"every", "-1"}, {"time", "9:00"}},
         "-1 month after completion 9:00"},
        {AppLocale::en, "taskList.menu.dueToday", {}, "Due today"},
        {AppLocale::en, "taskList.menu.dueTomorrow", {}, "Due tomorrow"},
        {AppLocale::en, "taskList.menu.clearDue", {}, "Clear due time"},
        {AppLocale::en, "taskList.menu.assignees", {}, "Assignees"},
        {AppLocale::de, "taskList.menu.assigneeAdd", {{"name", "Ann"}}, "Ann zuweisen"},
        {AppLocale::en, "taskList.menu.assigneeRemove", {{"name", "Ann"}}, "Unassign Ann"},
        {AppLocale::en, "taskList.menu.moveToList", {}, "Move to another list"},
        {AppLocale::en, "taskList.menu.moveToListTitle", {}, "Move to"},
        {AppLocale::en, "taskList.menu.delete", {}, "Delete"},
        {AppLocale::en, "taskDetail.assigneeSelfLabel", {}, "You"},
        {AppLocale::en, "taskDetail.assigneeUnnamedLabel", {}, "Unnamed member"},
    };
    for (const auto& each : cases) {
        // The rows share one expectation, so locale and key together identify the one that failed.
        SCOPED_TRACE(std::string(domain::toRawValue(each.locale)) + " " + each.key);
        // The result holds either a text or an error. Comparing it with a string fails for an
        // error too, so no separate check is needed.
        EXPECT_EQ(translate(each.locale, each.key, each.placeholders), each.expected);
    }
}

// Logic hands over keys of other catalogs too (the row menu's invitation item is a sharing text);
// each names its catalog by its first segment.
TEST(AppShellTaskListTest, TranslateRoutesEachKeyToTheCatalogItNames) {
    // A counted key in another catalog chooses its form the same way, by its own count
    // placeholder: "taskCount" for the notification and "maximum" for the message length. The
    // first segment "support" occurs in two places, so support.counter has to be found although
    // the app shell has a support group without it.
    const std::vector<TranslateCase> cases = {
        {AppLocale::en, "workspaceSharing.createInvitationLabel", {}, "Invite to this workspace"},
        {AppLocale::en,
         "workspaceSharing.deleteSharedWorkspaceConfirmationBody",
         {{"count", "1"}},
         "All lists, tasks, comments, and attachments for the workspace’s 1 member will be "
         "deleted. This can’t be undone."},
        {AppLocale::en, "support.counter", {{"current", "3"}, {"maximum", "10"}}, "3 / 10"},
        {AppLocale::en,
         "support.messageTooLong",
         {{"maximum", "2"}},
         "Keep the message within 2 characters."},
        {AppLocale::ja, "productAnalytics.consent.title", {}, "使い方のデータを共有しますか？"},
        {AppLocale::de, "localMCP.listening", {}, "Bereit"},
        {AppLocale::en,
         "shared.notification.taskAdded.multi.title",
         {{"taskCount", "2"}},
         "🆕 2 tasks added"},
        {AppLocale::en,
         "legacyMigration.progress",
         {{"completed", "1"}, {"total", "3"}},
         "1 of 3 groups done."},
        // The app shell's own group of that name comes first.
        {AppLocale::en, "support.dismissLabel", {}, Support::dismissLabel(AppLocale::en)},
    };
    // The expected text of the last row is read from the accessor, so it proves which source
    // answered without repeating the wording.
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(domain::toRawValue(each.locale)) + " " + each.key);
        EXPECT_EQ(translate(each.locale, each.key, each.placeholders), each.expected);
    }
}

// Failure is reported as a value with a reason and the key that was asked for. Callers therefore
// have to check the result before using the text.
TEST(AppShellTaskListTest, TranslateAnswersAnErrorForAnUnknownKeyOrACountThatIsNoNumber) {
    using Reason = TranslateError::Reason;
    // The locale is not part of the row, as all of these are asked in en.
    struct ErrorCase {
        std::string key;
        std::map<std::string, std::string> placeholders;
        TranslateError expected;
    };
    // A key without its catalog is unknown even if some catalog has an entry of that name, as
    // "createInvitationLabel" shows, and so is an empty key. For a counted key, a fraction such as
    // "2.5", a word, and a missing count all give the same reason, since none yields a whole
    // number to choose a form by.
    const std::vector<ErrorCase> cases = {
        {"taskList.nothing", {}, {Reason::unknownKey, "taskList.nothing"}},
        {"workspaceSharing.nothing", {}, {Reason::unknownKey, "workspaceSharing.nothing"}},
        {"createInvitationLabel", {}, {Reason::unknownKey, "createInvitationLabel"}},
        {"", {}, {Reason::unknownKey, ""}},
        {"taskList.attachmentCountLabel",
         {{"count", "2.5"}},
         {Reason::noDecimalCount, "taskList.attachmentCountLabel"}},
        {"taskList.attachmentCountLabel",
         {},
         {Reason::noDecimalCount, "taskList.attachmentCountLabel"}},
        {"support.messageTooLong",
         {{"maximum", "many"}},
         {Reason::noDecimalCount, "support.messageTooLong"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        const auto text = translate(AppLocale::en, each.key, each.placeholders);
        // The check must stop the test, because error() may be read only when there is no text.
        // The text is printed only on failure, which is exactly when it exists.
        ASSERT_FALSE(text.has_value()) << *text;
        // The whole error is compared, so the key must come back complete with its first segment.
        EXPECT_EQ(text.error(), each.expected);
    }
}

}  // namespace
}  // namespace quorla::l10n::AppShell
