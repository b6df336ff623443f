// What the task detail's due row shows: a one-off due, or the due of each appearance of a
// recurring task and its reminders, as lines and as one short text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskDetail/TaskRecurrenceForm.h"
#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/Reminder.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// `deviceTimeZone` names the zone the user reads times in.
struct TaskDetailScheduleSummary {
    domain::Due due{};
    app_logic::TaskRecurrenceKind recurrenceKind = app_logic::TaskRecurrenceKind::none;
    std::optional<domain::RecurrenceRelativeDue> recurrenceDue{};
    std::vector<domain::Reminder> reminders{};
    std::string deviceTimeZone{};

    bool operator==(const TaskDetailScheduleSummary&) const = default;

    // None for a one-off task or without a relative due; else "<day label> <H:MM>", then the one
    // reminder's offset text or the count of two or more reminders.
    [[nodiscard]] std::optional<std::vector<std::string>> recurrenceDueLines(
        l10n::AppLocale locale) const;

    // Recurring: the lines joined by "・" (the task's own due plays no part). One-off: none
    // without a due, else the due formatted in the device zone, primary and secondary joined by
    // " · ". A device zone the database does not know falls back to the due's own zone, so a due
    // never reads as unset; none only when that fails too.
    [[nodiscard]] std::optional<std::string> displayText(
        l10n::AppLocale locale,
        const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase()) const;
};

}  // namespace quorla::ui
