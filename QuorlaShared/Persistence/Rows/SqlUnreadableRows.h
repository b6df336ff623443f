// The rows of one account database that did not read: each logged once and counted.
#pragma once

#include <mutex>
#include <vector>

#include "LocalDBModel/Rows/LocalUnreadableRow.h"

namespace quorla::persistence {

// Thread-safe. A row stays as stored; reporting it only logs it (Qt category
// "quorla.persistence.account", a warning naming its table, key and reason) the first time its
// table and key come up, and keeps it for `rows()`.
class SqlUnreadableRows {
public:
    void report(const local_db::LocalUnreadableRow& row);
    // Each table and key once, in the order first reported.
    [[nodiscard]] std::vector<local_db::LocalUnreadableRow> rows() const;

private:
    mutable std::mutex mutex_;
    std::vector<local_db::LocalUnreadableRow> rows_;
};

}  // namespace quorla::persistence
