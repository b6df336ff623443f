// The vocabulary of the task list's due computations: the device zone, locale and now they run
// in, their error, the two quick days, the clock handed to due-phrase recognition and a local
// wall-clock reading.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "Domain/Core/RawValue.h"
#include "Domain/DuePhrase/Engine/DuePhraseToday.h"

namespace quorla::app_logic {

// The display zone (an identifier), the display locale (a BCP-47 tag; "en-XA" may occur) and now,
// in milliseconds since 1970.
struct TaskListDueEnvironment {
    std::string deviceTimeZone;
    std::string locale;
    double nowMilliseconds = 0;

    bool operator==(const TaskListDueEnvironment&) const = default;
};

// The upper-snake-case code of a task-list schedule computation that failed.
struct TaskListScheduleError {
    std::string code;

    bool operator==(const TaskListScheduleError&) const = default;
};

// The two one-click dues of a task row.
enum class QuickDueDay { today, tomorrow };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::QuickDueDay> {
    using enum quorla::app_logic::QuickDueDay;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::QuickDueDay>>({
        {today, "TODAY"},
        {tomorrow, "TOMORROW"},
    });
};

namespace quorla::app_logic {

// Now as due-phrase recognition needs it: minutes since local midnight and the local date.
struct DuePhraseClock {
    std::int64_t nowMinutes = 0;
    domain::DuePhraseToday today;

    bool operator==(const DuePhraseClock&) const = default;
};

// A local wall-clock reading of the task list's due calendar: the schedule's reading, unchecked,
// since the due calendar normalises fields out of range.
using DueLocalDateTime = TaskScheduleDateTimeLogic::LocalDateTime;

}  // namespace quorla::app_logic
