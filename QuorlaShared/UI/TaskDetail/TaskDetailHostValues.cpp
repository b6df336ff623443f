/*
 * Works out values the task detail's host shows: error texts from validation codes, a member's
 * label and the schedule summary. The functions keep no state and depend only on their arguments.
 */
#include "UI/TaskDetail/TaskDetailHostValues.h"

#include <utility>

#include "Domain/Core/RawValue.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui::TaskDetailHostValues {
namespace {

namespace texts = l10n::AppShell::TaskDetail;

// Any code that is set gives the text, whatever its value; only an empty optional gives none. This
// suits fields with a single error text.
std::optional<std::string> whenSet(const std::optional<std::string>& code,
                                   std::string (*text)(l10n::AppLocale), l10n::AppLocale locale) {
    return code ? std::optional(text(locale)) : std::nullopt;
}

}  // namespace

std::optional<std::string> titleError(const std::optional<std::string>& code,
                                      l10n::AppLocale locale) {
    // The title has two error texts, so its code is compared by value; an empty or unknown code
    // gives no error.
    if (code == domain::kTaskTitleRequired) {
        return texts::titleRequiredError(locale);
    }
    if (code == domain::kTaskTitleTooLong) {
        return texts::titleTooLongError(locale);
    }
    return std::nullopt;
}

std::optional<std::string> noteError(const std::optional<std::string>& code,
                                     l10n::AppLocale locale) {
    return whenSet(code, &texts::noteTooLongError, locale);
}

std::optional<std::string> subtaskError(const std::optional<std::string>& code,
                                        l10n::AppLocale locale) {
    return whenSet(code, &texts::subtaskTextTooLongError, locale);
}

std::optional<std::string> commentError(const std::optional<std::string>& code,
                                        l10n::AppLocale locale) {
    return whenSet(code, &texts::commentTextTooLongError, locale);
}

std::string memberLabel(const std::optional<std::string>& displayName, bool isSignedInUser,
                        bool hasNoMembership, l10n::AppLocale locale) {
    // The order decides: a person without membership gets the former label even if a name is
    // known, and the signed-in user's own label appears only when there is no name.
    if (hasNoMembership) {
        return texts::assigneeFormerLabel(locale);
    }
    if (displayName) {
        return *displayName;
    }
    return isSignedInUser ? texts::assigneeSelfLabel(locale) : texts::assigneeUnnamedLabel(locale);
}

TaskDetailScheduleSummary scheduleSummary(const std::optional<domain::Task>& task,
                                          std::string deviceTimeZone) {
    TaskDetailScheduleSummary summary{.deviceTimeZone = std::move(deviceTimeZone)};
    // Without a task only the time zone is filled in; the other fields keep their defaults.
    if (!task) {
        return summary;
    }
    summary.due = task->due;
    const std::string_view code = task->recurrence ? task->recurrence->kind() : "NONE";
    // A code the enumeration does not know counts as none, the same kind as a task without
    // recurrence, while `recurrenceDue` is still copied as it is.
    summary.recurrenceKind = domain::fromRawValue<app_logic::TaskRecurrenceKind>(code).value_or(
        app_logic::TaskRecurrenceKind::none);
    summary.recurrenceDue = task->recurrenceDue;
    summary.reminders = task->reminders;
    return summary;
}

}  // namespace quorla::ui::TaskDetailHostValues
