// The local rows a task's subtasks, reminders and assignees are stored in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorla::local_db {

// A row of table `subtasks`: one subtask of a task.
struct SubtaskProjectionRecord {
    bool completed = false;
    std::string id;
    std::string orderKey;
    std::int64_t projectionVersion = 0;
    std::string taskId;
    std::string text;
    std::string textNormalized;
    std::optional<std::string> textReadingJa;
    std::optional<std::string> textReadingJaNormalized;
    std::string workspaceId;
    // Field by field; texts compare under canonical equivalence.
    bool operator==(const SubtaskProjectionRecord& other) const;
};

// A row of table `task_reminders`: one reminder of a task.
struct TaskReminderProjectionRecord {
    std::string id;
    std::int64_t offsetSecondsBeforeDue = 0;
    std::int64_t projectionVersion = 0;
    std::string taskId;
    std::string workspaceId;
    // Field by field; texts compare under canonical equivalence.
    bool operator==(const TaskReminderProjectionRecord& other) const;
};

// A row of table `task_assignees`: one assigned user of a task.
struct TaskAssigneeProjectionRecord {
    std::int64_t projectionVersion = 0;
    std::string taskId;
    std::string userId;
    std::string workspaceId;
    // Field by field; texts compare under canonical equivalence.
    bool operator==(const TaskAssigneeProjectionRecord& other) const;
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
