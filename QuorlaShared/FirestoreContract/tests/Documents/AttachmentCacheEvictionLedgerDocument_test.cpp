/*
 * Checks reading and writing of the eviction ledger, a field stored inside a workspace document.
 * The first test builds ledger values row by row, hands a pointer to each to the reader and
 * expects either a ledger or one fixed error. The second runs the other way: a ledger struct is
 * serialized, put into a serialized workspace body and read back through the workspace reader.
 * Both rely on the same numbering rule, in which the events fill the generations after the
 * compacted one up to the current one without a gap.
 */
#include "FirestoreContract/Documents/AttachmentCacheEvictionLedgerDocument.h"

#include <gtest/gtest.h>

#include "DocumentTestValues.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"

namespace quorla::firestore::document_test {
namespace {

constexpr char kLedgerWorkspace[] = "w";

// A valid attachment id (22 base64url characters ending in "A") that differs for each `n`.
std::string attachmentIdOf(int n) {
    // Adding to 1000000000 keeps the number at ten digits for small `n`, so the text has 20
    // characters before the padding. For n = 1 it is "attachment1000000001", then one "x" and the
    // final "A" make 22.
    std::string id = "attachment" + std::to_string(1000000000 + n);
    id.resize(21, 'x');
    return id + "A";
}

// The generation comes as a value, not as a number, so that a row can also store it as the double
// 4.0.
FirestoreValue ledgerEvent(std::string attachmentId, FirestoreValue generation) {
    return FirestoreValue{FirestoreMap{{"attachmentId", text(std::move(attachmentId))},
                                       {"generation", std::move(generation)}}};
}

// The version is a ready value for the same reason: one row passes the double 1.0. The two
// generation bounds are plain integers, and the caller must keep them consistent with the events
// if the row is meant to be accepted.
FirestoreValue ledgerValue(FirestoreValue version, std::int64_t compacted, std::int64_t generation,
                           FirestoreArray events) {
    return FirestoreValue{FirestoreMap{{"version", std::move(version)},
                                       {"compactedThroughGeneration", integer(compacted)},
                                       {"generation", integer(generation)},
                                       {"events", FirestoreValue{std::move(events)}}}};
}

TEST(AttachmentCacheEvictionLedgerDocumentTest, RulesOfTheLedgerField) {
    const std::string a = attachmentIdOf(1);
    const std::string b = attachmentIdOf(2);
    FirestoreArray many;
    // One event above the limit constant. The events get generations 1 to kBeyondLimit, which
    // matches a ledger compacted through 0, so their number is the one unusual thing about that
    // row.
    constexpr int kBeyondLimit = ATTACHMENT_CACHE_EVICTION_LEDGER_DOCUMENT_LIMIT + 1;
    for (int i = 0; i < kBeyondLimit; ++i) {
        many.push_back(ledgerEvent(attachmentIdOf(i), integer(i + 1)));
    }
    struct LedgerCase {
        const char* name;
        FirestoreValue value;
        bool accepted;
    };
    // An accepted ledger has generation minus compacted events, in ascending order: compacted 3
    // and generation 5 need exactly the events 4 and 5. The reader does not apply the limit
    // itself. In the row with -1, the single event 0 still fits the count, so the negative bound
    // alone must cause the refusal.
    const LedgerCase cases[] = {
        {"empty", ledgerValue(integer(1), 0, 0, {}), true},
        {"events 4 then 5",
         ledgerValue(integer(1), 3, 5, {ledgerEvent(a, integer(4)), ledgerEvent(b, integer(5))}),
         true},
        {"version 1.0",
         ledgerValue(FirestoreValue{1.0}, 3, 5,
                     {ledgerEvent(a, integer(4)), ledgerEvent(b, integer(5))}),
         true},
        {"generation as 4.0",
         ledgerValue(integer(1), 3, 5,
                     {ledgerEvent(a, FirestoreValue{4.0}), ledgerEvent(b, integer(5))}),
         true},
        {"more events than the limit", ledgerValue(integer(1), 0, kBeyondLimit, many), true},
        {"events 5 then 4",
         ledgerValue(integer(1), 3, 5, {ledgerEvent(a, integer(5)), ledgerEvent(b, integer(4))}),
         false},
        {"version 2",
         ledgerValue(integer(2), 3, 5, {ledgerEvent(a, integer(4)), ledgerEvent(b, integer(5))}),
         false},
        {"one event for two generations",
         ledgerValue(integer(1), 3, 5, {ledgerEvent(a, integer(4))}), false},
        {"same id twice",
         ledgerValue(integer(1), 3, 5, {ledgerEvent(a, integer(4)), ledgerEvent(a, integer(5))}),
         false},
        {"id of 21 characters",
         ledgerValue(integer(1), 0, 1, {ledgerEvent(a.substr(1), integer(1))}), false},
        {"compacted below 0", ledgerValue(integer(1), -1, 0, {ledgerEvent(a, integer(0))}), false},
        {"generation below compacted", ledgerValue(integer(1), 2, 1, {}), false},
        {"event not a map", ledgerValue(integer(1), 0, 1, {text(a)}), false},
        {"null", nullValue(), false},
        {"timestamp", timestampValue(1), false},
    };
    for (const LedgerCase& c : cases) {
        SCOPED_TRACE(c.name);

        const auto parsed = parseAttachmentCacheEvictionLedgerDocument(kLedgerWorkspace, &c.value);

        if (c.accepted) {
            // The outer result tells whether parsing succeeded, the inner optional whether a
            // ledger was there. Both must hold a value here.
            ASSERT_TRUE(parsed.has_value());
            EXPECT_TRUE(parsed->has_value());
        } else {
            // Whichever inner rule is broken, the error names the whole ledger field and belongs
            // to the workspace, not to an event or an attachment.
            ASSERT_FALSE(parsed.has_value());
            EXPECT_EQ(parsed.error(),
                      FirestoreDocumentParseError(kLedgerWorkspace, FirestoreEntityKind::workspace,
                                                  "attachmentCacheEvictionLedger"));
        }
    }
    // A null pointer stands for a field that the document lacks. That is a success with an empty
    // optional, unlike a stored null value, which the table above expects to fail.
    const auto absent = parseAttachmentCacheEvictionLedgerDocument(kLedgerWorkspace, nullptr);
    ASSERT_TRUE(absent.has_value());
    EXPECT_FALSE(absent->has_value());
}

TEST(AttachmentCacheEvictionLedgerDocumentTest, WrittenLedgerReadsBackInsideAWorkspace) {
    // Two events for generations 4 and 5 after compaction through 3, so the reader's count rule
    // holds: 5 - 3 = 2.
    const ParsedAttachmentCacheEvictionLedger written{
        .compactedThroughGeneration = 3,
        .events = {{.attachmentId = domain::AttachmentId{attachmentIdOf(7)}, .generation = 4},
                   {.attachmentId = domain::AttachmentId{attachmentIdOf(8)}, .generation = 5}},
        .generation = 5};
    const FirestoreMap ledgerMap = serializeAttachmentCacheEvictionLedger(written);
    FirestoreMap body =
        serializeWorkspaceDocument(
            {.workspace =
                 domain::Workspace{
                     .id = domain::WorkspaceId{kLedgerWorkspace},
                     .kind = domain::WorkspaceKind::personal,
                     .rawKind = std::nullopt,
                     .memberships = {domain::Membership{
                         .joinedAt = {1, 0},
                         .notificationSettings = {},
                         .profile = {domain::MembershipAvatar{domain::MembershipAvatar::Emoji{"x"}},
                                     std::nullopt},
                         .role = domain::MembershipRole::owner,
                         .userId = domain::UserId{"me"},
                         .workspaceId = domain::WorkspaceId{kLedgerWorkspace}}},
                     .name = "Me",
                     .compressAttachmentImages = true}},
            timestamp(1), timestamp(2))
            .value();
    // The ledger is added by hand under its key, because the workspace body was serialized from a
    // workspace that was given none.
    body.set(kAttachmentCacheEvictionLedgerKey, FirestoreValue{ledgerMap});

    const auto parsed = parseWorkspaceDocument(kLedgerWorkspace, body);

    EXPECT_EQ(ledgerMap.keys(), (std::vector<std::string>{"compactedThroughGeneration", "events",
                                                          "generation", "version"}));
    // The struct has no version member, so the serializer must supply the 1 that the reader
    // demands.
    EXPECT_EQ(*ledgerMap.find("version"), integer(1));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->attachmentCacheEvictionLedger, written);
}

}  // namespace
}  // namespace quorla::firestore::document_test
