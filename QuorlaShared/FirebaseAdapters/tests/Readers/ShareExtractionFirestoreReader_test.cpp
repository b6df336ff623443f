// The share destination reader against the cloud peer's documents.
#include "FirebaseAdapters/Readers/ShareExtractionFirestoreReader.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CloudPeerTest.h"
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"
#include "FirebaseAdapters/testing/CloudDocumentBodies.h"
#include "FirebaseAdapters/testing/StreamRecording.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "ShareExtractionDescriptions.h"

namespace quorla::firebase_adapters {
namespace {

using testing::listBody;
using testing::listOf;
using testing::peerFields;
using testing::sharedWorkspace;
using testing::workspaceBody;
using json = nlohmann::json;

// Runs the reader over a real Firestore transport whose client talks to the cloud peer. Tests put
// documents into the peer, start a watch and wait until the recording holds enough elements, then
// compare them as text. Some put further documents while the watch runs, to see the update reach
// the same stream. Because snapshots arrive in their own time, tests wait for a number of elements
// instead of running the loop until idle.
class ShareExtractionFirestoreReaderTest : public CloudPeerTest {
protected:
    // Stops the watch and lets the loop finish its queued work while the reader and the base
    // fixture's peer still exist.
    void TearDown() override {
        reader->stop();
        runtime::runUntilIdle();
    }

    // Returns without running the loop, so the recording may still be empty. Callers wait with
    // `awaitElements` before they read it.
    std::shared_ptr<testing::StreamRecording> watch(const std::string& userId) {
        return testing::record(reader->watch(domain::UserId{userId}), describeDestinations);
    }

    void putList(const std::string& workspaceId, const std::string& listId) {
        peer_->putDocument("workspaces/" + workspaceId + "/lists/" + listId,
                           peerFields(listBody(listOf(workspaceId, listId, "List " + listId))));
    }

    // Compares with >= because more than one element may arrive in a single turn of the loop.
    // Callers assert the result, so a test ends there instead of reading elements that never came.
    [[nodiscard]] static bool awaitElements(const testing::StreamRecording& recording,
                                            std::size_t count) {
        return runtime::runUntil([&] { return recording.elements.size() >= count; });
    }

    // `makeClient` can be called in this initializer because the base fixture is constructed
    // before the members of this class.
    std::shared_ptr<ShareExtractionFirestoreReader> reader = ShareExtractionFirestoreReader::make(
        std::make_shared<FirebaseFirestoreSyncTransport>(makeClient()));
};

TEST_F(ShareExtractionFirestoreReaderTest, PublishesTheNamedWorkspacesWithTheirActiveLists) {
    // Names w2 before w1, and the expected texts follow that order rather than the ids.
    peer_->putDocument("users/u1", peerFields(testing::userBody("u1", {"w2", "w1"})));
    peer_->putDocument("workspaces/w1", peerFields(workspaceBody(sharedWorkspace("w1", {"u1"}))));
    peer_->putDocument("workspaces/w2",
                       peerFields(workspaceBody(sharedWorkspace("w2", {"u9", "u1"}))));
    putList("w1", "l1");
    putList("w2", "l2");
    // Neither of these two documents may show up in w1. l0 is a tombstone, while "bad" satisfies
    // the query's recordState condition but has no other field than updatedAt, so it has to be
    // left out when it is read.
    peer_->putDocument("workspaces/w1/lists/l0", peerFields(testing::listTombstoneBody()));
    peer_->putDocument("workspaces/w1/lists/bad",
                       {{"recordState", {{"stringValue", "ACTIVE"}}},
                        {"updatedAt", {{"timestampValue", {{"seconds", "5"}}}}}});

    const auto destinations = watch("u1");
    ASSERT_TRUE(awaitElements(*destinations, 1));
    // Added while the watch is running. The second element must show l3 under w2 and repeat w1
    // unchanged, since every element is a whole picture.
    putList("w2", "l3");
    ASSERT_TRUE(awaitElements(*destinations, 2));

    EXPECT_EQ(destinations->elements,
              (std::vector<std::string>{"u1: w2[l2] w1[l1]", "u1: w2[l2 l3] w1[l1]"}));
    // Only the lists are watched through queries, so picking the targets that have a "query"
    // leaves one for each workspace. `at` throws on a missing key, so a recorded call without
    // "addTarget" would fail the test.
    std::vector<json> listsQueries;
    for (const auto& call : peer_->takeCalls()) {
        const auto& target = call.request.at("addTarget");
        if (target.contains("query")) {
            listsQueries.push_back(target.at("query").at("structuredQuery"));
        }
    }
    // Still 2 after l3 was added: the update came through the existing query and not through a new
    // one.
    ASSERT_EQ(listsQueries.size(), 2U);
    EXPECT_EQ(listsQueries[0].at("where").at("fieldFilter").at("field").at("fieldPath"),
              "recordState");
    EXPECT_FALSE(listsQueries[0].contains("orderBy"));
}

TEST_F(ShareExtractionFirestoreReaderTest, AWorkspaceCarriesTheAIExtractionFiguresOfItsDocument) {
    peer_->putDocument("users/u1", peerFields(testing::userBody("u1", {"w1", "w2"})));
    // Built as a full snapshot, so that the document of w1 carries both a limit and usage figures.
    // The limit is added afterwards, under the same key that the description below looks up.
    firestore::WorkspaceSnapshot published{
        .workspace = sharedWorkspace("w1", {"u1"}),
        .attachmentBytesUsed = 0,
        .limits = {},
        .aiExtractionUsage = domain::WorkspaceAIExtractionUsage{
            .month = "2026-01", .textMonthlyCount = 3, .imageMonthlyCount = 1}};
    published.limits.values.emplace("aiTextMonthlyCount", domain::WorkspaceLimitValue::finite(30));
    const firestore::FirestoreTimestampValue time =
        firestore::createFirestoreTimestampValue(1, 0).value();
    peer_->putDocument(
        "workspaces/w1",
        peerFields(firestore::serializeWorkspaceDocument(published, time, time).value()));
    // This body has neither the limit nor usage figures, which covers the case where both are
    // absent.
    peer_->putDocument("workspaces/w2", peerFields(workspaceBody(sharedWorkspace("w2", {"u1"}))));
    putList("w1", "l1");
    putList("w2", "l2");

    // Needs its own description, because `describeDestinations` writes only ids and would hide a
    // lost figure.
    const auto figures = testing::record(
        reader->watch(domain::UserId{"u1"}),
        [](const std::expected<app_logic::ShareExtractionDestinations,
                               app_logic::ShareExtractionDataFailure>& element) {
            std::string text;
            for (const auto& workspace : element->workspaces) {
                // An absent limit or usage becomes "-". For w1 the parts are the limit 30, then
                // month, text count and image count as "2026-01/3/1"; w2 gives "w2 - -;".
                const auto limit = workspace.limits.finite("aiTextMonthlyCount");
                text +=
                    workspace.workspace.id.value + " " + (limit ? std::to_string(*limit) : "-") +
                    " " +
                    (workspace.aiExtractionUsage
                         ? workspace.aiExtractionUsage->month + "/" +
                               std::to_string(workspace.aiExtractionUsage->textMonthlyCount) + "/" +
                               std::to_string(workspace.aiExtractionUsage->imageMonthlyCount)
                         : "-") +
                    ";";
            }
            return text;
        });
    ASSERT_TRUE(awaitElements(*figures, 1));

    EXPECT_EQ(figures->elements.front(), "w1 30 2026-01/3/1;w2 - -;");
}

TEST_F(ShareExtractionFirestoreReaderTest, AWorkspaceWithoutTheUsersMembershipIsDenied) {
    peer_->putDocument("users/u1", peerFields(testing::userBody("u1", {"w1"})));
    // The user document names w1, but w1 lists only u2 as a member. Being named is not enough, and
    // the first element is "accessDenied".
    peer_->putDocument("workspaces/w1", peerFields(workspaceBody(sharedWorkspace("w1", {"u2"}))));
    putList("w1", "l1");

    const auto destinations = watch("u1");
    ASSERT_TRUE(awaitElements(*destinations, 1));
    // Adding u1 to the members is enough to recover: the same watch delivers the full picture, and
    // neither the user document nor the list is written again.
    peer_->putDocument("workspaces/w1",
                       peerFields(workspaceBody(sharedWorkspace("w1", {"u2", "u1"}))));
    ASSERT_TRUE(awaitElements(*destinations, 2));

    EXPECT_EQ(destinations->elements, (std::vector<std::string>{"accessDenied", "u1: w1[l1]"}));
}

TEST_F(ShareExtractionFirestoreReaderTest, AMissingUserDocumentIsInvalidData) {
    // No document is put for u1 beforehand. The absence must be reported as an element instead of
    // leaving the watcher waiting, and the stream stays open after it.
    const auto destinations = watch("u1");
    ASSERT_TRUE(awaitElements(*destinations, 1));

    EXPECT_EQ(destinations->elements, std::vector<std::string>{"invalidData"});
    EXPECT_FALSE(destinations->ended);
}

TEST_F(ShareExtractionFirestoreReaderTest, AUserOfNoWorkspacePublishesAtOnce) {
    // With no workspace named there is nothing to wait for, so the user document alone completes
    // the picture and gives "u1:".
    peer_->putDocument("users/u1", peerFields(testing::userBody("u1", {})));

    const auto destinations = watch("u1");
    ASSERT_TRUE(awaitElements(*destinations, 1));

    EXPECT_EQ(destinations->elements, std::vector<std::string>{"u1:"});
}

}  // namespace
}  // namespace quorla::firebase_adapters
