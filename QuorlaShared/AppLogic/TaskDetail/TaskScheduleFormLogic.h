// Between a task's due and the schedule editor's fields: parsing the fields into the due and
// reminders to store, the fields the editor starts from, and the display of a due.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/TaskDetail/TaskScheduleFormError.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/Instant.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic {

// What a schedule update stores: the due and the validated reminder offsets.
struct TaskScheduleFormValue {
    domain::Due due;
    std::vector<std::int64_t> reminderOffsetsSeconds;

    bool operator==(const TaskScheduleFormValue&) const = default;
};

// {"due" (the due's own form), "reminderOffsetsSeconds"}, both required; decoding throws the JSON
// library's errors.
void to_json(nlohmann::json& json, const TaskScheduleFormValue& value);
void from_json(const nlohmann::json& json, TaskScheduleFormValue& value);

// The text lines of a due; formatDue fills at most the first.
struct TaskDueDisplay {
    std::optional<std::string> primary{};
    std::optional<std::string> secondary{};

    bool operator==(const TaskDueDisplay&) const = default;
};

namespace TaskScheduleFormLogic {

// Disabled fields are no due and no reminders, nothing checked. Otherwise the first failure of:
// the date (a real day, year 100 or later) "TASK_SCHEDULE_DATE_INVALID", the time
// "TASK_SCHEDULE_TIME_INVALID", the zone "TASK_SCHEDULE_TIME_ZONE_INVALID", the wall-clock time in
// that zone "TASK_SCHEDULE_LOCAL_TIME_INVALID", the reminders (their own error), the instant's
// range "TASK_SCHEDULE_LOCAL_TIME_INVALID".
[[nodiscard]] std::expected<TaskScheduleFormValue, TaskScheduleFormError> parse(
    const TaskScheduleFormFields& fields,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// Enabled fields of a scheduled due in its own zone ("INVALID_PERSISTED_DUE_TIME_ZONE" when that
// cannot be read). For no due, disabled fields in the device zone proposing 09:00 today up to
// 09:00 sharp, the next whole hour until 22:59, and 09:00 tomorrow from 23:00
// ("INVALID_DEVICE_TIME_ZONE", or "TASK_SCHEDULE_DATE_INVALID" without a tomorrow). The offsets
// are kept as given.
[[nodiscard]] std::expected<TaskScheduleFormFields, TaskScheduleFormError> fields(
    const domain::Due& due, const std::vector<std::int64_t>& reminderOffsetsSeconds,
    std::string_view deviceTimeZone, double nowMilliseconds,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// Nothing for no due (never failing); else the due's instant as formatInstant writes it in the
// device zone, whatever zone the due was set in.
[[nodiscard]] std::expected<TaskDueDisplay, TaskScheduleFormError> formatDue(
    const domain::Due& due, std::string_view locale, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The instant in the locale's short date and time styles ("en-XA" as "en") in the zone; a zone
// text that cannot be read, or an instant the zone has no offset for,
// "TASK_SCHEDULE_TIME_ZONE_INVALID".
[[nodiscard]] std::expected<std::string, TaskScheduleFormError> formatInstant(
    const domain::Instant& instant, std::string_view locale, std::string_view timeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

}  // namespace TaskScheduleFormLogic
}  // namespace quorla::app_logic
