/*
 * Compares the projection version and search folding that the driver has stored with those of this
 * build, and redoes what differs. The refold mends the search index before it reads that record,
 * and the rebuild either redoes every document or walks the stale ones page by page. The record is
 * written last, after the rebuild has succeeded, so an opening that throws half way finds the old
 * record again next time. The call for the close only leaves work behind for a later opening, and
 * never throws.
 */
#include "Persistence/AccountDatabase/ProjectionFreshness.h"

#include <exception>
#include <optional>
#include <string>

#include <QLoggingCategory>

#include "LocalDBModel/Projection/ProjectionVersion.h"
#include "LocalDBModel/Search/LocalTaskSearchText.h"
#include "LocalDBModel/SyncStore/Writes/ProjectionRebuildPage.h"
#include "Persistence/Account/SqlAccountTransaction.h"

namespace quorla::persistence {
namespace {

Q_LOGGING_CATEGORY(freshnessLog, "quorla.persistence.freshness")

}  // namespace

void refoldStaleSearchTexts(SqlAccountDriver& driver) {
    // First: a trigger left without its index table would fail every write of a task.
    driver.restoreTaskSearchIndex();
    const auto stored = driver.readProjectionFreshness();
    if (!stored || stored->searchFolding != local_db::localTaskSearchFolding()) {
        driver.reindexTaskSearchProjections();
    }
}

void rebuildStaleProjections(SqlAccountDriver& driver,
                             const local_db::LocalInitialSyncRepository& repository,
                             const local_db::LocalProjectionRebuildConverter& converter) {
    const SqlAccountDriver::ProjectionFreshness current{
        .projectionVersion = local_db::kCurrentProjectionVersion.rawValue,
        .searchFolding = local_db::localTaskSearchFolding()};
    const auto stored = driver.readProjectionFreshness();
    if (!stored || stored->projectionVersion != current.projectionVersion) {
        // The stored version says nothing for single rows here, so the repository redoes them all
        // and no page is selected.
        const auto rebuilt = repository.rebuildProjections(converter);
        if (!rebuilt) {
            throw rebuilt.error();
        }
    } else {
        bool rebuiltAny = false;
        // An empty path sorts before every document path, so the first page starts at the
        // beginning.
        std::string afterPath;
        while (true) {
            // Read in the page's own transaction: a document another writer stores before it is
            // rebuilt as stored then, never from an older read.
            const auto page = repository.rebuildProjectionPage(
                converter, afterPath, [&](local_db::LocalInitialSyncTransaction& transaction) {
                    // The cast throws std::bad_cast when the repository runs on transactions of
                    // another kind, hence the rule that it is over this driver.
                    return dynamic_cast<SqlAccountTransaction&>(transaction)
                        .readStaleRawDocumentsAfter(afterPath, local_db::kProjectionRebuildPageSize,
                                                    current.projectionVersion);
                });
            if (!page) {
                throw page.error();
            }
            if (page->processedDocumentCount == 0) {
                break;
            }
            rebuiltAny = true;
            if (!page->continues) {
                break;
            }
            // Moves the next page past the last document handled; without it the loop would read
            // from the same place again.
            afterPath = *page->lastDocumentPath;
        }
        // Both fields are compared: a folding that changed with no stale document still has to be
        // recorded, so that case goes on to the write below.
        if (!rebuiltAny && *stored == current) {
            // Nothing was stale: the opening writes nothing.
            return;
        }
    }
    driver.markProjectionFresh(current);
}

void recordDocumentsToRebuildAtClose(SqlAccountDriver& driver) noexcept {
    try {
        driver.recordDocumentsToRebuild();
    } catch (const std::exception& error) {
        qCWarning(freshnessLog, "the documents of unreadable rows were not recorded stale: %s",
                  error.what());
    } catch (...) {
        // An exception leaving a noexcept function would end the process, so thrown values that
        // are no std::exception are caught as well.
        qCWarning(freshnessLog, "the documents of unreadable rows were not recorded stale");
    }
}

}  // namespace quorla::persistence
