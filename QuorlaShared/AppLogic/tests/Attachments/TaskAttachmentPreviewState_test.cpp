/*
 * Checks a queue that decides which image previews may load now. The caller passes the task's
 * attachments to sync, takes the ids to load from startNext and reports back through finish, which
 * frees the slot for the next waiting image. Suspending puts running loads back in the queue until
 * resume.
 */
#include "AppLogic/Attachments/TaskAttachmentPreviewState.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace task_attachment_preview_state_test {

using Phase = TaskAttachmentPreviewPhase;
using Ids = std::vector<std::string>;

TaskAttachmentPreviewItem image(const char* id) {
    return {id, "image/png"};
}

TEST(TaskAttachmentPreviewStateTest, AllowsAtLeastOneLoad) {
    // Limits below 1 are raised to 1, since a queue without slots could never load anything.
    EXPECT_EQ(TaskAttachmentPreviewState(0).maxConcurrentLoads(), 1);
    EXPECT_EQ(TaskAttachmentPreviewState(-3).maxConcurrentLoads(), 1);
    EXPECT_EQ(TaskAttachmentPreviewState().maxConcurrentLoads(), 2);
    EXPECT_TRUE(TaskAttachmentPreviewState::isPreviewable("image/heif"));
    EXPECT_FALSE(TaskAttachmentPreviewState::isPreviewable("application/pdf"));
    EXPECT_FALSE(TaskAttachmentPreviewState::isPreviewable("image/bmp"));
}

TEST(TaskAttachmentPreviewStateTest, LoadsTwoImagesAtATimeInTheTasksOrder) {
    TaskAttachmentPreviewState state;
    // The return value lists the images dropped by this sync, none here. The PDF is skipped and
    // the repeated img1 keeps its first place.
    EXPECT_EQ(state.sync({{"doc", "application/pdf"}, image("img1"), image("img2"), image("img1")}),
              Ids{});
    EXPECT_EQ(state.order(), (Ids{"img1", "img2"}));
    state.sync({image("img1"), image("img2"), image("img3")});

    EXPECT_EQ(state.startNext(), (Ids{"img1", "img2"}));
    EXPECT_EQ(state.startNext(), Ids{});
    // This image was never started, so its outcome is ignored and it stays waiting.
    state.finish("img3", true);
    EXPECT_EQ(state.phase("img3"), Phase::waiting);
    state.finish("img1", false);
    EXPECT_EQ(state.startNext(), Ids{"img3"});

    EXPECT_EQ(state.phase("img1"), Phase::failed);
    // Retrying needs a failed image: img2 is refused here while loading and again below once
    // loaded.
    EXPECT_FALSE(state.retry("img2"));
    EXPECT_TRUE(state.retry("img1"));
    EXPECT_EQ(state.phase("img1"), Phase::waiting);
    state.finish("img2", true);
    EXPECT_FALSE(state.retry("img2"));
}

TEST(TaskAttachmentPreviewStateTest, DropsRemovedImagesAndKeepsTheOthersPhases) {
    TaskAttachmentPreviewState state;
    state.sync({image("a"), image("b"), image("c")});
    state.startNext();
    state.finish("a", true);

    EXPECT_EQ(state.sync({image("c"), image("a")}), Ids{"b"});

    EXPECT_EQ(state.phase("b"), std::nullopt);
    EXPECT_EQ(state.phase("a"), Phase::loaded);
    // Removing b freed its slot along with the one a had finished with, so c can start.
    EXPECT_EQ(state.startNext(), Ids{"c"});
    state.finish("b", true);
    EXPECT_EQ(state.phase("b"), std::nullopt);
}

TEST(TaskAttachmentPreviewStateTest, SuspendingSendsRunningLoadsBackToWaiting) {
    TaskAttachmentPreviewState state;
    state.sync({image("a"), image("b"), image("c")});
    state.startNext();

    EXPECT_EQ(state.suspend(), (Ids{"a", "b"}));

    EXPECT_EQ(state.phase("a"), Phase::waiting);
    EXPECT_EQ(state.phase("b"), Phase::waiting);
    // The slots are free again, but nothing starts before resume.
    EXPECT_EQ(state.startNext(), Ids{});
    state.resume();
    EXPECT_EQ(state.startNext(), (Ids{"a", "b"}));
}

}  // namespace task_attachment_preview_state_test
}  // namespace quorla::app_logic
