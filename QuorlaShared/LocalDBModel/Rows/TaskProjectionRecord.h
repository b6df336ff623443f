// The local row of a task.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorla::local_db {

// A row of table `tasks`: one task without its subtasks, reminders and assignees. Instants are
// pairs of columns, both present or both absent; `attachmentsJson`, `recurrenceJson` and
// `recurrenceDueJson` hold canonical JSON; the ...Normalized fields the search folding of their
// source. The pinned-at pair follows the completed-at pair.
struct TaskProjectionRecord {
    std::optional<std::int64_t> appearedAtNanoseconds;
    std::optional<std::int64_t> appearedAtSeconds;
    std::string attachmentsJson;
    std::optional<std::int64_t> completedAtNanoseconds;
    std::optional<std::int64_t> completedAtSeconds;
    std::optional<std::int64_t> pinnedAtNanoseconds;
    std::optional<std::int64_t> pinnedAtSeconds;
    std::string createdByUserId;
    std::optional<std::int64_t> dueAtNanoseconds;
    std::optional<std::int64_t> dueAtSeconds;
    std::optional<std::string> dueTimeZone;
    std::string id;
    std::string listId;
    std::optional<std::string> note;
    std::optional<std::string> noteNormalized;
    std::optional<std::string> onboardingGuideKey;
    std::optional<std::int64_t> onboardingGuideVersion;
    std::string orderKey;
    std::int64_t projectionVersion = 0;
    std::optional<std::string> recurrenceDueJson;
    std::optional<std::string> recurrenceJson;
    std::optional<std::int64_t> recurrenceEditedAtNanoseconds;
    std::optional<std::int64_t> recurrenceEditedAtSeconds;
    std::int64_t scheduleGeneration = 0;
    std::string status;
    std::string title;
    std::string titleNormalized;
    std::optional<std::string> titleReadingJa;
    std::optional<std::string> titleReadingJaNormalized;
    std::string workspaceId;
    // Field by field; texts compare under canonical equivalence.
    bool operator==(const TaskProjectionRecord& other) const;
};

// Keyed forms: the field names in declaration order, an absent optional written as null.
// Reading needs every non-optional key with a value of its type (integers whole), reads a missing
// or null optional as absent and ignores unknown keys, in either JSON type; it throws the JSON
// library's error.
void to_json(nlohmann::ordered_json& json, const TaskProjectionRecord& row);
void from_json(const nlohmann::json& json, TaskProjectionRecord& row);
void from_json(const nlohmann::ordered_json& json, TaskProjectionRecord& row);

}  // namespace quorla::local_db
