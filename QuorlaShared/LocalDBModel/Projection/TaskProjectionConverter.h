// Conversions between lists, comments and tasks and their local rows. Writing never fails;
// reading re-validates every stored value with the domain's stored-value validators and reports
// the first fault, never repairing one.
#pragma once

#include <expected>
#include <vector>

#include "Domain/List/List.h"
#include "Domain/Task/Comment.h"
#include "Domain/Task/Task.h"
#include "LocalDBModel/Projection/ProjectionVersion.h"
#include "LocalDBModel/Rows/CommentProjectionRecord.h"
#include "LocalDBModel/Rows/ListProjectionRecord.h"
#include "LocalDBModel/Rows/TaskChildProjectionRecords.h"
#include "LocalDBModel/Rows/TaskProjectionRecord.h"

namespace quorla::local_db::ProjectionConverter {

template <class T>
using ConversionResult = std::expected<T, LocalProjectionConversionError>;

[[nodiscard]] ListProjectionRecord toListProjection(const domain::List& list,
                                                    ProjectionVersion version);
// Version, ids, then the stored list (no name checks); failures carry entity `list`.
[[nodiscard]] ConversionResult<domain::List> fromListProjection(const ListProjectionRecord& row);

[[nodiscard]] CommentProjectionRecord toCommentProjection(const domain::Comment& comment,
                                                          ProjectionVersion version);
// Version, ids, author, both instants, then the stored comment; failures carry entity `comment`.
[[nodiscard]] ConversionResult<domain::Comment> fromCommentProjection(
    const CommentProjectionRecord& row);

// The task row: instant pairs, due triple, canonical JSON columns and search foldings.
[[nodiscard]] TaskProjectionRecord toTaskProjection(const domain::Task& task,
                                                    ProjectionVersion version);
// One row per subtask, reminder or assignee, in the task's order.
[[nodiscard]] std::vector<SubtaskProjectionRecord> toSubtaskProjections(const domain::Task& task,
                                                                        ProjectionVersion version);
[[nodiscard]] std::vector<TaskReminderProjectionRecord> toTaskReminderProjections(
    const domain::Task& task, ProjectionVersion version);
[[nodiscard]] std::vector<TaskAssigneeProjectionRecord> toTaskAssigneeProjections(
    const domain::Task& task, ProjectionVersion version);

// Rebuilds the task from its row and its child rows, kept in the order given. Steps, first failure
// winning: version, status, onboarding guide, ids, due, the four instant pairs (appeared, pinned,
// completed, recurrence edited), recurrence, relative due and attachments columns, subtask rows
// (entity `subtask`), reminder rows, assignee rows, schedule generation, the stored task. A child
// row of another version, workspace or task (texts compared as bytes) fails the whole conversion.
[[nodiscard]] ConversionResult<domain::Task> fromTaskProjection(
    const TaskProjectionRecord& row, const std::vector<SubtaskProjectionRecord>& subtasks,
    const std::vector<TaskReminderProjectionRecord>& reminders,
    const std::vector<TaskAssigneeProjectionRecord>& assignees);

}  // namespace quorla::local_db::ProjectionConverter
