// A stored task read straight from its tagged text, without the value tree the general decode
// builds: the form the account database holds for nearly every task it converts.
#pragma once

#include <optional>
#include <string_view>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"
#include "FirestoreContract/ParsedFirestoreEntity.h"

namespace quorla::firestore {

// The active task of a tagged text that encodeFirestoreRawDocument wrote, read in one pass, equal
// to what decodeFirestoreRawDocument and parseTaskSyncDocument give for it. None for anything this
// reader does not read exactly as they do, valid or not (another layout, a key it does not know,
// a tombstone, any fault), so that the caller takes the general path, which reports the fault.
[[nodiscard]] std::optional<ParsedPlacedFirestoreEntity<domain::Task>> readWrittenActiveTask(
    const domain::WorkspaceId& workspaceId, std::string_view documentId,
    std::string_view taggedText);

}  // namespace quorla::firestore
