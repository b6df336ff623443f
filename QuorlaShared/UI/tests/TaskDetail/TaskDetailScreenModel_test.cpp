#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskDetail/TaskDetailScreenModel.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace screen_model_test {

using app_logic::AppLifecyclePhase;
using Calls = std::vector<std::string>;

TaskDetailViewDataValue taskWithComments(const std::vector<std::string>& commentIDs) {
    app_logic::TaskDetailViewData data{.id = "t1", .title = "Buy milk"};
    for (const std::string& id : commentIDs) {
        data.comments.push_back({.id = id,
                                 .authorLabel = "Alex",
                                 .isOwn = false,
                                 .text = "text of " + id,
                                 .createdAt = std::nullopt});
    }
    return TaskDetailViewDataValue(data);
}

// The lifecycle actions record themselves in `calls`.
TaskDetailScreenActions recordingLifecycle(Calls& calls) {
    TaskDetailScreenActions actions;
    actions.onBackground = [&calls] { calls.emplace_back("onBackground"); };
    actions.onDisappear = [&calls] { calls.emplace_back("onDisappear"); };
    return actions;
}

TEST(TaskDetailScreenModelTest, ABlurOfAnInputThatLostTheFocusAlreadyChangesNothing) {
    TaskDetailScreenModel model;

    model.focusGained(QStringLiteral("app-shell-task-detail-subtask"));
    model.focusGained(QStringLiteral("app-shell-task-detail-comment"));
    model.focusLost(QStringLiteral("app-shell-task-detail-subtask"));

    EXPECT_EQ(model.focusedInputID(), QStringLiteral("app-shell-task-detail-comment"));
    model.focusLost(QStringLiteral("app-shell-task-detail-comment"));
    EXPECT_EQ(model.focusedInputID(), QString());
}

TEST(TaskDetailScreenModelTest, OnlyALaterChangeToTheBackgroundCallsOnBackground) {
    Calls calls;
    TaskDetailScreenModel model;
    model.setActions(recordingLifecycle(calls));

    model.setScenePhase(AppLifecyclePhase::background);
    EXPECT_TRUE(calls.empty()) << "the first phase calls nothing";
    for (const AppLifecyclePhase phase :
         {AppLifecyclePhase::inactive, AppLifecyclePhase::active, AppLifecyclePhase::background,
          AppLifecyclePhase::background, AppLifecyclePhase::inactive,
          AppLifecyclePhase::background}) {
        model.setScenePhase(phase);
    }

    EXPECT_EQ(calls, (Calls{"onBackground", "onBackground"}));
}

TEST(TaskDetailScreenModelTest, LeavingTheDisplayCallsOnDisappearOncePerAppearance) {
    Calls calls;
    {
        TaskDetailScreenModel model;
        model.setActions(recordingLifecycle(calls));
        model.setShown(false);
        EXPECT_TRUE(calls.empty()) << "never shown";

        model.setShown(true);
        model.setShown(false);
        model.setShown(false);
        EXPECT_EQ(calls, Calls{"onDisappear"});

        model.setShown(true);
    }

    EXPECT_EQ(calls, (Calls{"onDisappear", "onDisappear"})) << "destroyed while shown";
}

TEST(TaskDetailScreenModelTest, ScrollTasksRunOnlyWhileTheFormIsOnDisplay) {
    TaskDetailScreenModel model;
    model.setShown(true);
    EXPECT_FALSE(model.hasScrollTasks()) << "no data: the missing state";

    model.setViewData(taskWithComments({"c1"}));
    EXPECT_TRUE(model.hasScrollTasks());
    model.setShown(false);
    EXPECT_FALSE(model.hasScrollTasks());
    model.setShown(true);
    model.setViewData({});
    EXPECT_FALSE(model.hasScrollTasks());
    runtime::runUntilIdle();
}

TEST(TaskDetailScreenModelTest, ItsStateStartsEmptyAndOutlivesNewInputs) {
    TaskDetailScreenModel model;
    EXPECT_FALSE(model.deletePresented());
    EXPECT_EQ(model.deletingAttachment(), std::nullopt);
    EXPECT_EQ(model.viewerAttachmentID(), QString());
    EXPECT_FALSE(model.recurrenceEditorPresented());
    EXPECT_FALSE(model.scheduleEditorPresented());
    EXPECT_FALSE(model.assigneeEditorPresented());
    EXPECT_FALSE(model.inviteMembersRequested());
    EXPECT_EQ(model.lastScrolledCommentIdentity(), std::nullopt);
    EXPECT_EQ(model.focusedInputID(), QString());
    model.setScheduleEditorPresented(true);
    model.setViewerAttachmentID(QStringLiteral("a1"));
    model.focusGained(QStringLiteral("app-shell-task-detail-comment"));

    model.setViewData(taskWithComments({"c1", "c2"}));
    model.setFocusCommentID(QStringLiteral("c1"));
    model.setLastAddedSubtaskID(QStringLiteral("s1"));

    EXPECT_TRUE(model.scheduleEditorPresented());
    EXPECT_EQ(model.viewerAttachmentID(), QStringLiteral("a1"));
    EXPECT_EQ(model.focusedInputID(), QStringLiteral("app-shell-task-detail-comment"));
    EXPECT_EQ(model.comments()->rowCount(), 2);
    runtime::runUntilIdle();
}

}  // namespace screen_model_test
}  // namespace quorla::ui
