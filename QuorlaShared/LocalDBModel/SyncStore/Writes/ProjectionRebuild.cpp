#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "LocalDBModel/SyncStore/InvalidStoredData.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "LocalDBModel/SyncStore/Writes/InitialSyncWrites.h"

namespace quorla::local_db {
namespace {

template <class Document, class Conversion>
LocalCollectionDocumentInput collectionDocument(const Conversion& conversion,
                                                LocalSyncRawDocumentInput raw) {
    return {Document{.conversion = conversion, .raw = std::move(raw)}};
}

// A failed user or workspace document keeps a failure; an active one writes its rows.
template <class Entity, class WriteRows>
void rebuildOwnDocument(LocalInitialSyncTransaction& transaction,
                        const LocalSnapshot<Entity>& conversion,
                        const LocalSyncRawDocumentInput& raw, WriteRows writeRows) {
    if (const Entity* entity =
            InitialSyncWrites::activeOrRecordFailure(transaction, conversion, raw)) {
        writeRows(transaction, *entity, raw.documentPath.value);
    }
}

}  // namespace

namespace InitialSyncWrites {

void rebuildDocumentProjection(LocalInitialSyncTransaction& transaction,
                               const LocalRawDocumentRecord& record,
                               const LocalProjectionRebuildConversion& conversion) {
    if (conversion.entityKind() != record.entityKind) {
        throw InvalidStoredData::invalid();
    }
    LocalSyncRawDocumentInput raw = rawDocumentInput(record);
    std::visit(
        [&]<class Conversion>(const Conversion& snapshot) {
            if constexpr (std::is_same_v<Conversion, LocalSnapshot<domain::User>>) {
                rebuildOwnDocument(transaction, snapshot, raw, &writeUserRows);
            } else if constexpr (std::is_same_v<Conversion, LocalSnapshot<domain::Workspace>>) {
                rebuildOwnDocument(transaction, snapshot, raw, &writeWorkspaceRows);
            } else if constexpr (std::is_same_v<Conversion, LocalDeletableSnapshot<domain::List>>) {
                writeCollectionDocument(transaction,
                                        collectionDocument<LocalListDocumentInput>(snapshot, raw));
            } else if constexpr (std::is_same_v<Conversion, LocalDeletableSnapshot<domain::Task>>) {
                writeCollectionDocument(transaction,
                                        collectionDocument<LocalTaskDocumentInput>(snapshot, raw));
            } else {
                writeCollectionDocument(
                    transaction, collectionDocument<LocalCommentsDocumentInput>(snapshot, raw));
            }
        },
        conversion.value);
}

}  // namespace InitialSyncWrites

LocalSyncWriteResult<LocalProjectionRebuildPage> LocalInitialSyncRepository::rebuildProjectionPage(
    const LocalProjectionRebuildConverter& converter,
    const std::optional<std::string>& afterPath) const {
    return answerOrFail<LocalSyncWriteError>([&] {
        const auto rows = driver->readRawDocumentsAfter(afterPath, kProjectionRebuildPageSize);
        LocalProjectionRebuildPage page{
            .processedDocumentCount = 0, .lastDocumentPath = afterPath, .continues = false};
        if (rows.empty()) {
            return page;
        }
        driver->transaction([&](LocalInitialSyncTransaction& transaction) {
            std::optional<std::string> position = afterPath;
            for (const LocalRawDocumentReadResult& row : rows) {
                const std::string& path = row.documentPath().value;
                // Byte order of UTF-8 is the order of the stored paths; a path that does not
                // move forward would loop over the same page for ever.
                if (position && path <= *position) {
                    throw InitialSyncWrites::InvalidStoredData::invalid();
                }
                if (const auto* failure = std::get_if<LocalSyncFailureRecord>(&row.value)) {
                    transaction.writeSyncFailure(*failure);
                } else {
                    const auto& record = std::get<LocalRawDocumentRecord>(row.value);
                    InitialSyncWrites::rebuildDocumentProjection(transaction, record,
                                                                 converter(record));
                }
                position = path;
            }
        });
        page.processedDocumentCount = static_cast<std::int64_t>(rows.size());
        page.lastDocumentPath = rows.back().documentPath().value;
        page.continues = page.processedDocumentCount == kProjectionRebuildPageSize;
        return page;
    });
}

LocalSyncWriteResult<LocalProjectionRebuildResult> LocalInitialSyncRepository::rebuildProjections(
    const LocalProjectionRebuildConverter& converter) const {
    LocalProjectionRebuildResult result;
    std::optional<std::string> afterPath;
    while (true) {
        const auto page = rebuildProjectionPage(converter, afterPath);
        if (!page) {
            return std::unexpected(page.error());
        }
        result.processedDocumentCount += page->processedDocumentCount;
        if (!page->continues) {
            return result;
        }
        afterPath = page->lastDocumentPath;
    }
}

}  // namespace quorla::local_db
