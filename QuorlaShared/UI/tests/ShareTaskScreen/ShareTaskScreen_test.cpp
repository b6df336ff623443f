/*
 * Shows the share screen in a window and works it with clicks and keys, comparing what appears
 * with what reaches the host's draft and event list. A scene class loads a small QML document
 * around the host's model, and its lookups by identifier render a frame first, so changes made
 * from C++ are visible to them. Tests set up the host, build the scene on it, act, and then read
 * the screen or the bindings back; sheets and thumbnails take time and are awaited. The last test
 * runs the mode picker without the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskList/TaskInputChipSettling.h"
#include "UI/tests/ShareTaskScreen/ShareTaskFixtures.h"

namespace quorla::ui {
namespace {

using namespace share_task_fixtures;

// The screen over a host's model in a window of 420 x 860, with the mode picker as its header
// (whose mode the document keeps in `mode`); clicks and keys arrive as a user's would.
class ShareTaskScene {
public:
    // The document gets a pointer to the host's model, so the host must outlive the scene. Tests
    // declare the host first, and C++ destroys locals in reverse order.
    explicit ShareTaskScene(ShareTaskHost& host) {
        scope.show(QStringLiteral("WindowPresentationContext { anchors.fill: parent\n"
                                  "  ShareTaskScreen { anchors.fill: parent; model: root.model\n"
                                  "    inputHeader: picker }\n"
                                  "  Component { id: picker\n"
                                  "    ShareModePicker { selection: root.mode\n"
                                  "      onSelectionWritten: mode => root.mode = mode } } }"),
                   {{QStringLiteral("model"), QVariant::fromValue(&host.model)},
                    {QStringLiteral("mode"), QStringLiteral("task")}},
                   420, 860);
        scope.window().renderFrame();
    }
    // Thumbnails may still be in the making when a test ends. The work is finished first and the
    // loop run second, so that results are delivered while the window still exists: members are
    // destroyed after this body.
    ~ShareTaskScene() {
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }

    // The frame lets the scene catch up with changes made just before, so that a lookup does not
    // miss a new item. The result can be null, which enabled() and text() allow for.
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    // Gives a count and not a flag, so a test for 1 also catches an identifier that appears twice.
    [[nodiscard]] int shown(const QString& identifier) const {
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), identifier);
    }
    // The frame before the click makes it land where the item now is; draining the loop afterwards
    // lets handlers, and whatever they queue, finish before the test goes on.
    void click(const QString& identifier) const {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
        runtime::runUntilIdle();
    }
    // Clicks entry `index` of the menu `menu` (a Menu object) once it is open.
    void clickMenuEntry(QObject* menu, int index) const {
        testing::clickOpenMenuEntry(scope.window(), menu, index);
    }
    // The menu is handled as a plain QObject and found by its object name, not by identifier
    // through item(); null when there is none.
    [[nodiscard]] QObject* listMenu() const {
        return scope.window().root()->findChild<QObject*>(
            QStringLiteral("share-task-destination-menu"));
    }
    // A missing item counts as disabled, so a false result does not show that the item exists,
    // while a true one does.
    [[nodiscard]] bool enabled(const QString& identifier) const {
        QQuickItem* found = item(identifier);
        return found != nullptr && found->isEnabled();
    }
    [[nodiscard]] QString text(const QString& identifier) const {
        QQuickItem* found = item(identifier);
        return found == nullptr ? QString() : found->property("text").toString();
    }
    // Clicks the input and types `text` at its end.
    void typeInto(const QString& identifier, const QString& text) {
        // The click gives the input focus but may put the cursor in the middle of the text; End
        // moves it behind the last character, so that typing appends.
        click(identifier);
        scope.window().pressKey(Qt::Key_End);
        scope.window().typeText(text);
        runtime::runUntilIdle();
    }
    // Snapshots in every look once the chips rest.
    void snapshot(const QString& name) {
        scope.snapshotEachLook(name, [this](const testing::ScopeLook&) {
            // The wait sits inside the callback because a change of look may set the chips moving
            // again, and a picture taken in motion would differ between runs. Frames are rendered
            // within the condition so that the animation can advance.
            EXPECT_TRUE(runtime::runUntil([this] {
                scope.window().renderFrame();
                return !testing::taskInputChipsSettling(scope.window().window().contentItem());
            }));
        });
    }
    // The text the due row shows.
    [[nodiscard]] QString dueValue() const {
        // The identifier belongs to a loader, and the text to the item it has loaded. Either may
        // be null, and the value then reads as empty.
        QQuickItem* loader = item(QStringLiteral("share-task-due-value"));
        auto* shown = loader == nullptr ? nullptr : loader->property("item").value<QQuickItem*>();
        return shown == nullptr ? QString() : shown->property("text").toString();
    }

    // Mutable because rendering changes the window while the lookups that need it are const.
    // Public because some tests press keys on the window directly.
    mutable testing::DisplayScopeWindow scope;
};

// Parts of a field or button are found by adding a suffix to these identifiers, such as "-error",
// "-clear" or "-progress".
const QString kTitle = QStringLiteral("share-task-title");
const QString kMemo = QStringLiteral("share-task-memo");
const QString kAdd = QStringLiteral("share-task-add");
const QString kDue = QStringLiteral("share-task-due");
const QString kClose = QStringLiteral("share-close");
const QString kAssignees = QStringLiteral("share-task-assignees");
const QString kDestination = QStringLiteral("share-task-destination");

TEST(ShareTaskScreenTest, AnEmptyDraftIsTypedIntoAndAddedOnceAListIsChosen) {
    ShareTaskHost host;
    host.bindings.setWorkspaceID(domain::WorkspaceId{"home"});
    ShareTaskScene scene(host);
    EXPECT_EQ(scene.shown(QStringLiteral("share-task-screen")), 1);
    EXPECT_EQ(scene.text(QStringLiteral("share-task-screen-title")), QStringLiteral("Make a task"));
    EXPECT_EQ(scene.dueValue(), QStringLiteral("No due date"));
    // The due must reach assistive technology as well as the eye, so the accessible description is
    // checked against the same text as the visible value.
    QAccessibleInterface* due = QAccessible::queryAccessibleInterface(scene.item(kDue));
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->text(QAccessible::Description), QStringLiteral("No due date"));
    EXPECT_EQ(scene.shown(kDue + QStringLiteral("-clear")), 0);
    EXPECT_EQ(scene.shown(QStringLiteral("share-task-attachment-0")), 0);
    EXPECT_EQ(scene.shown(QStringLiteral("share-task-destination-no-lists")), 0);
    EXPECT_FALSE(scene.enabled(kAdd));
    scene.snapshot(QStringLiteral("share-task-empty-draft"));

    scene.typeInto(kTitle, QStringLiteral("Buy milk"));
    scene.typeInto(kMemo, QStringLiteral("Two litres"));
    EXPECT_EQ(host.bindings.draft().title, "Buy milk");
    EXPECT_EQ(host.bindings.draft().memo, "Two litres");
    EXPECT_FALSE(scene.enabled(kAdd)) << "no list yet";

    scene.click(kDestination);
    // Entries follow the order of the model's list options: 0 is Errands and 1 is Groceries.
    // Choosing twice shows that the later choice replaces the earlier one.
    scene.clickMenuEntry(scene.listMenu(), 1);
    EXPECT_EQ(host.bindings.listID(), domain::ListId{"groceries"});
    EXPECT_EQ(scene.item(kDestination)->property("title").toString(), QStringLiteral("Groceries"));
    scene.click(kDestination);
    scene.clickMenuEntry(scene.listMenu(), 0);
    EXPECT_EQ(host.bindings.listID(), domain::ListId{"errands"});
    // Asserted because a click on a disabled button leaves no event, and the failure would then
    // show up in the event list instead.
    ASSERT_TRUE(scene.enabled(kAdd));
    scene.click(kAdd);
    scene.click(kClose);
    EXPECT_EQ(host.events, (std::vector<std::string>{"add", "close"}));
}

TEST(ShareTaskScreenTest, TheWorkspacePickerWritesTheSelectionAndAWorkspaceWithoutListsSaysSo) {
    ShareTaskHost host;
    host.setTitle("Plan the offsite");
    // Errands belongs to the Home workspace, so switching to the empty one below shows whether the
    // screen leaves a list ID it can no longer name.
    host.bindings.setListID(domain::ListId{"errands"});
    ShareTaskScene scene(host);
    QQuickItem* picker = scene.item(QStringLiteral("share-task-screen-workspace"));
    ASSERT_NE(picker, nullptr);
    scene.click(QStringLiteral("share-task-screen-workspace"));
    // This menu is reached through the picker's own property, unlike the destination's, which is
    // found by name. Entry 1 is the workspace without lists.
    scene.clickMenuEntry(picker->property("menu").value<QObject*>(), 1);
    EXPECT_EQ(host.bindings.workspaceID(), domain::WorkspaceId{"empty"});
    EXPECT_EQ(host.bindings.listID(), domain::ListId{"errands"}) << "the host clears it, not us";

    EXPECT_EQ(scene.shown(QStringLiteral("share-task-destination-no-lists")), 1);
    EXPECT_EQ(scene.text(QStringLiteral("share-task-destination-no-lists")),
              QStringLiteral("No list to add to. Create a list in Quorla, then share again."));
    // The title is empty because Errands is not among this workspace's lists. Adding just needs
    // some list ID, which is still set, so the button stays enabled.
    EXPECT_EQ(scene.item(kDestination)->property("title").toString(), QString());
    EXPECT_TRUE(scene.enabled(kAdd)) << "a list is still chosen";
    scene.snapshot(QStringLiteral("share-task-no-lists"));
    scene.click(kDestination);
    QObject* menu = scene.listMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->property("count").toInt(), 0);
}

TEST(ShareTaskScreenTest, ATooLongTitleStaysWholeAndDeletingACharacterClearsTheMessage) {
    ShareTaskHost host;
    host.chooseErrands();
    host.setTitle(repeated("a", 201));
    host.setMemo("Shared from the browser");
    ShareTaskScene scene(host);
    EXPECT_EQ(scene.shown(kTitle + QStringLiteral("-error")), 1);
    EXPECT_EQ(scene.text(kTitle + QStringLiteral("-error")),
              QStringLiteral("Keep the title within 200 characters."));
    EXPECT_EQ(scene.shown(kMemo + QStringLiteral("-error")), 0);
    EXPECT_EQ(scene.text(kTitle).size(), 201);
    EXPECT_FALSE(scene.enabled(kAdd));
    scene.snapshot(QStringLiteral("share-task-too-long-title"));
    // The input's limit has to rise to 10001 together with the text; with the usual 10000 the
    // field would hold a cut text that could be written back to the draft.
    host.setMemo(repeated("m", 10001));
    EXPECT_EQ(scene.text(kMemo + QStringLiteral("-error")),
              QStringLiteral("Keep the note within 10,000 characters."));
    // A longer text arriving while the screen is up is also kept whole, in the field and the draft.
    EXPECT_EQ(scene.text(kMemo).size(), 10001);
    EXPECT_EQ(host.bindings.draft().memo.size(), 10001U);

    // Typing more is refused at the text's own length.
    scene.typeInto(kTitle, QStringLiteral("b"));
    // The input's limit is now 201, the title's own length, so "b" does not fit and the draft is
    // unchanged. The cursor is still at the end, where Backspace removes one "a" and leaves 200,
    // exactly the limit.
    EXPECT_EQ(host.bindings.draft().title, repeated("a", 201));
    scene.scope.window().pressKey(Qt::Key_Backspace);
    runtime::runUntilIdle();
    EXPECT_EQ(host.bindings.draft().title, repeated("a", 200));
    EXPECT_EQ(scene.shown(kTitle + QStringLiteral("-error")), 0);
    // The note is still 10001 characters long and keeps adding off until it is shortened, although
    // the title is valid again.
    host.setMemo("short");
    EXPECT_EQ(scene.shown(kMemo + QStringLiteral("-error")), 0);
    EXPECT_TRUE(scene.enabled(kAdd));
}

TEST(ShareTaskScreenTest, ABlankTitleDisablesAddWithoutAMessage) {
    ShareTaskHost host;
    host.chooseErrands();
    host.setTitle("  \n\t\n ");
    ShareTaskScene scene(host);
    // Blank is judged by content, not length: the title has characters, but all of them are white
    // space. The error texts are for lengths over the limit, so the disabled button is the sole
    // sign.
    EXPECT_FALSE(scene.enabled(kAdd));
    EXPECT_EQ(scene.shown(kTitle + QStringLiteral("-error")), 0);
    EXPECT_EQ(scene.shown(kMemo + QStringLiteral("-error")), 0);
}

TEST(ShareTaskScreenTest, WhileBusyOnlyTheCloseButtonWorksAndAddShowsProgress) {
    ShareTaskHost host;
    host.chooseErrands();
    host.setTitle("Pay the rent");
    // Set before the scene is built, so the screen must start out busy and not just react to the
    // change.
    host.model.setBusy(true);
    ShareTaskScene scene(host);
    EXPECT_FALSE(scene.enabled(kAdd));
    EXPECT_EQ(scene.shown(kAdd + QStringLiteral("-progress")), 1);
    EXPECT_FALSE(scene.enabled(QStringLiteral("share-task-screen-form")));
    EXPECT_FALSE(scene.enabled(kAssignees));
    EXPECT_FALSE(scene.enabled(kDestination));
    scene.snapshot(QStringLiteral("share-task-busy"));

    // These clicks and keys go through the window, so the unchanged draft and the unopened sheets
    // show that the controls refuse input and do not merely look disabled.
    scene.typeInto(kTitle, QStringLiteral(" now"));
    scene.click(kAssignees);
    scene.click(kDue);
    scene.click(kAdd);
    EXPECT_EQ(host.bindings.draft().title, "Pay the rent");
    EXPECT_FALSE(host.model.assigneesPresented());
    EXPECT_FALSE(host.model.duePresented());
    scene.click(kClose);
    EXPECT_EQ(host.events, std::vector<std::string>{"close"});

    host.model.setBusy(false);
    EXPECT_EQ(scene.shown(kAdd + QStringLiteral("-progress")), 0);
    EXPECT_TRUE(scene.enabled(kAdd));
}

TEST(ShareTaskScreenTest, OfflineOrWithoutAListAddIsDisabledAndTheRestWorks) {
    ShareTaskHost host;
    host.bindings.setWorkspaceID(domain::WorkspaceId{"home"});
    host.setTitle("Call Bo");
    ShareTaskScene scene(host);
    // The title is valid throughout. First the list is missing while online, then a list is set
    // while offline, so each condition is seen to disable the button by itself.
    EXPECT_FALSE(scene.enabled(kAdd));
    host.bindings.setListID(domain::ListId{"errands"});
    host.model.setOnline(false);
    EXPECT_FALSE(scene.enabled(kAdd));
    scene.typeInto(kTitle, QStringLiteral(" back"));
    EXPECT_EQ(host.bindings.draft().title, "Call Bo back");
    scene.click(kAdd);
    EXPECT_TRUE(host.events.empty());
    // The assignee sheet opens while offline, which sets this state apart from busy, where the
    // same click does nothing.
    scene.click(kAssignees);
    EXPECT_TRUE(host.model.assigneesPresented());
}

TEST(ShareTaskScreenTest, ADueAndThreeFilesShowTheirRowsAndClearingTheDueReturnsToNone) {
    ShareTaskHost host;
    host.chooseErrands();
    host.setTitle("File the invoice");
    host.setDue(dueAt(1705334400, "Asia/Tokyo"));
    host.model.setFiles(threeFiles());
    ShareTaskScene scene(host);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(scene.shown(QStringLiteral("share-task-attachment-%1").arg(row)), 1);
    }
    EXPECT_EQ(scene.text(QStringLiteral("share-task-attachment-1-name")),
              QStringLiteral("Whiteboard.jpg"));
    // Rows 0 and 1 end with a picture and row 2 with a symbol. Since shown() renders a frame at
    // each call, the condition sees results that arrived after the last try.
    ASSERT_TRUE(runtime::runUntil([&] {
        return scene.shown(QStringLiteral("share-task-attachment-2-symbol")) == 1 &&
               scene.shown(QStringLiteral("share-task-attachment-0-thumbnail")) == 1 &&
               scene.shown(QStringLiteral("share-task-attachment-1-thumbnail")) == 1;
    }));
    EXPECT_EQ(scene.shown(QStringLiteral("share-task-attachment-0-symbol")), 0);
    EXPECT_EQ(scene.shown(QStringLiteral("share-task-attachment-2-thumbnail")), 0);
    QAccessibleInterface* due = QAccessible::queryAccessibleInterface(scene.item(kDue));
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->text(QAccessible::Description), QStringLiteral("1/15/24, 11:00\u202FAM"));
    EXPECT_EQ(scene.dueValue(), QStringLiteral("1/15/24, 11:00\u202FAM"));
    EXPECT_EQ(scene.shown(kDue + QStringLiteral("-clear")), 1);
    scene.snapshot(QStringLiteral("share-task-due-and-attachments"));

    scene.click(kDue + QStringLiteral("-clear"));
    EXPECT_EQ(host.bindings.draft().due, domain::Due(domain::NoDue{}));
    EXPECT_EQ(scene.shown(kDue + QStringLiteral("-clear")), 0);
    // The interface obtained before clearing is asked again, so the row's item has to live on and
    // change its description in place.
    EXPECT_EQ(due->text(QAccessible::Description), QStringLiteral("No due date"));
    EXPECT_EQ(scene.dueValue(), QStringLiteral("No due date"));
}

TEST(ShareTaskScreenTest, TheDueSheetOffersTheFixedTimesAndStoresItsScheduleHoweverItCloses) {
    ShareTaskHost host;
    host.chooseErrands();
    host.setTitle("Book the dentist");
    // In Tokyo this is 01:00 on 2024-01-16, which is none of the offered times, so choosing a chip
    // is sure to change the due.
    const domain::Due due = dueAt(1705334400, "Asia/Tokyo");
    host.setDue(due);
    ShareTaskScene scene(host);
    scene.click(kDue);
    const QString time = QStringLiteral("app-shell-task-list-create-title-due-time-history-");
    // The sheet may come up some time after the click, so its first chip is awaited; once that is
    // shown, the other four are expected without waiting.
    ASSERT_TRUE(
        runtime::runUntil([&] { return scene.shown(time + QStringLiteral("09:00")) == 1; }));
    for (const char* chip : {"12:00", "15:00", "18:00", "21:00"}) {
        EXPECT_EQ(scene.shown(time + QLatin1String(chip)), 1) << chip;
    }
    scene.snapshot(QStringLiteral("share-task-due-sheet"));

    // Escape, untouched: the same due again.
    scene.scope.window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil([&] { return !host.model.duePresented(); }));
    EXPECT_EQ(host.bindings.draft().due, due);

    // A chip, then Done: the new time.
    scene.click(kDue);
    ASSERT_TRUE(
        runtime::runUntil([&] { return scene.shown(time + QStringLiteral("09:00")) == 1; }));
    // The chip changes the time and leaves the day and zone: 01:00 becomes 09:00 on the 16th in
    // Tokyo, eight hours later, and 1705334400 + 28800 = 1705363200. Taking the day from the
    // device's zone, the 15th, would make the result a day early.
    scene.click(time + QStringLiteral("09:00"));
    scene.click(QStringLiteral("app-shell-task-list-create-title-due-calendar-done"));
    ASSERT_TRUE(runtime::runUntil([&] { return !host.model.duePresented(); }));
    // 2024-01-16 09:00 in Tokyo.
    EXPECT_EQ(host.bindings.draft().due, dueAt(1705363200, "Asia/Tokyo"));
}

TEST(ShareTaskScreenTest, TheAssigneeChipIsSelectedExactlyWhileTheDraftHasAssignees) {
    ShareTaskHost host;
    host.setTitle("Water the plants");
    ShareTaskScene scene(host);
    // Selection has a property of its own: the title stays "Assignees" whether or not anyone is
    // chosen, so it could not tell the states apart.
    EXPECT_FALSE(scene.item(kAssignees)->property("chipSelected").toBool());
    EXPECT_EQ(scene.item(kAssignees)->property("title").toString(), QStringLiteral("Assignees"));
    scene.click(kAssignees);
    const QString bo = QStringLiteral("batch-assignees-all-bo");
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(bo) == 1; }));
    scene.click(bo);
    scene.click(QStringLiteral("batch-assignees-close"));
    ASSERT_TRUE(runtime::runUntil([&] { return !host.model.assigneesPresented(); }));
    EXPECT_EQ(host.bindings.draft().assigneeUserIds, std::vector<domain::UserId>{{"bo"}});
    EXPECT_TRUE(scene.item(kAssignees)->property("chipSelected").toBool());
    EXPECT_EQ(scene.item(kAssignees)->property("title").toString(), QStringLiteral("Assignees"));

    // The assignees are cleared from the host's side, on a copy put back through setDraft(), so
    // the chip has to follow the bindings and not just the outcome of its sheet.
    app_logic::AIExtractionDraft draft = host.bindings.draft();
    draft.assigneeUserIds.clear();
    host.bindings.setDraft(draft);
    EXPECT_FALSE(scene.item(kAssignees)->property("chipSelected").toBool());
}

// The picker on its own: the host's mode marks its segment, texts follow the language and the
// identifiers do not, and a disabled picker keeps its mode.
TEST(ShareModePickerTest, MarksTheHostsModeAndWritesAChosenOneUnlessDisabled) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("ShareModePicker { objectName: \"picker\"; anchors.left: parent.left\n"
                       "  anchors.right: parent.right; selection: root.mode\n"
                       "  onSelectionWritten: mode => root.mode = mode }"),
        {{QStringLiteral("mode"), QStringLiteral("task")}}, 420, 120);
    // Renders before reading so that the mark has caught up with the mode. The label lambda does
    // not, which is why a frame is rendered by hand after each change of look below.
    const auto checked = [&scope](const char* identifier) {
        scope.window().renderFrame();
        return scope.window()
            .findByIdentifier(QLatin1String(identifier))
            ->property("checked")
            .toBool();
    };
    const auto label = [&scope](const char* identifier) {
        return scope.window()
            .findByIdentifier(QLatin1String(identifier))
            ->property("text")
            .toString();
    };
    EXPECT_TRUE(checked("share-mode-task"));
    EXPECT_FALSE(checked("share-mode-ai"));
    EXPECT_EQ(label("share-mode-task"), QStringLiteral("Make a task"));
    EXPECT_EQ(label("share-mode-ai"), QStringLiteral("Create tasks with AI"));
    scope.snapshotEachLook(QStringLiteral("share-mode-picker"));

    testing::clickIdentified(scope.window(), QStringLiteral("share-mode-ai"));
    EXPECT_EQ(scope.window().root()->property("mode").toString(), QStringLiteral("ai"));
    EXPECT_TRUE(checked("share-mode-ai"));
    EXPECT_FALSE(checked("share-mode-task"));

    // The segments are looked up by the same identifiers as in English, so an identifier that
    // changed with the language would make the lookup fail.
    scope.setLook({"ja", l10n::AppLocale::ja, design_tokens::ThemeColorScheme::light});
    scope.window().renderFrame();
    EXPECT_EQ(label("share-mode-task"),
              QString::fromStdString(l10n::AppShell::ShareTask::title(l10n::AppLocale::ja)));
    EXPECT_EQ(label("share-mode-ai"),
              QString::fromStdString(l10n::AppShell::AiExtraction::title(l10n::AppLocale::ja)));
    // The pseudo-locale shows the texts reach the segments in the chosen language.
    scope.setLook(testing::kSnapshotLooks[3]);
    scope.window().renderFrame();
    EXPECT_NE(label("share-mode-task"), QStringLiteral("Make a task"));
    EXPECT_NE(label("share-mode-ai"), QStringLiteral("Create tasks with AI"));

    // The mode is "ai" at this point and the click goes to the other segment, so a click that got
    // through would change both the mode and the mark.
    scope.item(QStringLiteral("picker"))->setEnabled(false);
    testing::clickIdentified(scope.window(), QStringLiteral("share-mode-task"));
    EXPECT_EQ(scope.window().root()->property("mode").toString(), QStringLiteral("ai"));
    EXPECT_TRUE(checked("share-mode-ai"));
}

}  // namespace
}  // namespace quorla::ui
