/*
 * Checks the reader and writer of invitation previews. One valid body serves as the base, and the
 * tests alter single members of it to learn which field a failure names and in what order the
 * checks run: identifier first, then the form of the value, then the members. The remaining tests
 * follow the status text and the inviter's avatar through reading and writing, including values
 * that the code does not recognise but must carry along unchanged.
 */
#include "FirestoreContract/Documents/InvitationPreviewDocument.h"

#include <gtest/gtest.h>

#include "DocumentTestValues.h"

namespace quorla::firestore::document_test {
namespace {
using domain::MembershipAvatar;

// 60 + 4 = 64 lower-case hexadecimal characters, the form the reader demands. The last four take
// in both ends of the digits and the highest letter, so a range check that is off by one at 0, 9
// or f would reject it.
const std::string kPreviewId = std::string(60, 'a') + "09ef";

FirestoreMap validPreviewBody() {
    return FirestoreMap{
        {"workspaceId", text("w1")},
        {"workspaceName", text("Family")},
        {"inviterProfile", FirestoreValue{FirestoreMap{
                               {"avatar", FirestoreValue{FirestoreMap{{"kind", text("EMOJI")},
                                                                      {"emoji", text("x")}}}},
                               {"displayName", text("Ann")},
                           }}},
        {"status", text("ACTIVE")},
        {"expiresAt", timestampValue(1000)},
    };
}

// An empty workspace name is accepted while an empty workspace id is not. A timestamp given as a
// map of seconds and nanoseconds also counts as an expiry.
TEST(InvitationPreviewDocumentTest, ReaderChecksMembersInOrder) {
    const std::vector<BodyCase> cases = {
        {"valid", [](FirestoreMap&) {}, std::nullopt},
        {"workspace id empty", setBodyKey("workspaceId", text("")), "workspaceId"},
        {"workspace id a number", setBodyKey("workspaceId", integer(3)), "workspaceId"},
        {"workspace name empty", setBodyKey("workspaceName", text("")), std::nullopt},
        {"workspace name missing", [](FirestoreMap& b) { b.remove("workspaceName"); },
         "workspaceName"},
        {"profile missing", [](FirestoreMap& b) { b.remove("inviterProfile"); }, "inviterProfile"},
        {"display name missing",
         [](FirestoreMap& b) {
             // Failures inside the profile are reported under the container's name, not under the
             // nested path, as the three rows after this one show as well.
             removeNested(b, {"inviterProfile", "displayName"});
         },
         "inviterProfile"},
        {"display name null",
         [](FirestoreMap& b) {
             // A null display name is refused here, although the membership reader accepts one in
             // its own profile.
             setNested(b, {"inviterProfile", "displayName"}, nullValue());
         },
         "inviterProfile"},
        {"avatar missing",
         [](FirestoreMap& b) {
             removeNested(b, {"inviterProfile", "avatar"});
         },
         "inviterProfile"},
        {"emoji missing",
         [](FirestoreMap& b) {
             removeNested(b, {"inviterProfile", "avatar", "emoji"});
         },
         "inviterProfile"},
        {"status missing", [](FirestoreMap& b) { b.remove("status"); }, "status"},
        {"status and expiry missing",
         [](FirestoreMap& b) {
             // With two members gone, the error shows which is checked first: the status, although
             // the writer puts the expiry before it.
             b.remove("status");
             b.remove("expiresAt");
         },
         "status"},
        {"expiry missing", [](FirestoreMap& b) { b.remove("expiresAt"); }, "expiresAt"},
        {"expiry as a map", setBodyKey("expiresAt", timestampMap(1000, 0)), std::nullopt},
    };
    expectBodyCases(
        validPreviewBody(), cases, FirestoreEntityKind::invitationPreview, kPreviewId,
        [](const FirestoreMap& body) { return parseInvitationPreviewDocument(kPreviewId, body); });
}

TEST(InvitationPreviewDocumentTest, IdentifierIsCheckedBeforeTheBody) {
    // These ids break one rule at a time: upper case, one character short, one too long, and the
    // right length of 64 with a letter beyond f.
    const std::string badIds[] = {
        std::string(64, 'A'),
        std::string(63, 'a'),
        std::string(65, 'a'),
        std::string(63, 'a') + "g",
    };
    for (const std::string& id : badIds) {
        SCOPED_TRACE(id);
        EXPECT_EQ(
            parseInvitationPreviewDocument(id, validPreviewBody()).error(),
            FirestoreDocumentParseError(id, FirestoreEntityKind::invitationPreview, "$documentId"));
        // Both the id and the body are wrong here, and the id must still be the one reported.
        EXPECT_EQ(parseInvitationPreviewDocument(id, text("x")).error().field, "$documentId");
    }
    // "$" stands for the document value itself, used when a text or an array comes where a map is
    // needed.
    EXPECT_EQ(parseInvitationPreviewDocument(kPreviewId, text("x")).error().field, "$");
    EXPECT_EQ(
        parseInvitationPreviewDocument(kPreviewId, FirestoreValue{FirestoreArray{}}).error().field,
        "$");
    // A timestamp passes as a map, but has no workspace id, so the failure moves from "$" to the
    // first member checked.
    EXPECT_EQ(parseInvitationPreviewDocument(kPreviewId, timestampValue(1)).error().field,
              "workspaceId");
}

TEST(InvitationPreviewDocumentTest, StatusTextsMapExactly) {
    struct StatusCase {
        const char* text;
        InvitationPreviewStatus status;
        // Set just when the status is unknown, and then holds the stored text. Even the literal
        // "UNKNOWN" is kept this way.
        std::optional<std::string> rawStatus;
    };
    const StatusCase cases[] = {
        {"ACTIVE", InvitationPreviewStatus::active, std::nullopt},
        {"USED", InvitationPreviewStatus::used, std::nullopt},
        {"UNKNOWN", InvitationPreviewStatus::unknown, "UNKNOWN"},
        {"active", InvitationPreviewStatus::unknown, "active"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.text);
        FirestoreMap body = validPreviewBody();
        body.set("status", text(c.text));

        const auto preview = parseInvitationPreviewDocument(kPreviewId, body);

        ASSERT_TRUE(preview.has_value());
        EXPECT_EQ(preview->status, c.status);
        EXPECT_EQ(preview->rawStatus, c.rawStatus);
        // Writing the parsed preview must restore the stored text. For "active" the raw text is
        // written, not a name derived from the enum.
        EXPECT_EQ(*serializeInvitationPreviewDocument(*preview)->find("status"), text(c.text));
    }
}

TEST(InvitationPreviewDocumentTest, WrittenPreviewsReadBack) {
    // An empty workspace name, an avatar kind the reader does not know and an unlisted status all
    // have to survive the round trip, along with the 8 nanoseconds of the expiry.
    const InvitationPreviewDocument preview{
        .id = kPreviewId,
        .workspaceId = domain::WorkspaceId{"w9"},
        .workspaceName = "",
        .inviterProfile = {.avatar = MembershipAvatar{MembershipAvatar::Unknown{
                               "FRAME",
                               domain::StoredDisplayMap{
                                   {"kind", domain::StoredDisplayValue{std::string("FRAME")}},
                                   {"w", domain::StoredDisplayValue{std::int64_t{3}}}}}},
                           .displayName = "Bo"},
        .expiresAt = timestamp(77, 8),
        .status = InvitationPreviewStatus::unknown,
        .rawStatus = "PAUSED"};

    const auto body = serializeInvitationPreviewDocument(preview);

    ASSERT_TRUE(body.has_value());
    // The keys are compared in the order written, which is not alphabetical.
    EXPECT_EQ(body->keys(), (std::vector<std::string>{"workspaceId", "workspaceName",
                                                      "inviterProfile", "expiresAt", "status"}));
    EXPECT_EQ(body->find("inviterProfile")->getIf<FirestoreMap>()->keys(),
              (std::vector<std::string>{"displayName", "avatar"}));
    EXPECT_EQ(parseInvitationPreviewDocument(kPreviewId, *body), preview);
}

// Without a raw text the writer falls back to "UNKNOWN". Reading that body would then give a raw
// status of "UNKNOWN" instead of none, so this form does not come back identical.
TEST(InvitationPreviewDocumentTest, UnknownStatusWithoutTextIsWrittenUnknown) {
    const InvitationPreviewDocument preview{
        .id = kPreviewId,
        .workspaceId = domain::WorkspaceId{"w"},
        .workspaceName = "n",
        .inviterProfile = {.avatar = MembershipAvatar{MembershipAvatar::Emoji{"x"}},
                           .displayName = "A"},
        .expiresAt = timestamp(1),
        .status = InvitationPreviewStatus::unknown,
        .rawStatus = std::nullopt};

    EXPECT_EQ(*serializeInvitationPreviewDocument(preview)->find("status"), text("UNKNOWN"));
}

}  // namespace
}  // namespace quorla::firestore::document_test
