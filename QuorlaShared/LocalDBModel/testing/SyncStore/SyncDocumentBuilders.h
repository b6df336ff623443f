// Downloaded list, task and comments documents as the initial sync hands them to the sync store,
// and a rebuild converter for stored lists and tasks, for tests and benchmarks of the store's
// writes.
#pragma once

#include <cstdint>
#include <string>

#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"

namespace quorla::local_db::testing {

// The document path of the task or list.
[[nodiscard]] std::string taskDocumentPathOf(const domain::Task& task);
[[nodiscard]] std::string listDocumentPathOf(const domain::List& list);

// The raw form of the live document with placement revision `revision`, received at
// `receivedAtMilliseconds`.
[[nodiscard]] LocalSyncRawDocumentInput taskRawDocument(const domain::Task& task,
                                                        std::int64_t revision,
                                                        std::int64_t receivedAtMilliseconds = 1000);
[[nodiscard]] LocalSyncRawDocumentInput listRawDocument(const domain::List& list,
                                                        std::int64_t revision,
                                                        std::int64_t receivedAtMilliseconds = 1000);

// The live document in both forms.
[[nodiscard]] LocalCollectionDocumentInput activeTaskDocument(const domain::Task& task,
                                                              std::int64_t revision);
[[nodiscard]] LocalCollectionDocumentInput activeListDocument(const domain::List& list,
                                                              std::int64_t revision);
// The live comments document of a task, in both forms.
[[nodiscard]] LocalCollectionDocumentInput activeCommentsDocument(
    const domain::TaskComments& comments);
// The task's and the list's tombstones in both forms.
[[nodiscard]] LocalCollectionDocumentInput deletedTaskDocument(const domain::Task& task,
                                                               std::int64_t revision);
[[nodiscard]] LocalCollectionDocumentInput deletedListDocument(const domain::List& list,
                                                               std::int64_t revision);

// Parses a stored list or task document as the initial sync does; any other kind, or a payload
// that does not decode, is a failed conversion of its kind.
[[nodiscard]] LocalProjectionRebuildConversion rebuildConversionOf(
    const LocalRawDocumentRecord& record);

}  // namespace quorla::local_db::testing
