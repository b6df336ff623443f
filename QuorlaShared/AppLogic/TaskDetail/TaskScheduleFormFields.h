// The editable schedule of a task, as the schedule editor binds to it, and one calendar day.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorla::app_logic {

// One calendar day. Unchecked; days from TaskScheduleDateTimeLogic::parseDate are real Gregorian
// days. Ordered by year, then month, then day.
struct TaskScheduleDay {
    std::int64_t year = 1970;
    std::int64_t month = 1;
    std::int64_t day = 1;

    auto operator<=>(const TaskScheduleDay&) const = default;
};

// The due as text: a date ("2025-03-07") and a time ("09:30") read in `timeZone`, whether the task
// has a due at all, and the reminder offsets in seconds before it. While disabled the other
// fields are only remembered editor input.
struct TaskScheduleFormFields {
    std::string date;
    bool enabled = false;
    std::vector<std::int64_t> reminderOffsetsSeconds;
    std::string time;
    std::string timeZone;

    bool operator==(const TaskScheduleFormFields&) const = default;
};

// {"date", "enabled", "reminderOffsetsSeconds", "time", "timeZone"}, all required; the offsets are
// whole numbers (12.0 reads as 12). Decoding throws the JSON library's errors.
void to_json(nlohmann::json& json, const TaskScheduleFormFields& fields);
void from_json(const nlohmann::json& json, TaskScheduleFormFields& fields);

// A JSON array of whole numbers that fit 64 bits (600.0 reads as 600), as the forms code their
// offsets and weekdays; throws the JSON library's errors otherwise.
[[nodiscard]] std::vector<std::int64_t> int64ArrayFromJson(const nlohmann::json& array);

}  // namespace quorla::app_logic
