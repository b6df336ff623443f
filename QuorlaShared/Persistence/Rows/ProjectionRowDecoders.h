// Decoders of whole rows of the projection tables into the local model's records.
#pragma once

#include "LocalDBModel/Rows/CommentProjectionRecord.h"
#include "LocalDBModel/Rows/ListProjectionRecord.h"
#include "LocalDBModel/Rows/TaskChildProjectionRecords.h"
#include "LocalDBModel/Rows/TaskProjectionRecord.h"
#include "LocalDBModel/Rows/UserProjectionRecords.h"
#include "LocalDBModel/Rows/WorkspaceProjectionRecords.h"
#include "Persistence/Access/SqlRow.h"
#include "Persistence/Access/SqlStatementRow.h"

namespace quorla::persistence {

// Each decoder checks the row's columns in its table's column order, each for its exact storage
// class and nullability (no conversion: a REAL 1.0 is no integer, a flag is INTEGER 0 or 1), and
// throws `SqlRecordError::invalidColumn` naming the first column refused. Values are taken as
// stored: instants stay pairs of integers, JSON stays text.

// The decoders of a task's rows also read a `SqlStatementRow` in place, with the same results and
// errors as on the fetched row.
template <class Record>
struct TaskRowsDecoder {
    [[nodiscard]] Record operator()(const SqlRow& row) const;
    [[nodiscard]] Record operator()(const SqlStatementRow& row) const;
};

inline constexpr TaskRowsDecoder<local_db::TaskProjectionRecord> decodeTaskRow;
inline constexpr TaskRowsDecoder<local_db::SubtaskProjectionRecord> decodeSubtaskRow;
inline constexpr TaskRowsDecoder<local_db::TaskAssigneeProjectionRecord> decodeTaskAssigneeRow;
inline constexpr TaskRowsDecoder<local_db::TaskReminderProjectionRecord> decodeTaskReminderRow;

extern template struct TaskRowsDecoder<local_db::TaskProjectionRecord>;
extern template struct TaskRowsDecoder<local_db::SubtaskProjectionRecord>;
extern template struct TaskRowsDecoder<local_db::TaskAssigneeProjectionRecord>;
extern template struct TaskRowsDecoder<local_db::TaskReminderProjectionRecord>;

[[nodiscard]] local_db::CommentProjectionRecord decodeCommentRow(const SqlRow& row);
[[nodiscard]] local_db::ListProjectionRecord decodeListRow(const SqlRow& row);
[[nodiscard]] local_db::MembershipProjectionRecord decodeMembershipRow(const SqlRow& row);
[[nodiscard]] local_db::UserProjectionRecord decodeUserRow(const SqlRow& row);
// Also checks `completed_task_retention_days`, `lifecycle_handled_version` and
// `lifecycle_pending_transitions_json`, which the record does not carry.
[[nodiscard]] local_db::WorkspaceProjectionRecord decodeWorkspaceRow(const SqlRow& row);

}  // namespace quorla::persistence
