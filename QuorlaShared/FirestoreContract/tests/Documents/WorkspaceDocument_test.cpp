/*
 * Checks how workspace documents are parsed and serialized, including the members nested in them.
 * Most tests edit one valid body and look at the parse result, or at the field an error names; the
 * others serialize a snapshot, inspect the map, and often parse it again to prove that nothing was
 * lost. Together they separate strict keys, where a fault rejects the document, from lenient ones
 * such as limits and aiExtractionUsage, where a fault only drops data. They also fix the order of
 * keys and members, which the map preserves and the stored text does not.
 */
#include "FirestoreContract/Documents/WorkspaceDocument.h"

#include <gtest/gtest.h>

#include "DocumentTestValues.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "FirestoreContract/Documents/MembershipDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"

namespace quorla::firestore::document_test {
namespace {
using domain::MembershipRole;
using domain::WorkspaceKind;
using domain::testing::membershipOf;

// The workspace id of the fixtures' memberships.
constexpr char kWorkspaceId[] = "w";

// Goes through the real membership writer, so these nested bodies follow that writer's format
// without repeating it here.
FirestoreValue memberBody(const std::string& userId, MembershipRole role) {
    return FirestoreValue{serializeMembershipDocument(membershipOf(userId, role)).value()};
}

// Leaves out limits, aiExtractionUsage and attachmentCacheEvictionLedger, and still parses: those
// keys are optional. The body is shared and has an owner, so a case that alters the kind or the
// members must keep the rule on owners in mind.
FirestoreMap validWorkspaceBody() {
    return FirestoreMap{
        {"kind", text("SHARED")},
        {"compressAttachmentImages", FirestoreValue{true}},
        {"name", text("Team")},
        {"members",
         FirestoreValue{FirestoreMap{{"owner", memberBody("owner", MembershipRole::owner)},
                                     {"m1", memberBody("m1", MembershipRole::member)}}}},
        {"attachmentBytesUsed", integer(10)},
        {"createdAt", timestampValue(1)},
        {"updatedAt", timestampValue(2)},
    };
}

// Builds an edit that replaces the whole members map. Entries go in by list order, and each key
// equals the user id used for its body.
std::function<void(FirestoreMap&)> setMembers(
    std::vector<std::pair<std::string, MembershipRole>> members) {
    // Captured by value, because the returned function runs after the parameter is gone.
    return [members](FirestoreMap& body) {
        FirestoreMap map;
        for (const auto& [userId, role] : members) {
            map.set(userId, memberBody(userId, role));
        }
        body.set("members", FirestoreValue{std::move(map)});
    };
}

TEST(WorkspaceDocumentTest, ReaderChecksKeysInOrder) {
    using enum MembershipRole;
    // One owner plus "m0" to "m7" makes nine members, a number the reader accepts for a shared
    // workspace.
    std::vector<std::pair<std::string, MembershipRole>> nine{{"owner", owner}};
    for (int i = 0; i < 8; ++i) {
        nine.emplace_back("m" + std::to_string(i), member);
    }
    // A null ledger is refused although an absent one is fine, while legacyMigration is ignored
    // whatever it holds. attachmentBytesUsed accepts whole numbers from 0 to 9007199254740991: one
    // more fails, and so do -1 and 1.5.
    const std::vector<BodyCase> cases = {
        {"valid", [](FirestoreMap&) {}, std::nullopt},
        {"ledger null", setBodyKey("attachmentCacheEvictionLedger", nullValue()),
         "attachmentCacheEvictionLedger"},
        {"malformed legacy migration ignored", setBodyKey("legacyMigration", integer(1)),
         std::nullopt},
        {"kind missing", [](FirestoreMap& b) { b.remove("kind"); }, "kind"},
        {"kind a number", setBodyKey("kind", integer(1)), "kind"},
        {"compress missing", [](FirestoreMap& b) { b.remove("compressAttachmentImages"); },
         "compressAttachmentImages"},
        {"name a number", setBodyKey("name", integer(1)), "name"},
        {"name of 200 characters", setBodyKey("name", text(std::string(200, 'n'))), std::nullopt},
        {"members missing", [](FirestoreMap& b) { b.remove("members"); }, "members"},
        {"member without role",
         [](FirestoreMap& b) {
             // The fault lies in the role, but the error path stops at the member: "members.m1",
             // not "members.m1.role".
             removeNested(b, {"members", "m1", "role"});
         },
         "members.m1"},
        {"member under the empty key",
         [](FirestoreMap& b) {
             // The path is "members." followed by the key, so an empty key leaves just the
             // trailing dot.
             setNested(b, {"members", ""}, memberBody("x", member));
         },
         "members."},
        {"no members", setMembers({}), "members"},
        {"shared without owner", setMembers({{"a", member}}), "members"},
        {"nine members", setMembers(nine), std::nullopt},
        {"personal with two members",
         [](FirestoreMap& b) {
             // Two edits in one row: the kind is set, then the function returned by setMembers is
             // called at once on the same body. An owner and a member would satisfy a shared
             // workspace, so the failure comes from the personal kind, which allows a single
             // member.
             b.set("kind", text("PERSONAL"));
             setMembers({{"a", owner}, {"b", member}})(b);
         },
         "members"},
        {"personal member not owner",
         [](FirestoreMap& b) {
             // Being the only member is not enough in a personal workspace; that member must be
             // the owner.
             b.set("kind", text("PERSONAL"));
             setMembers({{"a", member}})(b);
         },
         "members"},
        {"unknown kind without owner",
         [](FirestoreMap& b) {
             // "TEAM" itself is accepted as an unknown kind. The error names members because the
             // need for an owner holds for unknown kinds too.
             b.set("kind", text("TEAM"));
             setMembers({{"a", member}})(b);
         },
         "members"},
        {"bytes 0", setBodyKey("attachmentBytesUsed", integer(0)), std::nullopt},
        {"bytes 2^53-1", setBodyKey("attachmentBytesUsed", integer(9007199254740991)),
         std::nullopt},
        {"bytes -1", setBodyKey("attachmentBytesUsed", integer(-1)), "attachmentBytesUsed"},
        {"bytes 1.5", setBodyKey("attachmentBytesUsed", FirestoreValue{1.5}),
         "attachmentBytesUsed"},
        {"bytes 2^53", setBodyKey("attachmentBytesUsed", integer(9007199254740992)),
         "attachmentBytesUsed"},
        {"created missing", [](FirestoreMap& b) { b.remove("createdAt"); }, "createdAt"},
        {"updated a text", setBodyKey("updatedAt", text("later")), "updatedAt"},
    };
    expectBodyCases(
        validWorkspaceBody(), cases, FirestoreEntityKind::workspace, kWorkspaceId,
        [](const FirestoreMap& body) { return parseWorkspaceDocument(kWorkspaceId, body); });
}

TEST(WorkspaceDocumentTest, LedgerIsReadBeforeTheIdentifier) {
    FirestoreMap body = validWorkspaceBody();
    // Two faults at once, a ledger of the wrong kind and an empty identifier. The error names the
    // ledger, and only when that key is removed does the identifier become the first fault.
    body.set("attachmentCacheEvictionLedger", integer(1));

    EXPECT_EQ(parseWorkspaceDocument("", body).error(),
              FirestoreDocumentParseError("", FirestoreEntityKind::workspace,
                                          "attachmentCacheEvictionLedger"));
    body.remove("attachmentCacheEvictionLedger");
    EXPECT_EQ(parseWorkspaceDocument("", body).error().field, "$documentId");
    EXPECT_EQ(parseWorkspaceDocument(kWorkspaceId, FirestoreValue{FirestoreArray{}}).error().field,
              "$");
}

TEST(WorkspaceDocumentTest, KindTextIsComparedExactly) {
    struct KindCase {
        const char* text;
        WorkspaceKind kind;
        // Empty when the text is a known kind; otherwise the stored text as it was, so that it can
        // be written back unchanged.
        std::optional<std::string> rawKind;
    };
    // Case matters: "personal" is not "PERSONAL" and reads as unknown. The text "UNKNOWN" gets no
    // special treatment either and is kept as raw text like "TEAM".
    const KindCase cases[] = {
        {"SHARED", WorkspaceKind::shared, std::nullopt},
        {"personal", WorkspaceKind::unknown, "personal"},
        {"UNKNOWN", WorkspaceKind::unknown, "UNKNOWN"},
        {"TEAM", WorkspaceKind::unknown, "TEAM"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.text);
        FirestoreMap body = validWorkspaceBody();
        body.set("kind", text(c.text));

        const auto parsed = parseWorkspaceDocument(kWorkspaceId, body);

        // Must be an assertion that stops the test, since the next lines dereference the result.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->entity.workspace.kind, c.kind);
        EXPECT_EQ(parsed->entity.workspace.rawKind, c.rawKind);
    }
}

// Uses the same id that the tests pass to the parser, because the parsed workspace takes part in
// the equality checks. compressAttachmentImages is false here and true in the valid body, so both
// values get read.
domain::Workspace sampleWorkspace(WorkspaceKind kind, std::optional<std::string> rawKind,
                                  std::vector<domain::Membership> memberships) {
    return domain::Workspace{.id = domain::WorkspaceId{kWorkspaceId},
                             .kind = kind,
                             .rawKind = std::move(rawKind),
                             .memberships = std::move(memberships),
                             .name = "Home",
                             .compressAttachmentImages = false};
}

TEST(WorkspaceDocumentTest, WrittenWorkspacesReadBack) {
    using enum MembershipRole;
    // The shared workspace lists "owner" before "b", so members must come back in the order
    // written and not sorted. The third has an unknown kind whose raw text is "personal"; it must
    // return as unknown and not turn into the personal kind.
    const std::vector<domain::Workspace> workspaces = {
        sampleWorkspace(WorkspaceKind::personal, std::nullopt, {membershipOf("me", owner)}),
        sampleWorkspace(WorkspaceKind::shared, std::nullopt,
                        {membershipOf("owner", owner), membershipOf("b", member)}),
        sampleWorkspace(WorkspaceKind::unknown, "personal", {membershipOf("owner", owner)}),
    };
    for (const domain::Workspace& workspace : workspaces) {
        // The workspaces share one name, so the kind is what tells them apart in a failure
        // message.
        SCOPED_TRACE(workspace.name + " " + std::string(domain::toRawValue(workspace.kind)));
        const WorkspaceSnapshot snapshot{.workspace = workspace, .attachmentBytesUsed = 4096};

        const auto body = serializeWorkspaceDocument(snapshot, timestamp(10), timestamp(20, 1));

        ASSERT_TRUE(body.has_value());
        // The exact list also shows that limits and aiExtractionUsage are left out when the
        // snapshot has none.
        EXPECT_EQ(body->keys(),
                  (std::vector<std::string>{"createdAt", "compressAttachmentImages", "name", "kind",
                                            "members", "updatedAt", "attachmentBytesUsed"}));
        // The ledger is empty because it is no part of the snapshot and the writer adds no such
        // key.
        EXPECT_EQ(parseWorkspaceDocument(kWorkspaceId, *body),
                  (ParsedWorkspaceDocument{.createdAt = timestamp(10),
                                           .entity = snapshot,
                                           .updatedAt = timestamp(20, 1),
                                           .attachmentCacheEvictionLedger = std::nullopt}));
    }
}

TEST(WorkspaceDocumentTest, LimitsAreReadEntryByEntryAndWrittenWhenThereAreAny) {
    // Without the key, or with it in another kind, the document reads with no limits.
    for (const std::optional<FirestoreValue>& limits :
         {std::optional<FirestoreValue>{}, std::optional(text("5")),
          std::optional(FirestoreValue{FirestoreNull{}})}) {
        FirestoreMap body = validWorkspaceBody();
        if (limits) {
            body.set("limits", *limits);
        }
        const auto parsed = parseWorkspaceDocument(kWorkspaceId, body);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_TRUE(parsed->entity.limits.values.empty());
        // A limits key of the wrong kind does not disturb the fields around it.
        EXPECT_EQ(parsed->entity.attachmentBytesUsed, 10);
    }

    FirestoreMap body = validWorkspaceBody();
    // Each entry is judged alone. 2048.0 counts as the whole number 2048 and null means unlimited,
    // while 1.5, the text and the double 2^53 are dropped without harming their neighbours. The
    // integer 9223372036854775807 is kept although it is far larger than that double, so the upper
    // bound concerns doubles only. Negative integers are kept as well.
    body.set("limits", FirestoreValue{FirestoreMap{{"whole", integer(5)},
                                                   {"wholeDouble", FirestoreValue{2048.0}},
                                                   {"none", FirestoreValue{FirestoreNull{}}},
                                                   {"fraction", FirestoreValue{1.5}},
                                                   {"tooLarge", FirestoreValue{9007199254740992.0}},
                                                   {"largest", integer(9223372036854775807)},
                                                   {"negative", integer(-1)},
                                                   {"text", text("7")}}});
    const auto parsed = parseWorkspaceDocument(kWorkspaceId, body);
    ASSERT_TRUE(parsed.has_value());
    using domain::WorkspaceLimitValue;
    // Five of the eight entries remain. The type is taken from the field itself, so the expected
    // value follows it if the container changes.
    EXPECT_EQ(parsed->entity.limits.values,
              (decltype(domain::WorkspaceLimits::values){
                  {"largest", WorkspaceLimitValue::finite(9223372036854775807)},
                  {"negative", WorkspaceLimitValue::finite(-1)},
                  {"none", WorkspaceLimitValue::unlimited()},
                  {"whole", WorkspaceLimitValue::finite(5)},
                  {"wholeDouble", WorkspaceLimitValue::finite(2048)}}));

    const WorkspaceSnapshot snapshot{.workspace = parsed->entity.workspace,
                                     .attachmentBytesUsed = 7,
                                     .limits = parsed->entity.limits};
    const auto written = serializeWorkspaceDocument(snapshot, timestamp(10), timestamp(20));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->keys().back(), "limits");
    // Limits are written in one form: wholeDouble came in as 2048.0 and goes out as the integer
    // 2048. Unlimited becomes null again.
    EXPECT_EQ(*written->find("limits"),
              (FirestoreValue{FirestoreMap{{"largest", integer(9223372036854775807)},
                                           {"negative", integer(-1)},
                                           {"none", FirestoreValue{FirestoreNull{}}},
                                           {"whole", integer(5)},
                                           {"wholeDouble", integer(2048)}}}));
    // Null inside the map must read back as unlimited, unlike a null in place of the whole map,
    // which gives no limits.
    EXPECT_EQ(parseWorkspaceDocument(kWorkspaceId, *written)->entity, snapshot);
}

TEST(WorkspaceDocumentTest, AIExtractionUsageReadsWholeOrNotAtAllAndIsWrittenWhenThereIsAny) {
    using domain::WorkspaceAIExtractionUsage;
    struct Case {
        const char* name;
        std::optional<FirestoreValue> usage;
        // What the reader should yield; empty means that the usage is discarded while the document
        // still parses.
        std::optional<WorkspaceAIExtractionUsage> read;
    };
    const auto usage = [](FirestoreMap map) {
        return std::optional(FirestoreValue{std::move(map)});
    };
    // Unlike limits, usage is not saved piece by piece: one bad count or a missing month discards
    // all of it. A missing count is no fault and reads as 0, as in the row with the text count
    // alone. A whole double is accepted, so 7.0 becomes 7, and counts stop at 2^53-1.
    const std::vector<Case> cases{
        {"absent", std::nullopt, std::nullopt},
        {"not a map", text("2026-01"), std::nullopt},
        {"both counts",
         usage({{"month", text("2026-01")},
                {"textMonthlyCount", integer(3)},
                {"imageMonthlyCount", FirestoreValue{7.0}}}),
         WorkspaceAIExtractionUsage{
             .month = "2026-01", .textMonthlyCount = 3, .imageMonthlyCount = 7}},
        {"the text count alone",
         usage({{"month", text("2026-01")}, {"textMonthlyCount", integer(3)}}),
         WorkspaceAIExtractionUsage{
             .month = "2026-01", .textMonthlyCount = 3, .imageMonthlyCount = 0}},
        {"no month", usage({{"textMonthlyCount", integer(3)}}), std::nullopt},
        {"a month that is no text", usage({{"month", integer(202601)}}), std::nullopt},
        {"a negative count", usage({{"month", text("2026-01")}, {"textMonthlyCount", integer(-1)}}),
         std::nullopt},
        {"a fraction",
         usage({{"month", text("2026-01")}, {"imageMonthlyCount", FirestoreValue{1.5}}}),
         std::nullopt},
        {"a count past 2^53-1",
         usage({{"month", text("2026-01")}, {"textMonthlyCount", integer(9007199254740992)}}),
         std::nullopt},
        {"a count as text", usage({{"month", text("2026-01")}, {"textMonthlyCount", text("3")}}),
         std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FirestoreMap body = validWorkspaceBody();
        if (row.usage) {
            body.set("aiExtractionUsage", *row.usage);
        }

        const auto parsed = parseWorkspaceDocument(kWorkspaceId, body);

        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->entity.aiExtractionUsage, row.read);
        // Writes what was just read, so each row also passes through the serializer.
        const auto written =
            serializeWorkspaceDocument(parsed->entity, timestamp(10), timestamp(20));
        ASSERT_TRUE(written.has_value());
        // find gives a null pointer for a key that is not there. Usage that was discarded on
        // reading therefore disappears from the document when it is written again.
        EXPECT_EQ(written->find("aiExtractionUsage") != nullptr, row.read.has_value());
        EXPECT_EQ(parseWorkspaceDocument(kWorkspaceId, *written)->entity, parsed->entity);
    }
    // Takes a valid workspace from the parser and sets the usage by hand. Month and counts differ
    // from the rows above, and the two counts differ from each other, so swapped fields would
    // show.
    const WorkspaceSnapshot snapshot{
        .workspace = parseWorkspaceDocument(kWorkspaceId, validWorkspaceBody())->entity.workspace,
        .attachmentBytesUsed = 0,
        .limits = {},
        .aiExtractionUsage = WorkspaceAIExtractionUsage{
            .month = "2026-02", .textMonthlyCount = 1, .imageMonthlyCount = 2}};
    const auto written = serializeWorkspaceDocument(snapshot, timestamp(10), timestamp(20));
    ASSERT_TRUE(written.has_value());
    // With limits empty, usage follows attachmentBytesUsed as the last key.
    EXPECT_EQ(written->keys().back(), "aiExtractionUsage");
    EXPECT_EQ(*written->find("aiExtractionUsage"),
              (FirestoreValue{FirestoreMap{{"month", text("2026-02")},
                                           {"textMonthlyCount", integer(1)},
                                           {"imageMonthlyCount", integer(2)}}}));
}

TEST(WorkspaceDocumentTest, WriterKeysMembersByUserId) {
    using enum MembershipRole;
    // "0" is an array-index key: it enumerates first whatever its place in the list.
    const auto indexKeyed = serializeWorkspaceDocument(
        {.workspace = sampleWorkspace(WorkspaceKind::shared, std::nullopt,
                                      {membershipOf("owner", owner), membershipOf("0", member)})},
        timestamp(1), timestamp(2));
    // A repeated user keeps its first place and its last value.
    const auto repeated = serializeWorkspaceDocument(
        {.workspace = sampleWorkspace(
             WorkspaceKind::shared, std::nullopt,
             {membershipOf("a", owner), membershipOf("b", owner), membershipOf("a", member)})},
        timestamp(1), timestamp(2));

    ASSERT_TRUE(indexKeyed.has_value());
    const auto read = parseWorkspaceDocument(kWorkspaceId, *indexKeyed);
    ASSERT_TRUE(read.has_value());
    // "owner" was listed first, yet "0" leads after parsing, because the members come in the order
    // in which the map enumerates its keys.
    EXPECT_EQ(read->entity.workspace.memberships.front().userId.value, "0");
    ASSERT_TRUE(repeated.has_value());
    // find and getIf both return pointers that are dereferenced here unchecked, so the assertion
    // above has to come first.
    const auto& members = *repeated->find("members")->getIf<FirestoreMap>();
    // Three memberships give two keys, with "a" still ahead of "b".
    EXPECT_EQ(members.keys(), (std::vector<std::string>{"a", "b"}));
    // "a" was added as owner and again as member; the later role wins.
    EXPECT_EQ(*members.find("a")->getIf<FirestoreMap>()->find("role"), text("MEMBER"));
}

// The members keep the order of their map; the stored text lists a map's keys sorted, so members
// that arrived unsorted read back from it in key order.
TEST(WorkspaceDocumentTest, MembersReadFromTheStoredTextInKeyOrder) {
    using enum MembershipRole;
    FirestoreMap body = validWorkspaceBody();
    // Inserted against key order: '/' sorts before 'm', so sorting would put "/wner" first.
    setMembers({{"m1", member}, {"/wner", owner}})(body);
    // Lists the ids as the parser returns them, so the comparison covers the reader's order and
    // not just that of the map.
    const auto userIds = [](const FirestoreMap& map) {
        const auto read = parseWorkspaceDocument(kWorkspaceId, map);
        std::vector<std::string> ids;
        for (const domain::Membership& membership : read.value().entity.workspace.memberships) {
            ids.push_back(membership.userId.value);
        }
        return ids;
    };

    // Encoding to the stored text and decoding again is the step that loses the insertion order.
    const auto stored = decodeFirestoreRawDocument(encodeFirestoreRawDocument(body).value());

    // The same body parsed without that step keeps "m1" first, so the reader itself does not sort.
    EXPECT_EQ(userIds(body), (std::vector<std::string>{"m1", "/wner"}));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(userIds(*stored), (std::vector<std::string>{"/wner", "m1"}));
}

TEST(WorkspaceDocumentTest, WriterWritesTheKindText) {
    using enum MembershipRole;
    struct KindCase {
        WorkspaceKind kind;
        std::optional<std::string> rawKind;
        const char* written;
    };
    // The raw text counts only for the unknown kind: shared with "TEAM" still writes "SHARED". An
    // unknown kind without raw text is written as "UNKNOWN", which the reader returns with
    // "UNKNOWN" as its raw text, so that one value does not come back equal.
    const KindCase cases[] = {
        {WorkspaceKind::unknown, std::nullopt, "UNKNOWN"},
        {WorkspaceKind::unknown, "TEAM", "TEAM"},
        {WorkspaceKind::shared, "TEAM", "SHARED"},
        {WorkspaceKind::personal, std::nullopt, "PERSONAL"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.written);
        const auto body = serializeWorkspaceDocument(
            {.workspace = sampleWorkspace(c.kind, c.rawKind, {membershipOf("o", owner)})},
            timestamp(1), timestamp(2));

        ASSERT_TRUE(body.has_value());
        EXPECT_EQ(*body->find("kind"), text(c.written));
    }
}

TEST(WorkspaceDocumentTest, WriterPassesOnTheMembershipWritersError) {
    domain::Membership late = membershipOf("o", MembershipRole::owner);
    // One second past the largest value allowed. The workspace's own timestamps, 1 and 2, are in
    // range, so the error can only come from this member.
    late.joinedAt = {FirestoreTimestampValue::maximumSeconds + 1, 0};

    const auto body = serializeWorkspaceDocument(
        {.workspace = sampleWorkspace(WorkspaceKind::shared, std::nullopt, {late})}, timestamp(1),
        timestamp(2));

    ASSERT_FALSE(body.has_value());
    // The code arrives as the membership writer set it, with no workspace error around it, and no
    // partial body is returned.
    EXPECT_EQ(body.error().code, "INVALID_FIRESTORE_TIMESTAMP");
}

}  // namespace
}  // namespace quorla::firestore::document_test
