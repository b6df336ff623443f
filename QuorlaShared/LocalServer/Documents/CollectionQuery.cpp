/*
 * Reads a structured query into a CollectionQuery and evaluates that in two ways: as SQL over the
 * stored documents, or as a test of a single document. readCollectionQuery is the gate; it refuses
 * what CollectionQuery cannot express, so the later functions rely on its result, above all on a
 * cursor holding a time exactly when the query is ordered by update. Both SELECT builders share
 * appendConditions. matchesQuery states the same conditions again in C++, so a change to one of
 * the two has to be made in the other.
 */
#include "LocalServer/Documents/CollectionQuery.h"

#include <tuple>

#include "FirestoreContract/FirestoreTimestampValue.h"
#include "LocalServer/Documents/DatabaseNames.h"
#include "LocalServer/Documents/UnknownFields.h"
#include "google/firestore/v1/query.pb.h"

namespace quorla::local_server {
namespace {

namespace firestore_v1 = google::firestore::v1;
using Query = firestore_v1::StructuredQuery;
using local_db::SQLiteValue;

constexpr char kRecordStateField[] = "recordState";
constexpr char kUpdatedAtField[] = "updatedAt";
constexpr char kNameField[] = "__name__";

// `what` continues the sentence and so starts with a preposition, as in "of other than one
// collection".
RpcStatus unanswerable(std::string what) {
    return {.code = rpc_code::kUnimplemented,
            .message = "This server answers no query " + what + ".",
            .details = {}};
}

RpcStatus invalid(std::string what) {
    return {.code = rpc_code::kInvalidArgument, .message = std::move(what), .details = {}};
}

// An order that names no direction counts as ascending, the default of the query language.
bool ascending(const Query::Order& order) {
    return order.direction() == Query::ASCENDING ||
           order.direction() == Query::DIRECTION_UNSPECIFIED;
}

// The conditions of `where`: field filters alone, or an AND of field filters.
std::expected<std::vector<const Query::FieldFilter*>, RpcStatus> fieldFilters(const Query& query) {
    // The pointers lead into `query`, so the list may be used only while that message lives
    // unchanged. A query without conditions gives an empty list, not an error.
    std::vector<const Query::FieldFilter*> filters;
    if (!query.has_where()) {
        return filters;
    }
    const auto& where = query.where();
    if (where.has_field_filter()) {
        filters.push_back(&where.field_filter());
        return filters;
    }
    // An AND of nothing is refused, while an AND of a single comparison is read like that
    // comparison alone.
    if (!where.has_composite_filter() ||
        where.composite_filter().op() != Query::CompositeFilter::AND ||
        where.composite_filter().filters().empty()) {
        return std::unexpected(unanswerable("with a condition other than an AND of comparisons"));
    }
    for (const auto& filter : where.composite_filter().filters()) {
        if (!filter.has_field_filter()) {
            return std::unexpected(unanswerable("with nested conditions"));
        }
        filters.push_back(&filter.field_filter());
    }
    return filters;
}

// Reads `result.collection` and `result.orderedByUpdate`, so both have to be settled before the
// call.
std::expected<CollectionQuery::Start, RpcStatus> startOf(const Query& query,
                                                         const CollectionQuery& result,
                                                         const DatabaseNames& names) {
    const auto& cursor = query.start_at();
    // The name counts even when the query spells out no order, because results are then in name
    // order: a query without order_by still needs one cursor value.
    const int expected = result.orderedByUpdate ? 2 : 1;
    if (cursor.values_size() != expected) {
        return std::unexpected(unanswerable("with a cursor of other values than its order"));
    }
    CollectionQuery::Start start{.inclusive = cursor.before()};
    if (result.orderedByUpdate) {
        const auto& value = cursor.values(0);
        if (!value.has_timestamp_value()) {
            return std::unexpected(unanswerable("with a cursor on updatedAt that is no timestamp"));
        }
        // A time that create() does not accept makes the request malformed, hence invalid argument
        // here and not unimplemented as for the cursor shapes this server does not answer.
        const auto timestamp = firestore::FirestoreTimestampValue::create(
            value.timestamp_value().seconds(), value.timestamp_value().nanos());
        if (!timestamp) {
            return std::unexpected(invalid("The cursor's timestamp is out of range."));
        }
        start.updatedSeconds = timestamp->seconds();
        start.updatedNanos = timestamp->nanoseconds();
    }
    // The name is the last cursor value: index 1 behind the timestamp, index 0 when it stands
    // alone.
    const auto& reference = cursor.values(expected - 1);
    if (reference.value_type_case() != firestore_v1::Value::kReferenceValue) {
        return std::unexpected(unanswerable("with a cursor on __name__ that is no reference"));
    }
    // The reference has to lie in the queried collection, because only the identifier is kept.
    // Whoever applies the cursor rebuilds the full name from the query's own collection.
    const auto path = names.documentPathOf(reference.reference_value());
    if (!path || path->parent != result.collection.parent ||
        path->collection != result.collection.collection) {
        return std::unexpected(unanswerable("with a cursor outside the queried collection"));
    }
    start.documentId = path->id;
    return start;
}

// The query's conditions beyond its collection: its record state, its order field and its cursor.
void appendConditions(const CollectionQuery& query, DocumentSelection& selection) {
    // Each piece begins with AND, so the statement must already have a WHERE. The placeholders are
    // positional: an argument has to be pushed in the same order as its "?" is appended.
    if (query.recordState) {
        selection.sql += " AND record_state = ?";
        selection.arguments.push_back(SQLiteValue::text(*query.recordState));
    }
    if (query.orderedByUpdate) {
        // Needed without a cursor too: it leaves out documents that have no timestamp, as
        // matchesQuery does.
        selection.sql += " AND updated_at_seconds IS NOT NULL";
    }
    if (query.start) {
        const auto& start = *query.start;
        const auto cursorName =
            DocumentPath{query.collection.parent, query.collection.collection, start.documentId}
                .text();
        const char* nameComparison = start.inclusive ? " AND name >= ?" : " AND name > ?";
        // The row value compares seconds, then nanoseconds, then name. After an exclusive cursor
        // (100, 5, "tasks/b"), the row (100, 5, "tasks/c") is included, while (100, 4, "tasks/z")
        // is not, although its name is greater.
        if (query.orderedByUpdate) {
            // A row value, not an OR of its parts: SQLite seeks the index to it, where the OR has
            // it scan the cursor's whole second again on every page.
            selection.sql += start.inclusive
                                 ? " AND (updated_at_seconds, updated_at_nanos, name) >= (?, ?, ?)"
                                 : " AND (updated_at_seconds, updated_at_nanos, name) > (?, ?, ?)";
            // Both parts of the time are set here, since startOf fills them for every cursor of a
            // query ordered by update.
            selection.arguments.push_back(SQLiteValue::integer(*start.updatedSeconds));
            selection.arguments.push_back(SQLiteValue::integer(*start.updatedNanos));
            selection.arguments.push_back(SQLiteValue::text(cursorName));
        } else {
            selection.sql += nameComparison;
            selection.arguments.push_back(SQLiteValue::text(cursorName));
        }
    }
}

}  // namespace

std::expected<CollectionQuery, RpcStatus> readCollectionQuery(const Query& query,
                                                              const std::string& parent,
                                                              const DatabaseNames& names) {
    // Comes first, so that a part the message type does not know leads to a refusal and not to the
    // answer of a different query.
    if (hasUnknownFields(query)) {
        return std::unexpected(unanswerable("with parts this server does not read"));
    }
    if (query.from_size() != 1 || query.from(0).all_descendants()) {
        return std::unexpected(unanswerable("of other than one collection"));
    }
    const auto collection = names.collectionOf(parent, query.from(0).collection_id());
    if (!collection) {
        return std::unexpected(invalid("The query names no collection of this database."));
    }
    CollectionQuery result{.collection = *collection};

    const auto filters = fieldFilters(query);
    if (!filters) {
        return std::unexpected(filters.error());
    }
    for (const auto* filter : *filters) {
        if (filter->field().field_path() != kRecordStateField ||
            filter->op() != Query::FieldFilter::EQUAL ||
            filter->value().value_type_case() != firestore_v1::Value::kStringValue) {
            return std::unexpected(
                unanswerable("with a condition other than recordState equal to a text"));
        }
        // The same state given twice is harmless and collapses into one condition. Two different
        // states could match nothing, and such a query is refused, not answered with an empty
        // result.
        if (result.recordState && *result.recordState != filter->value().string_value()) {
            return std::unexpected(unanswerable("with contradicting conditions"));
        }
        result.recordState = filter->value().string_value();
    }

    const auto& orders = query.order_by();
    // "updatedAt" without "__name__" behind it is refused too, so each accepted order is total and
    // a cursor marks one exact position in it.
    if (orders.size() == 2 && orders[0].field().field_path() == kUpdatedAtField &&
        orders[1].field().field_path() == kNameField && ascending(orders[0]) &&
        ascending(orders[1])) {
        result.orderedByUpdate = true;
    } else if (!(orders.empty() ||
                 (orders.size() == 1 && orders[0].field().field_path() == kNameField &&
                  ascending(orders[0])))) {
        return std::unexpected(unanswerable("in another order than updatedAt and __name__"));
    }

    // Stays behind the collection and the order, both of which startOf reads from `result`.
    if (query.has_start_at()) {
        auto start = startOf(query, result, names);
        if (!start) {
            return std::unexpected(start.error());
        }
        result.start = std::move(*start);
    }
    if (query.has_limit()) {
        // SQLite takes a negative LIMIT as no limit at all, so it must not get through. Zero is
        // kept and selects no rows, unlike an absent limit, which adds no LIMIT clause.
        if (query.limit().value() < 0) {
            return std::unexpected(invalid("The limit must not be negative."));
        }
        result.limit = query.limit().value();
    }
    return result;
}

DocumentSelection selectionOf(const CollectionQuery& query) {
    DocumentSelection selection{
        .sql =
            "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents"
            " WHERE parent = ? AND collection = ?",
        .arguments = {SQLiteValue::text(query.collection.parent),
                      SQLiteValue::text(query.collection.collection)}};
    // The order matters: the conditions extend the WHERE clause, so they have to come before ORDER
    // BY and LIMIT, and their arguments before the limit's.
    appendConditions(query, selection);
    // The same columns in the same sequence as the cursor's row value; if the two differed, a
    // cursor would skip or repeat documents.
    selection.sql += query.orderedByUpdate ? " ORDER BY updated_at_seconds, updated_at_nanos, name"
                                           : " ORDER BY name";
    if (query.limit) {
        selection.sql += " LIMIT ?";
        selection.arguments.push_back(SQLiteValue::integer(*query.limit));
    }
    return selection;
}

DocumentSelection pageSelectionOf(const CollectionQuery& query,
                                  const std::optional<std::string>& afterName, std::int32_t limit) {
    // The collection's documents are the names between "<collection path>/" and the same with
    // "0", the character after "/": the unary "+" keeps SQLite off the indexes that begin with
    // the parent, which would have it sort the whole collection for every page.
    auto first = DocumentPath{query.collection.parent, query.collection.collection, {}}.text();
    // For the collection "tasks" the range runs from "tasks/" up to, but not including, "tasks0".
    // It also holds names of collections nested below its documents, such as "tasks/a/notes/b",
    // which is why parent and collection are still compared.
    auto end = first;
    end.back() = '0';
    DocumentSelection selection{
        .sql =
            "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents"
            " WHERE +parent = ? AND +collection = ? AND name < ?",
        .arguments = {SQLiteValue::text(query.collection.parent),
                      SQLiteValue::text(query.collection.collection),
                      SQLiteValue::text(std::move(end))}};
    // Passing the last name of one page fetches the next. Without a name the range starts at the
    // bare prefix, which sorts before the names that continue it.
    selection.sql += afterName ? " AND name > ?" : " AND name >= ?";
    selection.arguments.push_back(SQLiteValue::text(afterName ? *afterName : std::move(first)));
    // The query's own cursor still applies, but for a query ordered by update it merely filters by
    // time here: the page is in name order, so the cursor does not mark where the page begins.
    appendConditions(query, selection);
    selection.sql += " ORDER BY name LIMIT ?";
    selection.arguments.push_back(SQLiteValue::integer(limit));
    return selection;
}

bool matchesQuery(const CollectionQuery& query, const StoredDocument& document) {
    // A path that does not parse counts as no match, not as an error.
    const auto path = parseDocumentPath(document.path);
    if (!path || path->parent != query.collection.parent ||
        path->collection != query.collection.collection) {
        return false;
    }
    if (query.recordState) {
        const auto* state = document.body.find("recordState");
        // A missing field and one of another type both end up as null, so neither matches, just as
        // neither equals the text.
        const auto* text = state != nullptr ? state->getIf<std::string>() : nullptr;
        if (text == nullptr || *text != *query.recordState) {
            return false;
        }
    }
    // Kept outside the block because the cursor comparison below needs the timestamp again.
    const firestore::FirestoreTimestampValue* updatedAt = nullptr;
    if (query.orderedByUpdate) {
        const auto* value = document.body.find("updatedAt");
        updatedAt = value != nullptr ? value->getIf<firestore::FirestoreTimestampValue>() : nullptr;
        if (updatedAt == nullptr) {
            return false;
        }
    }
    if (!query.start) {
        return true;
    }
    const auto& start = *query.start;
    const auto cursorName =
        DocumentPath{query.collection.parent, query.collection.collection, start.documentId}.text();
    // Negative before the cursor, zero at it, positive after it.
    int order = document.path.compare(cursorName);
    // Time outranks the name, which only breaks ties. With a cursor at (100, 5, "tasks/b"), a
    // document (100, 6, "tasks/a") compares lower by name, but its later time turns `order` to 1
    // and it is included.
    if (query.orderedByUpdate) {
        const auto time = std::make_tuple(updatedAt->seconds(), updatedAt->nanoseconds());
        const auto cursorTime = std::make_tuple(*start.updatedSeconds, *start.updatedNanos);
        if (time != cursorTime) {
            order = time < cursorTime ? -1 : 1;
        }
    }
    return start.inclusive ? order >= 0 : order > 0;
}

}  // namespace quorla::local_server
