/*
 * Drives the task detail screen in a test window over a started store and checks what it shows,
 * where it scrolls and what it reports. Edits go through the store, the binder or the screen's
 * model; the results are read from the form's scroll position, the binder's recorded calls and the
 * stored task. Work is queued on the event loop, so a test has to drain it with settle() or wait
 * with runUntil() before it reads a result. The fixture loads the store before it shows the
 * screen, and tears down in the opposite direction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QQuickItem>

#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskDetail/TaskDetailScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskDetail/TaskDetailScreenHarness.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace task_detail_screen_test {

using app_logic::AppLifecyclePhase;
using app_logic::testing::listOf;
using Calls = std::vector<std::string>;

const QString kScreen = testing::taskDetailScreenQml();

// Builds the seeded task with subtasks "s1", "s2" and so on, one attachment and a note that holds
// a link. The subtask count is how a test makes the content taller than the window.
domain::Task buyMilk(int subtasks) {
    domain::Task task = app_logic::testing::testTask("t1", "l1");
    task.title = {"Buy milk"};
    task.createdByUserId = domain::UserId{app_composition::testing::kUserID};
    task.note = domain::TaskNote{"Oat or soy, see https://example.com/milk"};
    for (int index = 0; index < subtasks; ++index) {
        const std::string id = "s" + std::to_string(index + 1);
        // Every fourth subtask is completed: indexes 3, 7, 11 and so on, so 3 subtasks are all
        // open while 24 hold 6 completed ones. The order keys run "ab", "abb", "abbb"; each is a
        // prefix of the next, so they sort in the order of creation.
        task.subtasks.push_back({.completed = index % 4 == 3,
                                 .id = domain::SubtaskId{id},
                                 .orderKey = domain::OrderKey{"a" + std::string(index + 1, 'b')},
                                 .text = domain::SubtaskText{"Step " + id},
                                 .textReadingJa = std::nullopt});
    }
    task.attachments = {domain::testing::validAttachment('a')};
    return task;
}

// The screen over a started store of "Buy milk" in "l1" with `subtasks` subtasks, in a window
// `width` x 800.
class ScreenFixture {
public:
    // A taskID other than "t1" asks the store for a task that was not seeded, which is how a test
    // reaches the missing state.
    explicit ScreenFixture(int subtasks = 3, int width = 680, std::string taskID = "t1")
        : stores_({listOf("l1", "a")}, {buyMilk(subtasks)}) {
        auto store = stores_.makeStore("l1", std::nullopt, std::move(taskID));
        // The store finishes its start before the screen exists, so the first frame already shows
        // the loaded state and not a loading one.
        runtime::runToCompletion(store->start());
        binder_ = std::make_unique<testing::TaskDetailScreenHarness>(store);
        // The screen gets a plain pointer to the binder. The fixture keeps the ownership, so the
        // binder has to exist before this call and outlive the window.
        scope.show(kScreen, {{QStringLiteral("binder"), QVariant::fromValue(binder_.get())}}, width,
                   800);
        window().renderFrame();
    }
    // The body of a destructor runs before the members are destroyed, so queued and offloaded work
    // ends here while the window, the binder and the stores are still there for it to use.
    ~ScreenFixture() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] uikit_text::testing::QmlTestWindow& window() const { return scope.window(); }
    [[nodiscard]] testing::TaskDetailScreenHarness& binder() const { return *binder_; }
    [[nodiscard]] app_composition::TaskDetailStore& store() const { return binder_->store(); }
    [[nodiscard]] app_composition::testing::TaskDetailStoreHarness& stores() { return stores_; }
    [[nodiscard]] QQuickItem* screen() const { return scope.view(); }
    // Reads the model from the screen's own property and dereferences it unchecked, so the screen
    // must be loaded and have set screenModel.
    [[nodiscard]] TaskDetailScreenModel& model() const {
        return *screen()->property("screenModel").value<TaskDetailScreenModel*>();
    }
    [[nodiscard]] QQuickItem* form() const { return model().form(); }
    [[nodiscard]] double contentY() const { return form()->property("contentY").toDouble(); }
    // The contentY at which the end of the content meets the lower edge of the form. It is
    // computed anew at each call because added rows change the content height.
    [[nodiscard]] double lastContentY() const {
        return form()->property("contentHeight").toDouble() - form()->height();
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(window(), identifier);
    }
    // The top of an item in the form's visible area.
    [[nodiscard]] double topInView(const QString& identifier) const {
        // The position is relative to the form, so it moves with the scroll: 0 is the upper edge
        // and a negative value lies above the view. The item must exist, as it is used without a
        // null check.
        QQuickItem* item = scope.item(identifier);
        return item->mapToItem(form(), QPointF(0, 0)).y();
    }

    // Adds the comment through the store, as the comment input would: "comment<n>" in turn, a
    // second after the one before, so they show in that order.
    void addComment(const std::string& text) {
        stores_.account.clock()->advanceBy(1000);
        store().setCommentDraft(text);
        // An ASSERT macro returns from the function it stands in, so a failure here ends this
        // helper and not the test that called it.
        ASSERT_TRUE(runtime::runToCompletion(store().addComment()));
        window().renderFrame();
    }
    // Lets the scroll runs queued so far end.
    void settle() {
        // The first run handles what is queued, the frame lays out the result, and the second run
        // handles what that frame queued in turn, such as a scroll that needs the new row
        // positions.
        runtime::runUntilIdle();
        window().renderFrame();
        runtime::runUntilIdle();
    }

private:
    // Members are destroyed from the last to the first: the window, then the binder, then these
    // stores. Reordering the declarations would change that.
    app_composition::testing::TaskDetailStoreHarness stores_;
    std::unique_ptr<testing::TaskDetailScreenHarness> binder_;

public:
    // Last, so the window goes first: the screen reports its end to the binder.
    testing::DisplayScopeWindow scope;
};

TEST(TaskDetailScreenTest, WithoutTheTaskOnlyTheMissingStateShowsCentredWithItsWayBack) {
    // The window is wider than the 680 column so that centring can be told from filling the width.
    ScreenFixture fixture(3, 1000, "gone");
    const QString missing = QStringLiteral("app-shell-task-detail-missing");
    ASSERT_FALSE(fixture.store().loading());

    EXPECT_EQ(fixture.shown(missing), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-title")), 0);
    QQuickItem* state = fixture.scope.item(missing);
    EXPECT_EQ(state->width(), 680);
    // With a 1000 wide window the column starts at 160, leaving the same space on both sides.
    EXPECT_EQ(state->mapToScene(QPointF(0, 0)).x(), (1000 - 680) / 2);
    EXPECT_EQ(fixture.scope.item(QStringLiteral("app-shell-task-detail-missing-title"))
                  ->property("text")
                  .toString(),
              QStringLiteral("This task is gone"));
    EXPECT_EQ(fixture.screen()->objectName(), QStringLiteral("app-shell-task-detail-screen"));
    EXPECT_EQ(fixture.screen()->property("navigationTitle").toString(),
              QStringLiteral("Task details"));
    EXPECT_FALSE(fixture.model().hasScrollTasks());
    fixture.scope.snapshotEachLook(QStringLiteral("missing"));

    testing::clickIdentified(fixture.window(),
                             QStringLiteral("app-shell-task-detail-missing-primary-action"));

    // One click gives one onReturn call, and the route list then holds one entry.
    EXPECT_EQ(fixture.binder().calls, Calls{"onReturn"});
    EXPECT_EQ(fixture.stores().routes.size(), 1U);
    EXPECT_FALSE(fixture.model().hasScrollTasks());
}

TEST(TaskDetailScreenTest, AFullTaskShowsItsSectionsInOrderInTheColumn) {
    ScreenFixture fixture;
    fixture.addComment("Looks good");
    fixture.addComment("The shop closes at six");

    const std::vector<QString> order{
        QStringLiteral("app-shell-task-detail-title"),
        QStringLiteral("app-shell-task-detail-subtask-s1"),
        QStringLiteral("app-shell-task-detail-attachment-xxxxxxxxxxxxxxxxxxxxaA"),
        QStringLiteral("app-shell-task-detail-comment-comment1"),
        QStringLiteral("app-shell-task-detail-comment-comment2"),
    };
    // Starts at 1 because each section is compared with the one before it. Four strict comparisons
    // over five sections prove the whole order.
    for (std::size_t index = 1; index < order.size(); ++index) {
        SCOPED_TRACE(order[index].toStdString());
        EXPECT_LT(fixture.topInView(order[index - 1]), fixture.topInView(order[index]));
    }
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-missing")), 0);
    fixture.scope.snapshotEachLook(QStringLiteral("full"));
}

TEST(TaskDetailScreenTest, ARequestedCommentIsBroughtToTheTopOncePerRequest) {
    ScreenFixture fixture(12);
    // With reduced motion a scroll jumps to its end, so the exact position can be read right after
    // settle(). The animated case has its own test.
    Env::of(fixture.screen())->setReduceMotion(true);
    for (int index = 0; index < 16; ++index) {
        fixture.addComment("A longer comment, number " + std::to_string(index + 1) +
                           ", so that the comments after the second one run past the window's "
                           "height and the second one can stand at its top");
    }
    fixture.settle();
    ASSERT_EQ(fixture.contentY(), 0);

    // The sixteen comments so far are "comment1" to "comment16", so this request names one that
    // does not exist yet. It has to wait without moving the form.
    fixture.binder().setFocusCommentID(QStringLiteral("comment17"));
    fixture.settle();
    EXPECT_EQ(fixture.contentY(), 0) << "no such comment yet";
    // A QPointer turns null when its item is destroyed. Comparing it later with the item found by
    // the same identifier shows whether the row survived the new comment or was built again.
    const QPointer<QQuickItem> first =
        fixture.scope.item(QStringLiteral("app-shell-task-detail-comment-comment1"));
    fixture.addComment("The one asked for");
    fixture.settle();
    // The last comment has too little content below it to reach the top of the view, so the scroll
    // stops at the end of the content.
    EXPECT_EQ(fixture.contentY(), fixture.lastContentY()) << "it arrived: as far as it goes";
    EXPECT_EQ(fixture.scope.item(QStringLiteral("app-shell-task-detail-comment-comment1")),
              first.data())
        << "the rows kept their delegates";

    fixture.binder().setFocusCommentID(QStringLiteral("comment2"));
    fixture.settle();
    EXPECT_NEAR(
        fixture.topInView(QStringLiteral("app-shell-task-detail-comment-comment2-swipeable")), 0,
        0.5);
    fixture.scope.snapshotEachLook(QStringLiteral("scrolled-to-comment"));

    // Scrolls back as a user would. The comment added next changes the list while the request
    // stays "comment2", which must not pull the form down again.
    fixture.form()->setProperty("contentY", 0);
    fixture.addComment("Another member's later comment");
    fixture.settle();
    EXPECT_EQ(fixture.contentY(), 0) << "shown once per request";

    // Clearing the request ends it, so asking for the same comment afterwards counts as a new
    // request and scrolls once more.
    fixture.binder().setFocusCommentID(QString());
    fixture.settle();
    fixture.binder().setFocusCommentID(QStringLiteral("comment2"));
    fixture.settle();
    EXPECT_NEAR(
        fixture.topInView(QStringLiteral("app-shell-task-detail-comment-comment2-swipeable")), 0,
        0.5);
}

TEST(TaskDetailScreenTest, AScrollIsAnimatedUnlessMotionIsReduced) {
    ScreenFixture fixture(20);
    fixture.addComment("At the end");
    fixture.settle();

    fixture.binder().setFocusCommentID(QStringLiteral("comment1"));
    fixture.settle();

    // Motion is not reduced here, so after settle() the form has not yet arrived. The target is
    // the single comment near the end, hence the wait for the last scroll position.
    EXPECT_LT(fixture.contentY(), fixture.lastContentY()) << "on its way";
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.contentY() == fixture.lastContentY(); }));
}

TEST(TaskDetailScreenTest, AFocusedInputAndTheSubtaskAddedLastComeIntoView) {
    ScreenFixture fixture(24);
    Env::of(fixture.screen())->setReduceMotion(true);
    fixture.settle();

    // The focus is reported straight to the model, so the scroll is tested without a click or real
    // keyboard focus.
    fixture.model().focusGained(QStringLiteral("app-shell-task-detail-comment"));
    fixture.settle();
    // The input's place ends the last section, above the form's bottom margin.
    EXPECT_EQ(fixture.contentY(), fixture.lastContentY() - 16) << "the comment input, at the end";

    // The focus and the added subtask are both in place before the next settle(), so one settle
    // covers the scroll for the composer and the one for the new row.
    fixture.model().focusGained(QStringLiteral("app-shell-task-detail-subtask"));
    fixture.store().setSubtaskDraft("Call the shop");
    runtime::runToCompletion(fixture.store().addSubtask());
    ASSERT_TRUE(fixture.store().lastAddedSubtaskID().has_value());
    fixture.settle();

    // The composer went to the top; the new subtask, first of the open ones, shows under it.
    const QString added = QStringLiteral("app-shell-task-detail-subtask-") +
                          QString::fromStdString(*fixture.store().lastAddedSubtaskID()) +
                          QStringLiteral("-swipeable");
    EXPECT_GT(fixture.topInView(added),
              fixture.topInView(QStringLiteral("app-shell-task-detail-subtask")));
    EXPECT_LT(fixture.topInView(added), fixture.form()->height() - 44) << "in view";

    // Goes to the end of the form and back, so that the new subtask lies above the view when the
    // composer gets the focus again. Such a row is brought just to the upper edge, hence the
    // expected 0.
    fixture.model().focusGained(QStringLiteral("app-shell-task-detail-comment"));
    fixture.settle();
    fixture.model().focusGained(QStringLiteral("app-shell-task-detail-subtask"));
    fixture.settle();
    EXPECT_NEAR(fixture.topInView(added), 0, 0.5) << "the new subtask, which was above the view";
    // The scroll aims at the subtask's row, but the focused input is still the composer.
    EXPECT_EQ(fixture.model().focusedInputID(), QStringLiteral("app-shell-task-detail-subtask"));
}

TEST(TaskDetailScreenTest, TheBackgroundCommitsTheDraftsAndHidingTheScreenReportsItOnce) {
    ScreenFixture fixture;
    // Changes the draft alone; the stored title is expected to follow when the scene goes to the
    // background.
    fixture.binder().setTitle(QStringLiteral("Buy oat milk"));
    Env* environment = Env::of(fixture.screen());

    // The inactive phase on its own must not commit. Only the step to background is reported.
    environment->setScenePhase(AppLifecyclePhase::inactive);
    fixture.settle();
    EXPECT_TRUE(fixture.binder().calls.empty());
    environment->setScenePhase(AppLifecyclePhase::background);

    EXPECT_EQ(fixture.binder().calls, Calls{"onBackground"});
    // The report is immediate but the write is not, so the stored title is awaited.
    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.stores().account.storedTask("t1")->title.value == "Buy oat milk"; }));
    environment->setScenePhase(AppLifecyclePhase::active);
    fixture.screen()->setVisible(false);
    fixture.screen()->setVisible(true);
    // Coming back to active and showing the screen again add no entry; hiding it adds one
    // onDisappear.
    EXPECT_EQ(fixture.binder().calls, (Calls{"onBackground", "onDisappear"}));
}

TEST(TaskDetailScreenTest, WhileTheTaskIsDeletedTheStatusRingIsBusy) {
    ScreenFixture fixture;
    runtime::Promise<> release;
    // Holds the store's work after its commit until the promise is resolved, which keeps the
    // deletion under way long enough to look at. The lambda's copy of the promise is released by
    // resolving the one outside.
    fixture.stores().account.pauseAfterCommits(
        [release]() -> QCoro::Task<void> { co_await release.wait(); });

    // Starts the removal without waiting for it; running it to completion here would block on the
    // paused commit.
    fixture.store().startRemove();

    ASSERT_TRUE(runtime::runUntil([&] { return fixture.binder().deleting(); }));
    fixture.window().renderFrame();
    // A deletion disables the status ring without counting as a save of the status.
    EXPECT_FALSE(fixture.binder().statusSaving());
    EXPECT_FALSE(fixture.scope.item(QStringLiteral("app-shell-task-detail-status"))->isEnabled());
    // The deletion must be let go and awaited before the fixture ends, since its destructor
    // finishes the remaining work.
    release.resolve();
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder().deleting(); }));
}

}  // namespace task_detail_screen_test
}  // namespace quorla::ui
