// The documents of a workspace as the push rules meet them: read with the client's own document
// readers, written with its own writers.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/List.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/ParsedFirestoreEntity.h"

namespace quorla::local_server {

class StoreReader;
class StoreWriter;

// What is stored at a task's or a list's path.
struct NoDocument {};
// A tombstone: the entity was deleted.
struct DeletedDocument {
    std::int64_t placementRevision = 0;
};
// A body the client's reader refuses; it is reported (logged with its path) and left stored.
struct UnreadableDocument {};
template <class Entity>
using StoredEntity = std::variant<NoDocument, DeletedDocument, UnreadableDocument,
                                  firestore::ParsedPlacedFirestoreEntity<Entity>>;

[[nodiscard]] StoredEntity<domain::Task> readTask(const StoreReader& reader,
                                                  const domain::WorkspaceId& workspaceId,
                                                  const domain::TaskId& taskId);
[[nodiscard]] StoredEntity<domain::List> readList(const StoreReader& reader,
                                                  const domain::WorkspaceId& workspaceId,
                                                  const domain::ListId& listId);

// The live lists of the workspace, each with its revision, in sibling order; lists whose body
// does not read are reported and left out.
[[nodiscard]] std::vector<firestore::ParsedPlacedFirestoreEntity<domain::List>> readLiveLists(
    const StoreReader& reader, const domain::WorkspaceId& workspaceId);

// The live tasks of the list, in sibling order; tasks whose body does not read are reported and
// left out.
[[nodiscard]] std::vector<firestore::ParsedPlacedFirestoreEntity<domain::Task>> readListTasks(
    const StoreReader& reader, const domain::WorkspaceId& workspaceId,
    const domain::ListId& listId);

// The order key of the list's first open task and of its last task of any status, in sibling
// order, from the store's index alone; none when there is no such task.
[[nodiscard]] std::optional<domain::OrderKey> firstOpenTaskKey(
    const StoreReader& reader, const domain::WorkspaceId& workspaceId,
    const domain::ListId& listId);
[[nodiscard]] std::optional<domain::OrderKey> lastTaskKey(const StoreReader& reader,
                                                          const domain::WorkspaceId& workspaceId,
                                                          const domain::ListId& listId);

// The task's comments; an empty collection made now when it has none; none when the stored body
// does not read (reported and left stored).
struct StoredComments {
    domain::TaskComments comments;
    firestore::FirestoreTimestampValue createdAt;
};
[[nodiscard]] std::optional<StoredComments> readComments(
    const StoreReader& reader, const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
    const firestore::FirestoreTimestampValue& now);

// Each writer stamps its document with `updatedAt`; false when the body cannot be written (an
// instant of it lies outside the timestamp range), and then nothing was.
[[nodiscard]] bool writeTask(StoreWriter& writer, const domain::Task& task,
                             const firestore::FirestoreTimestampValue& createdAt,
                             const firestore::FirestoreTimestampValue& updatedAt,
                             std::int64_t placementRevision);
// One task of writeTasks, with the creation stamp and revision it is written with.
struct TaskWrite {
    domain::Task task;
    firestore::FirestoreTimestampValue createdAt;
    std::int64_t placementRevision = 0;
};
// Writes every task stamped `updatedAt`, or none: false, with nothing written, when one body
// cannot be.
[[nodiscard]] bool writeTasks(StoreWriter& writer, const std::vector<TaskWrite>& writes,
                              const firestore::FirestoreTimestampValue& updatedAt);
void writeTaskTombstone(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                        const domain::TaskId& taskId,
                        const firestore::FirestoreTimestampValue& deletedAt,
                        std::int64_t placementRevision);
void writeList(StoreWriter& writer, const domain::List& list,
               const firestore::FirestoreTimestampValue& createdAt,
               const firestore::FirestoreTimestampValue& updatedAt, std::int64_t placementRevision);
void writeListTombstone(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                        const domain::ListId& listId,
                        const firestore::FirestoreTimestampValue& deletedAt,
                        std::int64_t placementRevision);
[[nodiscard]] bool writeComments(StoreWriter& writer, const StoredComments& comments,
                                 const firestore::FirestoreTimestampValue& updatedAt);
// The comments document goes with its task: a deleted task's tombstone speaks for both.
void removeComments(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                    const domain::TaskId& taskId);

// The client accepts placement revisions up to 2^53 - 1.
inline constexpr std::int64_t kLastPlacementRevision = 9007199254740991;

// The revision of a placement that changes: one more, never past the last the client accepts.
[[nodiscard]] std::int64_t raisedPlacementRevision(std::int64_t revision);

// A key between the bounds that ends in `suffix` when that is a valid order-key suffix, else in a
// new random one, so a client's operation id gives the key the client showed.
[[nodiscard]] std::expected<domain::OrderKey, domain::DomainError> orderKeyBetween(
    const std::optional<domain::OrderKey>& lower, const std::optional<domain::OrderKey>& upper,
    const std::string& suffix);

}  // namespace quorla::local_server
