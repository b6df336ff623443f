// The local rows a task's subtasks, reminders and assignees are stored in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Text/CanonicalText.h"

namespace quorla::local_db {

// A row of table `subtasks`: one subtask of a task.
struct SubtaskProjectionRecord {
    bool completed = false;
    domain::CanonicalText id;
    domain::CanonicalText orderKey;
    std::int64_t projectionVersion = 0;
    domain::CanonicalText taskId;
    domain::CanonicalText text;
    domain::CanonicalText textNormalized;
    std::optional<domain::CanonicalText> textReadingJa;
    std::optional<domain::CanonicalText> textReadingJaNormalized;
    domain::CanonicalText workspaceId;
    bool operator==(const SubtaskProjectionRecord&) const = default;
};

// A row of table `task_reminders`: one reminder of a task.
struct TaskReminderProjectionRecord {
    domain::CanonicalText id;
    std::int64_t offsetSecondsBeforeDue = 0;
    std::int64_t projectionVersion = 0;
    domain::CanonicalText taskId;
    domain::CanonicalText workspaceId;
    bool operator==(const TaskReminderProjectionRecord&) const = default;
};

// A row of table `task_assignees`: one assigned user of a task.
struct TaskAssigneeProjectionRecord {
    std::int64_t projectionVersion = 0;
    domain::CanonicalText taskId;
    domain::CanonicalText userId;
    domain::CanonicalText workspaceId;
    bool operator==(const TaskAssigneeProjectionRecord&) const = default;
};

// Keyed forms: the field names in declaration order, an absent optional written as null.
// Reading needs every non-optional key with a value of its type (integers whole), reads a missing
// or null optional as absent and ignores unknown keys, in either JSON type; it throws the JSON
// library's error.
void to_json(nlohmann::ordered_json& json, const SubtaskProjectionRecord& row);
void from_json(const nlohmann::json& json, SubtaskProjectionRecord& row);
void from_json(const nlohmann::ordered_json& json, SubtaskProjectionRecord& row);
void to_json(nlohmann::ordered_json& json, const TaskReminderProjectionRecord& row);
void from_json(const nlohmann::json& json, TaskReminderProjectionRecord& row);
void from_json(const nlohmann::ordered_json& json, TaskReminderProjectionRecord& row);
void to_json(nlohmann::ordered_json& json, const TaskAssigneeProjectionRecord& row);
void from_json(const nlohmann::json& json, TaskAssigneeProjectionRecord& row);
void from_json(const nlohmann::ordered_json& json, TaskAssigneeProjectionRecord& row);

}  // namespace quorla::local_db
