#include "Persistence/AccountDatabase/ProjectionFreshness.h"

#include <cstdint>
#include <exception>
#include <iterator>
#include <string>

#include <QLoggingCategory>

#include "LocalDBModel/Projection/ProjectionVersion.h"
#include "LocalDBModel/Search/LocalTaskSearchText.h"

namespace quorla::persistence {
namespace {

Q_LOGGING_CATEGORY(freshnessLog, "quorla.persistence.freshness")

// As many documents as a page of the full rebuild.
constexpr std::int64_t kStalePageSize = 100;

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
        const auto rebuilt = repository.rebuildProjections(converter);
        if (!rebuilt) {
            throw rebuilt.error();
        }
    } else {
        bool rebuiltAny = false;
        std::string afterPath;
        while (true) {
            const auto page = driver.readStaleRawDocumentsAfter(afterPath, kStalePageSize,
                                                                current.projectionVersion);
            if (page.empty()) {
                break;
            }
            const auto rebuilt = repository.rebuildProjectionsOf(converter, page);
            if (!rebuilt) {
                throw rebuilt.error();
            }
            rebuiltAny = true;
            afterPath = page.back().documentPath().value;
            if (std::ssize(page) < kStalePageSize) {
                break;
            }
        }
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
        qCWarning(freshnessLog, "the documents of unreadable rows were not recorded stale");
    }
}

}  // namespace quorla::persistence
