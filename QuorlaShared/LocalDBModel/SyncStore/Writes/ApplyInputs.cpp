/*
 * Answers questions about a page document or a rebuild conversion from the variant case it holds,
 * so kind, raw form and workspace follow the alternative itself. `documentKind` has one overload
 * per document type; a new alternative without an overload does not compile.
 */
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"

namespace quorla::local_db {
namespace {

LocalSyncEntityKind documentKind(const LocalListDocumentInput&) {
    return LocalSyncEntityKind::list;
}
LocalSyncEntityKind documentKind(const LocalTaskDocumentInput&) {
    return LocalSyncEntityKind::task;
}
LocalSyncEntityKind documentKind(const LocalCommentsDocumentInput&) {
    return LocalSyncEntityKind::comments;
}

}  // namespace

LocalSyncEntityKind LocalCollectionDocumentInput::entityKind() const {
    return std::visit([](const auto& document) { return documentKind(document); }, value);
}

// The reference points into `value`, so it ends with this document or when `value` changes case.
const LocalSyncRawDocumentInput& LocalCollectionDocumentInput::raw() const {
    return std::visit(
        [](const auto& document) -> const LocalSyncRawDocumentInput& { return document.raw; },
        value);
}

std::optional<domain::WorkspaceId> LocalCollectionDocumentInput::activeWorkspaceId() const {
    return std::visit(
        [](const auto& document) -> std::optional<domain::WorkspaceId> {
            const auto* entity = activeEntity(document.conversion);
            if (entity == nullptr) {
                return std::nullopt;
            }
            return entity->workspaceId;
        },
        value);
}

// Index 2, the list snapshot, picks the third kind, `list`; moving a case without moving its kind
// would misname both.
LocalSyncEntityKind LocalProjectionRebuildConversion::entityKind() const {
    // The cases follow the kinds' declaration order.
    return domain::allCases<LocalSyncEntityKind>()[value.index()];
}

}  // namespace quorla::local_db
