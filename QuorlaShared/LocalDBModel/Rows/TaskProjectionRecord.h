// The local row of a task.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Text/CanonicalText.h"

namespace quorla::local_db {

// A row of table `tasks`: one task without its subtasks, reminders and assignees. Instants are
// pairs of columns, both present or both absent; `attachmentsJson`, `recurrenceJson` and
// `recurrenceDueJson` hold canonical JSON; the ...Normalized fields the search folding of their
// source. The pinned-at pair follows the completed-at pair.
struct TaskProjectionRecord {
    std::optional<std::int64_t> appearedAtNanoseconds;
    std::optional<std::int64_t> appearedAtSeconds;
    domain::CanonicalText attachmentsJson;
    std::optional<std::int64_t> completedAtNanoseconds;
    std::optional<std::int64_t> completedAtSeconds;
    std::optional<std::int64_t> pinnedAtNanoseconds;
    std::optional<std::int64_t> pinnedAtSeconds;
    domain::CanonicalText createdByUserId;
    std::optional<std::int64_t> dueAtNanoseconds;
    std::optional<std::int64_t> dueAtSeconds;
    std::optional<domain::CanonicalText> dueTimeZone;
    domain::CanonicalText id;
    domain::CanonicalText listId;
    std::optional<domain::CanonicalText> note;
    std::optional<domain::CanonicalText> noteNormalized;
    std::optional<domain::CanonicalText> onboardingGuideKey;
    std::optional<std::int64_t> onboardingGuideVersion;
    domain::CanonicalText orderKey;
    std::int64_t projectionVersion = 0;
    std::optional<domain::CanonicalText> recurrenceDueJson;
    std::optional<domain::CanonicalText> recurrenceJson;
    std::optional<std::int64_t> recurrenceEditedAtNanoseconds;
    std::optional<std::int64_t> recurrenceEditedAtSeconds;
    std::int64_t scheduleGeneration = 0;
    domain::CanonicalText status;
    domain::CanonicalText title;
    domain::CanonicalText titleNormalized;
    std::optional<domain::CanonicalText> titleReadingJa;
    std::optional<domain::CanonicalText> titleReadingJaNormalized;
    domain::CanonicalText workspaceId;
    bool operator==(const TaskProjectionRecord&) const = default;
};

// Keyed forms: the field names in declaration order, an absent optional written as null.
// Reading needs every non-optional key with a value of its type (integers whole), reads a missing
// or null optional as absent and ignores unknown keys, in either JSON type; it throws the JSON
// library's error.
void to_json(nlohmann::ordered_json& json, const TaskProjectionRecord& row);
void from_json(const nlohmann::json& json, TaskProjectionRecord& row);
void from_json(const nlohmann::ordered_json& json, TaskProjectionRecord& row);

}  // namespace quorla::local_db
