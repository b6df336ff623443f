/*
 * Checks how invitation requests are built and how their answers are read, for both creating an
 * invitation and accepting one. Builders return either a message or a domain error, and
 * requestText turns both into one string, so a table row holds either the expected bytes or the
 * refusal code. Answers go the other way: a response is built in code or parsed from hex, passed
 * to the reader and rendered as text. Rows that break two rules at once fix the order in which the
 * checks run.
 */
#include "RPCContract/Sharing/InvitationCalls.h"

#include <gtest/gtest.h>

#include "Sharing/SharingTestText.h"
#include "google/protobuf/timestamp.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;
using testing::answerText;
using testing::fromHex;
using testing::readText;
using testing::requestText;
using testing::toHex;

// The unset display name means the copy keeps its own name, so just the source workspace is
// written: 12 04 0A 02 77 32 is field 2, four bytes long, holding the id "w2".
const ProfileChoice kCopyOfW2 = CopiedProfileChoice{.from = {"w2"}, .displayName = {}};

TEST(InvitationCallsTest, CreationSendsTheSharedNameOnlyForAPersonalWorkspace) {
    using enum domain::WorkspaceKind;
    // In the bytes, 0A 04 0A 02 77 31 is field 1 wrapping an id message with "w1", 12 is the
    // inviter profile and 1A the shared name. The name is neither trimmed nor cleaned: " T\n" goes
    // out as 20 54 0A. An empty name is still written, as 1A 00, and so differs from a name that
    // was not given. An unknown kind is refused a name just as a shared one is.
    const struct {
        const char* name;
        InvitationInput input;
        std::string request;
    } cases[] = {
        {.name = "shared, profile unchanged",
         .input = {.workspaceId = {"w1"}, .workspaceKind = shared},
         .request = "0A 04 0A 02 77 31"},
        {.name = "with a profile",
         .input = {.workspaceId = {"w1"}, .workspaceKind = shared, .inviterProfile = kCopyOfW2},
         .request = "0A 04 0A 02 77 31 12 06 12 04 0A 02 77 32"},
        {.name = "personal, name exactly as given",
         .input = {.workspaceId = {"w1"}, .workspaceKind = personal, .sharedWorkspaceName = " T\n"},
         .request = "0A 04 0A 02 77 31 1A 03 20 54 0A"},
        {.name = "personal, empty name",
         .input = {.workspaceId = {"w1"}, .workspaceKind = personal, .sharedWorkspaceName = ""},
         .request = "0A 04 0A 02 77 31 1A 00"},
        {.name = "personal without a name",
         .input = {.workspaceId = {"w1"}, .workspaceKind = personal},
         .request = "0A 04 0A 02 77 31"},
        {.name = "shared with a name",
         .input = {.workspaceId = {"w1"}, .workspaceKind = shared, .sharedWorkspaceName = "T"},
         .request = "SHARED_WORKSPACE_NAME_NOT_ALLOWED"},
        {.name = "unknown kind with a name",
         .input = {.workspaceId = {"w1"}, .workspaceKind = unknown, .sharedWorkspaceName = "T"},
         .request = "SHARED_WORKSPACE_NAME_NOT_ALLOWED"},
        {.name = "kept avatar",
         .input = {.workspaceId = {"w1"},
                   .workspaceKind = shared,
                   .inviterProfile = KeptAvatarProfileChoice{"Al"}},
         .request = "KEPT_AVATAR_NOT_ALLOWED"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(requestText(makeCreateInvitationRequest(row.input)), row.request);
    }
}

v1::CreateInvitationResponse createdInvitation(std::optional<std::pair<std::int64_t, int>> expiry,
                                               const std::string& url) {
    v1::CreateInvitationResponse response;
    // Calling mutable_created() marks the result as present even if nothing else is set, so the
    // failing rows fail for their content and not for a missing result.
    auto& created = *response.mutable_created();
    if (expiry) {
        created.mutable_expires_at()->set_seconds(expiry->first);
        created.mutable_expires_at()->set_nanos(expiry->second);
    }
    created.set_url(url);
    return response;
}

TEST(InvitationCallsTest, ReadsTheCreatedLinkFirstFailureWinning) {
    const std::pair<std::int64_t, int> valid{100, 5};
    const std::pair<std::int64_t, int> secondsOutOfRange{9007199254740992, 0};
    const std::pair<std::int64_t, int> negativeNanos{100, -1};
    // The link is judged before the range of the expiry: out-of-range seconds alone give
    // INVALID_INSTANT_SECONDS, but together with an http link they give INVALID_RESPONSE. The
    // scheme must be lower-case https, followed by a host.
    const struct {
        std::optional<std::pair<std::int64_t, int>> expiry;
        std::string url;
        std::string result;
    } cases[] = {
        {valid, "https://q.example/i/abc", "ok https://q.example/i/abc until 100.5"},
        {std::nullopt, "https://q.example/i", "INVALID_RESPONSE"},
        {valid, "http://q.example/i", "INVALID_RESPONSE"},
        {valid, "HTTPS://q.example/i", "INVALID_RESPONSE"},
        {valid, "https:///i", "INVALID_RESPONSE"},
        {valid, "https:q.example", "INVALID_RESPONSE"},
        {valid, "https://q.example/a b", "INVALID_RESPONSE"},
        {valid, "", "INVALID_RESPONSE"},
        {secondsOutOfRange, "https://q.example/i", "INVALID_INSTANT_SECONDS"},
        {negativeNanos, "https://q.example/i", "INVALID_INSTANT_NANOSECONDS"},
        {secondsOutOfRange, "http://q.example/i", "INVALID_RESPONSE"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.url);

        EXPECT_EQ(answerText(readCreateInvitationResponse(createdInvitation(row.expiry, row.url))),
                  row.result);
    }
}

TEST(InvitationCallsTest, ReadsCreationAnswersBytewise) {
    // In the first row 0A 16 opens a 22-byte result: three bytes for field 1, four for an expiry
    // of 1 second, and fifteen for the 13-character link. 12 00 is a rejection whose reason is
    // left at 0, which makes the answer invalid, while 08 13 carries reason 19.
    const std::pair<const char*, const char*> cases[] = {
        // The reserved field 1 is unknown and does not spoil a success.
        {"0A 16 0A 01 74 12 02 08 01 1A 0D 68 74 74 70 73 3A 2F 2F 68 2F 69 2F 61",
         "ok https://h/i/a until 1.0"},
        {"", "INVALID_RESPONSE"},
        {"12 00", "INVALID_RESPONSE"},
        {"12 02 08 13", "rejected 19: "},
    };
    for (const auto& [answer, result] : cases) {
        SCOPED_TRACE(answer);

        EXPECT_EQ(readText<v1::CreateInvitationResponse>(answer, readCreateInvitationResponse),
                  result);
    }
}

TEST(InvitationCallsTest, AcceptanceSendsOnlyAWellFormedToken) {
    // The valid token has 43 characters, hence the length byte 2B below. Read as unpadded base64,
    // that is 258 bits, two more than 32 bytes hold; a final w (48) leaves those two bits zero and
    // a final B (1) does not, which fits their different results at equal length.
    const std::string token = std::string(42, 'A') + "w";
    // The token is checked before the profile: a short token with a kept avatar reports the token,
    // and the avatar is reported once the token is well formed.
    const struct {
        std::string token;
        ProfileChoice profile;
        std::string request;
    } cases[] = {
        {token, kCopyOfW2, toHex(fromHex("0A 2B") + token + fromHex("12 06 12 04 0A 02 77 32"))},
        {std::string(42, 'A'), kCopyOfW2, "INVALID_INVITATION_TOKEN"},
        {std::string(42, 'A') + "B", kCopyOfW2, "INVALID_INVITATION_TOKEN"},
        {token + "=", kCopyOfW2, "INVALID_INVITATION_TOKEN"},
        {std::string(42, 'A'), KeptAvatarProfileChoice{"Al"}, "INVALID_INVITATION_TOKEN"},
        {token, KeptAvatarProfileChoice{"Al"}, "KEPT_AVATAR_NOT_ALLOWED"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.token);

        EXPECT_EQ(requestText(makeAcceptInvitationRequest(row.token, row.profile)), row.request);
    }
}

TEST(InvitationCallsTest, ReadsTheJoinedWorkspace) {
    // The id sits two messages deep. 61 2F 62 spells "a/b", which is refused as a workspace id, as
    // is an empty or absent one.
    const std::pair<const char*, const char*> cases[] = {
        {"0A 06 0A 04 0A 02 77 31", "ok w1"},
        {"0A 02 0A 00", "INVALID_RESPONSE"},
        {"0A 00", "INVALID_RESPONSE"},
        {"0A 07 0A 05 0A 03 61 2F 62", "INVALID_RESPONSE"},
        {"", "INVALID_RESPONSE"},
        {"12 00", "INVALID_RESPONSE"},
        {"12 02 08 0C", "rejected 12: "},
        {"12 02 08 13", "rejected 19: "},
    };
    for (const auto& [answer, result] : cases) {
        SCOPED_TRACE(answer);

        EXPECT_EQ(readText<v1::AcceptInvitationResponse>(answer, readAcceptInvitationResponse),
                  result);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
