#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "LocalDBModel/Rows/LocalUnreadableRow.h"
#include "LocalDBModel/SyncStore/InvalidStoredData.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "LocalDBModel/SyncStore/Writes/InitialSyncWrites.h"

namespace quorla::local_db {
namespace {

template <class Document, class Conversion>
LocalCollectionDocumentInput collectionDocument(Conversion conversion,
                                                LocalSyncRawDocumentInput raw,
                                                std::optional<LocalRawPlacementRecord> placement) {
    Document document{.conversion = std::move(conversion), .raw = std::move(raw)};
    if constexpr (requires { document.placement; }) {
        document.placement = std::move(placement);
    }
    return {std::move(document)};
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

// One stored document of a page, ready to rebuild: its sync failure, or its record with the
// converter's answer.
struct RebuildStep {
    std::string documentPath;
    std::function<void(InitialSyncWrites::PageReads&)> apply;
};

std::string rawDocumentKey(const std::string& documentPath) {
    return unreadableRowKey({{"document_path", documentPath}});
}

// The page's documents as steps. A document the converter cannot convert does not read: it is
// reported and left out, as a row the driver could not read already is.
std::vector<RebuildStep> rebuildSteps(LocalInitialSyncTransaction& transaction,
                                      const LocalProjectionRebuildConverter& converter,
                                      const std::vector<LocalRawDocumentReadResult>& rows) {
    std::vector<RebuildStep> steps;
    for (const LocalRawDocumentReadResult& row : rows) {
        const std::string& path = row.documentPath().value;
        if (const auto* failure = std::get_if<LocalSyncFailureRecord>(&row.value)) {
            steps.push_back({path, [failure = *failure](InitialSyncWrites::PageReads& reads) {
                                 reads.transaction().writeSyncFailure(failure);
                             }});
            continue;
        }
        const auto* record = std::get_if<LocalRawDocumentRecord>(&row.value);
        if (record == nullptr) {
            continue;
        }
        try {
            steps.push_back(
                {path, InitialSyncWrites::preparedDocumentProjection(*record, converter(*record))});
        } catch (...) {
            transaction.reportUnreadableRow({.table = "firestore_raw_documents",
                                             .key = rawDocumentKey(path),
                                             .reason = unreadableReason(std::current_exception())});
        }
    }
    return steps;
}

// The ids of the page's stored active task documents, by workspace, in the page's order.
std::vector<std::pair<std::string, std::vector<std::string>>> taskIdsOf(
    const std::vector<LocalRawDocumentReadResult>& rows) {
    std::vector<std::pair<std::string, std::vector<std::string>>> tasks;
    for (const LocalRawDocumentReadResult& row : rows) {
        const auto* record = std::get_if<LocalRawDocumentRecord>(&row.value);
        if (record == nullptr || record->entityKind != LocalSyncEntityKind::task ||
            record->recordState != LocalSyncRecordState::active || !record->workspaceId) {
            continue;
        }
        const std::string& workspaceId = record->workspaceId->value;
        auto workspace = std::ranges::find(
            tasks, workspaceId, &std::pair<std::string, std::vector<std::string>>::first);
        if (workspace == tasks.end()) {
            workspace = tasks.insert(workspace, {workspaceId, {}});
        }
        workspace->second.push_back(record->documentId.value);
    }
    return tasks;
}

// The page's steps in one transaction, whose documents share their ledger and outbox reads as a
// sync page's do.
void writePageSteps(LocalInitialSyncTransaction& transaction, const std::vector<RebuildStep>& steps,
                    const std::vector<LocalRawDocumentReadResult>& rows) {
    for (const auto& [workspaceId, taskIds] : taskIdsOf(rows)) {
        transaction.readTaskChildRowsAhead(domain::WorkspaceId{workspaceId}, taskIds);
    }
    InitialSyncWrites::PageReads reads(transaction);
    for (const RebuildStep& step : steps) {
        step.apply(reads);
    }
}

// After the page's transaction failed, each document goes again in a transaction of its own: one
// whose own transaction fails while the storage still takes an empty one does not read, and is
// reported and skipped, so it neither stops the rebuild nor, at database opening, locks the
// account out. A storage failure fails the page.
void rebuildEachAlone(LocalInitialSyncDriver& driver, const std::vector<RebuildStep>& steps) {
    for (const RebuildStep& step : steps) {
        try {
            driver.transaction([&step](LocalInitialSyncTransaction& transaction) {
                InitialSyncWrites::PageReads reads(transaction);
                step.apply(reads);
            });
        } catch (...) {
            const auto failure = std::current_exception();
            driver.transaction([](LocalInitialSyncTransaction&) {});
            driver.reportUnreadableRow({.table = "firestore_raw_documents",
                                        .key = rawDocumentKey(step.documentPath),
                                        .reason = unreadableReason(failure)});
        }
    }
}

// Thrown to roll back the transaction of a page that holds no document: it wrote nothing, and
// nobody is told of a change.
struct EmptyPage {};

// The page `readPage` reads after `afterPath`, read, converted and rebuilt in one transaction, so
// the documents it writes from are the stored ones; its rows, none when it is empty. A page whose
// paths do not move forward, or whose read fails, fails as a whole.
std::vector<LocalRawDocumentReadResult> rebuildPageAfter(
    LocalInitialSyncDriver& driver, const LocalProjectionRebuildConverter& converter,
    const std::optional<std::string>& afterPath, const LocalRawDocumentPageRead& readPage) {
    std::vector<LocalRawDocumentReadResult> rows;
    std::optional<std::vector<RebuildStep>> steps;
    try {
        driver.transaction([&](LocalInitialSyncTransaction& transaction) {
            rows = readPage(transaction);
            if (rows.empty()) {
                throw EmptyPage{};
            }
            std::optional<std::string> position = afterPath;
            for (const LocalRawDocumentReadResult& row : rows) {
                const std::string& path = row.documentPath().value;
                // Byte order of UTF-8 is the order of the stored paths; a path that does not
                // move forward would loop over the same page for ever.
                if (position && path <= *position) {
                    throw InitialSyncWrites::InvalidStoredData::invalid();
                }
                position = path;
            }
            steps = rebuildSteps(transaction, converter, rows);
            writePageSteps(transaction, *steps, rows);
        });
    } catch (const EmptyPage&) {
        return {};
    } catch (...) {
        if (!steps) {
            throw;
        }
        rebuildEachAlone(driver, *steps);
    }
    return rows;
}

}  // namespace

namespace InitialSyncWrites {

std::function<void(PageReads&)> preparedDocumentProjection(
    const LocalRawDocumentRecord& record, LocalProjectionRebuildConversion conversion) {
    using Write = std::function<void(PageReads&)>;
    try {
        if (conversion.entityKind() != record.entityKind) {
            throw InvalidStoredData::invalid();
        }
        LocalSyncRawDocumentInput raw = rawDocumentInput(record);
        return std::visit(
            [&]<class Conversion>(Conversion& snapshot) -> Write {
                if constexpr (std::is_same_v<Conversion, LocalSnapshot<domain::User>>) {
                    return
                        [snapshot = std::move(snapshot), raw = std::move(raw)](PageReads& reads) {
                            rebuildOwnDocument(reads.transaction(), snapshot, raw, &writeUserRows);
                        };
                } else if constexpr (std::is_same_v<Conversion, LocalSnapshot<domain::Workspace>>) {
                    return [snapshot = std::move(snapshot), raw = std::move(raw),
                            figures = conversion.workspaceFigures.value_or(
                                LocalWorkspaceFigures{})](PageReads& reads) {
                        rebuildOwnDocument(reads.transaction(), snapshot, raw,
                                           [&figures](LocalInitialSyncTransaction& rows,
                                                      const domain::Workspace& workspace,
                                                      const std::string& documentPath) {
                                               writeWorkspaceRows(rows, workspace, figures,
                                                                  documentPath);
                                           });
                    };
                } else {
                    using Document = std::conditional_t<
                        std::is_same_v<Conversion, LocalDeletableSnapshot<domain::List>>,
                        LocalListDocumentInput,
                        std::conditional_t<
                            std::is_same_v<Conversion, LocalDeletableSnapshot<domain::Task>>,
                            LocalTaskDocumentInput, LocalCommentsDocumentInput>>;
                    return
                        [document = collectionDocument<Document>(
                             std::move(snapshot), std::move(raw), std::move(conversion.placement))](
                            PageReads& reads) { writeCollectionDocument(reads, document); };
                }
            },
            conversion.value);
    } catch (...) {
        // Thrown again inside the transaction, where the rebuild reports the document.
        return
            [failure = std::current_exception()](PageReads&) { std::rethrow_exception(failure); };
    }
}

}  // namespace InitialSyncWrites

LocalSyncWriteResult<LocalProjectionRebuildPage> LocalInitialSyncRepository::rebuildProjectionPage(
    const LocalProjectionRebuildConverter& converter,
    const std::optional<std::string>& afterPath) const {
    return rebuildProjectionPage(
        converter, afterPath, [&afterPath](LocalInitialSyncTransaction& transaction) {
            return transaction.readRawDocumentsAfter(afterPath, kProjectionRebuildPageSize);
        });
}

LocalSyncWriteResult<LocalProjectionRebuildPage> LocalInitialSyncRepository::rebuildProjectionPage(
    const LocalProjectionRebuildConverter& converter, const std::optional<std::string>& afterPath,
    const LocalRawDocumentPageRead& readPage) const {
    return answerOrFail<LocalSyncWriteError>([&] {
        const auto rows = rebuildPageAfter(*driver, converter, afterPath, readPage);
        LocalProjectionRebuildPage page{
            .processedDocumentCount = 0, .lastDocumentPath = afterPath, .continues = false};
        if (rows.empty()) {
            return page;
        }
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
