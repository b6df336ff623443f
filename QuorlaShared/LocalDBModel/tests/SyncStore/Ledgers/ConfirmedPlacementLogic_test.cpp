/*
 * Checks how a placement (list, order key and revision) is read from a raw Firestore document,
 * merged with a stored confirmed placement, viewed as a task or list placement, and written back
 * into the document. The helpers build a valid record whose payload is the encoded body, and the
 * tests then spoil or replace single parts of it. Reading has three outcomes that the tests keep
 * apart: an error, a success without a placement, and a success with one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FirestoreContract/FirestoreRawDocument.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedPlacementLogic.h"

namespace quorla::local_db {
namespace {

using firestore::FirestoreMap;
using firestore::FirestoreValue;

FirestoreValue documentText(std::string text) {
    return FirestoreValue{std::move(text)};
}

// A body that reads successfully as a task placement. Tests change one key at a time, so a
// different outcome can be traced to that key.
FirestoreMap activeTaskBody() {
    return FirestoreMap{{"title", documentText("Buy milk")},
                        {"recordState", documentText("ACTIVE")},
                        {"placementRevision", FirestoreValue{std::int64_t{7}}},
                        {"orderKey", documentText("M")},
                        {"listId", documentText("L1")}};
}

// The record's own state is fixed to active, independent of the "recordState" key inside the body.
// A body that says DELETED therefore still arrives in an active record, which lets the tests reach
// the check on the payload's own state. Calling value() relies on the body being encodable.
LocalRawDocumentRecord rawRecord(LocalSyncEntityKind kind, const FirestoreMap& body) {
    return LocalRawDocumentRecord{
        .documentId = "d1",
        .documentPath = "workspaces/w/tasks/d1",
        .entityKind = kind,
        .receivedAtMilliseconds = 1,
        .recordState = LocalSyncRecordState::active,
        .taggedPayload = domain::CanonicalText{firestore::encodeFirestoreRawDocument(body).value()},
        .updatedAtNanoseconds = 0,
        .updatedAtSeconds = 1,
        .workspaceId = domain::CanonicalText{"w"}};
}

// The field a failing fromRaw names, or "" when it did not fail on a document field.
std::string failedField(const LocalRawDocumentRecord& raw) {
    const auto placement = ConfirmedPlacementLogic::fromRaw(raw);
    if (placement) {
        return "";
    }
    // The error is a variant, and get_if gives null when it holds another alternative, such as a
    // payload that could not be decoded.
    const auto* parseError =
        std::get_if<firestore::FirestoreDocumentParseError>(&placement.error());
    if (parseError == nullptr) {
        return "";
    }
    // EXPECT is needed here because the fatal ASSERT macros compile only in functions that return
    // void.
    EXPECT_EQ(parseError->code, "INVALID_FIRESTORE_DOCUMENT");
    EXPECT_EQ(parseError->documentId, "d1");
    return parseError->field;
}

TEST(ConfirmedPlacementLogicTest, ReadsTheTaskPlacementOfAnActiveDocument) {
    const auto placement =
        ConfirmedPlacementLogic::fromRaw(rawRecord(LocalSyncEntityKind::task, activeTaskBody()));

    ASSERT_TRUE(placement.has_value());
    // The expected value is a plain record while *placement is an optional, so this comparison
    // also fails when the read succeeded without a placement.
    EXPECT_EQ(*placement, (LocalRawPlacementRecord{.documentPath = "workspaces/w/tasks/d1",
                                                   .entityKind = LocalSyncEntityKind::task,
                                                   .workspaceId = "w",
                                                   .listId = domain::CanonicalText{"L1"},
                                                   .orderKey = "M",
                                                   .placementRevision = 7}));
}

TEST(ConfirmedPlacementLogicTest, AcceptsWholeRevisionsAsIntegerOrDoubleAndAnyOrderKey) {
    for (const FirestoreValue& revision : {FirestoreValue{std::int64_t{7}}, FirestoreValue{7.0}}) {
        FirestoreMap body = activeTaskBody();
        body.set("placementRevision", revision);
        // An empty order key is accepted as it stands, unlike an empty listId, which is rejected
        // as malformed.
        body.set("orderKey", documentText(""));

        const auto placement =
            ConfirmedPlacementLogic::fromRaw(rawRecord(LocalSyncEntityKind::task, body));

        // The outer check must come first: only a result without an error holds an optional that
        // can be asked whether it has a placement.
        ASSERT_TRUE(placement.has_value() && placement->has_value());
        EXPECT_EQ((*placement)->placementRevision, 7);
        EXPECT_EQ((*placement)->orderKey, domain::CanonicalText{""});
    }
}

TEST(ConfirmedPlacementLogicTest, FailsOnTheFirstMalformedField) {
    struct Case {
        const char* name;
        LocalSyncEntityKind kind;
        const char* key;
        std::optional<FirestoreValue> value;  // none removes the key
        const char* field;
    };
    // Revisions must be positive whole numbers below 2^53, the point from which a double can no
    // longer tell neighbouring integers apart. So 0, -3, 7.5 and 9007199254740992 all fail, while
    // 7 and 7.0 are accepted elsewhere. Text is not converted, even when it reads "7". The last
    // case shows that lists go through the revision check as well.
    const std::vector<Case> cases{
        {"deleted state", LocalSyncEntityKind::task, "recordState", documentText("DELETED"),
         "recordState"},
        {"no state", LocalSyncEntityKind::task, "recordState", std::nullopt, "recordState"},
        {"revision 0", LocalSyncEntityKind::task, "placementRevision",
         FirestoreValue{std::int64_t{0}}, "placementRevision"},
        {"revision -3", LocalSyncEntityKind::task, "placementRevision",
         FirestoreValue{std::int64_t{-3}}, "placementRevision"},
        {"revision 7.5", LocalSyncEntityKind::task, "placementRevision", FirestoreValue{7.5},
         "placementRevision"},
        {"revision 2^53", LocalSyncEntityKind::task, "placementRevision",
         FirestoreValue{std::int64_t{9007199254740992}}, "placementRevision"},
        {"revision as text", LocalSyncEntityKind::task, "placementRevision", documentText("7"),
         "placementRevision"},
        {"numeric order key", LocalSyncEntityKind::task, "orderKey", FirestoreValue{1.0},
         "orderKey"},
        {"missing list", LocalSyncEntityKind::task, "listId", std::nullopt, "listId"},
        {"numeric list", LocalSyncEntityKind::task, "listId", FirestoreValue{std::int64_t{3}},
         "listId"},
        {"empty list", LocalSyncEntityKind::task, "listId", documentText(""), "listId"},
        {"list with bad revision", LocalSyncEntityKind::list, "placementRevision",
         FirestoreValue{0.0}, "placementRevision"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh body for each case keeps one case's damage from reaching the next.
        FirestoreMap body = activeTaskBody();
        if (each.value) {
            body.set(each.key, *each.value);
        } else {
            body.remove(each.key);
        }

        // An unexpected success, or an error of another kind, yields "" from failedField, which
        // equals none of the expected field names and so fails the case.
        EXPECT_EQ(failedField(rawRecord(each.kind, body)), each.field);
    }
}

TEST(ConfirmedPlacementLogicTest, ListsNeedNoListAndStateBeforeRevision) {
    FirestoreMap body = activeTaskBody();
    // The same removal makes a task fail on "listId"; for a list the key is not required.
    body.remove("listId");

    const auto placement =
        ConfirmedPlacementLogic::fromRaw(rawRecord(LocalSyncEntityKind::list, body));

    ASSERT_TRUE(placement.has_value() && placement->has_value());
    EXPECT_EQ((*placement)->listId, std::nullopt);
    EXPECT_EQ((*placement)->listPlacement(),
              (sync::ListPlacement{.orderKey = domain::OrderKey{"M"}, .placementRevision = 7}));
    // Without a listId there is nothing to build a task placement from, so that view is empty
    // while the list view is filled.
    EXPECT_EQ((*placement)->taskPlacement(), std::nullopt);
}

TEST(ConfirmedPlacementLogicTest, GivesNoPlacementForTombstonesAndUnplacedKinds) {
    LocalRawDocumentRecord undecodable = rawRecord(LocalSyncEntityKind::task, activeTaskBody());
    // The broken payload shows which checks win. A deleted record and one without a workspace both
    // give "no placement" instead of a decoding error, so neither outcome depends on a readable
    // payload.
    undecodable.taggedPayload = "not json";
    LocalRawDocumentRecord deleted = undecodable;
    deleted.recordState = LocalSyncRecordState::deleted;
    LocalRawDocumentRecord withoutWorkspace = undecodable;
    withoutWorkspace.workspaceId = std::nullopt;

    for (const auto& raw : {deleted, withoutWorkspace}) {
        const auto placement = ConfirmedPlacementLogic::fromRaw(raw);
        ASSERT_TRUE(placement.has_value());
        EXPECT_EQ(*placement, std::nullopt);
    }
    // These kinds have no placement, yet their payload must still decode: an empty map gives an
    // empty success, while the broken payload gives an error. A bad document of an unplaced kind
    // is therefore reported, not silently passed over.
    for (const auto kind : {LocalSyncEntityKind::user, LocalSyncEntityKind::workspace,
                            LocalSyncEntityKind::comments}) {
        SCOPED_TRACE(domain::toRawValue(kind));
        const auto decodable = ConfirmedPlacementLogic::fromRaw(rawRecord(kind, FirestoreMap{}));
        ASSERT_TRUE(decodable.has_value());
        EXPECT_EQ(*decodable, std::nullopt);

        LocalRawDocumentRecord broken = rawRecord(kind, FirestoreMap{});
        broken.taggedPayload = "not json";
        const auto failed = ConfirmedPlacementLogic::fromRaw(broken);
        ASSERT_FALSE(failed.has_value());
        // The error is the decoding one, not FirestoreDocumentParseError, which names a single
        // field of a document that did decode.
        EXPECT_TRUE(std::holds_alternative<firestore::FirestoreRawDocumentError>(failed.error()));
    }
}

// Path, kind and workspace are fixed, so records built here differ only in revision, list, order
// key and sequence.
LocalConfirmedPlacementRecord confirmedPlacement(std::int64_t revision, const char* listId,
                                                 const char* orderKey, std::int64_t sequence) {
    return LocalConfirmedPlacementRecord{.documentPath = "workspaces/w/tasks/t1",
                                         .entityKind = LocalSyncEntityKind::task,
                                         .workspaceId = "w",
                                         .listId = domain::CanonicalText{listId},
                                         .orderKey = domain::CanonicalText{orderKey},
                                         .placementRevision = revision,
                                         .mutationSequence = sequence};
}

// The two parts are merged independently: list, order key and revision come together from the
// record with the higher revision, and the sequence is the larger of the two. With revision 5 and
// sequence 12 stored, a candidate with 4 and 15 gives 5 and 15, and one with 6 and 3 gives 6 and
// 12. At equal revisions the stored list and order key stay, so C and Z are dropped.
TEST(ConfirmedPlacementLogicTest, LatestKeepsTheHigherRevisionAndTheLargerSequence) {
    const auto stored = confirmedPlacement(5, "A", "M", 12);
    struct Case {
        const char* name;
        LocalConfirmedPlacementRecord candidate;
        LocalConfirmedPlacementRecord expected;
    };
    const std::vector<Case> cases{
        {"older candidate", confirmedPlacement(4, "B", "Q", 15),
         confirmedPlacement(5, "A", "M", 15)},
        {"tie keeps stored", confirmedPlacement(5, "C", "Z", 9),
         confirmedPlacement(5, "A", "M", 12)},
        {"newer candidate", confirmedPlacement(6, "L", "K", 3),
         confirmedPlacement(6, "L", "K", 12)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(ConfirmedPlacementLogic::latest(each.candidate, stored), each.expected);
    }
    // With nothing stored, the candidate comes back unchanged.
    EXPECT_EQ(ConfirmedPlacementLogic::latest(stored, std::nullopt), stored);
}

TEST(ConfirmedPlacementLogicTest, ConfirmedViewsCarryTheSequence) {
    const auto record = confirmedPlacement(5, "A", "M", 12);
    LocalConfirmedPlacementRecord list = record;
    // Only the list is cleared and the entity kind still says task, so the empty task view below
    // follows from the missing listId, not from the kind.
    list.listId = std::nullopt;

    EXPECT_EQ(record.taskPlacement(),
              (sync::ConfirmedTaskPlacement{.listId = domain::ListId{"A"},
                                            .orderKey = domain::OrderKey{"M"},
                                            .placementRevision = 5,
                                            .mutationSequence = 12}));
    EXPECT_EQ(list.taskPlacement(), std::nullopt);
    EXPECT_EQ(list.listPlacement(), (sync::ConfirmedListPlacement{.orderKey = domain::OrderKey{"M"},
                                                                  .placementRevision = 5,
                                                                  .mutationSequence = 12}));
    // Going through placement() drops the mutation sequence, so this view is the plain
    // TaskPlacement instead of the confirmed one.
    EXPECT_EQ(record.placement().taskPlacement(),
              (sync::TaskPlacement{.listId = domain::ListId{"A"},
                                   .orderKey = domain::OrderKey{"M"},
                                   .placementRevision = 5}));
}

TEST(ConfirmedPlacementLogicTest, ReplacingWritesThePlacementAndKeepsTheRest) {
    const LocalRawDocumentRecord raw = rawRecord(LocalSyncEntityKind::task, activeTaskBody());
    // This placement carries the path of t1 while the raw record belongs to d1. The final
    // comparison thus also shows that the path is not copied into the record.
    const LocalRawPlacementRecord taskPlacement = confirmedPlacement(9, "L2", "Q", 1).placement();
    LocalRawPlacementRecord listPlacement = taskPlacement;
    listPlacement.listId = std::nullopt;

    const auto movedTask = ConfirmedPlacementLogic::replacingRawPlacement(raw, taskPlacement);
    const auto movedList = ConfirmedPlacementLogic::replacingRawPlacement(raw, listPlacement);

    ASSERT_TRUE(movedTask.has_value() && movedList.has_value());
    FirestoreMap expected = activeTaskBody();
    expected.set("orderKey", documentText("Q"));
    expected.set("placementRevision", FirestoreValue{std::int64_t{9}});
    // The list result is checked before listId is changed in the expected body, because a
    // placement without a list must leave the document's existing "L1" in place. Swapping these
    // steps would expect "L2" in both results.
    EXPECT_EQ(firestore::decodeFirestoreRawDocument(movedList->taggedPayload.value), expected);
    expected.set("listId", documentText("L2"));
    EXPECT_EQ(firestore::decodeFirestoreRawDocument(movedTask->taggedPayload.value), expected);
    // Putting the old payload back into the copy and comparing it with the input covers the
    // remaining record fields in one step, including timestamps and state.
    LocalRawDocumentRecord onlyPayloadChanged = *movedTask;
    onlyPayloadChanged.taggedPayload = raw.taggedPayload;
    EXPECT_EQ(onlyPayloadChanged, raw);
}

TEST(ConfirmedPlacementLogicTest, ReplacingAppendsMissingKeysAndFailsOnAnUndecodablePayload) {
    // This body has no state, revision, order key or list, so fromRaw would reject it. Replacing
    // does not ask for those keys and adds the three placement keys beside the title.
    LocalRawDocumentRecord raw =
        rawRecord(LocalSyncEntityKind::task, FirestoreMap{{"title", documentText("x")}});

    const auto placed = ConfirmedPlacementLogic::replacingRawPlacement(
        raw, confirmedPlacement(2, "L", "K", 1).placement());
    // An empty JSON array parses as JSON but is not a document's map of fields. The placement
    // passed next equals the successful one, so the failure comes from the payload alone.
    raw.taggedPayload = "[]";
    const auto failed = ConfirmedPlacementLogic::replacingRawPlacement(
        raw, confirmedPlacement(2, "L", "K", 1).placement());

    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(firestore::decodeFirestoreRawDocument(placed->taggedPayload.value),
              (FirestoreMap{{"title", documentText("x")},
                            {"orderKey", documentText("K")},
                            {"placementRevision", FirestoreValue{std::int64_t{2}}},
                            {"listId", documentText("L")}}));
    EXPECT_FALSE(failed.has_value());
}

}  // namespace
}  // namespace quorla::local_db
