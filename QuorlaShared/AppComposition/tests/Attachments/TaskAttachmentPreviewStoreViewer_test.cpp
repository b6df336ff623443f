// A thumbnail loaded the way the task detail loads it: through a real viewer service into the
// attachment cache, then decoded by the real downsampler.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QUrl>

#include "AppComposition/Attachments/AttachmentPreviewSizes.h"
#include "AppComposition/Attachments/TaskAttachmentPreviewStore.h"
#include "AppComposition/testing/Attachments/TaskAttachmentAnswers.h"
#include "AppComposition/testing/Attachments/TaskAttachmentViewerHarness.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentImageDownsampler.h"
#include "Files/testing/AttachmentHttpPeer.h"
#include "Files/testing/TestImages.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace task_attachment_preview_store_viewer_test {

TEST(TaskAttachmentPreviewStoreViewerTest, AThumbnailComesFromTheCacheThroughTheViewer) {
    std::string failure;
    const auto peer = files::testing::startAttachmentHttpPeer(failure);
    ASSERT_TRUE(peer) << failure;
    // The harness gets the peer's origin, so the peer has to be running before the harness is
    // built.
    testing::TaskAttachmentViewerHarness harness(peer->origin());
    const std::string jpeg =
        files::testing::encodedImage(files::testing::cornerImage(600, 400), "jpeg");
    ASSERT_FALSE(jpeg.empty());
    // Size and hash are taken from the encoded bytes themselves, so the attachment, the grant and
    // the served body describe the same file.
    const std::string hash = "sha256:" + files::AttachmentCacheFileStore::sha256Hex(jpeg);
    auto photo =
        testing::pdfAttachment(testing::kAttachmentId, static_cast<double>(jpeg.size()), hash);
    // The helper builds a PDF attachment, which the store would leave out of its previews, so the
    // type and name are replaced with those of a JPEG.
    photo.mimeType.value = "image/jpeg";
    photo.fileName.value = "photo.jpg";
    // The grant repeats the attachment's size, hash and type, because a grant whose metadata
    // differs from the attachment is refused.
    harness.rpc->answer(testing::grantAnswer({.origin = peer->origin(),
                                              .byteSize = jpeg.size(),
                                              .contentHash = hash,
                                              .mimeType = taskapp::v1::ATTACHMENT_MIME_TYPE_JPEG}));
    peer->answer(std::string("/workspaces/w1/attachments/") + testing::kAttachmentId,
                 {.body = jpeg});
    // The viewers are kept here as well as in the store, so the test can still wait for them after
    // the store has let go of them. The store's callbacks refer to these locals, which are
    // declared before it and so outlive it.
    std::vector<std::shared_ptr<TaskAttachmentViewerService>> viewers;
    std::vector<std::exception_ptr> failures;
    TaskAttachmentPreviewStore store({
        .context = [&photo] { return testing::attachmentContext({photo}); },
        .makeResolver = [&harness, &viewers]() -> std::shared_ptr<TaskAttachmentFileResolving> {
            return viewers.emplace_back(harness.makeService());
        },
        .releaseResolver =
            [](std::shared_ptr<TaskAttachmentFileResolving> resolver) { resolver->cancel(); },
        .decode =
            [](std::filesystem::path file, std::int64_t maxPixelSize) {
                return files::AttachmentImageDownsampler::load(
                    QUrl::fromLocalFile(QString::fromStdString(file.string())), maxPixelSize);
            },
        .onFailure = [&failures](std::exception_ptr error) { failures.push_back(error); },
    });

    store.sync();
    // Waiting for the end of loading, not for success, lets a failed load stop the wait and show
    // up in the next assertion.
    ASSERT_TRUE(runtime::runUntil([&] {
        return store.phase(testing::kAttachmentId) !=
               app_logic::TaskAttachmentPreviewPhase::loading;
    }));

    ASSERT_EQ(store.phase(testing::kAttachmentId), app_logic::TaskAttachmentPreviewPhase::loaded);
    EXPECT_TRUE(failures.empty());
    const QImage& thumbnail = store.thumbnails().at(testing::kAttachmentId);
    // The longer side is brought down to 240 and the shape is kept: 600 x 0.4 = 240 and 400 x 0.4
    // = 160.
    EXPECT_EQ(thumbnail.width(), 240);
    EXPECT_EQ(thumbnail.height(), 160);
    // A corner colour shows that the picture was not turned or mirrored. It is compared loosely
    // because JPEG does not keep exact colours.
    EXPECT_TRUE(files::testing::isNear(files::testing::colourNear(thumbnail, true, false),
                                       files::testing::kTopRight));
    // The viewer service fetched the file, but loading a thumbnail must not present anything to
    // the user.
    EXPECT_TRUE(harness.presented.empty());
    const auto viewed = runtime::runToCompletion(
        store.viewerImage(testing::kAttachmentId, AttachmentPreviewSizes::viewerMaxPixelSize));
    ASSERT_TRUE(viewed);
    // The image is smaller than the viewer's limit, so it keeps its own size and is not enlarged.
    EXPECT_EQ(viewed->size(), QSize(600, 400));

    // Cancelling comes first, since the loop then waits for the viewers to finish stopping while
    // the harness and the peer they use still exist.
    store.cancel();
    for (const auto& viewer : viewers) {
        runtime::runToCompletion(viewer->waitUntilCancelled());
    }
}

}  // namespace task_attachment_preview_store_viewer_test
}  // namespace quorla::app_composition
