/*
 * Checks how a structured query from the client becomes a CollectionQuery and how that query then
 * picks documents. The first tests build protobuf messages with small helpers and read them with
 * readCollectionQuery: one page query must be read field by field, and a table of others must be
 * refused with a given code. The store test skips the messages and gives CollectionQuery values to
 * both the SQL selection and the test of a single document. Those two have to agree, or a document
 * would be in a result by one route and not by the other.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LocalServer/Documents/CollectionQuery.h"
#include "LocalServer/Documents/DatabaseNames.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/SettableServerClock.h"
#include "google/firestore/v1/query.pb.h"

namespace quorla::local_server {
namespace {

namespace firestore_v1 = google::firestore::v1;
using firestore::FirestoreMap;
using firestore::FirestoreValue;
using Query = firestore_v1::StructuredQuery;

// Defined before kParent, which is built from it: constants of one file are initialized from top
// to bottom.
const DatabaseNames kNames("p1", "(default)");
const std::string kParent = kNames.root() + "/workspaces/w1";

// The client's query of a workspace's collection, as its transport builds them.
Query collectionQuery(const std::string& collection) {
    // The plainest query, with no filter, order, cursor or limit. The helpers and cases below each
    // add to it.
    Query query;
    query.add_from()->set_collection_id(collection);
    return query;
}

// Sets the one filter of the query to an equality on recordState. Filter kinds share a oneof, so
// this replaces a composite filter set earlier.
void whereRecordState(Query& query, const std::string& state) {
    auto* filter = query.mutable_where()->mutable_field_filter();
    filter->mutable_field()->set_field_path("recordState");
    filter->set_op(Query::FieldFilter::EQUAL);
    filter->mutable_value()->set_string_value(state);
}

void orderedByUpdate(Query& query) {
    // The name comes second to settle ties: documents with the same update time still have one
    // fixed order, which a cursor needs to continue from.
    for (const char* field : {"updatedAt", "__name__"}) {
        auto* order = query.add_order_by();
        order->mutable_field()->set_field_path(field);
        order->set_direction(Query::ASCENDING);
    }
}

// The cursor's values answer to the order fields by position, so the timestamp goes first and the
// document name second. Call it along with orderedByUpdate.
void startAfter(Query& query, std::int64_t seconds, std::int32_t nanos, const std::string& id,
                bool before = false) {
    auto* start = query.mutable_start_at();
    // With `before` false the page begins after the named document, which reads as `inclusive`
    // false. With true it begins at that document.
    start->set_before(before);
    auto* timestamp = start->add_values()->mutable_timestamp_value();
    timestamp->set_seconds(seconds);
    timestamp->set_nanos(nanos);
    // A full document name is sent, while the query that is read keeps just the id, "t1" in the
    // page test.
    start->add_values()->set_reference_value(kParent + "/tasks/" + id);
}

TEST(CollectionQueryTest, ReadsTheClientsPageQuery) {
    auto query = collectionQuery("tasks");
    whereRecordState(query, "ACTIVE");
    orderedByUpdate(query);
    // Seconds and nanos differ, so mixing them up would show in the comparison below.
    startAfter(query, 5, 7, "t1");
    query.mutable_limit()->set_value(101);

    const auto read = readCollectionQuery(query, kParent, kNames);

    ASSERT_TRUE(read.has_value()) << read.error().message;
    // Compares the whole value at once, so a field that was read wrongly or picked up by mistake
    // fails too. The parent has lost the database prefix.
    EXPECT_EQ(*read,
              (CollectionQuery{.collection = {.parent = "workspaces/w1", .collection = "tasks"},
                               .recordState = "ACTIVE",
                               .orderedByUpdate = true,
                               .start = CollectionQuery::Start{.updatedSeconds = 5,
                                                               .updatedNanos = 7,
                                                               .documentId = "t1",
                                                               .inclusive = false},
                               .limit = 101}));
}

// A query the server can't answer exactly has to be refused, since dropping the part it doesn't
// know would return the wrong documents without a sign of it.
TEST(CollectionQueryTest, AnswersNoQueryItCannotAnswerExactly) {
    struct Case {
        const char* name;
        // Changes the plain query of tasks into the one under test, so a case holds just what is
        // wrong with it.
        std::function<void(Query&)> edit;
        std::string parent = kParent;
        // Most cases ask for something that is not supported and expect 12. Those with a negative
        // limit or a wrong parent expect 3.
        int code = 12;
    };
    const std::vector<Case> cases = {
        {"two collections", [](Query& query) { query.add_from()->set_collection_id("lists"); }},
        {"descendants", [](Query& query) { query.mutable_from(0)->set_all_descendants(true); }},
        {"another field",
         [](Query& query) {
             // Starts from a filter that would be accepted and changes the field alone, so the
             // refusal can have no other cause. The next two cases do the same with the operator
             // and the value.
             whereRecordState(query, "ACTIVE");
             query.mutable_where()->mutable_field_filter()->mutable_field()->set_field_path(
                 "title");
         }},
        {"another operator",
         [](Query& query) {
             whereRecordState(query, "ACTIVE");
             query.mutable_where()->mutable_field_filter()->set_op(Query::FieldFilter::NOT_EQUAL);
         }},
        {"a number for the state",
         [](Query& query) {
             whereRecordState(query, "ACTIVE");
             // Setting the integer clears the string, as a value holds one kind at a time.
             query.mutable_where()->mutable_field_filter()->mutable_value()->set_integer_value(1);
         }},
        {"an OR",
         [](Query& query) {
             auto* composite = query.mutable_where()->mutable_composite_filter();
             composite->set_op(Query::CompositeFilter::OR);
             *composite->add_filters() = Query::Filter();
         }},
        {"contradicting states",
         [](Query& query) {
             // No document can have both states, yet the query is refused and not answered with an
             // empty result.
             auto* composite = query.mutable_where()->mutable_composite_filter();
             composite->set_op(Query::CompositeFilter::AND);
             for (const char* state : {"ACTIVE", "DELETED"}) {
                 auto* filter = composite->add_filters()->mutable_field_filter();
                 filter->mutable_field()->set_field_path("recordState");
                 filter->set_op(Query::FieldFilter::EQUAL);
                 filter->mutable_value()->set_string_value(state);
             }
         }},
        {"another order",
         [](Query& query) { query.add_order_by()->mutable_field()->set_field_path("title"); }},
        {"descending",
         [](Query& query) {
             orderedByUpdate(query);
             // Just the first of the two orders is turned round, the name still ascends.
             query.mutable_order_by(0)->set_direction(Query::DESCENDING);
         }},
        {"a cursor of one value",
         [](Query& query) {
             // The query orders by two fields, so a timestamp alone leaves the place among equal
             // times open.
             orderedByUpdate(query);
             query.mutable_start_at()->add_values()->mutable_timestamp_value()->set_seconds(1);
         }},
        {"a cursor into another collection",
         [](Query& query) {
             orderedByUpdate(query);
             startAfter(query, 1, 0, "t1");
             // Replaces the second value, the document name, and leaves the timestamp valid. The
             // name now lies in lists while the query is of tasks.
             query.mutable_start_at()->mutable_values(1)->set_reference_value(kParent +
                                                                              "/lists/l1");
         }},
        {"an end cursor, unknown to this server",
         [](Query& query) {
             // Written as a raw field because the message type here has no such member. The reader
             // must look at unknown fields as well, or the client would get documents past the end
             // it asked for.
             query.GetReflection()->MutableUnknownFields(&query)->AddLengthDelimited(8, "x");
         }},
        {"a negative limit", [](Query& query) { query.mutable_limit()->set_value(-1); }, kParent,
         3},
        {"a parent of another database", [](Query&) {},
         "projects/p2/databases/(default)/documents/workspaces/w1", 3},
        {"a parent that names a collection", [](Query&) {}, kNames.root() + "/workspaces", 3},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto query = collectionQuery("tasks");
        entry.edit(query);

        const auto read = readCollectionQuery(query, entry.parent, kNames);

        // An accepted query has no error to read, so the test stops here before the next line
        // touches it.
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error().code, entry.code);
    }
}

// The SQL of a query and its test of one document give the same documents.
class CollectionQueryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        store = std::make_unique<ServerStore>(folder.path().toStdString() + "/s.sqlite3", clock,
                                              StoreLimits{});
        // Two documents share an update time, one has none, one is a tombstone, two live in
        // other collections.
        const auto at = [](std::int64_t seconds) {
            // create gives an optional. It is dereferenced unchecked because the few small seconds
            // used here are valid.
            return FirestoreValue{*firestore::FirestoreTimestampValue::create(seconds, 0)};
        };
        // The order is deliberate data too: b is stored before a with the same time, and c with
        // the earliest time comes third, so insertion order can't pass for a sorted result.
        const std::vector<std::pair<std::string, FirestoreMap>> documents = {
            {"workspaces/w1/tasks/b",
             {{"updatedAt", at(20)}, {"recordState", FirestoreValue{"ACTIVE"}}}},
            {"workspaces/w1/tasks/a",
             {{"updatedAt", at(20)}, {"recordState", FirestoreValue{"ACTIVE"}}}},
            {"workspaces/w1/tasks/c",
             {{"updatedAt", at(10)}, {"recordState", FirestoreValue{"DELETED"}}}},
            {"workspaces/w1/tasks/d",
             {{"updatedAt", at(30)}, {"recordState", FirestoreValue{"ACTIVE"}}}},
            {"workspaces/w1/tasks/e", {{"recordState", FirestoreValue{"ACTIVE"}}}},
            {"workspaces/w1/lists/a",
             {{"updatedAt", at(1)}, {"recordState", FirestoreValue{"ACTIVE"}}}},
            {"workspaces/w2/tasks/a",
             {{"updatedAt", at(1)}, {"recordState", FirestoreValue{"ACTIVE"}}}},
        };
        store->write([&](StoreWriter& writer) {
            for (const auto& [path, body] : documents) {
                // Keeps the documents as the store returned them, so the test of one document sees
                // the stored form and not the maps above.
                stored.push_back(writer.put(path, body));
            }
        });
    }

    // Runs the selection in the store and keeps the order of the rows, since the order is part of
    // what is checked.
    std::vector<std::string> bySql(const CollectionQuery& query) {
        std::vector<std::string> paths;
        const auto selection = selectionOf(query);
        store->read([&](const StoreReader& reader) {
            reader.forEachDocument(
                selection.sql, selection.arguments,
                [&](StoredDocument&& document) { paths.push_back(document.path); });
        });
        return paths;
    }

    // Asks about each stored document on its own. That gives a set without an order, so the paths
    // are sorted to make it comparable.
    std::vector<std::string> byMatching(const CollectionQuery& query) {
        std::vector<std::string> paths;
        for (const auto& document : stored) {
            if (matchesQuery(query, document)) {
                paths.push_back(document.path);
            }
        }
        std::ranges::sort(paths);
        return paths;
    }

    // Declared first and so destroyed last: the store closes its file before the folder is
    // removed, and the clock it was given outlives it.
    QTemporaryDir folder;
    testing::SettableServerClock clock;
    std::unique_ptr<ServerStore> store;
    std::vector<StoredDocument> stored;
};

TEST_F(CollectionQueryStoreTest, TheSqlAndTheDocumentTestAgree) {
    const CollectionPath tasks{.parent = "workspaces/w1", .collection = "tasks"};
    struct Case {
        const char* name;
        CollectionQuery query;
        // The paths in the order the SQL must return them.
        std::vector<std::string> ordered;
    };
    const auto id = [](const char* name) { return std::string("workspaces/w1/tasks/") + name; };
    // The cursor cases turn on the tie at 20 seconds. By update the order is c (10), a and b (20),
    // d (30), while e has no time and drops out. After a the rest is b and d, and starting at b
    // with `inclusive` gives the same two. Without that order documents go by name, so after c
    // come d and e.
    const std::vector<Case> cases = {
        {"every document", {.collection = tasks}, {id("a"), id("b"), id("c"), id("d"), id("e")}},
        {"active ones",
         {.collection = tasks, .recordState = "ACTIVE"},
         {id("a"), id("b"), id("d"), id("e")}},
        {"by update, the untimed left out",
         {.collection = tasks, .orderedByUpdate = true},
         {id("c"), id("a"), id("b"), id("d")}},
        {"after the first of a tie",
         {.collection = tasks,
          .orderedByUpdate = true,
          .start =
              CollectionQuery::Start{.updatedSeconds = 20, .updatedNanos = 0, .documentId = "a"}},
         {id("b"), id("d")}},
        {"at a cursor",
         {.collection = tasks,
          .orderedByUpdate = true,
          .start =
              CollectionQuery::Start{
                  .updatedSeconds = 20, .updatedNanos = 0, .documentId = "b", .inclusive = true}},
         {id("b"), id("d")}},
        {"after a name",
         {.collection = tasks, .start = CollectionQuery::Start{.documentId = "c"}},
         {id("d"), id("e")}},
        {"active by update with a limit",
         {.collection = tasks, .recordState = "ACTIVE", .orderedByUpdate = true, .limit = 2},
         {id("a"), id("b")}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);

        const auto sql = bySql(entry.query);

        EXPECT_EQ(sql, entry.ordered);
        // A limit depends on the other documents, which a test of one document can't know. The
        // active tasks by update are a, b and d: the limit of 2 returns a and b, but d would still
        // match on its own.
        if (!entry.query.limit) {
            // Sorts a copy by path to match byMatching. The order itself has been checked above.
            auto sorted = sql;
            std::ranges::sort(sorted);
            EXPECT_EQ(sorted, byMatching(entry.query));
        }
    }
}

}  // namespace
}  // namespace quorla::local_server
