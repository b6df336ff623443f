#include "UI/TaskDetail/TaskDetailScheduleSummary.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "AppLogic/TaskDetail/TaskDetailErrorCodes.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Editors/ReminderOffsetLabel.h"

namespace quorla::ui {
namespace {

namespace texts = l10n::AppShell::TaskDetail;

// The largest day count taken as a whole number; stored values are far below it.
constexpr double kMaximumDays = 1e15;

// A whole number in [0, maximum], or none: the stored relative due is checked before any
// conversion, as a damaged row could hold anything.
std::optional<std::int64_t> wholeNumber(double value, double maximum) {
    if (!std::isfinite(value) || value < 0 || value > maximum || std::trunc(value) != value) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

std::string joinedLines(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

std::optional<std::string> dueText(const app_logic::TaskDueDisplay& display) {
    if (!display.primary) {
        return std::nullopt;
    }
    if (!display.secondary) {
        return display.primary;
    }
    return *display.primary + " · " + *display.secondary;
}

}  // namespace

std::optional<std::vector<std::string>> TaskDetailScheduleSummary::recurrenceDueLines(
    l10n::AppLocale locale) const {
    if (recurrenceKind == app_logic::TaskRecurrenceKind::none || !recurrenceDue) {
        return std::nullopt;
    }
    const auto days = wholeNumber(recurrenceDue->daysAfterAppearance, kMaximumDays);
    const auto hour = wholeNumber(recurrenceDue->localTime.hour, 23);
    const auto minute = wholeNumber(recurrenceDue->localTime.minute, 59);
    if (!days || !hour || !minute) {
        return std::nullopt;
    }
    const std::string dayLabel =
        *days == 0 ? texts::recurrenceDueSameDayLabel(locale)
                   : texts::recurrenceDueAfterDaysLabel(locale, *days, std::nullopt);
    char time[8];
    std::snprintf(time, sizeof time, "%d:%02d", static_cast<int>(*hour), static_cast<int>(*minute));
    std::vector<std::string> lines{dayLabel + " " + time};
    if (reminders.size() == 1) {
        lines.push_back(
            reminderOffsetLabel(reminders.front().offsetSecondsBeforeDue.value, locale));
    } else if (reminders.size() > 1) {
        lines.push_back(texts::recurrenceDueReminderCount(
            locale, static_cast<std::int64_t>(reminders.size()), std::nullopt));
    }
    return lines;
}

std::optional<std::string> TaskDetailScheduleSummary::displayText(
    l10n::AppLocale locale, const domain::TimeZoneDatabase& database) const {
    if (recurrenceKind != app_logic::TaskRecurrenceKind::none) {
        const auto lines = recurrenceDueLines(locale);
        return lines ? std::optional(joinedLines(*lines, "・")) : std::nullopt;
    }
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&due);
    if (scheduled == nullptr) {
        return std::nullopt;
    }
    const std::string_view tag = domain::toRawValue(locale);
    auto display = app_logic::TaskScheduleFormLogic::formatDue(due, tag, deviceTimeZone, database);
    if (!display && display.error().code == app_logic::kTaskScheduleTimeZoneInvalid) {
        display = app_logic::TaskScheduleFormLogic::formatDue(due, tag, scheduled->timeZone.value,
                                                              database);
    }
    return display ? dueText(*display) : std::nullopt;
}

}  // namespace quorla::ui
