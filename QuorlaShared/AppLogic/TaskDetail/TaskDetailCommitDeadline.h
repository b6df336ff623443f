// The 30-second deadline of the task detail's drafts: it opens at the first unsaved edit and
// decides each wake-up of its timer; one serves every group of one open task.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

namespace quorla::app_logic {

// The deadline a timer is started for, with the generation it belongs to.
struct TaskDetailCommitWindow {
    double deadlineMilliseconds = 0;
    std::uint64_t generation = 0;

    bool operator==(const TaskDetailCommitWindow&) const = default;
};

// A timer's verdict: sleep again until the deadline, end (its deadline is gone), or commit now.
struct TaskDetailCommitWake {
    struct Sleep {
        double untilMilliseconds = 0;
        bool operator==(const Sleep&) const = default;
    };
    struct Stale {
        bool operator==(const Stale&) const = default;
    };
    struct Commit {
        bool operator==(const Commit&) const = default;
    };

    std::variant<Sleep, Stale, Commit> value = Stale{};

    bool operator==(const TaskDetailCommitWake&) const = default;
};

// Closed until the first edit; `generation` counts the resets, wrapping after 2^64 - 1, so a timer
// of an earlier deadline only ever wakes to `stale`. Times are milliseconds since 1970.
struct TaskDetailCommitDeadline {
    std::optional<double> firstEditMilliseconds{};
    std::uint64_t generation = 0;

    // The first edit plus 30000 ms; none while closed.
    [[nodiscard]] std::optional<double> deadlineMilliseconds() const;

    // Opens the deadline at the first edit and gives its window; later edits do not move it.
    [[nodiscard]] std::optional<TaskDetailCommitWindow> recordEdit(double nowMilliseconds);

    [[nodiscard]] bool isDue(double nowMilliseconds) const;

    // For a timer of `timerGeneration`: stale after a reset or while closed, commit once the
    // deadline is reached, else sleep until it.
    [[nodiscard]] TaskDetailCommitWake wake(std::uint64_t timerGeneration,
                                            double nowMilliseconds) const;

    // Closes the deadline and starts a new generation.
    void reset();

    bool operator==(const TaskDetailCommitDeadline&) const = default;
};

}  // namespace quorla::app_logic
