/*
 * Checks how a stored update attempt is built, compared, hashed, written as JSON and read back.
 * recordText assembles raw record text, so the tests can hand over digests, operation ids and
 * sources that an Attempt might not accept. Bad records are decoded in two ways: directly, where
 * the failure message shows which check came first, and through parseStoredAttempt, which has to
 * answer with an empty optional.
 */
#include "AppLogic/WorkspaceSharing/StoredWorkspaceProfileUpdateAttempt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"
#include "AppLogic/testing/WorkspaceSharing/OrderedJsonDecodingFailure.h"
#include "AppLogic/testing/WorkspaceSharing/WorkspaceProfileSourcePrinting.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace stored_workspace_profile_update_attempt_test {

using nlohmann::ordered_json;
using Attempt = StoredWorkspaceProfileUpdateAttempt;
using Source = WorkspaceProfileUpdateSource;
using testing::orderedJsonDecodingFailure;

// The parentheses matter: with braces, std::string would take 64 and 'a' as two characters rather
// than a count and a fill.
const std::string kLowerDigest(64, 'a');
// Uses A and F, the two ends of the hex letters, so lower-casing is seen across the range.
const std::string kUpperDigest = std::string(32, 'A') + std::string(32, 'F');

// A record with the given digest text, operation id text and source text.
std::string recordText(
    const std::string& digest, const std::string& operationId,
    const std::string& source = R"({"kind":"PRESERVE_AVATAR","displayName":null})") {
    // The arguments are pasted in without escaping, so each must already be valid inside JSON. The
    // source is inserted as a whole JSON value, not as a string.
    return R"({"fingerprintDigest":")" + digest + R"(","operationId":")" + operationId +
           R"(","profileSource":)" + source + "}";
}

TEST(StoredWorkspaceProfileUpdateAttemptTest, CodesItsFieldsInOrderWithSlashesAsThemselves) {
    const Attempt attempt(kUpperDigest, sync::LocalOperationId{"op/1"},
                          {Source::CopySourceWithDisplayName{{"w/2"}, "Bo"}});

    // The constructor lower-cases the digest, so the expected JSON below is built from the
    // attempt's field and not from kUpperDigest.
    EXPECT_EQ(attempt.fingerprintDigest, std::string(32, 'a') + std::string(32, 'f'));
    // ordered_json keeps insertion order, which makes the comparison of the dumped text a check of
    // field order too. A plain json object would sort its keys.
    const auto text = ordered_json(attempt).dump();
    EXPECT_EQ(
        text,
        R"({"fingerprintDigest":")" + attempt.fingerprintDigest +
            R"(","operationId":"op/1","profileSource":{"kind":"COPY_SOURCE_WITH_DISPLAY_NAME","workspaceId":"w/2","displayName":"Bo"}})");
    EXPECT_EQ(ordered_json::parse(text).get<Attempt>(), attempt);
}

TEST(StoredWorkspaceProfileUpdateAttemptTest, IsEqualAndHashedByAllThreeFields) {
    const Attempt base(kLowerDigest, sync::LocalOperationId{"op1"}, {Source::PreserveAvatar{"Bo"}});
    // Each entry differs from base in exactly one field, so an equality that ignored that field
    // would fail on its row.
    const std::vector<Attempt> others{
        {std::string(64, 'b'), sync::LocalOperationId{"op1"}, {Source::PreserveAvatar{"Bo"}}},
        {kLowerDigest, sync::LocalOperationId{"op2"}, {Source::PreserveAvatar{"Bo"}}},
        {kLowerDigest, sync::LocalOperationId{"op1"}, {Source::PreserveAvatar{"Al"}}},
    };

    // Digests that differ only in letter case are equal, since both are lower-cased on
    // construction.
    EXPECT_EQ(base, Attempt(std::string(64, 'A'), sync::LocalOperationId{"op1"},
                            {Source::PreserveAvatar{"Bo"}}));
    std::unordered_set<Attempt> set{base};
    for (const Attempt& other : others) {
        EXPECT_NE(other, base);
        set.insert(other);
    }
    // Base and three others make 4. Equality decides this size; a hash collision alone would not
    // lower it.
    EXPECT_EQ(set.size(), 4U);
}

TEST(StoredWorkspaceProfileUpdateAttemptTest, DecodingChecksDigestThenOperationIdThenSource) {
    struct Case {
        std::string name;
        std::string text;
        std::optional<std::string> failure;
    };
    // Rows with two faults prove the order of the checks: an empty digest with an empty operation
    // id reports the digest, and an empty operation id with an unknown source kind reports the
    // operation id. The digest must be 64 hex digits, not 64 bytes: 62 letters plus U+00E9, which
    // takes two bytes in UTF-8, come to 64 bytes and still fail. A failure of std::nullopt means
    // the record decodes.
    const std::vector<Case> cases{
        {"upper-case digest", recordText(kUpperDigest, "op1"), std::nullopt},
        {"63 digits", recordText(std::string(63, 'a'), "op1"), "Invalid fingerprint digest."},
        {"65 digits", recordText(std::string(65, 'a'), "op1"), "Invalid fingerprint digest."},
        {"a g", recordText(std::string(63, 'a') + "g", "op1"), "Invalid fingerprint digest."},
        {"64 bytes but not 64 digits", recordText(std::string(62, 'a') + "\u00E9", "op1"),
         "Invalid fingerprint digest."},
        {"digest before the operation id", recordText("", ""), "Invalid fingerprint digest."},
        {"empty operation id", recordText(kLowerDigest, ""), "Invalid operation ID."},
        {"operation id before the source", recordText(kLowerDigest, "", R"({"kind":"OTHER"})"),
         "Invalid operation ID."},
        {"unknown source", recordText(kLowerDigest, "op1", R"({"kind":"OTHER"})"),
         "Unknown profile source kind."},
        {"missing source", R"({"fingerprintDigest":")" + kLowerDigest + R"(","operationId":"op1"})",
         "profileSource"},
        {"digest not a string",
         R"({"fingerprintDigest":1,"operationId":"op1","profileSource":{"kind":"COPY_SOURCE","workspaceId":"w"}})",
         "type must be string"},
    };

    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto failure = orderedJsonDecodingFailure<Attempt>(row.text);
        if (row.failure) {
            ASSERT_TRUE(failure.has_value());
            // Only a part of the message is compared, because the JSON library puts its own text
            // around the key name or type complaint.
            EXPECT_THAT(*failure, ::testing::HasSubstr(*row.failure));
            EXPECT_EQ(WorkspaceProfileUpdateLogic::parseStoredAttempt(row.text), std::nullopt);
        } else {
            EXPECT_EQ(failure, std::nullopt);
        }
    }
    // Relies on the upper-case digest row staying first in the table.
    const auto decoded = WorkspaceProfileUpdateLogic::parseStoredAttempt(cases[0].text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->fingerprintDigest, std::string(32, 'a') + std::string(32, 'f'));
    EXPECT_EQ(decoded->operationId, sync::LocalOperationId{"op1"});
    EXPECT_EQ(decoded->profileSource, (Source{Source::PreserveAvatar{std::nullopt}}));
}

TEST(StoredWorkspaceProfileUpdateAttemptTest, ParseAnswersNoneForAnythingThatIsNotARecord) {
    // Covers text that does not parse, including a string cut off after a byte that is not UTF-8,
    // as well as valid JSON with missing fields and a full record whose source has an empty
    // workspace id. None of these may let an exception out of parseStoredAttempt.
    for (const std::string& bytes :
         {std::string(), std::string("{}"), std::string("[]"), std::string("not json"),
          std::string("{\"fingerprintDigest\":\"\xFF"),
          recordText(kLowerDigest, "op1", R"({"kind":"COPY_SOURCE","workspaceId":""})")}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(WorkspaceProfileUpdateLogic::parseStoredAttempt(bytes), std::nullopt);
    }
}

}  // namespace stored_workspace_profile_update_attempt_test
}  // namespace quorla::app_logic
