/*
 * Turns a clock reading into the instant before which completed tasks drop out of a list, and
 * orders lists that mix open and completed tasks. The cut-off splits a floating-point millisecond
 * time into whole seconds and nanoseconds before the domain rule moves it back. The ordering works
 * on pointers in orderedPointers; ordered wraps it for callers that hold tasks by value and copies
 * them once the order is known.
 */
#include "AppLogic/TaskList/TaskListCompletedLogic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "Domain/Task/CompletedTaskVisibilityLogic.h"
#include "Domain/Task/TaskStatus.h"

namespace quorla::app_logic::TaskListCompletedLogic {
namespace {

constexpr double kMillisecondsPerSecond = 1000;
constexpr double kNanosecondsPerMillisecond = 1000000;
constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
// 2^63: the first whole number of seconds an int64 cannot hold; -2^63 is the last it can.
constexpr double kSecondsBound = 9223372036854775808.0;

// Latest completion first, then ids ascending.
bool completedPrecedes(const domain::Task& a, const domain::Task& b) {
    const auto& first = *a.completedAt;
    const auto& second = *b.completedAt;
    return std::tie(second.seconds, second.nanoseconds, a.id.value) <
           std::tie(first.seconds, first.nanoseconds, b.id.value);
}

}  // namespace

std::optional<domain::Instant> cutoff(domain::CompletedTaskVisibility visibility,
                                      double nowMilliseconds) {
    // Has to come before the range test: NaN fails both of those comparisons and would reach the
    // integer cast, which is undefined for it.
    if (!std::isfinite(nowMilliseconds)) {
        return std::nullopt;
    }
    // Floor, not truncation, keeps the remainder non-negative before 1970: -1 ms gives second -1
    // and 999 ms, so 999,000,000 nanoseconds.
    const double seconds = std::floor(nowMilliseconds / kMillisecondsPerSecond);
    if (seconds < -kSecondsBound || seconds >= kSecondsBound) {
        return std::nullopt;
    }
    domain::Instant now{
        static_cast<std::int64_t>(seconds),
        static_cast<std::int64_t>((nowMilliseconds - kMillisecondsPerSecond * seconds) *
                                  kNanosecondsPerMillisecond)};
    // Far from 1970 the division can round across a whole second; keep the nanoseconds in range.
    if (now.nanoseconds < 0 && now.seconds > std::numeric_limits<std::int64_t>::min()) {
        now.seconds -= 1;
        now.nanoseconds += kNanosecondsPerSecond;
    } else if (now.nanoseconds >= kNanosecondsPerSecond &&
               now.seconds < std::numeric_limits<std::int64_t>::max()) {
        now.seconds += 1;
        now.nanoseconds -= kNanosecondsPerSecond;
    }
    // Covers what one carry cannot settle, such as a second already at the end of the int64 range,
    // where the branches above leave the nanoseconds alone.
    now.nanoseconds = std::clamp<std::int64_t>(now.nanoseconds, 0, kNanosecondsPerSecond - 1);
    return domain::CompletedTaskVisibilityLogic::cutoff(visibility, now);
}

std::vector<const domain::Task*> orderedPointers(const std::vector<const domain::Task*>& tasks) {
    std::vector<const domain::Task*> open;
    std::vector<const domain::Task*> withoutTime;
    std::vector<const domain::Task*> withTime;
    for (const domain::Task* task : tasks) {
        if (task->status != domain::TaskStatus::completed) {
            open.push_back(task);
        } else if (task->completedAt) {
            // Only tasks with a completion time enter this group, which is what completedPrecedes
            // relies on.
            withTime.push_back(task);
        } else {
            withoutTime.push_back(task);
        }
    }
    std::vector<const domain::Task*> result = TaskListReorderLogic::ordered(std::move(open));
    std::ranges::stable_sort(withTime, [](const domain::Task* a, const domain::Task* b) {
        return completedPrecedes(*a, *b);
    });
    result.insert(result.end(), withoutTime.begin(), withoutTime.end());
    result.insert(result.end(), withTime.begin(), withTime.end());
    return result;
}

std::vector<domain::Task> ordered(const std::vector<domain::Task>& tasks) {
    std::vector<const domain::Task*> pointers;
    pointers.reserve(tasks.size());
    for (const domain::Task& task : tasks) {
        // The pointers refer to elements of the caller's vector, which stays unchanged until the
        // copies below are made.
        pointers.push_back(&task);
    }
    std::vector<domain::Task> result;
    result.reserve(tasks.size());
    for (const domain::Task* task : orderedPointers(pointers)) {
        result.push_back(*task);
    }
    return result;
}

}  // namespace quorla::app_logic::TaskListCompletedLogic
