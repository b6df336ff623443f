/*
 * Reads invitation previews through the real sync transport from a cloud peer that the tests fill
 * and script. A fetch first checks the identifier, then reads the document, converts its values
 * and finally parses them; the tests make it fail at each of these stages and expect the error of
 * that stage. The peer's recorded calls show whether a request was sent and what it looked like.
 */
#include "FirebaseAdapters/Readers/FirestoreInvitationPreviewSource.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "CloudPeerTest.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentError.h"
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"
#include "FirebaseAdapters/DocumentClient/FirestoreValueConversionError.h"
#include "FirebaseAdapters/testing/CloudDocumentBodies.h"
#include "FirebaseAdapters/testing/ThrownValue.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::firebase_adapters {
namespace {

using firestore::InvitationPreviewDocument;
using testing::CloudPeer;
using testing::CloudPeerBehaviour;

// A valid identifier: 64 characters long, all of them lowercase. The malformed ones below are
// variations of it.
const std::string kPreviewId(64, 'a');

// Keeps the given text in `rawStatus` next to the status `unknown`, the form in which a status
// that the reader does not recognize is expected back.
InvitationPreviewDocument previewWithStatus(std::string status) {
    const auto inviter = domain::testing::membershipOf("u1", domain::MembershipRole::owner);
    return {.id = kPreviewId,
            .workspaceId = domain::WorkspaceId{"w1"},
            .workspaceName = "Team",
            .inviterProfile = {.avatar = inviter.profile.avatar, .displayName = "Ada"},
            .expiresAt = *firestore::FirestoreTimestampValue::create(1800000000, 0),
            .status = firestore::InvitationPreviewStatus::unknown,
            .rawStatus = std::move(status)};
}

class FirestoreInvitationPreviewSourceTest : public CloudPeerTest {
protected:
    std::optional<InvitationPreviewDocument> fetch(const std::string& id) {
        return runtime::runToCompletion(source.fetch(id));
    }

    // Built from the base class's client, which exists by then because the base is constructed
    // first.
    FirestoreInvitationPreviewSource source{
        std::make_shared<FirebaseFirestoreSyncTransport>(makeClient())};
};

TEST_F(FirestoreInvitationPreviewSourceTest, AMalformedIdentifierFailsWithoutARead) {
    // One character too short, the right length of 64 but with a capital letter, and empty.
    for (const auto& id : {std::string(63, 'a'), "A" + std::string(63, 'a'), std::string()}) {
        SCOPED_TRACE(id);

        const auto failure =
            testing::thrownValue<firestore::FirestoreDocumentPathError>([&] { (void)fetch(id); });

        EXPECT_EQ(failure, firestore::FirestoreDocumentPathError{});
    }
    // The identifier is refused before the transport is used, so the peer has seen nothing.
    EXPECT_TRUE(peer_->takeCalls().empty());
}

TEST_F(FirestoreInvitationPreviewSourceTest, APreviewOfAnUnknownStatusIsReadOutsideATransaction) {
    const auto stored = previewWithStatus("EXPIRED");
    // Stored through the contract's own serializer, so that the comparison below covers a full
    // round trip, including the raw text EXPIRED.
    peer_->putDocument("invitationPreviews/" + kPreviewId,
                       testing::peerFields(*firestore::serializeInvitationPreviewDocument(stored)));

    const auto preview = fetch(kPreviewId);

    EXPECT_EQ(preview, stored);
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].method, "BatchGetDocuments");
    // A plain read: the request does not ask the server to open a transaction.
    EXPECT_FALSE(calls[0].request.contains("newTransaction"));
    EXPECT_EQ(calls[0].request.at("documents")[0],
              std::string(CloudPeer::kDatabase) + "/documents/invitationPreviews/" + kPreviewId);
}

TEST_F(FirestoreInvitationPreviewSourceTest, AMissingOrEmptyDocumentIsNone) {
    EXPECT_EQ(fetch(kPreviewId), std::nullopt);

    // Now the document exists but has no fields, which has to give the same result as no document
    // and not a parse error.
    peer_->putDocument("invitationPreviews/" + kPreviewId, nlohmann::json::object());

    EXPECT_EQ(fetch(kPreviewId), std::nullopt);
}

TEST_F(FirestoreInvitationPreviewSourceTest, FailuresPassOnAsTheyAre) {
    // The scripted answer serves one call only; the reads after it get the stored documents.
    peer_->script("BatchGetDocuments", {CloudPeerBehaviour::code(14, "down")});
    const auto readFailure =
        testing::thrownValue<CloudDocumentError>([&] { (void)fetch(kPreviewId); });
    ASSERT_TRUE(readFailure.has_value());
    EXPECT_EQ(readFailure->code, 14);

    // A geo point is a value the conversion does not support, so this fails before any field of
    // the preview is parsed.
    peer_->putDocument("invitationPreviews/" + kPreviewId,
                       {{"where", {{"geoPointValue", {{"latitude", 1.5}, {"longitude", 2.5}}}}}});
    EXPECT_EQ(testing::thrownValue<FirestoreValueConversionError>([&] { (void)fetch(kPreviewId); }),
              FirestoreValueConversionError::unsupportedValue);

    // This value converts, but the other fields of a preview are missing, so the failure now comes
    // from the parser, which names the document.
    peer_->putDocument("invitationPreviews/" + kPreviewId,
                       {{"workspaceId", {{"stringValue", "w1"}}}});
    const auto parseFailure = testing::thrownValue<firestore::FirestoreDocumentParseError>(
        [&] { (void)fetch(kPreviewId); });
    ASSERT_TRUE(parseFailure.has_value());
    EXPECT_EQ(parseFailure->documentId, kPreviewId);
}

}  // namespace
}  // namespace quorla::firebase_adapters
