#include "AppComposition/Attachments/TaskAttachmentPreviewStore.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "AppComposition/Attachments/AttachmentPreviewSizes.h"
#include "AppComposition/Attachments/TaskAttachmentOpenFailure.h"
#include "AppComposition/testing/Attachments/TaskAttachmentViewerHarness.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "Runtime/BrokenPromiseError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace task_attachment_preview_store_test {

using app_logic::TaskAttachmentPreviewPhase;
using app_logic::TaskAttachmentPreviewState;
using Phase = std::optional<TaskAttachmentPreviewPhase>;

// Answers each resolve when the test says, and counts its cancels and the tokens it was given.
class ScriptedResolver final : public TaskAttachmentFileResolving {
public:
    QCoro::Task<std::filesystem::path> resolve(TaskAttachmentContext,
                                               domain::TaskAttachment attachment,
                                               runtime::CancellationToken token) override {
        // The token is kept so that a test can later see whether the store cancelled this very
        // request, apart from cancelling the resolver.
        tokens.push_back(token);
        // Calls are recorded by attachment id, which is what resolverOf searches for. The returned
        // task stays pending until the test answers or fails it.
        return resolves.call(attachment.id.value);
    }
    void cancel() override { ++cancels; }

    app_logic::testing::FakeAsyncCall<std::filesystem::path, std::string> resolves{"resolve"};
    std::vector<runtime::CancellationToken> tokens;
    int cancels = 0;
};

domain::TaskAttachment image(const std::string& id, const char* mimeType = "image/jpeg") {
    // Size and hash are mere filler here: the scripted resolver hands out a path without looking
    // at them.
    auto attachment = testing::pdfAttachment(id, 10, "sha256:" + std::string(64, '0'));
    attachment.mimeType.value = mimeType;
    return attachment;
}

QCoro::Task<QImage> decodedImage(std::int64_t maxPixelSize) {
    // The width tells which limit was used: a limit of 240 gives 240, while 4096 is capped at 300
    // and avoids a large image.
    QImage decoded(static_cast<int>(std::min<std::int64_t>(maxPixelSize, 300)), 10,
                   QImage::Format_RGB32);
    decoded.fill(Qt::white);
    co_return decoded;
}

class TaskAttachmentPreviewStoreTest : public ::testing::Test {
protected:
    // Ends what a test left pending while the fixture's members still exist. Cancelling first
    // makes the store ignore the errors that follow, and failing the waiting resolves lets their
    // coroutines run to an end when the loop is driven.
    ~TaskAttachmentPreviewStoreTest() override {
        store.cancel();
        // Iterating over a copy keeps the loop valid even if resumed code were to add a resolver
        // to made.
        const auto resolvers = made;
        for (const auto& resolver : resolvers) {
            resolver->resolves.failWaiting(std::make_exception_ptr(runtime::BrokenPromiseError()));
        }
        runtime::runUntilIdle();
    }

    // This changes only what the context callback will return; the store takes notice at its next
    // sync.
    void show(std::vector<domain::TaskAttachment> attachments) {
        shown = testing::attachmentContext(std::move(attachments));
    }

    // The latest resolver asked for the attachment.
    ScriptedResolver& resolverOf(const std::string& id) {
        // Searching from the newest matters after a release, when an old and a new resolver may
        // both have been asked for the same id.
        for (auto each = made.rbegin(); each != made.rend(); ++each) {
            const auto& calls = (*each)->resolves.calls();
            if (std::ranges::any_of(calls,
                                    [&id](const auto& call) { return std::get<0>(call) == id; })) {
                return **each;
            }
        }
        // Throwing makes a wrong expectation in a test fail clearly, where returning a reference
        // would need an object that does not exist.
        throw std::logic_error("no resolver was asked for " + id);
    }

    // Answers the attachment's waiting resolve with its file and runs what follows.
    void resolveFile(const std::string& id) {
        resolverOf(id).resolves.answer(std::filesystem::path("/cache/" + id));
        runtime::runUntilIdle();
    }

    [[nodiscard]] Phase phase(const std::string& id) const { return store.phase(id); }

    std::optional<TaskAttachmentContext> shown;
    std::vector<std::shared_ptr<ScriptedResolver>> made;
    std::vector<std::shared_ptr<TaskAttachmentFileResolving>> released;
    std::vector<std::pair<std::filesystem::path, std::int64_t>> decodes;
    std::vector<std::exception_ptr> failures;
    // The store is declared last because its callbacks use the members above. It is thus built
    // after them and destroyed before them.
    TaskAttachmentPreviewStore store{{
        .context = [this] { return shown; },
        .makeResolver = [this]() -> std::shared_ptr<TaskAttachmentFileResolving> {
            return made.emplace_back(std::make_shared<ScriptedResolver>());
        },
        .releaseResolver =
            [this](std::shared_ptr<TaskAttachmentFileResolving> resolver) {
                // Cancelling is done here, in the callback, so a cancel count of one also shows
                // that the store handed the resolver back once.
                resolver->cancel();
                released.push_back(std::move(resolver));
            },
        .decode =
            [this](std::filesystem::path file, std::int64_t maxPixelSize) {
                decodes.emplace_back(file, maxPixelSize);
                return decodedImage(maxPixelSize);
            },
        .onFailure = [this](std::exception_ptr error) { failures.push_back(std::move(error)); },
    }};
};

TEST_F(TaskAttachmentPreviewStoreTest, ImagesLoadTwoAtATimeInTheTasksOrder) {
    // The list mixes in a PDF, which gets no preview, and a second i1, which must not take another
    // place in the order.
    show({image("i1"), image("p1", "application/pdf"), image("i2", "image/png"), image("i1"),
          image("i3", "image/gif")});
    QSignalSpy stateChanges(&store, &TaskAttachmentPreviewStore::stateChanged);

    store.sync();
    runtime::runUntilIdle();

    // Adding three images and starting two of them is announced as one change, not one per image.
    EXPECT_EQ(stateChanges.count(), 1);
    EXPECT_EQ(store.state().order(), (std::vector<std::string>{"i1", "i2", "i3"}));
    EXPECT_EQ(phase("p1"), std::nullopt);
    EXPECT_EQ(phase("i1"), TaskAttachmentPreviewPhase::loading);
    EXPECT_EQ(phase("i2"), TaskAttachmentPreviewPhase::loading);
    EXPECT_EQ(phase("i3"), TaskAttachmentPreviewPhase::waiting);
    // Each loading image has its own resolver, and the waiting i3 has none until a place is free.
    EXPECT_EQ(made.size(), 2U);

    // Syncing again with an unchanged context must neither signal nor start a second request for
    // an image already loading.
    store.sync();
    runtime::runUntilIdle();
    EXPECT_EQ(stateChanges.count(), 1);
    EXPECT_EQ(made.size(), 2U);
    EXPECT_EQ(resolverOf("i1").resolves.count(), 1U);

    // The second image finishes first, and its free place goes to i3 although i1 is still loading.
    resolveFile("i2");

    EXPECT_EQ(phase("i2"), TaskAttachmentPreviewPhase::loaded);
    EXPECT_EQ(phase("i3"), TaskAttachmentPreviewPhase::loading);
    EXPECT_EQ(store.files().at("i2"), std::filesystem::path("/cache/i2"));
    EXPECT_EQ(store.thumbnails().at("i2").width(), 240);
    EXPECT_EQ(decodes, (std::vector<std::pair<std::filesystem::path, std::int64_t>>{
                           {"/cache/i2", AttachmentPreviewSizes::thumbnailMaxPixelSize}}));
    // A finished load keeps its resolver; it is given back when the image leaves, in the
    // background or on cancel.
    EXPECT_TRUE(released.empty());
}

TEST_F(TaskAttachmentPreviewStoreTest, AnImageThatLeavesTheTaskWhileLoadingIsDroppedAtOnce) {
    show({image("i1"), image("i2"), image("i3")});
    store.sync();
    runtime::runUntilIdle();
    // The first resolver made belongs to i1, the first image in the order.
    const auto leaving = made[0];

    show({image("i2"), image("i3")});
    store.sync();

    // The event loop has not run since sync, so the cancel, the release and the start of i3 all
    // happened within that call.
    EXPECT_TRUE(leaving->tokens.at(0).isCancelled());
    ASSERT_EQ(released.size(), 1U);
    EXPECT_EQ(released[0], leaving);
    EXPECT_EQ(leaving->cancels, 1);
    EXPECT_EQ(phase("i1"), std::nullopt);
    EXPECT_EQ(phase("i3"), TaskAttachmentPreviewPhase::loading);
    // Its late answer changes nothing.
    resolveFile("i1");
    // The resolver still delivers a path after its release, and the store must drop it without
    // bringing i1 back or reporting an error.
    EXPECT_FALSE(store.files().contains("i1"));
    EXPECT_TRUE(failures.empty());
}

TEST_F(TaskAttachmentPreviewStoreTest, AFailedLoadIsReportedOnceAndRetriedWithItsResolver) {
    show({image("i1")});
    store.sync();
    runtime::runUntilIdle();

    made[0]->resolves.fail(std::make_exception_ptr(TaskAttachmentOpenFailure::offline));
    runtime::runUntilIdle();

    EXPECT_EQ(phase("i1"), TaskAttachmentPreviewPhase::failed);
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_THROW(std::rethrow_exception(failures[0]), TaskAttachmentOpenFailure);
    // An id the store does not know is ignored: no resolver is made for i2.
    store.retry("i2");
    store.retry("i1");
    runtime::runUntilIdle();
    // The retry asks the resolver it already has, so there is still one resolver but now two
    // resolve calls.
    EXPECT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0]->resolves.count(), 2U);
    EXPECT_EQ(phase("i1"), TaskAttachmentPreviewPhase::loading);

    // A cancellation that the store did not ask for still ends the load as failed, so it can be
    // retried, but it is not reported as an error.
    made[0]->resolves.fail(std::make_exception_ptr(runtime::CancellationError()));
    runtime::runUntilIdle();
    EXPECT_EQ(phase("i1"), TaskAttachmentPreviewPhase::failed);
    EXPECT_EQ(failures.size(), 1U);
}

TEST_F(TaskAttachmentPreviewStoreTest, TheBackgroundReleasesEveryResolverAndKeepsTheThumbnails) {
    show({image("i1"), image("i2"), image("i3")});
    store.sync();
    runtime::runUntilIdle();
    resolveFile("i1");
    ASSERT_EQ(phase("i3"), TaskAttachmentPreviewPhase::loading);

    // Going to the background takes effect at once: unfinished images go back to waiting, and even
    // the resolver of the loaded i1 is released.
    store.setBackground(true);

    EXPECT_EQ(phase("i1"), TaskAttachmentPreviewPhase::loaded);
    EXPECT_EQ(phase("i2"), TaskAttachmentPreviewPhase::waiting);
    EXPECT_EQ(phase("i3"), TaskAttachmentPreviewPhase::waiting);
    EXPECT_EQ(released.size(), 3U);
    EXPECT_TRUE(store.thumbnails().contains("i1"));
    EXPECT_TRUE(resolverOf("i2").tokens.at(0).isCancelled());

    store.setBackground(false);
    runtime::runUntilIdle();

    // Three resolvers were made before, and i2 and i3 each get a new one: 3 + 2 = 5. The loaded i1
    // needs none.
    EXPECT_EQ(made.size(), 5U);
    EXPECT_EQ(phase("i2"), TaskAttachmentPreviewPhase::loading);
    EXPECT_EQ(phase("i3"), TaskAttachmentPreviewPhase::loading);
    // This is the new resolver, found first by the backward search, and it has been asked once.
    EXPECT_EQ(resolverOf("i2").resolves.count(), 1U);
}

TEST_F(TaskAttachmentPreviewStoreTest, CancelStopsEverythingAndStartsOver) {
    show({image("i1"), image("i2"), image("i3")});
    store.sync();
    runtime::runUntilIdle();
    resolveFile("i1");
    // The spy is set up after i1 has loaded, so it counts just the signals from cancel onwards.
    QSignalSpy thumbnails(&store, &TaskAttachmentPreviewStore::thumbnailsChanged);

    store.cancel();
    // Both resolves were pending when cancel ran; their late files must not refill the state or
    // signal again.
    resolveFile("i2");
    resolveFile("i3");

    // The state equals a newly built one with two places for loading, so nothing of the old order
    // remains.
    EXPECT_EQ(store.state(), TaskAttachmentPreviewState(2));
    EXPECT_TRUE(store.thumbnails().empty());
    EXPECT_TRUE(store.files().empty());
    EXPECT_EQ(thumbnails.count(), 1);
    EXPECT_EQ(released.size(), 3U);
    EXPECT_TRUE(failures.empty());
    store.sync();
    runtime::runUntilIdle();
    // Cancel does not close the store: the next sync takes the same context and begins again with
    // i1.
    EXPECT_EQ(phase("i1"), TaskAttachmentPreviewPhase::loading);
}

TEST_F(TaskAttachmentPreviewStoreTest, TheViewerDecodesOnlyALoadedImage) {
    show({image("i1"), image("i2"), image("i3"), image("p1", "application/pdf")});
    store.sync();
    runtime::runUntilIdle();
    resolveFile("i1");
    resolverOf("i2").resolves.fail(std::make_exception_ptr(TaskAttachmentOpenFailure::corrupt));
    runtime::runUntilIdle();
    // The thumbnail decode of i1 is removed from the record, so whatever appears later comes from
    // viewerImage.
    decodes.clear();
    ASSERT_EQ(phase("i3"), TaskAttachmentPreviewPhase::loading);

    // In turn these are a failed image, one still loading, a PDF and an id that is not in the
    // task. All give an empty result without a decode.
    for (const char* unavailable : {"i2", "i3", "p1", "nope"}) {
        SCOPED_TRACE(unavailable);
        EXPECT_EQ(runtime::runToCompletion(
                      store.viewerImage(unavailable, AttachmentPreviewSizes::viewerMaxPixelSize)),
                  std::nullopt);
    }
    EXPECT_TRUE(decodes.empty());
    const auto viewed = runtime::runToCompletion(
        store.viewerImage("i1", AttachmentPreviewSizes::viewerMaxPixelSize));

    ASSERT_TRUE(viewed);
    // The viewer decodes the stored file again at its own larger limit instead of enlarging the
    // thumbnail.
    EXPECT_EQ(decodes,
              (std::vector<std::pair<std::filesystem::path, std::int64_t>>{{"/cache/i1", 4096}}));
}

}  // namespace task_attachment_preview_store_test
}  // namespace quorla::app_composition
