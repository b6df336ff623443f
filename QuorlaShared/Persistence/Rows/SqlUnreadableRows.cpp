#include "Persistence/Rows/SqlUnreadableRows.h"

#include <algorithm>

#include <QLoggingCategory>

namespace quorla::persistence {
namespace {

Q_LOGGING_CATEGORY(accountLog, "quorla.persistence.account")

}  // namespace

void SqlUnreadableRows::report(const local_db::LocalUnreadableRow& row) {
    {
        const std::scoped_lock lock(mutex_);
        if (std::ranges::any_of(rows_, [&row](const local_db::LocalUnreadableRow& known) {
                return known.table == row.table && known.key == row.key;
            })) {
            return;
        }
        rows_.push_back(row);
    }
    qCWarning(accountLog, "%s row %s does not read (%s): kept as stored and skipped",
              row.table.c_str(), row.key.c_str(), row.reason.c_str());
}

std::vector<local_db::LocalUnreadableRow> SqlUnreadableRows::rows() const {
    const std::scoped_lock lock(mutex_);
    return rows_;
}

}  // namespace quorla::persistence
