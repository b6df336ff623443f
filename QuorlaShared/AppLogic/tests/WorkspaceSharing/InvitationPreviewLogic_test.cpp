/*
 * Checks how an invitation token becomes a document identifier, and how a preview document, the
 * reader's workspaces and the current time become a state that is either ready or unavailable for
 * one reason. Times are seconds held in doubles, with the document's nanoseconds as the fraction.
 * The cases are calls on literal values, so they share no state and can run in any order.
 */
#include "AppLogic/WorkspaceSharing/InvitationPreviewLogic.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/testing/WorkspaceSharing/InvitationPreviewDocuments.h"
#include "AppLogic/testing/WorkspaceSharing/InvitationPreviewPrinting.h"

namespace quorla::app_logic {
namespace invitation_preview_logic_test {

using firestore::InvitationPreviewDocument;
using firestore::InvitationPreviewStatus;
using Reason = InvitationPreviewUnavailableReason;
using testing::invitationPreview;

// A token is 43 characters of URL-safe base64 holding 32 bytes, and the identifier is the SHA-256
// of those bytes in lower-case hex.
TEST(InvitationPreviewLogicTest, TheDocumentIdentifierIsTheDigestOfTheTokensBytes) {
    // 32 zero bytes.
    EXPECT_EQ(InvitationPreviewLogic::documentID(std::string(43, 'A')),
              "66687aadf862bd776c8fc18b8e9f8e20089714856ee233b3902a591d0d5f2925");
    // Bytes 0xe0 to 0xff, whose text holds both URL-safe characters; the digest of the text
    // would be d90bad97....
    EXPECT_EQ(InvitationPreviewLogic::documentID("4OHi4-Tl5ufo6err7O3u7_Dx8vP09fb3-Pn6-_z9_v8"),
              "9432c1a7d343fcfacb164bdc44ff71c1281c004886b1c428419088d06cd3561a");
}

TEST(InvitationPreviewLogicTest, TextThatIsNoTokenHasNoDocument) {
    // 43 characters of 6 bits make 258 bits, so the last character carries 2 more than the 256
    // that count, and these must be zero. "B" sets the lowest of them; accepting it would give the
    // same bytes two spellings. The "=A" row has the right length, so only its padding character
    // rules it out.
    for (const std::string& token : std::vector<std::string>{
             std::string(42, 'A'),
             std::string(44, 'A'),
             std::string(42, 'A') + "B",  // bits beyond the 32 bytes
             std::string(42, 'A') + "+",  // standard base64, not the URL-safe form
             std::string(41, 'A') + "=A",
             std::string(),
         }) {
        EXPECT_EQ(InvitationPreviewLogic::documentID(token), std::nullopt) << token;
    }
}

// 250000000 nanoseconds add 0.25 to the 1000 seconds. Dropping the fraction would end an
// invitation up to a second early.
TEST(InvitationPreviewLogicTest, TheExpiryCountsTheNanoseconds) {
    EXPECT_DOUBLE_EQ(InvitationPreviewLogic::expirationDate(
                         invitationPreview(InvitationPreviewStatus::active, 1000, 250000000)),
                     1000.25);
}

TEST(InvitationPreviewLogicTest, StatesByMembershipStatusAndExpiry) {
    using enum InvitationPreviewStatus;
    const std::vector<domain::WorkspaceId> member = {{"w-other"}, {"w-invited"}};
    const std::vector<domain::WorkspaceId> stranger = {{"w-other"}};
    struct Case {
        const char* name;
        std::optional<InvitationPreviewDocument> preview;
        std::vector<domain::WorkspaceId> workspaceIds;
        double now;
        std::optional<Reason> unavailable;  // none: ready
    };
    // Membership outranks status and expiry: a member gets alreadyMember even at 500 for an
    // invitation that ended at 100. For a stranger the expiry instant itself is too late, so 100
    // against 100 is expired, while 1000000 nanoseconds more put the expiry at 100.001 and leave
    // it ready.
    const std::vector<Case> cases = {
        {"no document", std::nullopt, stranger, 0, Reason::missing},
        {"member, active", invitationPreview(active, 100), member, 0, Reason::alreadyMember},
        {"member, used", invitationPreview(used, 100), member, 0, Reason::alreadyMember},
        {"member, expired", invitationPreview(active, 100), member, 500, Reason::alreadyMember},
        {"member, unknown", invitationPreview(unknown, 100), member, 0, Reason::alreadyMember},
        {"used", invitationPreview(used, 100), stranger, 0, Reason::used},
        {"unknown status", invitationPreview(unknown, 100), stranger, 0, Reason::missing},
        {"expires now", invitationPreview(active, 100), stranger, 100, Reason::expired},
        {"expired", invitationPreview(active, 100), stranger, 101, Reason::expired},
        {"expires a millisecond later", invitationPreview(active, 100, 1000000), stranger, 100,
         std::nullopt},
        {"no workspaces", invitationPreview(active, 100), {}, 99.5, std::nullopt},
    };
    for (const auto& [name, preview, workspaceIds, now, unavailable] : cases) {
        // A row without a reason must hold a document, because the ready branch dereferences it.
        const auto expected = unavailable ? InvitationPreviewState::unavailable(*unavailable)
                                          : InvitationPreviewState::ready(*preview);
        EXPECT_EQ(InvitationPreviewLogic::state(preview, workspaceIds, now), expected) << name;
    }
}

}  // namespace invitation_preview_logic_test
}  // namespace quorla::app_logic
