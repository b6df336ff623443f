// The viewer parts the attachment runtime gives each task detail's viewer: downloads, reads,
// hashes and removals over the runtime's files through the viewer's own client, the scope's
// cancellation on that client only, and the showing without a place to show at.
#include "Quorla/Root/Attachments/RootAttachmentViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "AppComposition/Attachments/TaskAttachmentRPC.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentHTTPClient.h"
#include "Files/AttachmentHTTPError.h"
#include "Files/AttachmentShareSheetError.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"
#include "Quorla/tests/Root/Attachments/AttachmentRuntimeTesting.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/UIPresentationAnchor.h"

namespace quorla::app {
namespace {

using runtime::runToCompletion;
using runtime::runUntil;
using testing::attachmentRuntimeScope;
using testing::AttachmentRuntimeTest;

// Adds to the runtime fixture a transfer client that belongs to the viewers, so tests can tell its
// downloads from those of the runtime's client.
struct RootAttachmentViewerTest : AttachmentRuntimeTest {
    std::shared_ptr<files::AttachmentHTTPClient> own = RootAttachmentRuntime::makeTransferClient();
    // Never given a view in these tests, which is the state that makes showing a file fail.
    ui::UIPresentationAnchor anchor;

    ~RootAttachmentViewerTest() override {
        // No scope means the downloads of every scope on this client. Tests may end with one still
        // running, such as the download of viewer B in the cancellation test.
        own->cancelDownloads(std::nullopt);
        // The loop first handles the cancellations, then the pool finishes the file work they
        // left, all before the base fixture is torn down.
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    // Viewers made here share one client and one anchor and differ in the scope only.
    app_composition::TaskAttachmentViewerService::Parts parts(
        const app_logic::AttachmentCacheScope& scope) {
        return rootAttachmentViewerParts(*runtime, {.scope = scope,
                                                    .api = app_composition::TaskAttachmentRPC(rpc),
                                                    .expectedDeliveryOrigin = std::nullopt,
                                                    .http = own,
                                                    .anchor = &anchor});
    }
};

TEST_F(RootAttachmentViewerTest, ADownloadIsStagedInTheScopeAndReadHashedAndDiscardedThere) {
    // A server of its own that answers at once, apart from the fixture's server, on which the
    // other tests keep downloads open.
    rpc::StubHttpServer delivery;
    delivery.respondTo("/a1", {.status = 200, .body = "attachment bytes"});
    const auto scope = attachmentRuntimeScope("u1", "w1");
    const auto viewer = parts(scope);

    // The result is a key relative to the cache and not a path: the directory key, a slash and the
    // staging name. Reading and discarding take the same key.
    const std::string key = runToCompletion(viewer.download(
        {.url = delivery.origin() + "/a1", .method = "GET", .headers = {}, .timeoutSeconds = 60},
        scope.directoryKey(), ".partial-A1", {}));
    EXPECT_EQ(key, scope.directoryKey() + "/.partial-A1");
    const std::string bytes = runToCompletion(viewer.read(key));
    EXPECT_EQ(bytes, "attachment bytes");
    EXPECT_EQ(viewer.hash(bytes), files::AttachmentCacheFileStore::sha256Hex("attachment bytes"));
    // A fixed digest, so the check does not rest on sha256Hex standing on both sides as in the
    // line before.
    EXPECT_EQ(viewer.hash("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    runToCompletion(viewer.discard(key));
    // Reading reports a missing file by throwing, unlike discarding, which swallows its errors.
    EXPECT_THROW((void)runToCompletion(viewer.read(key)), std::exception);
    // A key the store refuses is ignored as every other removal error.
    EXPECT_NO_THROW(runToCompletion(viewer.discard("../outside")));
    // The viewer shares the runtime's cache object and does not get a cache of its own.
    EXPECT_EQ(viewer.cache, runtime->cache);
    EXPECT_EQ(viewer.scope, scope);
}

TEST_F(RootAttachmentViewerTest, CancellingEndsOnlyTheScopesDownloadsOfTheViewersOwnClient) {
    const auto a = attachmentRuntimeScope("u1", "w1");
    const auto b = attachmentRuntimeScope("u1", "w2");
    const auto viewerA = parts(a);
    const auto viewerB = parts(b);
    const auto get = [this](const std::string& path) {
        // The timeout of 600 seconds, ten minutes, keeps a download from ending by itself while
        // the test waits.
        return files::AttachmentHTTPRequest{
            .url = server.url(path), .method = "GET", .headers = {}, .timeoutSeconds = 600};
    };
    // Three downloads cover both ways to cancel too much: the same client with another scope, and
    // the same scope on another client.
    const auto ofA = runtime::spawn(
        [&] { return viewerA.download(get("/a"), a.directoryKey(), ".partial-A", {}); });
    const auto ofB = runtime::spawn(
        [&] { return viewerB.download(get("/b"), b.directoryKey(), ".partial-B", {}); });
    const auto ofRuntime = startDownload(a);
    // All three must be connected first, or the checks that two of them run on would say little.
    ASSERT_TRUE(runUntil([this] { return server.connections() == 3; }));

    viewerA.cancelDownloads();
    // cancelDownloads only asks for the end. waitForIdle is what tells that the scope's downloads
    // are over.
    const auto idle = runtime::spawn([&] { return viewerA.waitForIdle(); });
    ASSERT_TRUE(runUntil([&] {
        // Repeated at each turn, since a cancelled download hands the removal of its staging file
        // to the pool and ends only after that.
        runtime::finishOffloadedWork();
        return idle.isFinished();
    }));
    EXPECT_TRUE(ofA.isFinished());
    EXPECT_FALSE(ofB.isFinished()) << "another scope of the same client";
    EXPECT_FALSE(ofRuntime.isFinished()) << "the same scope on the runtime's client";
    EXPECT_EQ(downloadFailure(ofA), files::AttachmentHTTPError::Case::cancelled);
}

TEST_F(RootAttachmentViewerTest, ShowingWithoutAPlaceToShowAtFailsAsNotOpened) {
    const auto viewer = parts(attachmentRuntimeScope("u1", "w1"));
    // The test creates no such file. The missing view alone has to decide the outcome.
    const auto file = std::filesystem::path(caches.path().toStdString()) / "a.pdf";

    // Caught by hand because the thrown enum value has to be compared, which EXPECT_THROW would
    // not do.
    try {
        runToCompletion(viewer.present(file, "a.pdf"));
        ADD_FAILURE() << "shown without a view";
    } catch (files::AttachmentShareSheetError error) {
        EXPECT_EQ(error, files::AttachmentShareSheetError::openFailed);
    }
}

TEST_F(RootAttachmentViewerTest, AMadeViewerIsRegisteredUntilReleased) {
    const auto scope = attachmentRuntimeScope("u1", "w1");
    const auto first =
        makeRootAttachmentViewer(*runtime, {.scope = scope,
                                            .api = app_composition::TaskAttachmentRPC(rpc),
                                            .expectedDeliveryOrigin = std::nullopt,
                                            .http = own,
                                            .anchor = &anchor});
    // Compares shared pointers, so the list must hold this very viewer and nothing else.
    EXPECT_EQ(runtime->viewers,
              (std::vector<std::shared_ptr<app_composition::TaskAttachmentViewerService>>{first}));
    EXPECT_EQ(first->scope(), scope);

    // The entry is gone as soon as release returns, with no turn of the event loop in between.
    runtime->release(first);
    EXPECT_TRUE(runtime->viewers.empty());
}

}  // namespace
}  // namespace quorla::app
