/*
 * Converts the rows that hang off a task (subtasks, reminders and assignees) to JSON objects and
 * back. Each type has a writer that assigns its keys in a fixed order and a reader that looks them
 * up by name and replaces the whole row. The overloads for ordered JSON at the end convert their
 * input and pass it to these readers. The types share no state, and the rows are linked to their
 * task only by the taskId they carry.
 */
#include "LocalDBModel/Rows/TaskChildProjectionRecords.h"

#include "LocalDBModel/Rows/RowCoding.h"

namespace quorla::local_db {

void to_json(nlohmann::ordered_json& json, const SubtaskProjectionRecord& row) {
    // Starting from a fresh object drops whatever the caller's value held. Without it, keys
    // already present would keep their old places and break the order.
    json = nlohmann::ordered_json::object();
    json["completed"] = row.completed;
    json["id"] = row.id;
    json["orderKey"] = row.orderKey;
    json["projectionVersion"] = row.projectionVersion;
    json["taskId"] = row.taskId;
    json["text"] = row.text;
    json["textNormalized"] = row.textNormalized;
    // The two reading texts are the only optional fields of a subtask. Their keys are written even
    // when empty, so a subtask without them has `"textReadingJa": null` and not a shorter object.
    json["textReadingJa"] = row_coding::valueOrNull(row.textReadingJa);
    json["textReadingJaNormalized"] = row_coding::valueOrNull(row.textReadingJaNormalized);
    json["workspaceId"] = row.workspaceId;
}

void from_json(const nlohmann::json& json, SubtaskProjectionRecord& row) {
    // Designated initializers must follow the declaration order of the struct, so moving a field
    // there means moving it here. A field left out here would compile and silently keep its
    // default.
    row = SubtaskProjectionRecord{
        .completed = row_coding::requireFlag(json, "completed"),
        .id = row_coding::requireText(json, "id"),
        .orderKey = row_coding::requireText(json, "orderKey"),
        .projectionVersion = row_coding::requireInteger(json, "projectionVersion"),
        .taskId = row_coding::requireText(json, "taskId"),
        .text = row_coding::requireText(json, "text"),
        .textNormalized = row_coding::requireText(json, "textNormalized"),
        .textReadingJa = row_coding::optionalText(json, "textReadingJa"),
        .textReadingJaNormalized = row_coding::optionalText(json, "textReadingJaNormalized"),
        .workspaceId = row_coding::requireText(json, "workspaceId")};
}

// A reminder has no optional fields, so all five keys must be there to read it back. It stores a
// distance from the due time in seconds, not an instant: 600 means ten minutes before.
void to_json(nlohmann::ordered_json& json, const TaskReminderProjectionRecord& row) {
    json = nlohmann::ordered_json::object();
    json["id"] = row.id;
    json["offsetSecondsBeforeDue"] = row.offsetSecondsBeforeDue;
    json["projectionVersion"] = row.projectionVersion;
    json["taskId"] = row.taskId;
    json["workspaceId"] = row.workspaceId;
}

void from_json(const nlohmann::json& json, TaskReminderProjectionRecord& row) {
    row = TaskReminderProjectionRecord{
        .id = row_coding::requireText(json, "id"),
        .offsetSecondsBeforeDue = row_coding::requireInteger(json, "offsetSecondsBeforeDue"),
        .projectionVersion = row_coding::requireInteger(json, "projectionVersion"),
        .taskId = row_coding::requireText(json, "taskId"),
        .workspaceId = row_coding::requireText(json, "workspaceId")};
}

void to_json(nlohmann::ordered_json& json, const TaskAssigneeProjectionRecord& row) {
    json = nlohmann::ordered_json::object();
    // An assignee row has no id of its own; the task, user and workspace texts tell one from
    // another.
    json["projectionVersion"] = row.projectionVersion;
    json["taskId"] = row.taskId;
    json["userId"] = row.userId;
    json["workspaceId"] = row.workspaceId;
}

void from_json(const nlohmann::json& json, TaskAssigneeProjectionRecord& row) {
    row = TaskAssigneeProjectionRecord{
        .projectionVersion = row_coding::requireInteger(json, "projectionVersion"),
        .taskId = row_coding::requireText(json, "taskId"),
        .userId = row_coding::requireText(json, "userId"),
        .workspaceId = row_coding::requireText(json, "workspaceId")};
}

void from_json(const nlohmann::ordered_json& json, SubtaskProjectionRecord& row) {
    // The copy sorts its keys by name, which does no harm because the readers never depend on
    // position.
    from_json(nlohmann::json(json), row);
}

void from_json(const nlohmann::ordered_json& json, TaskReminderProjectionRecord& row) {
    from_json(nlohmann::json(json), row);
}

void from_json(const nlohmann::ordered_json& json, TaskAssigneeProjectionRecord& row) {
    from_json(nlohmann::json(json), row);
}

}  // namespace quorla::local_db
