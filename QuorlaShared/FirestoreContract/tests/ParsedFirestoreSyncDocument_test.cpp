/*
 * Checks how a deleted document, or tombstone, is read from a field map, and how the wrapper that
 * holds either an active or a deleted document compares and codes to JSON. The reading tests start
 * from one valid body and change it, so each outcome follows from that change. The wrapper tests
 * build on the matching parsed tombstone and on a sample task and list.
 */
#include "FirestoreContract/ParsedFirestoreSyncDocument.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::firestore {
namespace {

// The odd 7 nanoseconds make a lost or zeroed nanosecond part visible. A rejected time would throw
// here through value().
FirestoreTimestampValue tombstoneTime(std::int64_t seconds) {
    return FirestoreTimestampValue::create(seconds, 7).value();
}

// Returns a fresh map on each call, so a test can alter its copy without affecting others. The two
// times differ, which would expose swapped fields.
FirestoreMap tombstoneBody() {
    return FirestoreMap{{"recordState", FirestoreValue{"DELETED"}},
                        {"updatedAt", FirestoreValue{tombstoneTime(20)}},
                        {"deletedAt", FirestoreValue{tombstoneTime(10)}},
                        {"deletionReason", FirestoreValue{"USER_DELETED"}},
                        {"placementRevision", FirestoreValue{std::int64_t{4}}}};
}

// The expected reading of tombstoneBody, so the two must be changed together.
const DeletedFirestoreSyncDocument kTombstone{.deletedAt = tombstoneTime(10),
                                              .deletionReason = "USER_DELETED",
                                              .updatedAt = tombstoneTime(20),
                                              .placementRevision = 4};

TEST(FirestoreTombstoneTest, ReadsTheFourFieldsWithoutCheckingTheIdentifier) {
    // Varies what the reader tolerates: another non-empty reason is kept as it stands, and a
    // "title" of an odd type is ignored because it is not one of the fields read.
    FirestoreMap body = tombstoneBody();
    body.set("deletionReason", FirestoreValue{"MERGED"});
    body.set("title", FirestoreValue{std::int64_t{1}});
    DeletedFirestoreSyncDocument expected = kTombstone;
    expected.deletionReason = "MERGED";

    // An empty identifier is accepted, since it does not affect a successful result. It does
    // appear in the error when reading fails.
    EXPECT_EQ(readFirestoreTombstone(tombstoneBody(), FirestoreEntityKind::task, ""), kTombstone);
    EXPECT_EQ(readFirestoreTombstone(body, FirestoreEntityKind::list, "l1"), expected);
}

TEST(FirestoreTombstoneTest, EachFaultNamesItsKeyInReadingOrder) {
    struct Case {
        const char* name;
        std::function<void(FirestoreMap&)> change;
        const char* field;
    };
    // Each row names the field that must be reported. Absent, null and wrongly typed values count
    // as the same fault, an empty reason is refused like a missing one, and a placement revision
    // of 0 is too low.
    const Case cases[] = {
        {"updatedAt absent", [](FirestoreMap& body) { body.remove("updatedAt"); }, "updatedAt"},
        {"updatedAt before deletedAt",
         [](FirestoreMap& body) {
             // Breaks two fields at once. Only updatedAt is reported, which shows that it is
             // checked before deletedAt and that reading stops at the first fault.
             body.set("updatedAt", FirestoreValue{"x"});
             body.remove("deletedAt");
         },
         "updatedAt"},
        {"deletedAt null", [](FirestoreMap& body) { body.set("deletedAt", FirestoreValue{}); },
         "deletedAt"},
        {"reason empty", [](FirestoreMap& body) { body.set("deletionReason", FirestoreValue{""}); },
         "deletionReason"},
        {"reason absent", [](FirestoreMap& body) { body.remove("deletionReason"); },
         "deletionReason"},
        {"reason not text",
         [](FirestoreMap& body) { body.set("deletionReason", FirestoreValue{true}); },
         "deletionReason"},
        {"revision 0",
         [](FirestoreMap& body) { body.set("placementRevision", FirestoreValue{std::int64_t{0}}); },
         "placementRevision"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FirestoreMap body = tombstoneBody();
        c.change(body);

        // The error must also carry the identifier and kind passed in, so a fault can be traced to
        // its document.
        EXPECT_EQ(
            readFirestoreTombstone(body, FirestoreEntityKind::list, "l1"),
            std::unexpected(FirestoreDocumentParseError("l1", FirestoreEntityKind::list, c.field)));
    }
}

ParsedFirestoreSyncDocument<domain::Task> activeTask() {
    // The inner braces are needed because the named fields belong to an aggregate nested inside
    // the active document type.
    return {ActiveFirestoreSyncDocument<domain::Task>{{.createdAt = tombstoneTime(1),
                                                       .entity = domain::testing::fullTask(),
                                                       .updatedAt = tombstoneTime(2),
                                                       .placementRevision = 3}}};
}

TEST(ParsedFirestoreSyncDocumentTest, ActiveNeverEqualsDeleted) {
    const ParsedFirestoreSyncDocument<domain::Task> deleted{kTombstone};
    ParsedFirestoreSyncDocument<domain::Task> otherReason = deleted;
    // Changes one field of a copy, so the last check shows that two deleted documents are compared
    // by content and not just by kind.
    std::get<DeletedFirestoreSyncDocument>(otherReason.value).deletionReason = "OTHER";

    EXPECT_EQ(activeTask(), activeTask());
    EXPECT_NE(activeTask(), deleted);
    EXPECT_NE(deleted, otherReason);
}

TEST(ParsedFirestoreSyncDocumentTest, KeyedFormsRoundTripWithTheKindFirst) {
    const ParsedFirestoreSyncDocument<domain::Task> active = activeTask();
    const ParsedFirestoreSyncDocument<domain::List> deleted{kTombstone};
    // A second entity type, so that the round trip of the active form does not rest on tasks
    // alone.
    const ParsedFirestoreSyncDocument<domain::List> activeList{
        ActiveFirestoreSyncDocument<domain::List>{
            {.createdAt = tombstoneTime(1),
             .entity = domain::List{.id = domain::ListId{"l1"},
                                    .name = domain::ListName{"Inbox"},
                                    .orderKey = domain::OrderKey{"a"},
                                    .workspaceId = domain::WorkspaceId{"w1"}},
             .updatedAt = tombstoneTime(2),
             .placementRevision = 9}}};

    const nlohmann::ordered_json activeJson = active;
    const nlohmann::ordered_json deletedJson = deleted;

    EXPECT_EQ(activeJson.at("kind"), "ACTIVE");
    // An active document nests its fields under "parsed", whereas the deleted form below places
    // them beside "kind".
    EXPECT_EQ(activeJson.at("parsed").at("createdAt").dump(), R"({"seconds":1,"nanoseconds":7})");
    EXPECT_EQ(activeJson.at("parsed").at("placementRevision"), 3);
    EXPECT_EQ(deletedJson.dump(),
              R"({"kind":"DELETED","deletedAt":{"seconds":10,"nanoseconds":7},)"
              R"("deletionReason":"USER_DELETED","updatedAt":{"seconds":20,"nanoseconds":7},)"
              R"("placementRevision":4})");
    // Goes through dumped text, so the round trip covers what would be stored and not just the
    // object in memory. The sample only supplies the type to decode; taking it by value drops its
    // const.
    const auto reread = [](const nlohmann::ordered_json& json, auto sample) {
        return nlohmann::ordered_json::parse(json.dump()).get<decltype(sample)>();
    };
    EXPECT_EQ(reread(activeJson, active), active);
    EXPECT_EQ(reread(deletedJson, deleted), deleted);
    EXPECT_EQ(reread(nlohmann::ordered_json(activeList), activeList), activeList);
}

TEST(ParsedFirestoreSyncDocumentTest, DecodingRefusesAnUnknownKind) {
    nlohmann::ordered_json json =
        nlohmann::ordered_json(ParsedFirestoreSyncDocument<domain::List>{kTombstone});
    // The rest of the object stays a valid tombstone, so the kind alone can cause the failure. The
    // match is case-sensitive: "active" is not "ACTIVE".
    json["kind"] = "active";

    try {
        (void)json.get<ParsedFirestoreSyncDocument<domain::List>>();
        FAIL() << "an unknown kind decoded";
    } catch (const nlohmann::json::other_error& error) {
        EXPECT_NE(std::string(error.what()).find("Unknown Firestore record state."),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace quorla::firestore
