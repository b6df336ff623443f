/*
 * Opens attachments through the viewer service with a fake RPC layer for grants, a real local HTTP
 * peer for downloads and a cache on disk. An open checks the metadata, takes the file from the
 * cache or fetches it with a grant, verifies the bytes, pins the attachment and presents it.
 * Holding an answer of the peer stops a download midway, where a test can look at staging files,
 * cancel or start another open. Trying to invalidate an attachment afterwards reveals whether it
 * is still pinned. The peer is shared by the suite and reset for each test, while the harness and
 * service are new each time.
 */
#include "AppComposition/Attachments/TaskAttachmentViewerService.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/Attachments/TaskAttachmentOpenFailure.h"
#include "AppComposition/Attachments/TaskAttachmentRPCError.h"
#include "AppComposition/testing/Attachments/TaskAttachmentAnswers.h"
#include "AppComposition/testing/Attachments/TaskAttachmentViewerHarness.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/ThrownException.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentShareSheetError.h"
#include "Files/testing/AttachmentHttpPeer.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace task_attachment_viewer_service_test {

using app_logic::AttachmentCacheFailure;
using files::testing::AttachmentHttpPeerAnswer;
using testing::kAttachmentBytes;
using testing::kAttachmentContentHash;
using testing::kAttachmentId;

// A second id beside kAttachmentId, so that a test can tell which of two attachments is pinned or
// downloaded.
constexpr char kOtherId[] = "zyxwvutsrqponmlkjihgfA";
// SHA-256 of "%PDF-1".
constexpr char kOtherContentHash[] =
    "sha256:21af8e71c8703196df7fe1ff901869a88fe64c07bbaa83d838efb45a52b4f303";

// What a call to the service ended with.
struct Ended {
    // Set exactly when the call succeeded. A task without a result sets an empty path, so test
    // whether the optional holds a value, not what the path says.
    std::optional<std::filesystem::path> file;
    std::optional<TaskAttachmentOpenFailure> failure;
    bool cancelled = false;
    // An exception of another type, kept as a pointer so that a test can examine it, such as a
    // failure of the grant call.
    std::exception_ptr other;
};

template <class T>
Ended endOf(QCoro::Task<T> task) {
    Ended ended;
    try {
        // Runs the task to its end and sorts the way it ended into one field of Ended. Tests can
        // then compare outcomes without a try block of their own.
        if constexpr (std::is_void_v<T>) {
            runtime::runToCompletion(std::move(task));
            ended.file = std::filesystem::path();
        } else {
            ended.file = runtime::runToCompletion(std::move(task));
        }
    } catch (TaskAttachmentOpenFailure failure) {
        ended.failure = failure;
    } catch (const runtime::CancellationError&) {
        // Cancellation has its own field because it is not a failure to report to the user.
        ended.cancelled = true;
    } catch (...) {
        ended.other = std::current_exception();
    }
    return ended;
}

// Reads a file of the cache, then waits for `gate` before it answers.
QCoro::Task<std::string> heldRead(std::shared_ptr<files::AttachmentCacheFileStoreActor> files,
                                  std::string key, runtime::Promise<> gate,
                                  std::shared_ptr<bool> atGate) {
    auto reading = files->run(
        [key](const files::AttachmentCacheFileStore& store) { return store.readBytes(key); });
    // The bytes are in hand before the gate is reached, so removing the file during the wait
    // cannot make this read fail.
    auto bytes = co_await std::move(reading);
    *atGate = true;
    auto waiting = gate.wait();
    co_await std::move(waiting);
    co_return bytes;
}

// The viewer against the Files tests' HTTP peer, started once for the suite.
class TaskAttachmentViewerServiceTest : public ::testing::Test {
protected:
    // One peer serves the whole suite. If it cannot start, peerFailure says why, and SetUp prints
    // it.
    static void SetUpTestSuite() { peer = files::testing::startAttachmentHttpPeer(peerFailure); }
    static void TearDownTestSuite() { peer.reset(); }

    void SetUp() override {
        ASSERT_TRUE(peer) << peerFailure;
        // Drops what the test before left in the shared peer, so that request counts start from
        // zero.
        peer->reset();
        harness.emplace(peer->origin());
        service = harness->makeService();
    }

    void TearDown() override {
        // Null when SetUp stopped at its assertion, since GoogleTest runs TearDown even then.
        if (service) {
            service->cancel();
            // Waits for the cancelled work to finish, because it may still use the cache and files
            // that the harness owns. For the same reason the service goes before the harness.
            runtime::runToCompletion(service->waitUntilCancelled());
        }
        service.reset();
        harness.reset();
    }

    [[nodiscard]] static std::string downloadPath(const std::string& id = kAttachmentId) {
        return std::string("/workspaces/w1/attachments/") + id;
    }

    // The server grants `attachment`, and the peer serves `body` for it.
    void serve(const domain::TaskAttachment& attachment, const std::string& body,
               AttachmentHttpPeerAnswer answer = {}) {
        // Size and hash in the grant are taken from the attachment, so they agree with its
        // metadata even when a test serves a body that does not.
        harness->rpc->answer(
            testing::grantAnswer({.origin = peer->origin(),
                                  .attachmentId = attachment.id.value,
                                  .byteSize = static_cast<std::uint64_t>(attachment.byteSize),
                                  .contentHash = attachment.contentHash.value}));
        answer.body = body;
        peer->answer(downloadPath(attachment.id.value), answer);
    }

    // The 5 bytes and the hash describe kAttachmentBytes; a body that differs from them fails
    // verification.
    static domain::TaskAttachment attachment() {
        return testing::pdfAttachment(kAttachmentId, 5, kAttachmentContentHash);
    }

    QCoro::Task<void> open(const domain::TaskAttachment& opened = attachment(),
                           const std::string& workspaceId = "w1") {
        return service->open(testing::attachmentContext({opened}, workspaceId), opened);
    }

    static inline std::unique_ptr<files::testing::AttachmentHttpPeer> peer;
    static inline std::string peerFailure;

    std::optional<testing::TaskAttachmentViewerHarness> harness;
    std::shared_ptr<TaskAttachmentViewerService> service;
};

TEST_F(TaskAttachmentViewerServiceTest, TheFirstOpenDownloadsVerifiesCommitsAndPresents) {
    serve(attachment(), kAttachmentBytes, {.hold = true});
    auto opening = open();
    // The peer now holds its answer, so the staging file can be seen before it is committed or
    // removed.
    ASSERT_TRUE(peer->awaitRequests(1));

    const auto staging = harness->stagingKeys();
    ASSERT_EQ(staging.size(), 1U);
    const std::string prefix = harness->scope().directoryKey() + "/.partial-";
    ASSERT_TRUE(staging[0].starts_with(prefix));
    const auto uuid = staging[0].substr(prefix.size());
    // A UUID as text has 32 digits and 4 hyphens, which makes 36. Comparing it with its lower-case
    // form then rules out capital letters.
    EXPECT_EQ(uuid.size(), 36U);
    EXPECT_EQ(uuid, QString::fromStdString(uuid).toLower().toStdString());
    EXPECT_EQ(peer->release(downloadPath()), 1);

    const auto ended = endOf(std::move(opening));
    ASSERT_TRUE(ended.file) << (ended.failure ? noticeKey(*ended.failure) : "other");
    ASSERT_EQ(harness->presented.size(), 1U);
    const auto& [file, name] = harness->presented[0];
    EXPECT_EQ(name, "report.pdf");
    std::ifstream stream(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), kAttachmentBytes);
    // The commit leaves no staging file behind, only the file that was presented.
    EXPECT_TRUE(harness->stagingKeys().empty());
    const auto gets = peer->requests();
    ASSERT_EQ(gets.size(), 1U);
    EXPECT_EQ(gets[0].method, "GET");
    EXPECT_EQ(gets[0].headers.at("authorization"), "Bearer grant.token.one");
    EXPECT_EQ(gets[0].headers.at("x-task-app-attachment-resource"), "resource.token.one");
    EXPECT_EQ(harness->rpc->calls().size(), 1U);
    // Only this attachment is pinned, by this service, and no staging file is registered.
    EXPECT_EQ(harness->invalidate(kOtherId), app_logic::AttachmentCacheResult<void>{});
    // A pinned attachment cannot be invalidated: the attempt ends in a pin timeout. After the
    // cancellation below the same call succeeds, which shows that the pin went with it.
    EXPECT_EQ(harness->invalidate(kAttachmentId),
              std::unexpected(AttachmentCacheFailure::pinTimeout));
    service->cancel();
    runtime::runToCompletion(service->waitUntilCancelled());
    EXPECT_EQ(harness->invalidate(kAttachmentId), app_logic::AttachmentCacheResult<void>{});
}

TEST_F(TaskAttachmentViewerServiceTest, ACachedFileIsVerifiedAgainAndDroppedWhenItChanged) {
    serve(attachment(), kAttachmentBytes);
    ASSERT_TRUE(endOf(open()).file);

    ASSERT_TRUE(endOf(open()).file);
    // Both counts stay at 1, so the second open used the cached file, without a new grant or
    // download.
    EXPECT_EQ(harness->rpc->calls().size(), 1U);
    EXPECT_EQ(peer->requests().size(), 1U);
    ASSERT_EQ(harness->presented.size(), 2U);
    EXPECT_EQ(harness->presented[1].first, harness->presented[0].first);

    // The replacement is 5 bytes long like the original, so the size still matches and only the
    // hash can give it away. The temporary stream closes at the end of this statement, so the
    // change is on disk before the next open.
    std::ofstream(harness->presented[0].first, std::ios::binary | std::ios::trunc) << "%PDF!";
    // The changed file is reported as corrupt and not silently replaced. It is dropped as well,
    // since the next open downloads again and brings both counts to 2.
    EXPECT_EQ(endOf(open()).failure, TaskAttachmentOpenFailure::corrupt);
    EXPECT_EQ(harness->presented.size(), 2U);

    serve(attachment(), kAttachmentBytes);
    ASSERT_TRUE(endOf(open()).file);
    EXPECT_EQ(harness->rpc->calls().size(), 2U);
    EXPECT_EQ(peer->requests().size(), 2U);
}

TEST_F(TaskAttachmentViewerServiceTest, MetadataAndScopeAreCheckedBeforeAnythingElse) {
    // Held throughout the table, so that a refused open which disturbed the running one would be
    // noticed.
    serve(attachment(), kAttachmentBytes, {.hold = true});
    auto running = open();
    ASSERT_TRUE(peer->awaitRequests(1));

    struct Case {
        const char* name;
        domain::TaskAttachment attachment;
        std::string workspaceId;
        TaskAttachmentOpenFailure failure;
    };
    // The limit is 20'971'520 bytes, or 20 times 1024 times 1024, and the first row lies one byte
    // above it. The size can hold a fraction, so 5.5 has to be refused as well. A type that
    // differs only in case counts as unknown. Bad metadata is corrupt, while a workspace that does
    // not match is only temporary.
    const Case cases[] = {
        {"larger than an attachment may be",
         testing::pdfAttachment(kOtherId, 20'971'521, kOtherContentHash), "w1",
         TaskAttachmentOpenFailure::corrupt},
        {"empty", testing::pdfAttachment(kOtherId, 0, kOtherContentHash), "w1",
         TaskAttachmentOpenFailure::corrupt},
        {"a fraction of a byte", testing::pdfAttachment(kOtherId, 5.5, kOtherContentHash), "w1",
         TaskAttachmentOpenFailure::corrupt},
        {"unknown type",
         [] {
             auto other = testing::pdfAttachment(kOtherId, 5, kOtherContentHash);
             other.mimeType.value = "application/PDF";
             return other;
         }(),
         "w1", TaskAttachmentOpenFailure::corrupt},
        {"another workspace", testing::pdfAttachment(kOtherId, 5, kOtherContentHash), "w2",
         TaskAttachmentOpenFailure::temporary},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto refused = open(row.attachment, row.workspaceId);

        // Ready at once: the check comes before the first suspension and before the step that
        // would end the running open.
        ASSERT_TRUE(refused.isReady());
        EXPECT_EQ(endOf(std::move(refused)).failure, row.failure);
    }

    EXPECT_EQ(harness->rpc->calls().size(), 1U);
    // One request is still being held, so none of the refused opens cancelled it.
    EXPECT_EQ(peer->release(downloadPath()), 1);
    EXPECT_TRUE(endOf(std::move(running)).file);

    // The largest attachment passes the check and asks for its grant.
    harness->rpc->fail(
        "IssueWorkspaceAttachmentGrant",
        std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::Offline{})));
    // Exactly at the limit, the open gets as far as the grant, and the failure queued there comes
    // back in other. A refused size would have set failure instead.
    EXPECT_TRUE(endOf(open(testing::pdfAttachment(kOtherId, 20'971'520, kOtherContentHash))).other);
    EXPECT_EQ(harness->rpc->calls().size(), 2U);
}

TEST_F(TaskAttachmentViewerServiceTest, CancelDuringADownloadCleansUpBeforeTheReleaseEnds) {
    serve(attachment(), kAttachmentBytes, {.hold = true});
    auto opening = open();
    ASSERT_TRUE(peer->awaitRequests(1));
    ASSERT_EQ(harness->stagingKeys().size(), 1U);

    service->cancel();
    // The wait must cover the cleanup too: the staging file is gone as soon as it returns, and the
    // open has already ended.
    runtime::runToCompletion(service->waitUntilCancelled());

    EXPECT_TRUE(harness->stagingKeys().empty());
    EXPECT_TRUE(opening.isReady());
    EXPECT_TRUE(endOf(std::move(opening)).cancelled);
    EXPECT_TRUE(harness->presented.empty());
    // Neither pinned nor staging: the attachment can go at once.
    EXPECT_EQ(harness->invalidate(kAttachmentId), app_logic::AttachmentCacheResult<void>{});
}

TEST_F(TaskAttachmentViewerServiceTest, ASecondOpenEndsTheFirstBeforeItPinsAnything) {
    const auto other = testing::pdfAttachment(kOtherId, 6, kOtherContentHash);
    serve(attachment(), kAttachmentBytes, {.hold = true});
    auto first = open();
    ASSERT_TRUE(peer->awaitRequests(1));
    // Queued before the second open, which asks for its grant as soon as the first has been ended.
    serve(other, "%PDF-1", {.hold = true});

    auto second = open(other);
    ASSERT_TRUE(peer->awaitRequests(2));

    // The first open is over by the time the second download reaches the peer, although the test
    // has not awaited it.
    EXPECT_TRUE(first.isReady());
    EXPECT_TRUE(endOf(std::move(first)).cancelled);
    const auto staging = harness->stagingKeys();
    // One staging file, and not two: the first open removed its own before the second made
    // another.
    EXPECT_EQ(staging.size(), 1U);
    EXPECT_EQ(peer->release(downloadPath(kOtherId)), 1);
    EXPECT_TRUE(endOf(std::move(second)).file);
    // The first attachment was never pinned, so it can be invalidated at once, while the second is
    // held by its pin.
    EXPECT_EQ(harness->invalidate(kAttachmentId), app_logic::AttachmentCacheResult<void>{});
    EXPECT_EQ(harness->invalidate(kOtherId), std::unexpected(AttachmentCacheFailure::pinTimeout));
}

TEST_F(TaskAttachmentViewerServiceTest, GrantDownloadAndPresentationFailuresAreClassified) {
    const auto offline =
        std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::Offline{}));
    harness->rpc->fail("IssueWorkspaceAttachmentGrant", offline);
    // Compares the exception pointers themselves: the failure of the grant call passes through as
    // the same object, not wrapped or translated.
    EXPECT_EQ(app_logic::testing::thrownException(open()), offline);

    harness->rpc->answer(testing::grantRejectedAnswer(1));
    const auto refused = endOf(open());
    ASSERT_TRUE(refused.other);
    // A refused grant arrives already marked as handled, which tells the caller that no further
    // notice is due.
    EXPECT_TRUE(app_logic::RPCErrorPresentation::isHandled(refused.other));

    harness->rpc->answer(
        testing::grantAnswer({.origin = peer->origin(), .expiresAtSeconds = 1'600'000'000}));
    // The grant arrives but its expiry makes it unusable. No download is served for this step, as
    // none is expected.
    EXPECT_EQ(endOf(open()).failure, TaskAttachmentOpenFailure::temporary);

    // Six bytes arrive where the metadata and grant promise 5.
    serve(attachment(), "%PDF-1");
    EXPECT_EQ(endOf(open()).failure, TaskAttachmentOpenFailure::corrupt);

    serve(attachment(), kAttachmentBytes, {.status = 404});
    // A 404 from the download host is classed with connection trouble, not as a corrupt file.
    EXPECT_EQ(endOf(open()).failure, TaskAttachmentOpenFailure::offline);
    EXPECT_TRUE(harness->stagingKeys().empty());
    EXPECT_TRUE(harness->presented.empty());

    harness->presentFailure =
        std::make_exception_ptr(files::AttachmentShareSheetError::unavailable);
    serve(attachment(), kAttachmentBytes);
    EXPECT_EQ(endOf(open()).failure, TaskAttachmentOpenFailure::viewerUnavailable);
    // Nothing new is served, because the file was committed by the open before and only its
    // presentation failed. This open therefore takes it from the cache.
    harness->presentFailure = std::make_exception_ptr(std::runtime_error("no viewer"));
    EXPECT_EQ(endOf(open()).failure, TaskAttachmentOpenFailure::openFailed);
    // The harness counts attempts to present, so both are here although each of them failed.
    EXPECT_EQ(harness->presented.size(), 2U);
}

TEST_F(TaskAttachmentViewerServiceTest, AScopePurgedBeforeTheFileIsHandedOutEndsInCancellation) {
    serve(attachment(), kAttachmentBytes);
    ASSERT_TRUE(endOf(open()).file);
    // Reads the cached file, then holds its bytes until the test lets them through.
    runtime::Promise<> gate;
    const auto atGate = std::make_shared<bool>(false);
    // Replaced before the new service is made, so the resolve below reads through this hook.
    harness->read = [actor = harness->files, gate, atGate](std::string key) {
        return heldRead(actor, std::move(key), gate, atGate);
    };
    service->cancel();
    // Ends the old service's work and drops its pin, which leaves the new service as the only one
    // with a claim on the file.
    runtime::runToCompletion(service->waitUntilCancelled());
    service = harness->makeService();

    auto resolving = service->resolve(testing::attachmentContext({attachment()}), attachment());
    // At this point the bytes have been read but not handed out, which is the moment the purge has
    // to hit.
    ASSERT_TRUE(runtime::runUntil([&] { return *atGate; }));
    // Whoever purges first ends the viewers of the scope: here, its pins are dropped by hand.
    runtime::runToCompletion(
        harness->cache->setPinnedAttachments(harness->scope(), {}, service->pinOwner()));
    // Goes through only because the pins were dropped just before. The gate opens after it, so the
    // read ends well for a file whose scope is already gone.
    ASSERT_TRUE(runtime::runToCompletion(harness->cache->purge(harness->scope(), {})));
    gate.resolve();

    // The service has to look at the scope again after the read; the bytes alone would still pass
    // verification.
    EXPECT_TRUE(endOf(std::move(resolving)).cancelled);
    // Still the one presentation from the first open.
    EXPECT_EQ(harness->presented.size(), 1U);
}

}  // namespace task_attachment_viewer_service_test
}  // namespace quorla::app_composition
