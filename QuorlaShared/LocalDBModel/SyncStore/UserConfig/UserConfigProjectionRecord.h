// The projection row of one user's configuration: the structured parts as compact JSON texts.
#pragma once

#include <cstdint>
#include <optional>

#include "Domain/Task/CompletedTaskVisibility.h"
#include "Domain/Text/CanonicalText.h"

namespace quorla::local_db {

// Keyed by `uid`. `displayJson`, `updatedAt`, `taskRowDisplayJson` (or "{}" without a task-row
// display) and `announcementsConfirmedAt` hold sorted keys; `workspaceDisplayJson` keeps the
// overrides' stored order. Only `version` 1 reads back.
struct UserConfigProjectionRecord {
    domain::CanonicalText uid;
    std::int64_t version = 1;
    domain::CompletedTaskVisibility completedTaskVisibility =
        domain::defaultCompletedTaskVisibility;
    domain::CanonicalText displayJson;
    domain::CanonicalText workspaceDisplayJson;
    domain::CanonicalText updatedAt;
    domain::CanonicalText taskRowDisplayJson;
    std::optional<domain::CanonicalText> announcementsConfirmedAt;

    bool operator==(const UserConfigProjectionRecord&) const = default;
};

}  // namespace quorla::local_db
