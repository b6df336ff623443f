/*
 * Maintains a bounded list of chosen times and reads a due instant as a time of day. The record
 * function works on its own copy and returns it, so a caller has to keep the result. Sorting for
 * display builds a separate list and leaves the entries' order alone.
 */
#include "AppLogic/TaskDetail/TaskDueTimeHistoryLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"

namespace quorla::app_logic::TaskDueTimeHistoryLogic {
namespace {

// True when `a` leaves before `b`: the older last use (never chosen as minus infinity), then the
// time text that sorts first.
bool leavesBefore(const TaskDueTimeHistoryEntry& a, const TaskDueTimeHistoryEntry& b) {
    // Minus infinity lies below every finite moment, even a negative one. Two entries never chosen
    // compare equal here, so the text decides: "09:00" leaves before "12:00".
    constexpr double kNeverChosen = -std::numeric_limits<double>::infinity();
    const double aUsed = a.lastUsedMilliseconds.value_or(kNeverChosen);
    const double bUsed = b.lastUsedMilliseconds.value_or(kNeverChosen);
    if (aUsed != bUsed) {
        return aUsed < bUsed;
    }
    return a.time < b.time;
}

}  // namespace

const std::vector<TaskDueTimeHistoryEntry>& initialEntries() {
    static const std::vector<TaskDueTimeHistoryEntry> entries{
        {.time = "09:00"}, {.time = "12:00"}, {.time = "15:00"},
        {.time = "18:00"}, {.time = "21:00"},
    };
    return entries;
}

std::vector<TaskDueTimeHistoryEntry> record(std::string_view time,
                                            std::vector<TaskDueTimeHistoryEntry> entries,
                                            double atMilliseconds) {
    // A moment that is not finite would later make encodeTaskDueTimeHistory return none for the
    // whole list.
    if (!std::isfinite(atMilliseconds) || !TaskScheduleDateTimeLogic::parseTime(time)) {
        return entries;
    }
    const auto existing = std::ranges::find(entries, time, &TaskDueTimeHistoryEntry::time);
    if (existing != entries.end()) {
        existing->lastUsedMilliseconds = atMilliseconds;
    } else {
        entries.push_back({.time = std::string(time), .lastUsedMilliseconds = atMilliseconds});
    }
    // Loops because the list passed in may already be above the maximum. The entry just added can
    // be the one to leave: beside ten entries last used at 10 or later, a new one at 5 goes at
    // once.
    while (entries.size() > maximumCount) {
        // min_element keeps the first of equal entries, as the rule asks.
        entries.erase(std::ranges::min_element(entries, leavesBefore));
    }
    return entries;
}

std::vector<std::string> displayTimes(const std::vector<TaskDueTimeHistoryEntry>& entries) {
    std::vector<std::string> times;
    times.reserve(entries.size());
    for (const auto& entry : entries) {
        times.push_back(entry.time);
    }
    std::ranges::sort(times);
    return times;
}

std::optional<std::string> time(const domain::Due& due, std::string_view timeZone,
                                const domain::TimeZoneDatabase& database) {
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&due);
    if (scheduled == nullptr) {
        return std::nullopt;
    }
    // For 1 second and 500000000 nanoseconds this gives 500 + 1000 = 1500.
    const double milliseconds = static_cast<double>(scheduled->at.nanoseconds) / 1000000 +
                                static_cast<double>(scheduled->at.seconds) * 1000;
    const auto local = TaskScheduleDateTimeLogic::localDateTime(milliseconds, timeZone, database);
    if (!local) {
        return std::nullopt;
    }
    return TaskScheduleDateTimeLogic::timeString(*local);
}

}  // namespace quorla::app_logic::TaskDueTimeHistoryLogic
