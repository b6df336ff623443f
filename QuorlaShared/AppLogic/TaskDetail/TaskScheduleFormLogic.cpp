/*
 * Turns the editor's text fields into a due with reminders, and a stored due back into fields or
 * display text. Parsing resolves date, time and zone separately, then combines them into one
 * instant, and the first failing step decides the error code. The way back reads the instant in
 * the due's own zone, while a task without due gets a proposal computed from the device's clock.
 * Nothing is kept between calls; the zone database comes in as a parameter, and failures are
 * returned as error values.
 */
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"

#include "AppLogic/TaskDetail/TaskDetailErrorCodes.h"
#include "AppLogic/TaskDetail/TaskReminderSelectionLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/TaskList/DueDateFormatter.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/Time/DueLogic.h"

namespace quorla::app_logic {
namespace {

using LocalDateTime = TaskScheduleDateTimeLogic::LocalDateTime;

// The lowest year parse accepts: 99 is refused even when the day itself is real, 100 passes.
constexpr std::int64_t kEarliestFormYear = 100;
constexpr std::int64_t kProposedHour = 9;
// The last hour whose next whole hour is still on the same day. At 23 adding one would give hour
// 24, so the proposal moves to tomorrow.
constexpr std::int64_t kLastSameDayProposal = 22;
constexpr double kProposalDayMilliseconds = 86400000;

std::unexpected<TaskScheduleFormError> formError(const char* code) {
    return std::unexpected(TaskScheduleFormError{.code = code});
}

// Used for stored dues and proposals alike. The offsets are copied without a check; validation
// happens only in parse.
TaskScheduleFormFields formFieldsAt(const LocalDateTime& local, bool enabled,
                                    const std::vector<std::int64_t>& offsets,
                                    std::string_view timeZone) {
    return {.date = TaskScheduleDateTimeLogic::dateString(local),
            .enabled = enabled,
            .reminderOffsetsSeconds = offsets,
            .time = TaskScheduleDateTimeLogic::timeString(local),
            .timeZone = std::string(timeZone)};
}

// The time the editor proposes for a task without due, read at `now`.
std::expected<LocalDateTime, TaskScheduleFormError> proposedDue(const LocalDateTime& now) {
    LocalDateTime proposal = now;
    proposal.minute = 0;
    // 08:40 and 09:00 both give 09:00 today. 09:01 falls through to the next case and gives 10:00.
    if (now.hour < kProposedHour || (now.hour == kProposedHour && now.minute == 0)) {
        proposal.hour = kProposedHour;
        return proposal;
    }
    if (now.hour <= kLastSameDayProposal) {
        // The minute is already 0, so 14:05 and 14:59 both give 15:00. The latest result is 23:00,
        // from 22:00 to 22:59.
        proposal.hour = now.hour + 1;
        return proposal;
    }
    // Tomorrow is found by treating the local reading as UTC, where a day has a fixed length, so a
    // clock change in the device zone cannot make it skip or repeat a date. The addition also
    // carries month and year: 2025-12-31 23:10 becomes 2026-01-01 23:10, and the hour and minute
    // are then set to 09:00.
    const auto asUtc = TaskScheduleDateTimeLogic::utcMilliseconds(now);
    const auto tomorrow =
        asUtc ? TaskScheduleDateTimeLogic::localDateTime(*asUtc + kProposalDayMilliseconds, "UTC")
              : std::nullopt;
    if (!tomorrow) {
        return formError(kTaskScheduleDateInvalid);
    }
    proposal = *tomorrow;
    proposal.hour = kProposedHour;
    proposal.minute = 0;
    return proposal;
}

}  // namespace

void to_json(nlohmann::json& json, const TaskScheduleFormValue& value) {
    json = nlohmann::json{{"due", value.due},
                          {"reminderOffsetsSeconds", value.reminderOffsetsSeconds}};
}

void from_json(const nlohmann::json& json, TaskScheduleFormValue& value) {
    value = TaskScheduleFormValue{
        .due = json.at("due").get<domain::Due>(),
        .reminderOffsetsSeconds = int64ArrayFromJson(json.at("reminderOffsetsSeconds"))};
}

namespace TaskScheduleFormLogic {

std::expected<TaskScheduleFormValue, TaskScheduleFormError> parse(
    const TaskScheduleFormFields& fields, const domain::TimeZoneDatabase& database) {
    // This comes before every check, so unfinished or unreadable text in a disabled form cannot
    // produce an error. The remembered offsets are dropped from the result too.
    if (!fields.enabled) {
        return TaskScheduleFormValue{.due = domain::NoDue{}, .reminderOffsetsSeconds = {}};
    }
    const auto day = TaskScheduleDateTimeLogic::parseDate(fields.date);
    if (!day || day->year < kEarliestFormYear) {
        return formError(kTaskScheduleDateInvalid);
    }
    const auto time = TaskScheduleDateTimeLogic::parseTime(fields.time);
    if (!time) {
        return formError(kTaskScheduleTimeInvalid);
    }
    // The zone has to be resolved before the wall-clock time, because the same date and time mean
    // different instants in different zones.
    auto zone = domain::DueLogic::createIanaTimeZone(fields.timeZone, database);
    if (!zone) {
        return formError(kTaskScheduleTimeZoneInvalid);
    }
    // This can fail although date, time and zone are each valid. If the clocks jump from 02:00 to
    // 03:00 that day, 02:30 never occurs and has no instant.
    const auto milliseconds = TaskScheduleDateTimeLogic::milliseconds({.year = day->year,
                                                                       .month = day->month,
                                                                       .day = day->day,
                                                                       .hour = time->hour,
                                                                       .minute = time->minute},
                                                                      zone->value, database);
    if (!milliseconds) {
        return formError(kTaskScheduleLocalTimeInvalid);
    }
    // The validator's error is passed on whole, so a limit or offending value it carries reaches
    // the screen.
    auto offsets = TaskReminderSelectionLogic::validate(fields.reminderOffsetsSeconds);
    if (!offsets) {
        return std::unexpected(std::move(offsets.error()));
    }
    // The form has no field finer than minutes, so the instant is created from seconds with a zero
    // second argument.
    const auto instant = domain::InstantLogic::createInstant(*milliseconds / 1000, 0);
    if (!instant) {
        return formError(kTaskScheduleLocalTimeInvalid);
    }
    // The zone is moved only here, after its text was last needed for the wall-clock lookup above.
    return TaskScheduleFormValue{
        .due = domain::ScheduledDue{.at = *instant, .timeZone = std::move(*zone)},
        .reminderOffsetsSeconds = std::move(*offsets)};
}

std::expected<TaskScheduleFormFields, TaskScheduleFormError> fields(
    const domain::Due& due, const std::vector<std::int64_t>& reminderOffsetsSeconds,
    std::string_view deviceTimeZone, double nowMilliseconds,
    const domain::TimeZoneDatabase& database) {
    // A scheduled due depends on neither the device zone nor the current time; those two matter
    // only for the proposal below.
    if (const auto* scheduled = std::get_if<domain::ScheduledDue>(&due)) {
        const auto local = TaskScheduleDateTimeLogic::localDateTime(
            TaskListTodayLogic::milliseconds(scheduled->at), scheduled->timeZone.value, database);
        if (!local) {
            return formError(kInvalidPersistedDueTimeZone);
        }
        return formFieldsAt(*local, true, reminderOffsetsSeconds, scheduled->timeZone.value);
    }
    const auto now =
        TaskScheduleDateTimeLogic::localDateTime(nowMilliseconds, deviceTimeZone, database);
    if (!now) {
        return formError(kInvalidDeviceTimeZone);
    }
    const auto proposal = proposedDue(*now);
    if (!proposal) {
        return std::unexpected(proposal.error());
    }
    // The proposal stays disabled, so parsing these fields unchanged still yields no due. It takes
    // effect only once the user enables the form.
    return formFieldsAt(*proposal, false, reminderOffsetsSeconds, deviceTimeZone);
}

std::expected<TaskDueDisplay, TaskScheduleFormError> formatDue(
    const domain::Due& due, std::string_view locale, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database) {
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&due);
    if (!scheduled) {
        return TaskDueDisplay{};
    }
    // An unreadable device zone surfaces here with formatInstant's code, not with the device-zone
    // code that fields returns.
    auto primary = formatInstant(scheduled->at, locale, deviceTimeZone, database);
    if (!primary) {
        return std::unexpected(std::move(primary.error()));
    }
    return TaskDueDisplay{.primary = std::move(*primary), .secondary = std::nullopt};
}

std::expected<std::string, TaskScheduleFormError> formatInstant(
    const domain::Instant& instant, std::string_view locale, std::string_view timeZone,
    const domain::TimeZoneDatabase& database) {
    // This check must come before the formatter is made. For a zone text it cannot read, the
    // formatter falls back to the system's zone or UTC, and the text would show a wrong time
    // instead of an error.
    if (!TaskScheduleDateTimeLogic::calendar(timeZone, database)) {
        return formError(kTaskScheduleTimeZoneInvalid);
    }
    auto text = makeShortDueDateFormatter(locale, timeZone, database)
                    .string(TaskListTodayLogic::milliseconds(instant));
    // The zone text was readable, but the database has no offset for this instant, so the
    // formatter gives no text.
    if (!text) {
        return formError(kTaskScheduleTimeZoneInvalid);
    }
    return std::move(*text);
}

}  // namespace TaskScheduleFormLogic
}  // namespace quorla::app_logic
