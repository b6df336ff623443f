/*
 * Drives the content section of the task detail screen in a QML window over a started store that
 * holds one task. Input travels from the window to the section, through the handlers in `kSection`
 * to the binder, and from there to the store. The tests then read the result at whichever end
 * matters: the items shown, the calls the binder recorded, or the stored task and its outbox.
 * Saves and focus changes may finish later than the action that starts them, so the tests wait
 * with `runUntil` and render a frame before they measure or count items. The fixture's
 * construction and member order keep the store, binder and link opener alive for as long as the
 * window uses them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QRectF>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>

#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/Workspace/Workspace.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Environment/RecordingURLOpener.h"
#include "UI/testing/TaskDetail/TaskDetailScreenHarness.h"
#include "UIKitText/testing/CaretDriving.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace content_section_test {

using app_logic::testing::listOf;
using Calls = std::vector<std::string>;

// The tests find the section's items by these strings, so they have to change together with the
// identifiers the items carry. The title's and note's are the ones their input configurations set.
const QString kTitle = QStringLiteral("app-shell-task-detail-title");
const QString kNote = QStringLiteral("app-shell-task-detail-note");
const QString kTitleError = QStringLiteral("app-shell-task-detail-title-error");
const QString kNoteError = QStringLiteral("app-shell-task-detail-note-error");
const QString kStatus = QStringLiteral("app-shell-task-detail-status");
const QString kFirstLink = QStringLiteral("app-shell-task-detail-note-link-1");
const QString kGuideImage = QStringLiteral("app-shell-task-detail-guide-image");
const QString kCreatedBy = QStringLiteral("app-shell-task-detail-created-by");

// The section in a grouped form, bound through the screen's binder like the screen binds it;
// `guide` is its guide image address.
const QString kSection = QStringLiteral(R"(
UIGroupedForm {
    anchors.fill: parent
    TaskDetailContentSection {
        objectName: "content-section"
        viewData: root.binder.data
        title: root.binder.title
        note: root.binder.note
        titleError: root.binder.titleError
        noteError: root.binder.noteError
        statusSaving: root.binder.statusSaving || root.binder.deleting
        guideImageURL: root.guide
        onTitleWritten: text => root.binder.setTitle(text)
        onNoteWritten: text => root.binder.setNote(text)
        onTitleBlurred: root.binder.titleBlurred()
        onNoteBlurred: root.binder.noteBlurred()
        onStatusToggled: root.binder.statusToggled()
        onNoteURLFailed: root.binder.noteURLFailed()
    }
})");

// What a test may vary about the one stored task. The defaults give an open task without a note,
// created by the account's own user.
struct TaskSeed {
    std::string id = "t1";
    std::string note;
    domain::TaskStatus status = domain::TaskStatus::open;
    std::string createdBy = app_composition::testing::kUserID;
};

TaskSeed noted(std::string note) {
    TaskSeed seed;
    seed.note = std::move(note);
    return seed;
}

domain::Task taskOf(const TaskSeed& seed) {
    // "l1" has to be the list that the fixture seeds and opens its store on.
    domain::Task task = app_logic::testing::testTask(seed.id, "l1");
    task.title = {"Buy milk"};
    // An empty seed means no note rather than a stored empty one; the error code test relies on
    // this when it expects `std::nullopt`.
    if (!seed.note.empty()) {
        task.note = domain::TaskNote{seed.note};
    }
    task.status = seed.status;
    task.createdByUserId = domain::UserId{seed.createdBy};
    return task;
}

// "w1" of its owner "u1" and the member "u2", who is called Alex.
domain::Workspace workspaceWithAlex() {
    using domain::testing::membershipOf;
    namespace fixture = app_composition::testing;
    // The name given to "u2" here is the one the footer shows as "Created by Alex".
    return domain::makeWorkspace(
        domain::WorkspaceId{fixture::kWorkspaceID}, domain::WorkspaceKind::shared,
        {membershipOf(fixture::kUserID, domain::MembershipRole::owner, fixture::kWorkspaceID),
         membershipOf("u2", domain::MembershipRole::member, fixture::kWorkspaceID, "Alex")},
        "Team", true);
}

// The section 680 wide over a started store of one task "Buy milk" in "l1", links opening
// through a recording opener.
class ContentSectionFixture {
public:
    explicit ContentSectionFixture(const TaskSeed& seed = {}, QUrl guide = {})
        : stores_({listOf("l1", "a")}, {taskOf(seed)}) {
        // Received before the store is made and started, so the creator's name is already known
        // when the section first shows.
        if (seed.createdBy == "u2") {
            stores_.account.receiveWorkspace(workspaceWithAlex());
        }
        auto store = stores_.makeStore("l1");
        // The start is run to its end first, so the binder and the window are built on a store
        // that has started.
        runtime::runToCompletion(store->start());
        binder_ = std::make_unique<testing::TaskDetailScreenHarness>(store);
        // Supplies the two properties that `kSection` reads as `root.binder` and `root.guide`.
        scope.show(kSection,
                   {{QStringLiteral("binder"), QVariant::fromValue(binder_.get())},
                    {QStringLiteral("guide"), guide}},
                   680, 480);
        // The opener is set on the section's environment, so the section must exist first. It has
        // to be in place before a test clicks a link.
        Env::of(scope.item(QStringLiteral("content-section")))->setUrlOpener(&opener);
        // Lets the first layout settle, so tests can count and measure items straight after
        // construction.
        window().renderFrame();
    }
    // Runs while all members are still alive: a last frame is drawn and pending work is drained
    // before the window, the binder and the stores go, in that order.
    ~ContentSectionFixture() {
        window().renderFrame();
        runtime::runUntilIdle();
    }

    [[nodiscard]] uikit_text::testing::QmlTestWindow& window() const { return scope.window(); }
    [[nodiscard]] testing::TaskDetailScreenHarness& binder() const { return *binder_; }
    [[nodiscard]] app_composition::testing::LocalAccountFixture& account() {
        return stores_.account;
    }
    [[nodiscard]] std::vector<std::string> noticeKeys() const { return stores_.noticeKeys(); }
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return scope.item(identifier);
    }
    // A count rather than a yes or no, so a check for 1 also fails when an item shows twice.
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(window(), identifier);
    }

    // Clicks into the input and waits for its focus.
    void focus(const QString& input) {
        testing::clickIdentified(window(), input);
        // Focus may arrive after the click, hence the wait. A failed assertion leaves this method
        // but not the test that called it.
        ASSERT_TRUE(runtime::runUntil([&] { return item(input)->hasActiveFocus(); }));
    }
    // Acts on whichever input has the focus, so call `focus` first.
    void selectAll() { window().pressKey(Qt::Key_A, Qt::ControlModifier); }

    // The vertical centre of an item in the window.
    [[nodiscard]] double centreY(const QString& identifier) const {
        const QQuickItem* shownItem = item(identifier);
        // Scene coordinates make items with different parents comparable.
        return shownItem->mapToScene(QPointF(0, shownItem->height() / 2)).y();
    }

    // A click on the character at `position` of the saved note's link text.
    void clickNoteCharacter(int position) const {
        QQuickItem* text = nullptr;
        // The text has no identifier used here, so it is picked by class name among the siblings
        // of the first link's item. If several matched, the last would be taken.
        for (QQuickItem* child : item(kFirstLink)->parentItem()->childItems()) {
            if (child->inherits("QQuickTextEdit")) {
                text = child;
            }
        }
        ASSERT_NE(text, nullptr);
        QRectF rect;
        // Called by name through the meta-object, which needs no private Qt header. The result is
        // in the text's own coordinates.
        QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, rect),
                                  Q_ARG(int, position));
        // The rectangle is that of a caret standing before the character, so its centre lies on
        // the boundary between two characters. Moving right by a quarter of the height, 5 for a
        // height of 20, puts the click inside the wanted one.
        const QPointF centre = text->mapToScene(rect.center() + QPointF(rect.height() / 4, 0));
        QTest::mouseClick(&window().window(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Counts the title and note saves in the outbox, which shows whether one edit was committed
    // once or twice.
    [[nodiscard]] std::size_t contentUpdates() const {
        std::size_t count = 0;
        for (const auto& entry : stores_.account.taskOutbox()) {
            count += entry.kind == "UPDATE_TASK_CONTENT" ? 1 : 0;
        }
        return count;
    }

    // Declared first and therefore destroyed last, because the window's environment holds a
    // pointer to it.
    testing::RecordingURLOpener opener;

private:
    // Stands before the binder, which works on a store made from it and so must be destroyed
    // earlier.
    app_composition::testing::TaskDetailStoreHarness stores_;
    std::unique_ptr<testing::TaskDetailScreenHarness> binder_;

public:
    // Last, so the window goes first: the screen reports its end to the binder.
    testing::DisplayScopeWindow scope;
};

TEST(TaskDetailContentSectionTest, ReturnEndsTheTitleWithOneCommitAndBreaksTheNotesLine) {
    ContentSectionFixture fixture;
    fixture.scope.snapshotEachLook(QStringLiteral("open"));
    fixture.focus(kTitle);
    // The click may leave the caret inside the text; End makes sure that " now" is appended.
    fixture.window().pressKey(Qt::Key_End);

    fixture.window().typeText(QStringLiteral(" now"));
    fixture.window().pressKey(Qt::Key_Return);

    EXPECT_FALSE(fixture.item(kTitle)->hasActiveFocus());
    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.account().storedTask("t1")->title.value == "Buy milk now"; }));
    // Drains what is left before counting. A second commit, one for Return and one for the lost
    // focus, would otherwise arrive after the check.
    runtime::runUntilIdle();
    EXPECT_EQ(fixture.binder().calls, Calls{"onTitleBlur"});
    EXPECT_EQ(fixture.contentUpdates(), 1U);

    fixture.focus(kNote);
    fixture.window().typeText(QStringLiteral("a"));
    fixture.window().pressKey(Qt::Key_Return);
    fixture.window().typeText(QStringLiteral("b"));

    // Return keeps the note focused, so no blur is recorded and the list of calls stays as it was
    // after the title.
    EXPECT_TRUE(fixture.item(kNote)->hasActiveFocus());
    EXPECT_EQ(fixture.binder().note(), QStringLiteral("a\nb"));
    EXPECT_EQ(fixture.binder().calls, Calls{"onTitleBlur"});
}

TEST(TaskDetailContentSectionTest, OnlyTheFocusedInputShowsABlinkingCaret) {
    // A steady caret while the test looks (a blink could hide the focused one), the desktop's
    // rate again at the end.
    struct FlashTime {
        QStyleHints* hints = QGuiApplication::styleHints();
        int kept = hints->cursorFlashTime();
        // The flash time belongs to the whole application, so it must be put back for later tests.
        // `flash` is declared before the fixture, so this runs after the window is gone.
        ~FlashTime() { hints->setCursorFlashTime(kept); }
    } flash;
    QStyleHints* hints = flash.hints;
    // Zero turns blinking off in Qt.
    hints->setCursorFlashTime(0);
    ContentSectionFixture fixture;
    // Draws a frame first, so the answer reflects the latest focus and clock.
    const auto caretShown = [&](const QString& input) {
        fixture.window().renderFrame();
        return uikit_text::testing::showsCaret(*fixture.item(input));
    };
    EXPECT_FALSE(caretShown(kTitle));
    EXPECT_FALSE(caretShown(kNote));

    fixture.focus(kTitle);
    EXPECT_TRUE(caretShown(kTitle));
    EXPECT_FALSE(caretShown(kNote));
    fixture.focus(kNote);
    EXPECT_FALSE(caretShown(kTitle)) << "the title's caret goes with its focus";
    EXPECT_TRUE(caretShown(kNote));
    fixture.scope.snapshotEachLook(QStringLiteral("note-focused"), {},
                                   testing::kSnapshotLooksWithGerman);

    // At the desktop's rate, half a flash on and half off, only where the focus is: the title's
    // caret never wakes.
    hints->setCursorFlashTime(1000);
    // Both inputs share one fake clock, so their blinking can be stepped together without real
    // waiting.
    const auto clock = std::make_shared<runtime::FakeClock>();
    uikit_text::testing::blinkCaretOn(*fixture.item(kTitle), clock);
    uikit_text::testing::blinkCaretOn(*fixture.item(kNote), clock);
    std::vector<bool> noteShown;
    for (int half = 0; half < 3; ++half) {
        // Half of the 1000 set above. The note's caret starts shown, so it is off at 500, on at
        // 1000 and off at 1500, which gives the false, true, false expected below.
        clock->advanceBy(500);
        noteShown.push_back(caretShown(kNote));
        EXPECT_FALSE(caretShown(kTitle));
    }
    EXPECT_EQ(noteShown, (std::vector<bool>{false, true, false}));
    // One sleeper is the focused note's next blink; a second would mean that the title's caret is
    // blinking as well.
    EXPECT_EQ(clock->sleeperCount(), 1U);
    // Ends the blink still waiting on the clock before the test leaves.
    clock->cancelSleepers();
}

TEST(TaskDetailContentSectionTest, PastedTextIsCutToEachInputsLength) {
    ContentSectionFixture fixture;
    fixture.focus(kTitle);
    // The paste has to replace "Buy milk". Its 8 characters would otherwise count towards the 200
    // and leave room for 192 of the pasted ones.
    fixture.selectAll();

    fixture.window().paste(QString(250, QLatin1Char('t')));

    EXPECT_EQ(fixture.binder().title(), QString(200, QLatin1Char('t')));
    fixture.focus(kNote);
    // The note starts empty, so nothing needs selecting: 12000 characters go in and the first
    // 10000 stay.
    fixture.window().paste(QString(12000, QLatin1Char('n')));
    EXPECT_EQ(fixture.binder().note(), QString(10000, QLatin1Char('n')));
}

TEST(TaskDetailContentSectionTest,
     ABlankTitleShowsItsErrorKeepsTheStoredTitleAndTheRingOnTheInput) {
    ContentSectionFixture fixture;
    const double ringOnTitle = fixture.centreY(kStatus) - fixture.centreY(kTitle);
    EXPECT_NEAR(ringOnTitle, 0, 0.5);
    fixture.focus(kTitle);
    fixture.selectAll();
    fixture.window().pressKey(Qt::Key_Backspace);

    // Moving to the note takes the focus from the title, and that blur is what has the blank title
    // checked.
    fixture.focus(kNote);

    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(kTitleError) == 1; }));
    EXPECT_EQ(fixture.item(kTitleError)->property("text").toString(),
              QStringLiteral("Enter a title."));
    // The error must also reach assistive technology, as the description of the input itself and
    // not just as text below it.
    QAccessibleInterface* title = QAccessible::queryAccessibleInterface(fixture.item(kTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(QAccessible::Description), QStringLiteral("Enter a title."));
    EXPECT_EQ(fixture.account().storedTask("t1")->title.value, "Buy milk");
    // The error row changes the layout, so a frame is drawn before the centres are compared again.
    fixture.window().renderFrame();
    EXPECT_NEAR(fixture.centreY(kStatus) - fixture.centreY(kTitle), 0, 0.5)
        << "the message under the input does not move the ring";
}

// Each grapheme of two scalars, so the inputs take what the store counts as too long.
QString accented(int graphemes) {
    // An "e" followed by a combining acute accent is one grapheme but two scalars. `accented(200)`
    // just fits the title's 200 characters yet counts as 400 in the store; `accented(5001)` makes
    // 10002, the shortest such text over the note's 10000.
    return QStringLiteral("e\u0301").repeated(graphemes);
}

TEST(TaskDetailContentSectionTest, TheStoresErrorCodesShowAsTheHostsTexts) {
    struct Case {
        const char* name;
        QString title;
        QString note;
        // A null pointer means that no error is expected for that input.
        const char* titleError;
        const char* noteError;
    };
    const Case cases[] = {
        {"title of 400 scalars", accented(200), QString(), "Keep the title within 200 characters.",
         nullptr},
        {"blank title", QString(), QString(), "Enter a title.", nullptr},
        {"note of 10,002 scalars", QStringLiteral("Buy milk"), accented(5001), nullptr,
         "Keep the note within 10,000 characters."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ContentSectionFixture fixture;
        // The values go through the binder instead of the keyboard, so each row starts from
        // exactly the text it names.
        fixture.binder().setTitle(row.title);
        fixture.binder().setNote(row.note);

        // Blurring the title checks the note too: the last row has a valid title and still expects
        // the note's error.
        fixture.binder().titleBlurred();

        ASSERT_TRUE(runtime::runUntil([&] {
            // `fromUtf8` turns a null pointer into a null string, which compares equal to an empty
            // one, so rows without an error need no branch.
            return fixture.binder().titleError() == QString::fromUtf8(row.titleError) &&
                   fixture.binder().noteError() == QString::fromUtf8(row.noteError);
        })) << fixture.binder().titleError().toStdString()
            << " / " << fixture.binder().noteError().toStdString();
        fixture.window().renderFrame();
        EXPECT_EQ(fixture.shown(kTitleError), row.titleError != nullptr ? 1 : 0);
        EXPECT_EQ(fixture.shown(kNoteError), row.noteError != nullptr ? 1 : 0);
        EXPECT_EQ(fixture.binder().title(), row.title) << "the input keeps what it was given";
        // One invalid input holds back the whole save, so the stored title and note both stay as
        // seeded.
        EXPECT_EQ(fixture.account().storedTask("t1")->title.value, "Buy milk");
        EXPECT_EQ(fixture.account().storedTask("t1")->note, std::nullopt);
    }
}

TEST(TaskDetailContentSectionTest, BothErrorsShowTogether) {
    ContentSectionFixture fixture;
    // The note's error is brought up first and its text stays too long, so checking the title
    // afterwards must add an error without clearing this one.
    fixture.binder().setNote(accented(5001));
    fixture.binder().noteBlurred();
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder().noteError().isEmpty(); }));

    fixture.binder().setTitle(QString());
    fixture.binder().titleBlurred();

    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder().titleError().isEmpty(); }));
    fixture.window().renderFrame();
    EXPECT_EQ(fixture.shown(kNoteError), 1);
    EXPECT_EQ(fixture.shown(kTitleError), 1);
    fixture.scope.snapshotEachLook(QStringLiteral("errors"));
}

TEST(TaskDetailContentSectionTest, ARefusedLinkOfTheSavedNoteIsReportedOnce) {
    ContentSectionFixture fixture(noted("see https://example.com now"));
    ASSERT_EQ(fixture.shown(kFirstLink), 1);
    // The opener still records the address but reports that it could not be opened.
    fixture.opener.accepts = false;

    fixture.clickNoteCharacter(6);

    EXPECT_EQ(fixture.opener.opened,
              std::vector<QUrl>{QUrl(QStringLiteral("https://example.com"))});
    // The refusal takes one path: the section tells the binder, and the store then posts a single
    // notice.
    EXPECT_EQ(fixture.binder().calls, Calls{"onOpenNoteURLFailed"});
    EXPECT_EQ(fixture.noticeKeys(), std::vector<std::string>{"linkOpenFailedMessage"});
}

TEST(TaskDetailContentSectionTest, ATypedLinkShowsOnlyOnceTheNoteIsSaved) {
    ContentSectionFixture fixture(noted("just words"));
    EXPECT_EQ(fixture.shown(kFirstLink), 0) << "no link, no row";
    fixture.focus(kNote);
    // Control with End goes to the end of the whole note, not just of its line.
    fixture.window().pressKey(Qt::Key_End, Qt::ControlModifier);

    fixture.window().typeText(QStringLiteral(" https://a.example"));
    fixture.window().renderFrame();

    EXPECT_EQ(fixture.shown(kFirstLink), 0) << "the note typed is not the note saved";
    // Leaving the note saves it, and the link row is built from the saved text.
    fixture.focus(kTitle);
    // Draws a frame on each attempt, so a row added by the save can turn up in the count.
    ASSERT_TRUE(runtime::runUntil([&] {
        fixture.window().renderFrame();
        return fixture.shown(kFirstLink) == 1;
    }));
    EXPECT_EQ(fixture.account().storedTask("t1")->note->value, "just words https://a.example");
}

TEST(TaskDetailContentSectionTest, TheCreatorShowsTrailingInTheSecondaryColour) {
    TaskSeed byAlex;
    // This creator also makes the fixture receive the workspace that knows the name.
    byAlex.createdBy = "u2";
    ContentSectionFixture named(byAlex);
    ASSERT_EQ(named.shown(kCreatedBy), 1);
    QQuickItem* footer = named.item(kCreatedBy);

    EXPECT_EQ(footer->property("text").toString(), QStringLiteral("Created by Alex"));
    // The effective alignment includes mirroring, so trailing means right in this left-to-right
    // window.
    EXPECT_EQ(footer->property("effectiveHorizontalAlignment").toInt(), Qt::AlignRight);
    EXPECT_EQ(footer->property("color").value<QColor>(),
              testing::themeColor(footer, "text.secondary"));

    TaskSeed hidden;
    // Only the id differs from the default seed; the creator is still the account's own user, and
    // no footer may show.
    hidden.id = "lmt_1";
    ContentSectionFixture unnamed(hidden);
    EXPECT_EQ(unnamed.shown(kCreatedBy), 0);
}

TEST(TaskDetailContentSectionTest, AGuideImageShowsAtSixteenByNineAndAMissingOneLeavesItsRowEmpty) {
    // Deleted with its files when it goes out of scope, so it is declared before the fixtures that
    // load from it.
    QTemporaryDir folder;
    // A square picture, so the 16 to 9 shape measured below cannot come from the file itself. At a
    // width of 640 the item must be 360 high.
    QImage picture(320, 320, QImage::Format_RGB32);
    picture.fill(QColor(0x2f, 0x6f, 0xb0));
    const QString file = folder.filePath(QStringLiteral("guide.png"));
    ASSERT_TRUE(picture.save(file));
    ContentSectionFixture shown(noted("see https://example.com now"), QUrl::fromLocalFile(file));

    ASSERT_TRUE(runtime::runUntil([&] { return shown.shown(kGuideImage) == 1; }));
    QQuickItem* image = shown.item(kGuideImage);
    EXPECT_NEAR(image->height(), image->width() * 9 / 16, 0.5);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(image);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    shown.scope.snapshotEachLook(QStringLiteral("links-and-guide"));

    // The file was never written, so loading it has to fail.
    ContentSectionFixture missing({},
                                  QUrl::fromLocalFile(folder.filePath(QStringLiteral("no.png"))));
    QQuickItem* missingImage = missing.item(kGuideImage);
    // Image.Error
    ASSERT_TRUE(runtime::runUntil([&] { return missingImage->property("status").toInt() == 3; }));
    missing.window().renderFrame();
    EXPECT_EQ(missing.shown(kGuideImage), 0);
    // The image is hidden, but the row two levels above it has to stay visible.
    EXPECT_TRUE(missingImage->parentItem()->parentItem()->isVisible()) << "its row stays";
}

TEST(TaskDetailContentSectionTest, ACompletedTasksRingReopensAndIsBusyWhileItsStatusSaves) {
    TaskSeed completed;
    completed.status = domain::TaskStatus::completed;
    ContentSectionFixture fixture(completed);
    QAccessibleInterface* ring = QAccessible::queryAccessibleInterface(fixture.item(kStatus));
    ASSERT_NE(ring, nullptr);
    // The name states what a click will do, not the present state, so a completed task offers
    // "incomplete".
    EXPECT_EQ(ring->text(QAccessible::Name), QStringLiteral("Mark “Buy milk” incomplete"));
    runtime::Promise<> release;
    // Holds the save open after its commit, so the busy state lasts long enough to be looked at.
    // The hook keeps a copy of the promise, and resolving `release` below wakes it.
    fixture.account().pauseAfterCommits(
        [release]() -> QCoro::Task<void> { co_await release.wait(); });

    testing::clickIdentified(fixture.window(), kStatus);

    ASSERT_TRUE(runtime::runUntil([&] { return fixture.binder().statusSaving(); }));
    fixture.window().renderFrame();
    // While the status saves the ring is disabled, so a second click cannot toggle it again.
    EXPECT_FALSE(fixture.item(kStatus)->isEnabled()) << "busy";
    fixture.scope.snapshotEachLook(QStringLiteral("completed-busy"));
    release.resolve();
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.binder().statusSaving(); }));
    // Read after saving has ended: one click made one call and turned completed into open.
    EXPECT_EQ(fixture.account().storedTask("t1")->status, domain::TaskStatus::open);
    EXPECT_EQ(fixture.binder().calls, Calls{"onStatusChange"});
    fixture.window().renderFrame();
    EXPECT_TRUE(fixture.item(kStatus)->isEnabled());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fixture.item(kStatus))->text(QAccessible::Name),
              QStringLiteral("Mark “Buy milk” completed"));
}

}  // namespace content_section_test
}  // namespace quorla::ui
