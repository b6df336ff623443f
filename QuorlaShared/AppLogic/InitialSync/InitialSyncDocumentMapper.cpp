#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"

#include "Domain/Text/UnicodeText.h"
#include "SyncContract/CursorLogic.h"

namespace quorla::app_logic::InitialSyncDocumentMapper {

bool compareRemoteDocuments(const RemoteDocumentSnapshot& lhs, const RemoteDocumentSnapshot& rhs) {
    if (lhs.updatedAt.seconds != rhs.updatedAt.seconds) {
        return lhs.updatedAt.seconds < rhs.updatedAt.seconds;
    }
    if (lhs.updatedAt.nanoseconds != rhs.updatedAt.nanoseconds) {
        return lhs.updatedAt.nanoseconds < rhs.updatedAt.nanoseconds;
    }
    return domain::utf16CodeUnitsPrecede(lhs.documentId, rhs.documentId);
}

std::expected<std::optional<sync::SyncCursor>, domain::DomainError> cursorFromLastDocument(
    const domain::WorkspaceId& workspaceId, sync::SyncCollection collection,
    std::span<const RemoteDocumentSnapshot> documents) {
    if (documents.empty()) {
        return std::nullopt;
    }
    const auto& last = documents.back();
    return sync::CursorLogic::createSyncCursor({
        .collection = collection,
        .documentId = last.documentId,
        .updatedAt = last.updatedAt,
        .workspaceId = workspaceId,
    });
}

}  // namespace quorla::app_logic::InitialSyncDocumentMapper
