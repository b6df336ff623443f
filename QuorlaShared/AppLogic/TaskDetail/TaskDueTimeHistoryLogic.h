// The rules of the recent due-time history: recording a chosen time of day, keeping the ten most
// recently chosen, and the times the schedule editors offer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/TaskDetail/TaskDueTimeHistoryEntry.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::TaskDueTimeHistoryLogic {

inline constexpr std::size_t maximumCount = 10;

// "09:00", "12:00", "15:00", "18:00", "21:00", none of them chosen yet.
[[nodiscard]] const std::vector<TaskDueTimeHistoryEntry>& initialEntries();

// `entries` with `time` chosen at `atMilliseconds`: an entry of that time is updated in place, a
// new time is appended; then, while above the maximum, the least recently chosen entry leaves
// (never chosen counts as oldest; ties go to the time that sorts first, then the first in the
// list). Unchanged for a time that is not "HH:mm" or a moment that is not finite.
[[nodiscard]] std::vector<TaskDueTimeHistoryEntry> record(
    std::string_view time, std::vector<TaskDueTimeHistoryEntry> entries, double atMilliseconds);

// Every entry's time, sorted ascending (through the day for "HH:mm").
[[nodiscard]] std::vector<std::string> displayTimes(
    const std::vector<TaskDueTimeHistoryEntry>& entries);

// The due's time of day read in `timeZone` (not the due's own zone) as "HH:mm"; none for no due or
// a zone or instant that cannot be read.
[[nodiscard]] std::optional<std::string> time(
    const domain::Due& due, std::string_view timeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

}  // namespace quorla::app_logic::TaskDueTimeHistoryLogic
