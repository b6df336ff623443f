// The paging position among a list's previously completed tasks, and the order it refers to.
#pragma once

#include <optional>
#include <string>

#include "Domain/Task/Task.h"
#include "Domain/Time/Instant.h"

namespace quorla::local_db {

// The last task of a page: its completion instant (none when not known yet) and its id.
struct PreviousCompletedTaskCursor {
    static constexpr int pageSize = 50;

    std::optional<domain::Instant> completedAt;
    std::string taskID;

    // The cursor at `task`; none unless the task is completed.
    [[nodiscard]] static std::optional<PreviousCompletedTaskCursor> fromTask(
        const domain::Task& task);

    bool operator==(const PreviousCompletedTaskCursor&) const = default;
};

// The order of the previous completed tasks, each given by its position (completion instant and
// id): those without an instant first, by id; then the newest completion first, ties by id. Ids
// compare by their UTF-8 bytes, as the database compares texts.
[[nodiscard]] bool previousCompletedTaskPrecedes(const PreviousCompletedTaskCursor& lhs,
                                                 const PreviousCompletedTaskCursor& rhs);

// Whether the task at `position` belongs to the pages after `cursor`: strictly after it in the
// order above. Behind a cursor with an instant no task without one follows.
[[nodiscard]] bool followsPreviousCompletedTaskCursor(const PreviousCompletedTaskCursor& cursor,
                                                      const PreviousCompletedTaskCursor& position);

}  // namespace quorla::local_db
