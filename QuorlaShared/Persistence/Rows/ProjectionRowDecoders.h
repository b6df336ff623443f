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

// Each decoder also reads a `SqlStatementRow` in place, with the same results and errors as on
// the fetched row.
template <class Record>
struct ProjectionRowsDecoder {
    [[nodiscard]] Record operator()(const SqlRow& row) const;
    [[nodiscard]] Record operator()(const SqlStatementRow& row) const;
};

inline constexpr ProjectionRowsDecoder<local_db::TaskProjectionRecord> decodeTaskRow;
inline constexpr ProjectionRowsDecoder<local_db::SubtaskProjectionRecord> decodeSubtaskRow;
inline constexpr ProjectionRowsDecoder<local_db::TaskAssigneeProjectionRecord>
    decodeTaskAssigneeRow;
inline constexpr ProjectionRowsDecoder<local_db::TaskReminderProjectionRecord>
    decodeTaskReminderRow;
inline constexpr ProjectionRowsDecoder<local_db::CommentProjectionRecord> decodeCommentRow;
inline constexpr ProjectionRowsDecoder<local_db::ListProjectionRecord> decodeListRow;
inline constexpr ProjectionRowsDecoder<local_db::MembershipProjectionRecord> decodeMembershipRow;
inline constexpr ProjectionRowsDecoder<local_db::UserProjectionRecord> decodeUserRow;
// Also checks `completed_task_retention_days`, `lifecycle_handled_version` and
// `lifecycle_pending_transitions_json`, which the record does not carry.
inline constexpr ProjectionRowsDecoder<local_db::WorkspaceProjectionRecord> decodeWorkspaceRow;

extern template struct ProjectionRowsDecoder<local_db::TaskProjectionRecord>;
extern template struct ProjectionRowsDecoder<local_db::SubtaskProjectionRecord>;
extern template struct ProjectionRowsDecoder<local_db::TaskAssigneeProjectionRecord>;
extern template struct ProjectionRowsDecoder<local_db::TaskReminderProjectionRecord>;
extern template struct ProjectionRowsDecoder<local_db::CommentProjectionRecord>;
extern template struct ProjectionRowsDecoder<local_db::ListProjectionRecord>;
extern template struct ProjectionRowsDecoder<local_db::MembershipProjectionRecord>;
extern template struct ProjectionRowsDecoder<local_db::UserProjectionRecord>;
extern template struct ProjectionRowsDecoder<local_db::WorkspaceProjectionRecord>;

}  // namespace quorla::persistence
