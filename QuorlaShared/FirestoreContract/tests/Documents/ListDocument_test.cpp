/*
 * Checks the two list readers and the two list writers against each other. The live reader takes
 * active lists alone, while the sync reader also takes tombstones and returns one of two
 * alternatives. Table rows change a valid live body and name the first field that fails, and later
 * tests combine bad identifiers, states and value forms to fix the order of the checks. The last
 * test sends a written list and a written tombstone back through the readers.
 */
#include "FirestoreContract/Documents/ListDocument.h"

#include <gtest/gtest.h>

#include "DocumentTestValues.h"

namespace quorla::firestore::document_test {
namespace {

const domain::WorkspaceId kListWorkspace{"w1"};
constexpr char kListId[] = "list-1";

// There is neither an id nor a workspace in the body. Both reach the reader as arguments.
FirestoreMap validListBody() {
    return FirestoreMap{
        {"recordState", text("ACTIVE")},
        {"name", text("Groceries")},
        {"orderKey", text("a0")},
        {"createdAt", timestampValue(100, 1)},
        {"updatedAt", timestampValue(200, 2)},
        {"placementRevision", integer(3)},
    };
}

// The revision must be a whole number from 1 to below 2^53, the bound under which a double holds
// integers exactly. So 2.0 passes, while 2.5, 0 and 9007199254740992 fail. Nanoseconds must stay
// below 1000000000. State texts are matched with their case.
TEST(ListDocumentTest, LiveReaderChecksInOrderAndNamesTheFirstFailure) {
    const std::vector<BodyCase> cases = {
        {"valid", [](FirestoreMap&) {}, std::nullopt},
        {"empty name", [](FirestoreMap& b) { b.set("name", text("")); }, std::nullopt},
        {"extra keys ignored", [](FirestoreMap& b) { b.set("workspaceId", text("other")); },
         std::nullopt},
        {"lower-case state", [](FirestoreMap& b) { b.set("recordState", text("active")); },
         "recordState"},
        {"tombstone state", [](FirestoreMap& b) { b.set("recordState", text("DELETED")); },
         "recordState"},
        {"state missing", [](FirestoreMap& b) { b.remove("recordState"); }, "recordState"},
        {"name a number", [](FirestoreMap& b) { b.set("name", integer(1)); }, "name"},
        {"order key missing", [](FirestoreMap& b) { b.remove("orderKey"); }, "orderKey"},
        {"name before order key",
         [](FirestoreMap& b) {
             // Two faults at once: the name has the wrong type and the order key is gone. The name
             // must be reported, as it is checked first.
             b.set("name", integer(1));
             b.remove("orderKey");
         },
         "name"},
        {"created as a map", [](FirestoreMap& b) { b.set("createdAt", timestampMap(100, 0)); },
         std::nullopt},
        {"created nanoseconds too large",
         [](FirestoreMap& b) { b.set("createdAt", timestampMap(100, 1000000000)); }, "createdAt"},
        {"updated missing", [](FirestoreMap& b) { b.remove("updatedAt"); }, "updatedAt"},
        {"revision 2.0", [](FirestoreMap& b) { b.set("placementRevision", FirestoreValue{2.0}); },
         std::nullopt},
        {"revision 2.5", [](FirestoreMap& b) { b.set("placementRevision", FirestoreValue{2.5}); },
         "placementRevision"},
        {"revision 0", [](FirestoreMap& b) { b.set("placementRevision", integer(0)); },
         "placementRevision"},
        {"revision 2^53",
         [](FirestoreMap& b) { b.set("placementRevision", integer(9007199254740992)); },
         "placementRevision"},
    };
    expectBodyCases(
        validListBody(), cases, FirestoreEntityKind::list, kListId,
        [](const FirestoreMap& body) { return parseListDocument(kListWorkspace, kListId, body); });
}

// The workspace in the result is the one passed in. A "workspaceId" key within the body would have
// no effect, as the row on extra keys shows.
TEST(ListDocumentTest, LiveReaderBuildsTheListOfThePassedWorkspace) {
    const auto parsed = parseListDocument(kListWorkspace, kListId, validListBody());

    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, (ParsedPlacedFirestoreEntity<domain::List>{
                           .createdAt = timestamp(100, 1),
                           .entity = domain::List{.id = domain::ListId{kListId},
                                                  .name = domain::ListName{"Groceries"},
                                                  .orderKey = domain::OrderKey{"a0"},
                                                  .workspaceId = kListWorkspace},
                           .updatedAt = timestamp(200, 2),
                           .placementRevision = 3}));
}

TEST(ListDocumentTest, IdentifierAndStateDecideBetweenTheReaders) {
    // Built on the live body, so the name and order key stay in it. They must not keep the sync
    // reader from seeing a tombstone.
    FirestoreMap tombstone = validListBody();
    tombstone.set("recordState", text("DELETED"));
    tombstone.set("deletedAt", timestampValue(150));
    tombstone.set("deletionReason", text("USER_DELETED"));
    FirestoreMap otherState = validListBody();
    otherState.set("recordState", text("ARCHIVED"));
    const FirestoreDocumentParseError emptyId("", FirestoreEntityKind::list, "$documentId");

    // The live reader looks at the id before the state: this body would also fail on "DELETED",
    // yet the empty id is reported.
    EXPECT_EQ(parseListDocument(kListWorkspace, "", tombstone).error(), emptyId);
    // The same body and empty id succeed here, because a deleted document is recognised by its
    // state before the id is checked. Moving the id check to the front of the sync reader would
    // break this.
    const auto deleted = parseListSyncDocument(kListWorkspace, "", tombstone);
    ASSERT_TRUE(deleted.has_value());
    EXPECT_TRUE(std::holds_alternative<DeletedFirestoreSyncDocument>(deleted->value));
    // For a state other than deleted, the id is checked next and the state refused after it. Hence
    // the empty id is the error here, and "recordState" in the following check with a good id.
    EXPECT_EQ(parseListSyncDocument(kListWorkspace, "", otherState).error(), emptyId);
    EXPECT_EQ(parseListSyncDocument(kListWorkspace, kListId, otherState).error().field,
              "recordState");
}

TEST(ListDocumentTest, ValueFormsNeedAMapOrATimestamp) {
    const FirestoreValue array{FirestoreArray{}};
    const FirestoreValue stamp = timestampValue(5);

    EXPECT_EQ(parseListDocument(kListWorkspace, kListId, array).error().field, "$");
    EXPECT_EQ(parseListSyncDocument(kListWorkspace, kListId, array).error().field, "$");
    // A timestamp is let through as a map without a state, so it fails at "recordState" where the
    // array failed at "$".
    EXPECT_EQ(parseListDocument(kListWorkspace, kListId, stamp).error().field, "recordState");
    EXPECT_EQ(parseListDocument(kListWorkspace, "", stamp).error().field, "$documentId");
    // Wrapping the valid body in a value selects the value form of the reader, which must accept
    // what the map form accepts.
    EXPECT_TRUE(
        parseListDocument(kListWorkspace, kListId, FirestoreValue{validListBody()}).has_value());
}

TEST(ListDocumentTest, WrittenBodiesReadBack) {
    const domain::List list{.id = domain::ListId{kListId},
                            .name = domain::ListName{"Work"},
                            .orderKey = domain::OrderKey{"b1~x"},
                            .workspaceId = kListWorkspace};
    // The times are created, then updated, and differ in seconds and nanoseconds, so a swap of the
    // two would show when the body is read back. The last argument is the placement revision.
    const FirestoreMap live = serializeListDocument(list, timestamp(1, 2), timestamp(3, 4), 7);
    // Here the first time is the deletion and the second the update.
    const FirestoreMap tombstone = serializeListTombstoneDocument(
        timestamp(5), timestamp(6), ListDeletionReason::userDeleted, 8);

    EXPECT_EQ(live.keys(),
              (std::vector<std::string>{"createdAt", "name", "orderKey", "placementRevision",
                                        "recordState", "updatedAt"}));
    EXPECT_EQ(parseListSyncDocument(kListWorkspace, kListId, live),
              (ParsedFirestoreSyncDocument<domain::List>{
                  ActiveFirestoreSyncDocument<domain::List>{{.createdAt = timestamp(1, 2),
                                                             .entity = list,
                                                             .updatedAt = timestamp(3, 4),
                                                             .placementRevision = 7}}}));
    // A tombstone keeps no name, order key or creation time, so the list cannot be rebuilt from
    // it.
    EXPECT_EQ(tombstone.keys(),
              (std::vector<std::string>{"deletedAt", "deletionReason", "placementRevision",
                                        "recordState", "updatedAt"}));
    // The reason goes in as an enum value but comes back as its stored text.
    EXPECT_EQ(parseListSyncDocument(kListWorkspace, kListId, tombstone),
              (ParsedFirestoreSyncDocument<domain::List>{
                  DeletedFirestoreSyncDocument{.deletedAt = timestamp(5),
                                               .deletionReason = "USER_DELETED",
                                               .updatedAt = timestamp(6),
                                               .placementRevision = 8}}));
    // The live reader must refuse the tombstone by its state, before it notices that the name is
    // missing.
    EXPECT_EQ(parseListDocument(kListWorkspace, kListId, tombstone).error().field, "recordState");
}

}  // namespace
}  // namespace quorla::firestore::document_test
