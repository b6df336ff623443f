/*
 * Tests the comment section inside the whole task detail screen, over a started store and a test
 * account. The fixture seeds the account, starts the store, hands it to a binder and shows the
 * screen with a fixed clock. Tests act through clicks, keys and swipes and look at two ends: the
 * calls the binder recorded and the comments the store holds. Changes reach the store
 * asynchronously, so a test runs the loop until the store or binder shows the result, then settles
 * the view before it reads items.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QQuickItem>
#include <QTest>

#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskDetail/TaskDetailScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskDetail/TaskDetailScreenHarness.h"
#include "UI/testing/TaskDetail/TaskDetailSectionInput.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace task_detail_comment_section_test {

using app_logic::testing::listOf;
using Calls = std::vector<std::string>;
namespace fixture = app_composition::testing;

const QString kInput = QStringLiteral("app-shell-task-detail-comment");
const QString kSubmit = QStringLiteral("app-shell-task-detail-comment-submit");
// 2025-03-04 09:30 UTC, when the stored comments were written; the screen reads them at 15:00.
constexpr std::int64_t kPostedAt = 1741080600;
// In milliseconds, while kPostedAt is in seconds: 5.5 hours are 19,800 seconds, so 09:30 becomes
// 15:00 on the same day.
constexpr double kNow = (kPostedAt + 5.5 * 3600) * 1000;

// Row identifiers extend the input's own: commentItem("c1", "-header") gives
// "app-shell-task-detail-comment-c1-header". Without a suffix it names the row itself.
QString commentItem(const std::string& id, const char* suffix = "") {
    return kInput + QStringLiteral("-") + QString::fromStdString(id) + QString::fromUtf8(suffix);
}

// The task and workspace ids are fixed to those the fixture passes to receiveComments, so a
// comment made here belongs to the "Errands" task.
domain::Comment storedComment(const char* id, const char* author, const char* text) {
    return {.authorUserId = domain::UserId{author},
            .createdAt = domain::Instant{.seconds = kPostedAt},
            .id = domain::CommentId{id},
            .taskId = domain::TaskId{"t1"},
            .text = domain::CommentText{text},
            .updatedAt = domain::Instant{.seconds = kPostedAt},
            .workspaceId = domain::WorkspaceId{fixture::kWorkspaceID}};
}

domain::Task errands() {
    domain::Task task = app_logic::testing::testTask("t1", "l1");
    task.title = {"Errands"};
    task.createdByUserId = domain::UserId{fixture::kUserID};
    // The saving test toggles this subtask to keep a child change in progress.
    task.subtasks.push_back({.completed = false,
                             .id = domain::SubtaskId{"s1"},
                             .orderKey = domain::OrderKey{"ab"},
                             .text = domain::SubtaskText{"Post office"},
                             .textReadingJa = std::nullopt});
    return task;
}

// The screen 680 x 1000 over a started store of "Errands"; with `stored`, the task holds the
// user's comment c1 and Alex's c2. Comment times are read at kNow.
class CommentSectionFixture {
public:
    explicit CommentSectionFixture(bool stored = true) : stores_({listOf("l1", "a")}, {errands()}) {
        if (stored) {
            using domain::testing::membershipOf;
            // A comment carries only its author's user id; the names "Kim" and "Alex" that the row
            // headers show are given here, with the memberships.
            stores_.account.receiveWorkspace(domain::makeWorkspace(
                domain::WorkspaceId{fixture::kWorkspaceID}, domain::WorkspaceKind::shared,
                {membershipOf(fixture::kUserID, domain::MembershipRole::owner,
                              fixture::kWorkspaceID, "Kim"),
                 membershipOf("u2", domain::MembershipRole::member, fixture::kWorkspaceID, "Alex")},
                "Team", true));
            stores_.account.receiveComments(
                {.comments = {storedComment("c1", fixture::kUserID, "Bring the receipt"),
                              storedComment("c2", "u2", "On my way to the post office")},
                 .taskId = domain::TaskId{"t1"},
                 .workspaceId = domain::WorkspaceId{fixture::kWorkspaceID}});
        }
        auto store = stores_.makeStore("l1", std::nullopt, "t1");
        // The start runs to its end before the binder and the screen are made, so the screen's
        // first state comes from a started store.
        runtime::runToCompletion(store->start());
        binder_ = std::make_unique<testing::TaskDetailScreenHarness>(store);
        scope.show(testing::taskDetailScreenQml(),
                   {{QStringLiteral("binder"), QVariant::fromValue(binder_.get())}}, 680, 1000);
        // Reduced motion and the fixed clock can be set only once the view exists. The settle
        // after them lets the section take them up before a test reads anything.
        Env::of(scope.view())->setReduceMotion(true);
        model().setNowMilliseconds([] { return kNow; });
        settle();
    }
    // The body runs before any member is destroyed, so remaining tasks and offloaded work end
    // while the window, the binder and the stores still exist.
    ~CommentSectionFixture() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] uikit_text::testing::QmlTestWindow& window() const { return scope.window(); }
    [[nodiscard]] testing::TaskDetailScreenHarness& binder() const { return *binder_; }
    [[nodiscard]] app_composition::TaskDetailStore& store() const { return binder_->store(); }
    [[nodiscard]] app_composition::testing::TaskDetailStoreHarness& stores() { return stores_; }
    // Dereferences the view's `screenModel` without a check, so it may be called only after the
    // screen is shown.
    [[nodiscard]] TaskDetailScreenModel& model() const {
        return *scope.view()->property("screenModel").value<TaskDetailScreenModel*>();
    }
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return window().findByIdentifier(identifier);
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(window(), identifier);
    }
    // Returns the texts in the store's order. The result is empty both when the store has no
    // comment list yet and when the list has no entries, so an empty result alone does not tell
    // the two apart.
    [[nodiscard]] std::vector<std::string> storedTexts() const {
        std::vector<std::string> texts;
        if (const auto& comments = store().comments()) {
            for (const domain::Comment& comment : comments->comments) {
                texts.push_back(comment.text.value);
            }
        }
        return texts;
    }
    void settle() const { testing::settleSection(window()); }
    void click(const QString& identifier) const { testing::clickInSection(window(), identifier); }
    void rightClick(const QString& identifier) const {
        testing::rightClickInSection(window(), identifier);
    }
    void swipe(const QString& identifier, double dx) const {
        testing::swipeInSection(window(), identifier, dx);
    }
    // Needs a row that is present: the item found is used without a null check.
    [[nodiscard]] QColor background(const std::string& id) const {
        return item(commentItem(id, "-background"))->property("color").value<QColor>();
    }

private:
    // Declared before the binder, so it is destroyed after it: the binder holds a store that was
    // made from this harness.
    app_composition::testing::TaskDetailStoreHarness stores_;
    std::unique_ptr<testing::TaskDetailScreenHarness> binder_;

public:
    // Last, so the window goes first: the screen reports its end to the binder.
    testing::DisplayScopeWindow scope;
};

TEST(TaskDetailCommentSectionTest, RowsShowAuthorAndTimeAndTheRequestedOneIsHighlighted) {
    CommentSectionFixture fixture;

    // The space before "AM" is U+202F, a narrow no-break space; a plain space here would make the
    // comparison fail.
    EXPECT_EQ(fixture.item(commentItem("c1", "-header"))->property("text").toString(),
              QStringLiteral("Kim · 9:30\u202FAM"));
    EXPECT_EQ(fixture.item(commentItem("c2", "-header"))->property("text").toString(),
              QStringLiteral("Alex · 9:30\u202FAM"));
    EXPECT_EQ(fixture.item(commentItem("c2", "-text"))->property("text").toString(),
              QStringLiteral("On my way to the post office"));
    EXPECT_TRUE(fixture.item(commentItem("c2", "-text"))->property("selectByMouse").toBool());
    EXPECT_EQ(fixture.shown(commentItem("c1", "-swipeable")), 1);
    EXPECT_LT(fixture.item(commentItem("c2"))->mapToScene({0, 0}).y(),
              fixture.item(kInput)->mapToScene({0, 0}).y())
        << "the composer follows the rows";
    // Taken before any comment is requested. It later shows that highlighting c2 left c1 as it
    // was, and the theme check below ties it to a named colour.
    const QColor surface = fixture.background("c1");
    EXPECT_EQ(fixture.background("c2"), surface);

    fixture.binder().setFocusCommentID(QStringLiteral("c2"));
    fixture.settle();

    const ThemeValue theme = Env::of(fixture.scope.view())->theme();
    EXPECT_EQ(fixture.background("c2"), theme.color(QStringLiteral("accent.subtle")));
    EXPECT_EQ(fixture.background("c1"), surface);
    EXPECT_EQ(surface, theme.color(QStringLiteral("surface.default")));
    fixture.scope.snapshotEachLook(QStringLiteral("comment-rows"));
}

TEST(TaskDetailCommentSectionTest, OnlyAnOwnCommentOffersDeleteByMenuAndSwipe) {
    CommentSectionFixture fixture;
    const QString otherDelete = commentItem("c2", "-delete");

    fixture.rightClick(commentItem("c2", "-text"));
    EXPECT_EQ(fixture.shown(otherDelete), 0) << "no menu for another member's comment";
    // The same distance deletes the user's own comment in the next test, so a row that stays at 0
    // here is held by its author, not by too short a swipe.
    fixture.swipe(commentItem("c2", "-header"), -500);
    EXPECT_EQ(fixture.item(commentItem("c2"))->x(), 0) << "no swipe either";
    EXPECT_TRUE(fixture.binder().calls.empty());

    fixture.rightClick(commentItem("c1", "-text"));
    ASSERT_EQ(fixture.shown(commentItem("c1", "-delete")), 1);
    fixture.scope.snapshotEachLook(QStringLiteral("comment-menu"));
    fixture.click(commentItem("c1", "-delete"));

    EXPECT_EQ(fixture.binder().calls, Calls{"onDeleteComment c1"});
    // The binder records the call at the click, but the store drops the comment later. The loop
    // therefore runs until only Alex's text is left, and the view is settled before the row is
    // counted.
    ASSERT_TRUE(runtime::runUntil([&] {
        return fixture.storedTexts() == std::vector<std::string>{"On my way to the post office"};
    }));
    fixture.settle();
    EXPECT_EQ(fixture.shown(commentItem("c1", "-swipeable")), 0);
}

TEST(TaskDetailCommentSectionTest, AFullSwipeDeletesAnOwnCommentButNotWhileSaving) {
    CommentSectionFixture fixture;
    runtime::Promise<> release;
    // Holds the account after a commit until `release` is resolved. The toggle below therefore
    // keeps childSaving true for as long as the test needs it, without any timing. The promise is
    // captured by value, so the waiting task has its own handle to it.
    fixture.stores().account.pauseAfterCommits(
        [release]() -> QCoro::Task<void> { co_await release.wait(); });
    fixture.store().startToggleSubtask(QStringLiteral("s1"));
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.binder().childSaving(); }));
    fixture.settle();
    // Emptied so that the checks below see only what the menu and the swipes add.
    fixture.binder().calls.clear();

    fixture.rightClick(commentItem("c1", "-text"));
    ASSERT_EQ(fixture.shown(commentItem("c1", "-delete")), 1);
    EXPECT_FALSE(fixture.item(commentItem("c1", "-delete"))->isEnabled());
    // The entry is shown but disabled, so this click must add no call.
    fixture.click(commentItem("c1", "-delete"));
    // Closes the menu, so that the swipe after it meets the row and not an open menu.
    fixture.window().pressKey(Qt::Key_Escape);
    fixture.settle();
    fixture.swipe(commentItem("c1", "-header"), -500);
    EXPECT_TRUE(fixture.binder().calls.empty()) << "disabled while a child change saves";

    release.resolve();
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder().childSaving(); }));
    fixture.settle();
    // The screen is 680 wide, so half a row is at most 340: the swipe of 500 passes it, while this
    // one of 200 stops short and must change nothing.
    fixture.swipe(commentItem("c1", "-header"), -200);
    EXPECT_TRUE(fixture.binder().calls.empty()) << "not past half";
    fixture.swipe(commentItem("c1", "-header"), -500);

    EXPECT_EQ(fixture.binder().calls, Calls{"onDeleteComment c1"});
    // Of the two stored comments one is left.
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.storedTexts().size() == 1; }));
}

TEST(TaskDetailCommentSectionTest, TheSubmitButtonStoresTheTypedCommentAndDropsTheFocus) {
    CommentSectionFixture fixture(false);
    // The comment added below appears under the id "comment1". That it is absent now makes the
    // later count of 1 proof that this test added it.
    EXPECT_EQ(fixture.shown(commentItem("comment1", "-swipeable")), 0);
    fixture.click(kInput);
    EXPECT_EQ(fixture.model().focusedInputID(), kInput);

    fixture.window().typeText(QStringLiteral("   "));
    fixture.click(kSubmit);
    EXPECT_TRUE(fixture.binder().calls.empty()) << "a blank draft cannot be sent";
    EXPECT_FALSE(fixture.item(kSubmit)->isEnabled());

    // One Backspace for each of the three blanks, so the draft that is sent holds "Looks good" and
    // nothing before it.
    fixture.window().pressKey(Qt::Key_Backspace);
    fixture.window().pressKey(Qt::Key_Backspace);
    fixture.window().pressKey(Qt::Key_Backspace);
    fixture.window().typeText(QStringLiteral("Looks good"));
    fixture.click(kSubmit);

    // Exactly one call in the list also confirms that the earlier click with the blank draft left
    // none behind.
    EXPECT_EQ(fixture.binder().calls, Calls{"onAddComment"});
    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.storedTexts() == std::vector<std::string>{"Looks good"}; }));
    // The stored text and the end of the save are two separate conditions. Waiting for both keeps
    // the row and focus checks from running in mid-save.
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder().childSaving(); }));
    fixture.settle();
    EXPECT_EQ(fixture.shown(commentItem("comment1", "-swipeable")), 1);
    EXPECT_EQ(fixture.item(commentItem("comment1", "-text"))->property("text").toString(),
              QStringLiteral("Looks good"));
    EXPECT_FALSE(fixture.item(kInput)->hasActiveFocus());
    EXPECT_TRUE(fixture.model().focusedInputID().isEmpty());
}

TEST(TaskDetailCommentSectionTest, TooLongACommentIsRefusedWithItsMessageAndTheDraftKept) {
    CommentSectionFixture fixture(false);
    fixture.click(kInput);
    QString accented;
    for (int index = 0; index < 1000; ++index) {
        // The letter e and a combining accent: one character to a reader, two code units in the
        // QString. A thousand of them make a string of size 2,000.
        accented += QStringLiteral("e\u0301");
    }

    fixture.window().typeText(accented);
    // The input takes the whole draft, unlike the longer paste in the composer's own test, which
    // is cut. This lets typing alone reach the refusal that the save gives.
    EXPECT_EQ(fixture.binder().commentDraft(), accented) << "1,000 characters as the input counts";
    fixture.click(kSubmit);

    const QString error = QStringLiteral("app-shell-task-detail-comment-error");
    // The refusal arrives after the click, so the loop runs until the binder holds an error text,
    // and the settle then brings it to the screen.
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.binder().commentError().size() > 0; }));
    fixture.settle();
    EXPECT_EQ(fixture.item(error)->property("message").toString(),
              QStringLiteral("Keep comments within 1,000 characters."));
    EXPECT_EQ(fixture.shown(error), 1);
    // A refusal must leave both sides as they were: the draft complete, accents included, and the
    // store without a comment.
    EXPECT_EQ(fixture.binder().commentDraft(), accented);
    EXPECT_TRUE(fixture.storedTexts().empty());
    fixture.scope.snapshotEachLook(QStringLiteral("comment-composer-error"));
}

}  // namespace task_detail_comment_section_test
}  // namespace quorla::ui
