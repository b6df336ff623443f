// What one document listener watches: named documents, or the documents of one collection query.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "LocalServer/Documents/CollectionQuery.h"
#include "LocalServer/Wire/RpcStatus.h"

namespace google::firestore::v1 {
class Target;
}

namespace quorla::local_server {

class DatabaseNames;
class StoreReader;

class ListenTarget {
public:
    // The target of `target`: documents of this database, or a query readCollectionQuery answers
    // (without a limit: a limited listener's window moves with every change). 3 (invalid argument)
    // for names of another database, 12 (unimplemented) for anything else the server does not
    // answer exactly.
    [[nodiscard]] static std::expected<ListenTarget, RpcStatus> read(
        const google::firestore::v1::Target& target, const DatabaseNames& names);

    [[nodiscard]] std::int32_t targetId() const { return targetId_; }

    // Whether a document at `path` could belong to the target (it is named, or in the collection).
    [[nodiscard]] bool covers(std::string_view path) const;
    // Whether `document` belongs to it now.
    [[nodiscard]] bool holds(const StoredDocument& document) const;
    // Whether `uid` may read everything the target can hold.
    [[nodiscard]] bool mayRead(const StoreReader& reader, std::string_view uid) const;
    // The workspaces whose membership decides the reading.
    [[nodiscard]] const std::set<std::string>& workspaces() const { return workspaces_; }
    // One page of the rows of the documents the target holds now, in name order after
    // `afterName` (from the first without one), their bodies not yet decoded: at most `limit`,
    // and none after the one `onRow` answers false for. Answers the name the next page goes on
    // after, none once no document is left; throws std::runtime_error when not one row of a
    // whole page reads (it cannot go on past them).
    [[nodiscard]] std::optional<std::string> forEachDocumentRowAfter(
        const StoreReader& reader, const std::optional<std::string>& afterName, std::int32_t limit,
        const std::function<bool(StoredDocumentRow&&)>& onRow) const;

private:
    std::int32_t targetId_ = 0;
    std::set<std::string> documents_;
    std::shared_ptr<const CollectionQuery> query_;
    std::set<std::string> workspaces_;
};

}  // namespace quorla::local_server
