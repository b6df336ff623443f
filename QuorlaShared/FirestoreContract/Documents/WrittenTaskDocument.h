// A stored task read straight from its tagged text, without the value tree the general decode
// builds: the form the account database holds for nearly every task it converts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"
#include "FirestoreContract/FirestoreTimestampValue.h"

namespace quorla::firestore {

// What a task document holds beside its task.
struct WrittenTaskFrame {
    FirestoreTimestampValue createdAt;
    FirestoreTimestampValue updatedAt;
    std::int64_t placementRevision = 0;

    bool operator==(const WrittenTaskFrame&) const = default;
};

// The active task of a tagged text that encodeFirestoreRawDocument wrote, read in one pass into
// `task` (every member replaced, so that a reader of many builds each where it is kept), equal to
// what decodeFirestoreRawDocument and parseTaskSyncDocument give for it. None for anything this
// reader does not read exactly as they do, valid or not (another layout, a key it does not know,
// a tombstone, any fault), so that the caller takes the general path, which reports the fault;
// `task` is then left as it was.
[[nodiscard]] std::optional<WrittenTaskFrame> readWrittenActiveTask(
    const domain::WorkspaceId& workspaceId, std::string_view documentId,
    std::string_view taggedText, domain::Task& task);

}  // namespace quorla::firestore
