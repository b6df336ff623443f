/*
 * Collects reported rows and the documents to rebuild for them, both under one mutex. A caller
 * takes the documents, tries to record them, and gives back those it could not.
 */
#include "Persistence/Rows/SqlUnreadableRows.h"

#include <algorithm>
#include <utility>

#include <QLoggingCategory>

namespace quorla::persistence {
namespace {

Q_LOGGING_CATEGORY(accountLog, "quorla.persistence.account")

}  // namespace

void SqlUnreadableRows::report(const local_db::LocalUnreadableRow& row,
                               std::optional<std::string> madeFrom) {
    {
        const std::scoped_lock lock(mutex_);
        if (std::ranges::any_of(rows_, [&row](const local_db::LocalUnreadableRow& known) {
                return known.table == row.table && known.key == row.key;
            })) {
            // Leaves before `madeFrom` is looked at: a known row reported again after a take does
            // not queue its document a second time.
            return;
        }
        rows_.push_back(row);
        if (madeFrom) {
            toRebuild_.insert(std::move(*madeFrom));
        }
    }
    // Logged after the lock is released, so other threads need not wait for the log.
    qCWarning(accountLog, "%s row %s does not read (%s): kept as stored and skipped",
              row.table.c_str(), row.key.c_str(), row.reason.c_str());
}

std::vector<local_db::LocalUnreadableRow> SqlUnreadableRows::rows() const {
    const std::scoped_lock lock(mutex_);
    return rows_;
}

std::set<std::string> SqlUnreadableRows::takeDocumentsToRebuild() {
    const std::scoped_lock lock(mutex_);
    // Reading and emptying under one lock loses no document reported meanwhile.
    return std::exchange(toRebuild_, {});
}

bool SqlUnreadableRows::hasDocumentsToRebuild() const {
    const std::scoped_lock lock(mutex_);
    return !toRebuild_.empty();
}

void SqlUnreadableRows::keepDocumentsToRebuild(const std::set<std::string>& documents) {
    const std::scoped_lock lock(mutex_);
    toRebuild_.insert(documents.begin(), documents.end());
}

}  // namespace quorla::persistence
