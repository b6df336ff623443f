// The rows of one account database that did not read: each logged once and counted.
#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LocalDBModel/Rows/LocalUnreadableRow.h"

namespace quorla::persistence {

// Thread-safe. A row stays as stored; reporting it only logs it (Qt category
// "quorla.persistence.account", a warning naming its table, key and reason) the first time its
// table and key come up, and keeps it for `rows()`. A projection row names the document it was
// made from, kept until taken: the driver records it stale, so the next opening rebuilds it.
class SqlUnreadableRows {
public:
    void report(const local_db::LocalUnreadableRow& row,
                std::optional<std::string> madeFrom = std::nullopt);
    // Each table and key once, in the order first reported.
    [[nodiscard]] std::vector<local_db::LocalUnreadableRow> rows() const;
    // The documents of the projection rows reported since the last take, each once.
    [[nodiscard]] std::set<std::string> takeDocumentsToRebuild();
    [[nodiscard]] bool hasDocumentsToRebuild() const;
    // Gives back what was taken and could not be recorded.
    void keepDocumentsToRebuild(const std::set<std::string>& documents);

private:
    mutable std::mutex mutex_;
    std::vector<local_db::LocalUnreadableRow> rows_;
    std::set<std::string> toRebuild_;
};

}  // namespace quorla::persistence
