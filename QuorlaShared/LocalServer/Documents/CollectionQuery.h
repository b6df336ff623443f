// The queries this server answers exactly: the client's subset of the document database's
// structured queries, evaluated as SQL over the store's index and, for listeners, on one document.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "LocalDBModel/Access/SQLiteValue.h"
#include "LocalServer/Store/DocumentPath.h"
#include "LocalServer/Store/StoredDocument.h"
#include "LocalServer/Wire/RpcStatus.h"

namespace google::firestore::v1 {
class StructuredQuery;
}

namespace quorla::local_server {

class DatabaseNames;

// One collection; optionally only documents whose "recordState" is the string `recordState`;
// ordered by document identifier, or by "updatedAt" (documents without a timestamp there are
// left out, as the service leaves out documents that lack an order field) and then identifier;
// optionally starting at a cursor, after it or at it; optionally at most `limit` documents.
struct CollectionQuery {
    struct Start {
        // Set exactly when the query is ordered by "updatedAt".
        std::optional<std::int64_t> updatedSeconds{};
        std::optional<std::int64_t> updatedNanos{};
        std::string documentId{};
        // The cursor's own position is included ("before" in the service's terms).
        bool inclusive = false;

        bool operator==(const Start&) const = default;
    };

    CollectionPath collection;
    std::optional<std::string> recordState{};
    bool orderedByUpdate = false;
    std::optional<Start> start{};
    std::optional<std::int32_t> limit{};

    bool operator==(const CollectionQuery&) const = default;
};

// The query of `structured` under `parent` (a full parent name), when it is one the server
// answers exactly: one collection (no descendants); no condition, "recordState" EQUAL a string, or
// an AND of such conditions; no order, or "updatedAt" then "__name__" ascending, or "__name__"
// ascending; a start cursor holding exactly one value per order field (a timestamp for
// "updatedAt", a reference into the queried collection for "__name__"); a limit of 0 or more. Any
// other query is 12 (unimplemented), never answered approximately; a parent of another database or
// a malformed name is 3 (invalid argument).
[[nodiscard]] std::expected<CollectionQuery, RpcStatus> readCollectionQuery(
    const google::firestore::v1::StructuredQuery& structured, const std::string& parent,
    const DatabaseNames& names);

// A SELECT of StoreReader::kDocumentColumns over "documents", in the query's order, with its
// arguments: only fixed text, every value bound.
struct DocumentSelection {
    std::string sql;
    std::vector<local_db::SQLiteValue> arguments;
};
[[nodiscard]] DocumentSelection selectionOf(const CollectionQuery& query);
// The same documents in name order, after `afterName` (from the first without one), at most
// `limit` of them, the query's own limit aside: a listener's opening read a page at a time. Each
// page walks the collection's names from its start, never the whole collection.
[[nodiscard]] DocumentSelection pageSelectionOf(const CollectionQuery& query,
                                                const std::optional<std::string>& afterName,
                                                std::int32_t limit);

// Whether `document` is among the query's results, its limit aside: what a listener's query asks
// of each changed document, the same conditions as the SQL of selectionOf.
[[nodiscard]] bool matchesQuery(const CollectionQuery& query, const StoredDocument& document);

}  // namespace quorla::local_server
