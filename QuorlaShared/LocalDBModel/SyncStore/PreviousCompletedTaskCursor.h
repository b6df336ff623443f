// The paging position among a list's previously completed tasks.
#pragma once

#include <optional>
#include <string>

#include "Domain/Time/Instant.h"

namespace quorla::local_db {

// The last task of a page: its completion instant (none when not known yet) and its id.
struct PreviousCompletedTaskCursor {
    static constexpr int pageSize = 50;

    std::optional<domain::Instant> completedAt;
    std::string taskID;

    bool operator==(const PreviousCompletedTaskCursor&) const = default;
};

}  // namespace quorla::local_db
