/*
 * Runs the whole profile image operation, from picked bytes through processing and preparation to
 * the PUT, against the scripted RPC client and the stub server. Each test starts operations on one
 * service and reduces their outcome to a string with endOf(), either the object key or the error's
 * name. The service runs one operation at a time, so several tests end with a further start that
 * must succeed, proving that a failure or cancellation left it idle. An RPC answer has to be
 * scripted before the event loop carries the operation to its preparation.
 */
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageService.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include <QByteArray>
#include <QImage>

#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageError.h"
#include "AppComposition/testing/WorkspaceSharing/ProfileImageSamples.h"
#include "AppComposition/testing/WorkspaceSharing/ProfileImageUploadHarness.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::app_composition {
namespace profile_image_service_test {

using testing::ProfileImageUploadHarness;

const sync::LocalOperationId kOperation{"5a0d3c2b-1e4f-4a6b-8c7d-9e0f1a2b3c4d"};

// What a started operation ended with: its object key, or the name of its error.
std::string endOf(QCoro::Task<std::string>& task) {
    // A task that never ends becomes an ordinary mismatch in the test instead of blocking it.
    // Otherwise the task is moved from below, so endOf() may be called only once per task.
    if (!runtime::runUntil([&task] { return task.isReady(); })) {
        return "still running";
    }
    try {
        return runtime::runToCompletion(std::move(task));
    } catch (const runtime::CancellationError&) {
        return "cancelled";
    } catch (const std::exception& error) {
        return error.what();
    }
}

class WorkspaceSharingProfileImageServiceTest : public ::testing::Test {
protected:
    // Every PUT succeeds unless a test sets another response.
    WorkspaceSharingProfileImageServiceTest() { harness_.server.respondWith({.status = 201}); }

    // Neither square nor a JPEG, so the 512 by 512 JPEG found on the server can only come from the
    // service's processing.
    static std::string picked() {
        return testing::encodedImage(testing::bandedPicture(600, 400, 50), "png");
    }

    // Declared before service_, which is built from the API this harness hands out.
    ProfileImageUploadHarness harness_;
    WorkspaceSharingProfileImageService service_{harness_.api()};
};

TEST_F(WorkspaceSharingProfileImageServiceTest, ProcessesPreparesAndPutsThePickedImage) {
    harness_.rpc->answer(ProfileImageUploadHarness::preparedAnswer());
    auto started = service_.start(picked(), kOperation);
    EXPECT_EQ(endOf(started), ProfileImageUploadHarness::kObjectKey);

    ASSERT_EQ(harness_.rpc->calls().size(), 1U);
    EXPECT_EQ(static_cast<const taskapp::v1::PrepareAvatarUploadRequest&>(
                  *harness_.rpc->calls()[0].request)
                  .operation_id(),
              kOperation.value);
    ASSERT_EQ(harness_.server.requests().size(), 1U);
    const auto& put = harness_.server.requests()[0];
    // The PUT goes to the address from the prepare answer, which ties the two steps together.
    EXPECT_EQ(put.path, ProfileImageUploadHarness::kSignedTarget);
    // Naming the format makes the decoding fail for anything but a JPEG. The image is then null,
    // its size is 0 by 0, and the comparison below fails.
    const auto sent = QImage::fromData(QByteArray::fromStdString(put.body), "JPEG");
    EXPECT_EQ(sent.size(), QSize(512, 512));
}

TEST_F(WorkspaceSharingProfileImageServiceTest, FailuresEndTheOperationAndLeaveTheServiceIdle) {
    // No answer is scripted because decoding comes before the preparation; the empty call list
    // confirms that order.
    auto unreadable = service_.start("not an image", kOperation);
    EXPECT_EQ(endOf(unreadable), "decodingFailed");
    EXPECT_TRUE(harness_.rpc->calls().empty()) << "prepared for a picture that did not decode";

    // A lifetime of 0 seconds puts the expiry at the clock's own reading. The answer is accepted
    // by the preparation, and the upload step then refuses it without sending anything.
    auto expired = ProfileImageUploadHarness::preparedAnswer(0);
    harness_.rpc->answer(expired);
    auto late = service_.start(picked(), kOperation);
    EXPECT_EQ(endOf(late), "uploadURLExpired");
    EXPECT_TRUE(harness_.server.requests().empty());

    harness_.server.respondWith({.status = 412});
    // One second of lifetime is enough to get past the expiry check, so this operation fails on
    // the server's 412 instead.
    harness_.rpc->answer(ProfileImageUploadHarness::preparedAnswer(1));
    auto refused = service_.start(picked(), kOperation);
    EXPECT_EQ(endOf(refused), "uploadFailed");

    harness_.server.respondWith({.status = 201});
    harness_.rpc->answer(ProfileImageUploadHarness::preparedAnswer());
    auto next = service_.start(picked(), kOperation);
    EXPECT_EQ(endOf(next), ProfileImageUploadHarness::kObjectKey);
}

TEST_F(WorkspaceSharingProfileImageServiceTest, ASecondStartWhileOneRunsIsCancelledAtOnce) {
    harness_.rpc->answer(ProfileImageUploadHarness::preparedAnswer());
    auto first = service_.start(picked(), kOperation);
    auto second = service_.start(picked(), kOperation);
    // Checked before anything runs the event loop, so the refusal must be complete when start()
    // returns. The first operation is not disturbed and uses the one scripted answer.
    ASSERT_TRUE(second.isReady()) << "the second start waited";
    EXPECT_EQ(endOf(second), "cancelled");
    EXPECT_EQ(endOf(first), ProfileImageUploadHarness::kObjectKey);
    EXPECT_EQ(harness_.server.requests().size(), 1U);
}

TEST_F(WorkspaceSharingProfileImageServiceTest, CancelAfterThePutVoidsTheResult) {
    harness_.rpc->answer(ProfileImageUploadHarness::preparedAnswer());
    harness_.afterEachPut = [this] {
        harness_.afterEachPut = nullptr;
        service_.cancel();
    };
    auto cancelled = service_.start(picked(), kOperation);
    // The image has reached the server by now, yet the caller gets a cancellation and not the
    // object key. The request count below shows that the PUT did take place.
    EXPECT_EQ(endOf(cancelled), "cancelled");
    EXPECT_EQ(harness_.server.requests().size(), 1U) << "the PUT did not happen";

    harness_.rpc->answer(ProfileImageUploadHarness::preparedAnswer());
    auto next = service_.start(picked(), kOperation);
    EXPECT_EQ(endOf(next), ProfileImageUploadHarness::kObjectKey);
}

TEST_F(WorkspaceSharingProfileImageServiceTest, TheCallersCancellationCancelsTheOperation) {
    runtime::CancellationSource early;
    auto beforeWork = service_.start(picked(), kOperation, early.token());
    // start() has returned but the event loop has not run since, so the operation must notice the
    // cancellation before it prepares anything.
    early.cancel();
    EXPECT_EQ(endOf(beforeWork), "cancelled");
    EXPECT_TRUE(harness_.rpc->calls().empty());

    harness_.server.respondWith({.hang = true});
    harness_.rpc->answer(ProfileImageUploadHarness::preparedAnswer());
    runtime::CancellationSource duringPut;
    auto hanging = service_.start(picked(), kOperation, duringPut.token());
    // The first operation sent nothing, so a non-empty list means that this PUT has arrived and is
    // hanging.
    ASSERT_TRUE(runtime::runUntil([this] { return !harness_.server.requests().empty(); }));
    EXPECT_FALSE(hanging.isReady());
    duringPut.cancel();
    EXPECT_EQ(endOf(hanging), "cancelled");

    harness_.server.respondWith({.status = 201});
    harness_.rpc->answer(ProfileImageUploadHarness::preparedAnswer());
    auto next = service_.start(picked(), kOperation);
    EXPECT_EQ(endOf(next), ProfileImageUploadHarness::kObjectKey);
}

TEST_F(WorkspaceSharingProfileImageServiceTest, CancelStopsARunningOperationAndFreesTheService) {
    auto started = service_.start(picked(), kOperation);
    // Cancelling must free the service at once: the next start comes before the cancelled task has
    // been waited for, and would otherwise end as a second start does.
    service_.cancel();
    harness_.rpc->answer(ProfileImageUploadHarness::preparedAnswer());
    auto next = service_.start(picked(), kOperation);
    EXPECT_EQ(endOf(started), "cancelled");
    EXPECT_EQ(endOf(next), ProfileImageUploadHarness::kObjectKey);
    // Only one answer was scripted and only one call may be made, the one belonging to `next`.
    EXPECT_EQ(harness_.rpc->calls().size(), 1U) << "the cancelled operation went on";
}

}  // namespace profile_image_service_test
}  // namespace quorla::app_composition
