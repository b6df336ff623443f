// One remembered time of day of the schedule editors' time chips, and the stored form of the
// history as a JSON array.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::app_logic {

// A time of day ("HH:mm") and when it was last chosen, in milliseconds since 1970; never chosen for
// the fixed initial times.
struct TaskDueTimeHistoryEntry {
    std::string time;
    std::optional<double> lastUsedMilliseconds{};

    bool operator==(const TaskDueTimeHistoryEntry&) const = default;
};

// The entries as a JSON array in list order: each object writes "time" and, only when present,
// "lastUsedMilliseconds" (whole milliseconds as plain digits). None when a last use is not finite.
[[nodiscard]] std::optional<std::string> encodeTaskDueTimeHistory(
    const std::vector<TaskDueTimeHistoryEntry>& entries);

// The entries of a stored JSON array; none when the bytes are not one. An element decodes when it
// is an object with a string "time" and a "lastUsedMilliseconds" that is a number, null or missing
// (null and missing read as never chosen); other keys are ignored and other elements skipped.
[[nodiscard]] std::optional<std::vector<TaskDueTimeHistoryEntry>> decodeTaskDueTimeHistory(
    std::string_view bytes);

}  // namespace quorla::app_logic
