/*
 * Drives a TaskDetailScreenModel directly, without a window, and checks what it derives from its
 * inputs and when it calls the lifecycle actions. The inputs go in through setters: view data,
 * clock, locale, time zone, scene phase, focus events and the shown flag. The results come out
 * through the comment rows, the state getters and a Calls list that recording lambdas fill. The
 * lambdas hold that list by reference, so a test declares it before the model, whose destructor
 * can still add an entry.
 */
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

// The comments differ by id and by the text built from it. None has a creation time, so the clock,
// the locale and the zone play no part in tests that use this data.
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

// Reads the finished header text out of the row's values, so the assertions cover author,
// separator and time together. A row without a header value would give an empty string here.
QString screenModelCommentHeader(TaskDetailScreenModel& model, int row) {
    return model.comments()
        ->rows()
        .at(static_cast<std::size_t>(row))
        .values.value(QStringLiteral("header"))
        .toString();
}

TEST(TaskDetailScreenModelTest, CommentTimesFollowTheClockTheLocaleAndTheZone) {
    // 2025-03-04 09:30 UTC, and the same day's 15:00 and a year later.
    constexpr std::int64_t created = 1741080600;
    // The model's clock counts milliseconds while the instant counts seconds, hence the factor
    // 1000: 09:30 plus 5.5 hours is 15:00 UTC on the same day.
    double now = (created + 5.5 * 3600) * 1000;
    app_logic::TaskDetailViewData data{.id = "t1", .title = "Buy milk"};
    data.comments = {{.id = "c1",
                      .authorLabel = "Alex",
                      .text = "Hi",
                      .createdAt = domain::Instant{.seconds = created}},
                     {.id = "c2",
                      .authorLabel = "",
                      .text = "Hey",
                      .createdAt = domain::Instant{.seconds = created}},
                     {.id = "c3", .authorLabel = "Sam", .text = "Ho", .createdAt = std::nullopt}};
    TaskDetailScreenModel model;
    // The clock is read through a reference to `now`, so the test can move time later by changing
    // the variable.
    model.setNowMilliseconds([&now] { return now; });
    model.setDeviceTimeZone(QStringLiteral("UTC"));
    model.setViewData(TaskDetailViewDataValue(data));

    EXPECT_EQ(screenModelCommentHeader(model, 0), QStringLiteral("Alex · 9:30\u202FAM"));
    // An empty author label still leaves the separator in front of the time, while a missing time
    // drops the separator as well, as the next row shows.
    EXPECT_EQ(screenModelCommentHeader(model, 1), QStringLiteral(" · 9:30\u202FAM"));
    EXPECT_EQ(screenModelCommentHeader(model, 2), QStringLiteral("Sam")) << "no time, no dot";

    model.setLocale(l10n::AppLocale::de);
    EXPECT_EQ(screenModelCommentHeader(model, 0), QStringLiteral("Alex · 09:30"));
    model.setDeviceTimeZone(QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(screenModelCommentHeader(model, 0), QStringLiteral("Alex · 10:30"));
    // Tokyo is nine hours ahead of UTC. The comment falls at 18:30 on 4 March, but the clock's
    // 15:00 UTC is already midnight of 5 March there, so the header needs the date as well.
    model.setDeviceTimeZone(QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(screenModelCommentHeader(model, 0), QStringLiteral("Alex · 04.03., 18:30"))
        << "already the next day there";

    // Changing `now` notifies nobody. The header is read again after setViewData has brought in
    // changed data, and a comment from the year before must then name its year.
    now += 365.0 * 24 * 3600 * 1000;
    data.comments[0].text = "Hi!";
    model.setViewData(TaskDetailViewDataValue(data));
    EXPECT_TRUE(screenModelCommentHeader(model, 0).contains(QStringLiteral("2025")))
        << screenModelCommentHeader(model, 0).toStdString();
    // An unknown zone name costs the header its time and the separator, and the author stays.
    model.setDeviceTimeZone(QStringLiteral("Mars/Olympus"));
    EXPECT_EQ(screenModelCommentHeader(model, 0), QStringLiteral("Alex"))
        << "a time it cannot show";
}

// When focus moves between two inputs, the new one may report its gain before the old one reports
// its loss. A loss therefore clears the focus only if it names the input that holds it now.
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
    // Of these six phases, the third and the last enter the background from another phase and
    // count. The fourth repeats the background and adds nothing, which gives two calls.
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
        // The inner scope ends the model while `calls` is still alive, because destroying a shown
        // model reports a disappearance too.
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

// Scroll tasks need two things at once, being shown and having data. The test takes away each in
// turn and expects the tasks to end at once, before the event loop runs.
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

// Presentation state and focus belong to the model and not to its inputs, so new view data, a
// comment to focus or an added subtask must not close an open editor or viewer.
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
