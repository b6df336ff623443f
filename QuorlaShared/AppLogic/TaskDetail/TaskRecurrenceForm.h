// The recurrence of a task as the editor binds to it: which kind of rule, its texts and numbers,
// and the form of the due relative to each appearance.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"
#include "Domain/Recurrence/RecurrenceUnit.h"

namespace quorla::app_logic {

// No recurrence, or the domain rule of that name.
enum class TaskRecurrenceKind {
    none,
    scheduledDaily,
    scheduledWeekly,
    scheduledMonthly,
    completionBased
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskRecurrenceKind> {
    using enum quorla::app_logic::TaskRecurrenceKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::TaskRecurrenceKind>>({
            {none, "NONE"},
            {scheduledDaily, "SCHEDULED_DAILY"},
            {scheduledWeekly, "SCHEDULED_WEEKLY"},
            {scheduledMonthly, "SCHEDULED_MONTHLY"},
            {completionBased, "COMPLETION_BASED"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

inline constexpr auto kAllTaskRecurrenceKinds = domain::allCases<TaskRecurrenceKind>();

// The anchor date ("2025-03-07") of a scheduled rule, the kind, the local time ("09:30") and the
// zone it is read in, the interval, the weekdays of a weekly rule (Monday 1 to Sunday 7, in the
// user's order), the day of a monthly rule and the unit of a completion-based rule. Each kind reads
// only the fields it needs.
struct TaskRecurrenceFormInput {
    std::string date;
    TaskRecurrenceKind kind = TaskRecurrenceKind::none;
    std::string time;
    std::string timeZone;
    std::int64_t every = 1;
    std::vector<std::int64_t> isoWeekdays{};
    std::int64_t monthDay = 1;
    domain::RecurrenceUnit unit = domain::RecurrenceUnit::days;

    bool operator==(const TaskRecurrenceFormInput&) const = default;
};

// The due of each appearance as a form: whether it is set, the days after the appearance and the
// local time ("09:30").
struct TaskRecurrenceDueFields {
    bool enabled = false;
    std::int64_t daysAfterAppearance = 0;
    std::string time;

    bool operator==(const TaskRecurrenceDueFields&) const = default;
};

// An ordered object with one key per field, named as the field; all required when decoding, the
// numbers whole (9.0 reads as 9), the kind and unit by raw value.
void to_json(nlohmann::ordered_json& json, const TaskRecurrenceFormInput& input);
void from_json(const nlohmann::ordered_json& json, TaskRecurrenceFormInput& input);

}  // namespace quorla::app_logic
