/*
 * Tests the comment composer alone in a small window, and the submission object that runs its
 * save. The fixture gives the composer a submit action that counts its call and then waits on a
 * promise, so a test can check the state in mid-save, resolve the promise and drain the event loop
 * before it checks the outcome. Inputs such as text, saving and error are set on the window's root
 * item, and the owner object shows the resulting text and focus events. The submission test needs
 * no window and drives the object directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QString>
#include <QVariantMap>

#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Environment/AsyncAnswer.h"
#include "UI/TaskDetail/TaskDetailCommentSubmission.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskDetail/ComposerOwner.h"

namespace quorla::ui {
namespace {

using Events = std::vector<std::string>;

const QString kCommentInput = QStringLiteral("app-shell-task-detail-comment");
const QString kCommentSubmit = QStringLiteral("app-shell-task-detail-comment-submit");
const QString kCommentError = QStringLiteral("app-shell-task-detail-comment-error");

// A comment composer alone; its save waits for the answer the test gives.
class CommentComposerFixture {
public:
    explicit CommentComposerFixture(const QString& text = {}) {
        const AsyncAnswer submitAction([this]() -> QCoro::Task<bool> {
            // Counted before the wait, so a test can tell that a save has started while its answer
            // is still open.
            ++submissions;
            // The coroutine copies the promise before it suspends and waits on that copy, so
            // nothing after this point reads the fixture through `this`.
            const runtime::Promise<bool> pending = answer;
            co_return co_await pending.wait();
        });
        scope.showView(QStringLiteral("TaskDetailCommentComposer"),
                       {{QStringLiteral("text"), text},
                        {QStringLiteral("saving"), false},
                        {QStringLiteral("error"), QString()},
                        {QStringLiteral("submitAction"), QVariant::fromValue(submitAction)}},
                       320, 260);
        // The owner takes the window's root and the view, so it can only be made once the view is
        // shown; the two lookups below need the shown items as well.
        owner = std::make_unique<testing::ComposerOwner>(scope.window().root(), scope.view());
        input = scope.window().findByIdentifier(kCommentInput);
        button = scope.window().findByIdentifier(kCommentSubmit);
    }

    void set(const char* name, const QVariant& value) const {
        scope.window().root()->setProperty(name, value);
    }
    // Focus is gained by a real click, and the check stops a test from typing into nothing without
    // a trace.
    void focus() const {
        testing::clickItem(scope.window().window(), *input);
        EXPECT_TRUE(input->hasActiveFocus());
    }
    void clickSubmit() const { testing::clickItem(scope.window().window(), *button); }
    [[nodiscard]] bool buttonEnabled() const { return button->isEnabled(); }

    testing::DisplayScopeWindow scope;
    // Declared after the window, so it is destroyed before the root and view it was given.
    std::unique_ptr<testing::ComposerOwner> owner;
    QQuickItem* input = nullptr;
    QQuickItem* button = nullptr;
    runtime::Promise<bool> answer;
    int submissions = 0;
};

// The text view around the comment input.
QQuickItem* textViewOf(QQuickItem* input) {
    QQuickItem* item = input;
    // Starts at the input itself and climbs until an item declares `fit`; an undeclared property
    // reads as an invalid QVariant. Without such an item the result is null, which the caller must
    // check.
    while (item != nullptr && !item->property("fit").isValid()) {
        item = item->parentItem();
    }
    return item;
}

TEST(TaskDetailCommentComposerTest, ReturnBreaksTheLineAndASixthLineShowsTheScroller) {
    CommentComposerFixture fixture;
    ASSERT_NE(fixture.input, nullptr);
    QQuickItem* view = textViewOf(fixture.input);
    ASSERT_NE(view, nullptr);
    // Reads the map anew at each call, because `fit` changes as the text grows.
    const auto scrolls = [view] {
        return view->property("fit").toMap().value(QStringLiteral("showsScroller")).toBool();
    };
    fixture.focus();

    fixture.scope.window().typeText(QStringLiteral("one"));
    for (const char* line : {"two", "three", "four", "five"}) {
        fixture.scope.window().pressKey(Qt::Key_Return);
        fixture.scope.window().typeText(QString::fromLatin1(line));
    }
    // A frame is rendered before each measurement, so that the height and the scroller state
    // belong to the text just typed.
    fixture.scope.window().renderFrame();
    const double fiveLines = view->height();
    EXPECT_FALSE(scrolls());
    fixture.scope.window().pressKey(Qt::Key_Return);
    fixture.scope.window().typeText(QStringLiteral("six"));
    fixture.scope.window().renderFrame();

    EXPECT_EQ(fixture.owner->text(), QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
    EXPECT_TRUE(scrolls());
    EXPECT_EQ(view->height(), fiveLines) << "it stops growing at five lines";
    EXPECT_EQ(fixture.submissions, 0);
    EXPECT_TRUE(fixture.input->hasActiveFocus());
    // Back to five lines for the snapshot only; the checks above are already done.
    fixture.set("text", QStringLiteral("one\ntwo\nthree\nfour\nfive"));
    fixture.scope.snapshotEachLook(QStringLiteral("five-lines"));
}

TEST(TaskDetailCommentComposerTest, TheButtonWaitsForTextAndForTheSaveToEnd) {
    // Not an empty string but blanks around a line break: text without a visible character must
    // keep the button off too.
    CommentComposerFixture fixture(QStringLiteral(" \n "));
    EXPECT_FALSE(fixture.buttonEnabled());
    fixture.clickSubmit();
    fixture.set("text", QStringLiteral("Looks good"));
    EXPECT_TRUE(fixture.buttonEnabled());
    fixture.set("saving", true);
    EXPECT_FALSE(fixture.buttonEnabled());
    EXPECT_FALSE(fixture.input->isEnabled()) << "the input is off while saving";

    fixture.clickSubmit();
    // Turns the loop once, so that a save started by either click would be counted before the
    // check for zero.
    QCoreApplication::processEvents();

    EXPECT_EQ(fixture.submissions, 0);
}

TEST(TaskDetailCommentComposerTest, AnAcceptedCommentEndsEditingARejectedOneKeepsFocusAndDraft) {
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted);
        // A new fixture for each answer, so that each round has an unresolved promise, a count of
        // zero and an empty event list.
        CommentComposerFixture fixture;
        fixture.focus();
        fixture.scope.window().typeText(QStringLiteral("Done"));

        fixture.clickSubmit();
        // The click need not run the action at once, so the loop turns until it has started; only
        // then is the save known to be waiting.
        ASSERT_TRUE(runtime::runUntil([&fixture] { return fixture.submissions == 1; }));
        EXPECT_TRUE(fixture.input->hasActiveFocus()) << "focus stays while the save runs";
        fixture.answer.resolve(accepted);
        runtime::runUntilIdle();
        fixture.scope.window().renderFrame();

        EXPECT_EQ(fixture.input->hasActiveFocus(), !accepted);
        EXPECT_EQ(fixture.owner->text(), QStringLiteral("Done")) << "the composer never clears it";
        // The list is checked for emptiness first, since back() on an empty vector is undefined.
        const bool blurred =
            !fixture.owner->events.empty() && fixture.owner->events.back() == "focusLost";
        EXPECT_EQ(blurred, accepted);
    }
}

// A keyboard user sends with the button, which the save disables: a comment taken leaves the
// focus in the field for the next one (the button stays disabled without a draft); a refused one
// gives the button its focus back, the draft kept.
TEST(TaskDetailCommentComposerTest, AfterAKeyboardSendTheFocusIsInTheFieldOrBackOnTheButton) {
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted);
        CommentComposerFixture fixture;
        fixture.focus();
        fixture.scope.window().typeText(QStringLiteral("Done"));
        fixture.scope.window().pressKey(Qt::Key_Tab);
        ASSERT_TRUE(fixture.button->hasActiveFocus());

        fixture.scope.window().pressKey(Qt::Key_Space);
        ASSERT_TRUE(runtime::runUntil([&fixture] { return fixture.submissions == 1; }));
        // As the screen does: saving while the save runs, the draft taken when it is stored.
        fixture.set("saving", true);
        // The answer comes while saving is still on and the button therefore disabled, so it
        // cannot take the focus yet. That is possible only after saving is set back to false
        // below. The draft is emptied before that, so the button is not enabled in between with
        // the old text.
        fixture.answer.resolve(accepted);
        runtime::runUntilIdle();
        if (accepted) {
            fixture.set("text", QString());
        }
        fixture.set("saving", false);
        fixture.scope.window().renderFrame();

        EXPECT_EQ(fixture.input->hasActiveFocus(), accepted);
        EXPECT_EQ(fixture.button->hasActiveFocus(), !accepted);
        if (accepted) {
            // Typed without a click: the letters reach the draft only if the field really holds
            // the focus.
            fixture.scope.window().typeText(QStringLiteral("Next"));
            EXPECT_EQ(fixture.owner->text(), QStringLiteral("Next"));
        }
    }
}

TEST(TaskDetailCommentSubmissionTest, OnlyAYesReachesASubmissionThatStillExists) {
    runtime::Promise<bool> answer;
    int finished = 0;
    // One action serves all three rounds. It reads `answer` when it is called, so a round must put
    // a new promise there before start(). `finished` goes up only after the wait, which counts
    // tasks that ran to their end.
    const AsyncAnswer submitAction([&answer, &finished]() -> QCoro::Task<bool> {
        const bool value = co_await answer.wait();
        ++finished;
        co_return value;
    });
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        answer = runtime::Promise<bool>();
        TaskDetailCommentSubmission submission;
        submission.setAnswer(submitAction);
        QSignalSpy accepted(&submission, &TaskDetailCommentSubmission::accepted);

        submission.start();
        // Lets the task reach its wait, so that the empty signal list means "not answered" and not
        // "not started".
        runtime::runUntilIdle();
        EXPECT_TRUE(accepted.isEmpty()) << "nothing before the answer";
        answer.resolve(yes);
        runtime::runUntilIdle();

        EXPECT_EQ(accepted.count(), yes ? 1 : 0);
    }
    answer = runtime::Promise<bool>();
    auto gone = std::make_unique<TaskDetailCommentSubmission>();
    gone->setAnswer(submitAction);
    gone->start();
    runtime::runUntilIdle();
    // The submission is destroyed while its task still waits; the answer below then arrives with
    // nobody to tell.
    gone.reset();

    answer.resolve(true);
    runtime::runUntilIdle();

    // One each for the yes, the no and the late answer.
    EXPECT_EQ(finished, 3) << "the late answer ended its task without the submission";
}

TEST(TaskDetailCommentComposerTest, APasteIsCutToAThousandAndTheErrorShowsBelowWithEightPoints) {
    CommentComposerFixture fixture;
    fixture.focus();

    // 1,200 letters go in and the first 1,000 stay: the paste is cut, not refused as a whole.
    fixture.scope.window().paste(QString(1200, QLatin1Char('a')));
    fixture.set("error", QStringLiteral("Keep comments within 1,000 characters."));
    fixture.scope.window().renderFrame();

    EXPECT_EQ(fixture.owner->text(), QString(1000, QLatin1Char('a')));
    QQuickItem* message = fixture.scope.item(kCommentError);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->property("text").toString(),
              QStringLiteral("Keep comments within 1,000 characters."));
    // Both edges are taken in scene coordinates, because the button and the message may sit in
    // different parents. The gap must come to 12.
    const double rowBottom = fixture.button->mapToScene(QPointF(0, fixture.button->height())).y();
    const double messageTop = message->mapToScene(QPointF(0, 0)).y();
    EXPECT_DOUBLE_EQ(messageTop - rowBottom, 8 + 4) << "8 below the row, then the column's 4";
    EXPECT_EQ(fixture.owner->text().size(), 1000) << "the text stays";
    // A short draft replaces the thousand letters for the snapshot.
    fixture.set("text", QStringLiteral("A comment that is far too long"));
    fixture.scope.snapshotEachLook(QStringLiteral("with-error"));
    fixture.set("error", QString());
    fixture.scope.window().renderFrame();
    // Without an error the composer is as high as its button, so neither the message nor its
    // spacing may leave room behind.
    EXPECT_DOUBLE_EQ(fixture.scope.view()->implicitHeight(), fixture.button->height());
}

}  // namespace
}  // namespace quorla::ui
