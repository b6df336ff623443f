// The due part of TaskListComposerLogic; the draft part is in TaskListComposerDraftLogic.cpp.
#include "AppLogic/TaskList/TaskListComposerLogic.h"

#include <utility>

#include "AppLogic/TaskDetail/TaskDetailErrorCodes.h"
#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "AppLogic/TaskList/DueCalendar.h"
#include "AppLogic/TaskList/DueDateFormatter.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "AppLogic/TaskList/TaskQuickDueLogic.h"
#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"
#include "Domain/Text/NameText.h"

namespace quorla::app_logic::TaskListComposerLogic {
namespace {

// The spoken form names the full weekday, the month and the year in every case, unlike the short
// texts, which may leave the year out.
constexpr std::string_view kAccessibilityTemplate = "yMMMMdEEEEjmm";
// Bounds for a day picked in the calendar; both end years are themselves accepted.
constexpr std::int64_t kEarliestPickedYear = 100;
constexpr std::int64_t kLatestPickedYear = 9999;
// ISO weekdays run from 1 for Monday to 7 for Sunday, so 8 minus the weekday is the distance to
// the next Monday: 5 days from Wednesday, 1 from Sunday, and 7 from Monday, never 0.
constexpr std::int64_t kDaysToMondayAfterIsoWeekday = 8;

std::unexpected<TaskListScheduleError> composerError(const char* code) {
    return std::unexpected(TaskListScheduleError{code});
}

// The current date and time in the device zone, the reference for "today", "tomorrow" and "same
// year" in this code. None when the instant cannot be read in that zone.
std::optional<DueLocalDateTime> nowReading(const TaskListDueEnvironment& environment,
                                           const domain::TimeZoneDatabase& database) {
    return dueLocalDateTime(environment.nowMilliseconds, environment.deviceTimeZone, database);
}

// The applied suggestion gone; the phrase comes back only into the text it left.
ComposerDueState withoutApplied(ComposerDueState state) {
    // The comparison needs the applied record, so the reset comes last. Text edited since the
    // suggestion was applied stays as the user left it, and the phrase is not put back.
    if (state.applied && state.text == state.applied->appliedText) {
        state.text = state.applied->originalText;
    }
    state.applied.reset();
    return state;
}

}  // namespace

// Reads the text for a due phrase, turns the first candidate into a due and prepares its two
// display texts. Each step can fail, and a failure at any of them means no suggestion, never a
// partly filled one.
std::optional<ComposerDueSuggestion> suggestion(std::string_view text,
                                                const TaskListDueEnvironment& environment,
                                                const domain::TimeZoneDatabase& database) {
    const auto locale = domain::fromRawValue<domain::DuePhraseLocale>(environment.locale);
    // A locale that has no DuePhraseLocale value gets no suggestions at all; blank text is turned
    // away before the clock is read or the parser runs.
    if (!locale || domain::trimWhitespace(text).empty()) {
        return std::nullopt;
    }
    const auto clock =
        TaskQuickDueLogic::clock(environment.nowMilliseconds, environment.deviceTimeZone, database);
    if (!clock) {
        return std::nullopt;
    }
    const std::vector<domain::DuePhraseCandidate> candidates =
        domain::DuePhraseLogic::parseDuePhrases({.locale = *locale,
                                                 .nowMinutes = clock->nowMinutes,
                                                 .text = std::string(text),
                                                 .today = clock->today});
    if (candidates.empty()) {
        return std::nullopt;
    }
    // Only the parser's first candidate is tried. If it does not lead to a scheduled due, later
    // candidates are not considered.
    const domain::DuePhraseCandidate& candidate = candidates.front();
    const auto due = TaskQuickDueLogic::fromCandidate(candidate, environment.nowMilliseconds,
                                                      environment.deviceTimeZone, database);
    const auto* scheduled = due ? std::get_if<domain::ScheduledDue>(&*due) : nullptr;
    if (!scheduled) {
        return std::nullopt;
    }
    auto accessibilityWhen = formatAccessibilityWhen(*scheduled, environment, database);
    auto when = formatWhen(*scheduled, environment, database);
    if (!accessibilityWhen || !when) {
        return std::nullopt;
    }
    // The candidate's ranges refer to the text that was parsed, so the phrase must be cut from
    // that same untrimmed text. The whole due is stored, while `scheduled` only pointed into it
    // for formatting.
    return ComposerDueSuggestion{
        .accessibilityWhen = std::move(*accessibilityWhen),
        .due = *due,
        .title = domain::DuePhraseLogic::removeDuePhrase(text, candidate.ranges),
        .when = std::move(*when)};
}

// The selected flag changes only the spoken label; the visible label is the short text in both
// states.
ComposerDueSuggestionLabels labels(std::string_view when, std::string_view accessibilityWhen,
                                   bool selected, const TranslateFunction& translate) {
    return {
        .accessibilityLabel = translate(selected ? "taskList.quickDueAppliedAccessibilityLabel"
                                                 : "taskList.quickDueSuggestionAccessibilityLabel",
                                        {{"when", std::string(accessibilityWhen)}}),
        .label = std::string(when)};
}

// An applied suggestion is undone first, whatever `suggestion` holds, so the second press works
// even when the shortened text yields no suggestion. With "Call Ann tomorrow" and the title "Call
// Ann", the first call leaves "Call Ann" and the next brings back "Call Ann tomorrow", provided
// the text was not edited in between.
ComposerDueState toggle(ComposerDueState state,
                        const std::optional<ComposerDueSuggestion>& suggestion) {
    if (state.applied) {
        return withoutApplied(std::move(state));
    }
    if (!suggestion) {
        return state;
    }
    // The old text is moved into `originalText` here, so this must happen before `state.text`
    // receives the title.
    state.applied = ComposerAppliedDue{.accessibilityWhen = suggestion->accessibilityWhen,
                                       .appliedText = suggestion->title,
                                       .due = suggestion->due,
                                       .originalText = std::move(state.text),
                                       .when = suggestion->when};
    state.text = suggestion->title;
    // Applying a suggestion replaces a due picked by hand; selectDue and clearDue reset the
    // applied one in turn, so these functions never leave both set. Undoing the suggestion later
    // does not bring the picked due back.
    state.selectedDue.reset();
    return state;
}

// An applied suggestion is kept while the user types, so its due still holds. Once the text
// differs from `appliedText`, undoing leaves the typed text alone.
ComposerDueState changeText(ComposerDueState state, std::string text) {
    state.text = std::move(text);
    return state;
}

ComposerDueState changeFocus(ComposerDueState state, bool isFocused) {
    state.isFocused = isFocused;
    return state;
}

ComposerDueState selectDue(ComposerDueState state, domain::Due due) {
    // A plain reset, not withoutApplied: the text keeps the title without the phrase, since the
    // task still has a due, just another one.
    state.applied.reset();
    state.selectedDue = std::move(due);
    return state;
}

ComposerDueState clearDue(ComposerDueState state) {
    // With the due gone, the phrase may return to the text, so this takes the path through
    // withoutApplied.
    state = withoutApplied(std::move(state));
    // Stores an explicit NoDue and not an empty optional, which keeps "cleared by the user"
    // distinct from "nothing chosen yet".
    state.selectedDue = domain::Due{domain::NoDue{}};
    return state;
}

// Today and tomorrow go straight to TaskQuickDueLogic. Next Monday is first worked out as a
// calendar day and then takes the same path as a day picked in the calendar, including its checks.
std::expected<domain::Due, TaskListScheduleError> quickDue(
    ComposerQuickDueDay day, const domain::Due& currentDue,
    const TaskListDueEnvironment& environment, const domain::TimeZoneDatabase& database) {
    if (day != ComposerQuickDueDay::nextMonday) {
        return TaskQuickDueLogic::create(
            day == ComposerQuickDueDay::today ? QuickDueDay::today : QuickDueDay::tomorrow,
            currentDue, environment.nowMilliseconds, environment.deviceTimeZone, database);
    }
    const auto clock =
        TaskQuickDueLogic::clock(environment.nowMilliseconds, environment.deviceTimeZone, database);
    const auto now = nowReading(environment, database);
    // The weekday comes from the clock and the date from the reading. Both use the same instant
    // and zone, so they describe the same day.
    const auto monday =
        clock && now ? dueAddingDays(kDaysToMondayAfterIsoWeekday - clock->today.isoWeekday, *now)
                     : std::nullopt;
    // One error code covers a missing clock, a missing reading and a failed date addition.
    if (!monday) {
        return composerError(kTaskScheduleTimeZoneInvalid);
    }
    return due(TaskScheduleDay{.year = monday->year, .month = monday->month, .day = monday->day},
               currentDue, environment, database);
}

// Schedules a due on a calendar day. The day is checked against today in the device zone before
// scheduleOn is asked, which may still refuse with an error of its own.
std::expected<domain::Due, TaskListScheduleError> due(const TaskScheduleDay& day,
                                                      const domain::Due& currentDue,
                                                      const TaskListDueEnvironment& environment,
                                                      const domain::TimeZoneDatabase& database) {
    const auto now = nowReading(environment, database);
    if (!now) {
        return composerError(kTaskScheduleTimeZoneInvalid);
    }
    // Only days before today are refused here; today itself passes, even late in the evening.
    if (day.year < kEarliestPickedYear || day.year > kLatestPickedYear ||
        day < TaskScheduleDay{.year = now->year, .month = now->month, .day = now->day}) {
        return composerError(kTaskScheduleDateInvalid);
    }
    return TaskQuickDueLogic::scheduleOn(
        dueDateString({.year = day.year, .month = day.month, .day = day.day}), currentDue,
        environment.nowMilliseconds, environment.deviceTimeZone, database);
}

// Builds the options in the order of kAllComposerQuickDueDays. A day whose due cannot be made or
// formatted is left out, so the result may be shorter than that list, or empty, and callers should
// go by `day`, not by position.
std::vector<ComposerQuickDueOption> quickDueOptions(const domain::Due& currentDue,
                                                    const TaskListDueEnvironment& environment,
                                                    const domain::TimeZoneDatabase& database) {
    std::vector<ComposerQuickDueOption> options;
    for (const ComposerQuickDueDay day : kAllComposerQuickDueDays) {
        const auto quick = quickDue(day, currentDue, environment, database);
        const auto* scheduled = quick ? std::get_if<domain::ScheduledDue>(&*quick) : nullptr;
        if (!scheduled) {
            continue;
        }
        auto when = formatWhen(*scheduled, environment, database);
        auto accessibilityWhen = formatAccessibilityWhen(*scheduled, environment, database);
        if (when && accessibilityWhen) {
            options.push_back({.day = day,
                               .due = *quick,
                               .when = std::move(*when),
                               .accessibilityWhen = std::move(*accessibilityWhen)});
        }
    }
    return options;
}

// Fills the picker from the due or, without a scheduled one, from the current day with a default
// time and `enabled` false. None when the instant cannot be read in the device zone or no default
// time exists.
std::optional<TaskScheduleFormFields> calendarFields(const std::optional<domain::Due>& due,
                                                     const TaskListDueEnvironment& environment,
                                                     const domain::TimeZoneDatabase& database) {
    const auto* scheduled = due ? std::get_if<domain::ScheduledDue>(&*due) : nullptr;
    const double shown =
        scheduled ? TaskListTodayLogic::milliseconds(scheduled->at) : environment.nowMilliseconds;
    const auto reading = dueLocalDateTime(shown, environment.deviceTimeZone, database);
    if (!reading) {
        return std::nullopt;
    }
    // Date and time are both read in the device zone, which is also the zone written into the
    // fields, so the three together name the instant shown, to the precision of the time text.
    const std::string date = dueDateString(*reading);
    // A scheduled due keeps its own time of day; the default time is asked for only when there is
    // none.
    const auto time = scheduled
                          ? std::optional(dueTimeString(*reading))
                          : TaskQuickDueLogic::defaultTime(date, environment.nowMilliseconds,
                                                           environment.deviceTimeZone, database);
    if (!time) {
        return std::nullopt;
    }
    return TaskScheduleFormFields{.date = date,
                                  .enabled = scheduled != nullptr,
                                  .reminderOffsetsSeconds = {},
                                  .time = *time,
                                  .timeZone = environment.deviceTimeZone};
}

// Goes through calendarFields and parses its date back, so the calendar opens on the very day the
// picker's fields hold.
std::optional<TaskScheduleDay> calendarDisplayedDay(const std::optional<domain::Due>& due,
                                                    const TaskListDueEnvironment& environment,
                                                    const domain::TimeZoneDatabase& database) {
    const auto fields = calendarFields(due, environment, database);
    if (!fields) {
        return std::nullopt;
    }
    return TaskScheduleDateTimeLogic::parseDate(fields->date);
}

std::expected<domain::Due, TaskListScheduleError> due(const TaskScheduleFormFields& fields,
                                                      const domain::TimeZoneDatabase& database) {
    auto parsed = TaskScheduleFormLogic::parse(fields, database);
    if (!parsed) {
        // Only the code of the form error is carried over, in the error type that the other due
        // functions here return.
        return std::unexpected(TaskListScheduleError{std::move(parsed.error().code)});
    }
    return std::move(parsed->due);
}

std::optional<std::string> formatWhen(const domain::ScheduledDue& due,
                                      const TaskListDueEnvironment& environment,
                                      const domain::TimeZoneDatabase& database) {
    const double dueAt = TaskListTodayLogic::milliseconds(due.at);
    // Years are compared as calendar years in the device zone, not as a distance in time: on 31
    // December a due on 1 January is written with its year, although it is one day away.
    const bool sameYear = sameDueYear(dueLocalDateTime(dueAt, environment.deviceTimeZone, database),
                                      nowReading(environment, database));
    return formatDueInstant(dueAt, environment, sameYear ? "Mdjmm" : "yMdjmm", database);
}

// Unlike formatWhen it needs no current time, because its template does not depend on the year.
std::optional<std::string> formatAccessibilityWhen(const domain::ScheduledDue& due,
                                                   const TaskListDueEnvironment& environment,
                                                   const domain::TimeZoneDatabase& database) {
    return formatDueInstant(TaskListTodayLogic::milliseconds(due.at), environment,
                            kAccessibilityTemplate, database);
}

std::optional<std::string> dueAccessibilityLabel(const std::optional<domain::Due>& due,
                                                 const TaskListDueEnvironment& environment,
                                                 const domain::TimeZoneDatabase& database) {
    // A missing due and a due that is not scheduled are treated alike: there is nothing to read
    // out.
    const auto* scheduled = due ? std::get_if<domain::ScheduledDue>(&*due) : nullptr;
    if (!scheduled) {
        return std::nullopt;
    }
    return formatAccessibilityWhen(*scheduled, environment, database);
}

// Shows a due of today or tomorrow as a translated label with only the time, and any other
// scheduled due as formatWhen writes it.
std::optional<std::string> formatChipWhen(const domain::Due& due,
                                          const TaskListDueEnvironment& environment,
                                          const TranslateFunction& translate,
                                          const domain::TimeZoneDatabase& database) {
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&due);
    if (!scheduled) {
        return std::nullopt;
    }
    const double dueAt = TaskListTodayLogic::milliseconds(scheduled->at);
    const auto dueReading = dueLocalDateTime(dueAt, environment.deviceTimeZone, database);
    const auto now = nowReading(environment, database);
    // Calendar days decide here, not spans of 24 hours: at 23:30 a due at 00:15 is tomorrow's,
    // though it is 45 minutes away.
    const auto tomorrow = now ? dueAddingDays(1, *now) : std::nullopt;
    const bool today = dueReading && now && sameDueDate(*dueReading, *now);
    // A reading that is missing makes both day tests false, which leads to the dated text and not
    // to a wrong day label.
    if (!today && !(dueReading && tomorrow && sameDueDate(*dueReading, *tomorrow))) {
        return formatWhen(*scheduled, environment, database);
    }
    const auto time = formatDueInstant(dueAt, environment, "jmm", database);
    if (!time) {
        return std::nullopt;
    }
    // Past the test above, a due that is not today's must be tomorrow's, so one flag is enough to
    // choose the label.
    return translate(today ? "taskList.dueTodayLabel" : "taskList.composer.dueTomorrowLabel",
                     {{"time", *time}});
}

}  // namespace quorla::app_logic::TaskListComposerLogic
