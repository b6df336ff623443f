/*
 * Looks up a text key in a fixed table and calls the catalog function behind it, with the
 * variables that its row reads by name. `taskListTranslate` binds a locale and forwards each call
 * to `translate`, which finds the row and wraps the variables for it. An unknown key, a missing
 * variable or a malformed count ends the process with a message on stderr, so no caller receives a
 * placeholder text. Variables that a row doesn't read are ignored.
 */
#include "UI/TaskList/TaskListCopy.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui::TaskListCopy {
namespace {

namespace L10n = l10n::AppShell;
using l10n::AppLocale;

// Being `noreturn`, it lets callers use their iterator or optional right after the check. A
// missing name prints as: TaskListCopy: "taskList.menu.assigneeAdd" lacks the variable name.
[[noreturn]] void copyFailure(std::string_view key, std::string_view reason,
                              std::string_view name = {}) {
    // The views need not end in a null character, so each is printed with its length, which printf
    // expects as an int.
    std::fprintf(stderr, "TaskListCopy: \"%.*s\" %.*s%.*s\n", static_cast<int>(key.size()),
                 key.data(), static_cast<int>(reason.size()), reason.data(),
                 static_cast<int>(name.size()), name.data());
    std::abort();
}

// An optional "+" or "-" and one or more ASCII digits, within 64 bits.
std::optional<std::int64_t> decimalCount(std::string_view text) {
    // `from_chars` accepts a leading minus but no plus, so the plus is removed here. A digit must
    // follow it, otherwise "+-5" would be read as -5; "+5" gives 5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // `from_chars` stops at the first character that isn't a digit without reporting an error:
    // "12a" yields 12 with `stop` at the "a", so the end is compared too. An empty text and
    // 9223372036854775808, one above the largest value, are caught by `error`.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The variables of one key, read as its row names them.
class Variables {
public:
    // Copies neither the key nor the map, so both must outlive this object.
    Variables(std::string_view key, const std::map<std::string, std::string>& values)
        : key_(key), values_(values) {}

    // The reference points into the caller's map and is good only as long as that entry is.
    [[nodiscard]] const std::string& text(const char* name) const {
        const auto found = values_.find(name);
        if (found == values_.end()) {
            copyFailure(key_, "lacks the variable ", name);
        }
        return found->second;
    }
    // A missing variable already fails in `text`; the check here catches one that is present but
    // not a whole number, such as "2.5". Negative counts pass.
    [[nodiscard]] std::int64_t count(const char* name) const {
        const std::optional<std::int64_t> value = decimalCount(text(name));
        if (!value) {
            copyFailure(key_, "has no decimal count in ", name);
        }
        return *value;
    }

private:
    std::string_view key_;
    const std::map<std::string, std::string>& values_;
};

// `text` is a plain function pointer, so the lambdas in the table can't capture anything; all they
// need arrives as arguments. Rows without variables leave the second parameter unnamed.
struct Row {
    std::string_view key;
    std::string (*text)(AppLocale, const Variables&);
};

// No substitute text is passed for a count: the catalog writes the number itself.
constexpr std::nullopt_t kPlainNumber = std::nullopt;

// The size must go up with each added row, or the initializer won't compile. Removing a row
// without lowering it would leave an entry with an empty key and a null function. Keys must stay
// unique, because the search stops at the first match.
const std::array<Row, 40> kRows = {{
    {"taskList.menu.dueToday",
     [](AppLocale locale, const Variables&) { return L10n::TaskList::Menu::dueToday(locale); }},
    {"taskList.menu.dueTomorrow",
     [](AppLocale locale, const Variables&) { return L10n::TaskList::Menu::dueTomorrow(locale); }},
    {"taskList.menu.clearDue",
     [](AppLocale locale, const Variables&) { return L10n::TaskList::Menu::clearDue(locale); }},
    {"taskList.menu.assignees",
     [](AppLocale locale, const Variables&) { return L10n::TaskList::Menu::assignees(locale); }},
    {"workspaceSharing.createInvitationLabel",
     [](AppLocale locale, const Variables&) {
         // Comes from another catalog than the other rows, so it is named in full and not through
         // the `L10n` alias.
         return l10n::WorkspaceSharing::createInvitationLabel(locale);
     }},
    {"taskList.menu.moveToList",
     [](AppLocale locale, const Variables&) { return L10n::TaskList::Menu::moveToList(locale); }},
    {"taskList.menu.moveToListTitle",
     [](AppLocale locale, const Variables&) {
         return L10n::TaskList::Menu::moveToListTitle(locale);
     }},
    {"taskList.menu.delete",
     [](AppLocale locale, const Variables&) { return L10n::TaskList::Menu::delete_(locale); }},
    {"taskList.menu.assigneeAdd",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::Menu::assigneeAdd(locale, given.text("name"));
     }},
    {"taskList.menu.assigneeRemove",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::Menu::assigneeRemove(locale, given.text("name"));
     }},
    {"taskDetail.assigneeSelfLabel",
     [](AppLocale locale, const Variables&) {
         return L10n::TaskDetail::assigneeSelfLabel(locale);
     }},
    {"taskDetail.assigneeUnnamedLabel",
     [](AppLocale locale, const Variables&) {
         return L10n::TaskDetail::assigneeUnnamedLabel(locale);
     }},
    {"taskList.dueOverdueLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::dueOverdueLabel(locale, given.text("date"));
     }},
    {"taskList.dueTodayLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::dueTodayLabel(locale, given.text("time"));
     }},
    {"taskList.composer.dueTomorrowLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::Composer::dueTomorrowLabel(locale, given.text("time"));
     }},
    {"taskList.dueDateLabel",
     [](AppLocale locale, const Variables& given) {
         // Both arguments are strings, so swapping them would still compile; their order has to
         // follow the catalog function's parameters. The same goes for the other rows that pass
         // several texts.
         return L10n::TaskList::dueDateLabel(locale, given.text("date"), given.text("weekday"));
     }},
    {"taskList.recurrence.dailyLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::Recurrence::dailyLabel(locale, given.text("time"));
     }},
    {"taskList.recurrence.everyDaysLabel",
     [](AppLocale locale, const Variables& given) {
         // `every` goes in as a number while the time stays text: "3" arrives as 3, and "three"
         // ends the process.
         return L10n::TaskList::Recurrence::everyDaysLabel(locale, given.count("every"),
                                                           given.text("time"), kPlainNumber);
     }},
    {"taskList.recurrence.weeklyLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::Recurrence::weeklyLabel(locale, given.text("time"),
                                                        given.text("weekdays"));
     }},
    {"taskList.recurrence.everyWeeksLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::Recurrence::everyWeeksLabel(locale, given.count("every"),
                                                            given.text("time"),
                                                            given.text("weekdays"), kPlainNumber);
     }},
    {"taskList.recurrence.monthlyLabel",
     [](AppLocale locale, const Variables& given) {
         // The day is passed on as text, so unlike `every` it isn't checked for being a number.
         return L10n::TaskList::Recurrence::monthlyLabel(locale, given.text("day"),
                                                         given.text("time"));
     }},
    {"taskList.recurrence.everyMonthsLabel",
     [](AppLocale locale, const Variables& given) {
         // The count stands between the two texts here, unlike in the rows for days and weeks,
         // where it comes first.
         return L10n::TaskList::Recurrence::everyMonthsLabel(
             locale, given.text("day"), given.count("every"), given.text("time"), kPlainNumber);
     }},
    {"taskList.recurrence.afterCompletionDaysLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::Recurrence::afterCompletionDaysLabel(
             locale, given.count("every"), given.text("time"), kPlainNumber);
     }},
    {"taskList.recurrence.afterCompletionWeeksLabel",
     [](AppLocale locale, const Variables& given) {
         // Needs no weekdays, unlike the row for `everyWeeksLabel`; given ones would be ignored.
         return L10n::TaskList::Recurrence::afterCompletionWeeksLabel(
             locale, given.count("every"), given.text("time"), kPlainNumber);
     }},
    {"taskList.recurrence.afterCompletionMonthsLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::Recurrence::afterCompletionMonthsLabel(
             locale, given.count("every"), given.text("time"), kPlainNumber);
     }},
    {"taskList.quickDueAppliedAccessibilityLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::quickDueAppliedAccessibilityLabel(locale, given.text("when"));
     }},
    {"taskList.quickDueSuggestionAccessibilityLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::quickDueSuggestionAccessibilityLabel(locale, given.text("when"));
     }},
    {"taskList.assigneeAccessibilityLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::assigneeAccessibilityLabel(locale, given.text("name"));
     }},
    {"taskList.subtaskProgressLabel",
     [](AppLocale locale, const Variables& given) {
         // Only `done` is parsed: "2" of "5" reaches the catalog as the number 2 and the text "5".
         // A total that isn't a number would be shown as it stands.
         return L10n::TaskList::subtaskProgressLabel(locale, given.count("done"),
                                                     given.text("total"), kPlainNumber);
     }},
    {"taskList.completeTaskAccessibilityLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::completeTaskAccessibilityLabel(locale, given.text("task"));
     }},
    {"taskList.reopenTaskAccessibilityLabel",
     [](AppLocale locale, const Variables& given) {
         return L10n::TaskList::reopenTaskAccessibilityLabel(locale, given.text("task"));
     }},
    {"taskList.createFailedMessage",
     [](AppLocale locale, const Variables&) {
         return L10n::TaskList::createFailedMessage(locale);
     }},
    {"taskList.dueFailedMessage",
     [](AppLocale locale, const Variables&) { return L10n::TaskList::dueFailedMessage(locale); }},
    {"taskList.dueAndAssigneeFailedMessage",
     [](AppLocale locale, const Variables&) {
         return L10n::TaskList::dueAndAssigneeFailedMessage(locale);
     }},
    {"taskList.reorderFailedMessage",
     [](AppLocale locale, const Variables&) {
         return L10n::TaskList::reorderFailedMessage(locale);
     }},
    {"taskList.moveFailedMessage",
     [](AppLocale locale, const Variables&) { return L10n::TaskList::moveFailedMessage(locale); }},
    {"taskList.assigneeFailedMessage",
     [](AppLocale locale, const Variables&) {
         return L10n::TaskList::assigneeFailedMessage(locale);
     }},
    {"taskDetail.statusFailedMessage",
     [](AppLocale locale, const Variables&) {
         return L10n::TaskDetail::statusFailedMessage(locale);
     }},
    {"taskDetail.deleteFailedMessage",
     [](AppLocale locale,
        const Variables&) { return L10n::TaskDetail::deleteFailedMessage(locale); }},
    {"taskDetail.childFailedMessage",
     [](AppLocale locale,
        const Variables&) { return L10n::TaskDetail::childFailedMessage(locale); }},
}};

}  // namespace

std::string translate(std::string_view key, const std::map<std::string, std::string>& variables,
                      l10n::AppLocale locale) {
    // Compares whole keys, case included, from the top of the table, so "taskList.menu.duetoday"
    // finds nothing.
    const auto row = std::ranges::find(kRows, key, &Row::key);
    if (row == kRows.end()) {
        copyFailure(key, "is no task list text");
    }
    // The temporary `Variables` lives until this call has returned its own string, so the result
    // doesn't depend on the key or the map.
    return row->text(locale, Variables(key, variables));
}

}  // namespace quorla::ui::TaskListCopy

namespace quorla::ui {

app_logic::TranslateFunction taskListTranslate(l10n::AppLocale locale) {
    // The locale is captured by value: the function may outlive this call and stays with that
    // locale, so a change of language needs a new one.
    return [locale](std::string_view key, const std::map<std::string, std::string>& variables) {
        return TaskListCopy::translate(key, variables, locale);
    };
}

}  // namespace quorla::ui
