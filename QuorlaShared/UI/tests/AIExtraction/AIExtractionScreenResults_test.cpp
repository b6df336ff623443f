// The results side of the AI extraction screen offscreen: drafts from a scripted extraction over
// the task list store of a real account database (adding writes its tasks), or over a store
// whose adds the test holds and fails; ticked, edited, given dues, lists and assignees by clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <QAccessible>
#include <QImage>
#include <QQuickItem>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppComposition/testing/AIExtractionStoreHarness.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/AIExtraction/AIExtractionCandidateEditorModel.h"
#include "UI/AIExtraction/AIExtractionCandidateRows.h"
#include "UI/AIExtraction/AIExtractionImageProcessor.h"
#include "UI/AIExtraction/AIExtractionScreenModel.h"
#include "UI/AIExtraction/AIExtractionScreenResults.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionScreenModel.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/PostedNotices.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace ai_extraction_results_test {

using app_composition::AIExtractionStore;
using app_logic::AIExtractionDraft;
using app_logic::AIExtractionMode;
using app_logic::testing::listOf;
using rpc_contract::AIExtractedCandidate;
using testing::shownCount;

// Identifiers as `shown` looks them up. The numbered ones for rows are spelled out in the tests.
const QString kAdd = QStringLiteral("ai-extraction-add");
const QString kAssignees = QStringLiteral("ai-extraction-assignees");
const QString kDestination = QStringLiteral("ai-extraction-destination");

// The texts of the shown text items under `item`, in tree order.
void resultsShownTexts(QQuickItem* item, QStringList& texts) {
    // Returning here skips the children too: what lies under a hidden or fully transparent item
    // cannot be seen either, even if its own flags say visible.
    if (!item->isVisible() || item->opacity() == 0) {
        return;
    }
    // Matched by class name, because `QQuickText` is not a public Qt type.
    if (item->inherits("QQuickText")) {
        texts.push_back(item->property("text").toString());
    }
    for (QQuickItem* child : item->childItems()) {
        resultsShownTexts(child, texts);
    }
}

AIExtractedCandidate resultsCandidate(std::string title) {
    // The remaining fields keep their defaults, so the draft has no memo, due text or subtasks.
    return {.title = std::move(title)};
}

struct ResultsOptions {
    // Over a store whose adds the test holds and fails, instead of the task list's.
    bool scripted = false;
    // Gives the screen an invite action that logs into `events`. Without it the action is empty.
    bool invites = false;
    AIExtractionMode mode = AIExtractionMode::text;
    // The scripted store's pause between revealed drafts, on `extraction.clock`.
    std::chrono::milliseconds revealInterval{0};
};

// The screen's sheet open in a 720 × 860 window over the extraction of the account "u1" (lists
// "a" and "b", "a" the destination), or over a scripted store with the lists "inbox" and "work"
// whose every add waits for `releaseAdds` while `holdsAdds` and fails for the ids in `failing`.
// The wall clock is the task list's: 2025-01-15T01:00:00Z.
class AIExtractionResultsFixture {
public:
    // Builds from the inside out: the task store, the extraction store on top of it or the
    // scripted one, the model over that store, and last the window that shows the model. The body
    // uses EXPECT throughout, since ASSERT returns from its function and cannot be used in a
    // constructor.
    explicit AIExtractionResultsFixture(ResultsOptions options = {}) {
        extraction.remaining[AIExtractionMode::text] = 3;
        extraction.revealInterval = std::chrono::milliseconds(0);
        tasks = taskList.makeStore(false, false);
        // Waits for the task store to be ready before an extraction store is made from it.
        EXPECT_TRUE(runtime::runUntil([&] { return tasks->composerAvailable(); }));
        if (options.scripted) {
            // The store runs on two clocks. Its wall time comes from the task list's clock and the
            // pauses between drafts from `extraction.clock`, so a test can reveal drafts without
            // moving the date and the other way round.
            store = AIExtractionStore::create({
                .workspaceID = domain::WorkspaceId{"w1"},
                .destinationID = domain::ListId{"inbox"},
                .locale = "en",
                .timeZone = "Asia/Tokyo",
                .client = extraction.client,
                .directClient = extraction.directClient,
                .clock = [this] { return taskList.clock.nowMilliseconds(); },
                .revealClock = extraction.clock,
                .lists = [this] { return extraction.lists; },
                .remaining = extraction.remainingReader(),
                .initialMode = options.mode,
                .onModeChanged = [](AIExtractionMode) {},
                .initialAddsWithoutConfirmation = false,
                .onAddsWithoutConfirmationChanged = [](bool) {},
                .revealInterval = options.revealInterval,
                .addCandidate =
                    [this](AIExtractionDraft draft, domain::ListId listID) {
                        return scriptedAdd(std::move(draft), std::move(listID));
                    },
            });
        } else {
            store = tasks->makeAIExtraction(
                extraction.client, extraction.directClient, options.mode, [](AIExtractionMode) {},
                false, [](bool) {}, extraction.remainingReader());
        }
        EXPECT_NE(store, nullptr);
        // `notices` is a plain pointer, and `wallClock` is a shared pointer with an empty owner:
        // it points at the task list's clock and will not delete it. Both targets are members
        // declared before `model`, so they outlive it.
        AIExtractionScreenModel::Arguments arguments{
            .store = store,
            .notices = notices.get(),
            .assigneeMembers = {{.id = domain::UserId{"u1"}, .displayName = "Ada"}},
            .currentUserID = domain::UserId{"u1"},
            .onInviteMembers = {},
            .onLimit = [](AIExtractionMode) {},
            .onAccountLinkRequired = [] {},
            .onClose = [this] { events.emplace_back("close"); },
            .onCompleted = [this] { completed(); },
            .wallClock = std::shared_ptr<runtime::Clock>(std::shared_ptr<void>(), &taskList.clock),
        };
        if (options.invites) {
            arguments.onInviteMembers = [this] {
                // Asks both the model and the window, and logs which order was seen. The screen
                // has to take the assignee sheet down before it calls the invite action.
                events.push_back(model->results()->assigneeSheet() == nullptr &&
                                         !sheetOpen(QStringLiteral("batch-assignees-screen"))
                                     ? "invite after the sheet"
                                     : "invite with the sheet up");
            };
        }
        model = std::make_unique<AIExtractionScreenModel>(std::move(arguments));
        // The model is also the context object, so the connection ends with it.
        QObject::connect(model.get(), &AIExtractionScreenModel::dismissRequested, model.get(),
                         [this] { events.emplace_back("dismissed"); });
        scope.show(QStringLiteral("WindowPresentationContext { anchors.fill: parent\n"
                                  "  AIExtractionScreen { screen: root.screen } }"),
                   {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(model.get())}}, 720,
                   860);
        // The sheet counts as open only when its `opened` property turns true, so the constructor
        // waits for that before a test may click.
        QMetaObject::invokeMethod(sheet(), "open");
        EXPECT_TRUE(runtime::runUntil([this] { return opened(); }));
    }
    ~AIExtractionResultsFixture() {
        // Adds still held by the gate are let go first, then the loop and the offloaded work run
        // dry. Whatever still sleeps on the two clocks is cancelled last. A suspended
        // `scriptedAdd` uses this fixture's members, so it must not be left waiting when they go.
        releaseAdds();
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
        taskList.clock.cancelSleepers();
        gate->cancelSleepers();
    }

    // Extracts `candidates` from a text and waits for them to be listed.
    void showDrafts(std::vector<AIExtractedCandidate> candidates) {
        // Read before the vector is moved away below.
        const std::size_t count = candidates.size();
        model->setText(QStringLiteral("notes"));
        // The answer is in place before the extraction starts, so the client has it when asked.
        extraction.client->answer(std::move(candidates));
        model->extract();
        // Waits for the store and for the view: the phase and the drafts change in the store
        // first, and the Add button appears once the screen has followed. The ASSERT leaves just
        // this helper, so a failure here is reported but the calling test runs on.
        ASSERT_TRUE(runtime::runUntil([&] {
            return store->phase() == AIExtractionStore::Phase::candidates &&
                   store->candidates().size() == count && shown(kAdd) != nullptr;
        }));
    }

    [[nodiscard]] QObject* sheet() const {
        return scope.window().root()->findChild<QObject*>(QStringLiteral("ai-extraction-screen"));
    }
    [[nodiscard]] bool opened() const {
        // A frame is drawn before the property is read, so that polling this in `runUntil` also
        // moves the opening forward.
        scope.window().renderFrame();
        return sheet()->property("opened").toBool();
    }
    [[nodiscard]] bool sheetOpen(const QString& content) const { return shown(content) != nullptr; }
    [[nodiscard]] QQuickItem* shown(const QString& identifier) const {
        scope.window().renderFrame();
        // Exactly one match counts. Null therefore means either that nothing with this identifier
        // is shown or that several items are, for instance while an old and a new view overlap.
        if (shownCount(scope.window(), identifier) != 1) {
            return nullptr;
        }
        return ui::testing::shownIdentified(scope.window().window().contentItem(), identifier);
    }
    void click(const QString& identifier) const {
        // Waits first, since the item may appear only some turns of the loop after the step that
        // brings it.
        ASSERT_TRUE(runtime::runUntil([&] { return shown(identifier) != nullptr; }))
            << identifier.toStdString();
        QQuickItem* item = shown(identifier);
        // A row scrolled out of view would not receive the click. The frame drawn next puts the
        // item at its new place before its position is used.
        ui::testing::revealInFlickables(item);
        scope.window().renderFrame();
        testing::clickItem(scope.window().window(), *item);
        scope.window().renderFrame();
    }
    [[nodiscard]] QString textOf(const QString& identifier) const {
        QQuickItem* item = shown(identifier);
        // An item that is not shown reads as an empty text, so polling for a text also waits for
        // the item.
        return item != nullptr ? item->property("text").toString() : QString();
    }
    [[nodiscard]] bool enabled(const QString& identifier) const {
        QQuickItem* item = shown(identifier);
        // False for an item that is not shown as well. Where the difference matters, a test has to
        // check `shown` too.
        return item != nullptr && item->isEnabled();
    }
    // Every shown text of the window, popups included.
    [[nodiscard]] QStringList allTexts() const {
        scope.window().renderFrame();
        QStringList found;
        // Starts at the window's content item and not at the screen, because popups are placed
        // beside the screen's own items.
        resultsShownTexts(scope.window().window().contentItem(), found);
        return found;
    }
    [[nodiscard]] QStringList texts(const QString& identifier) const {
        QStringList found;
        if (QQuickItem* item = shown(identifier)) {
            resultsShownTexts(item, found);
        }
        return found;
    }
    // The chip a button shows.
    [[nodiscard]] QQuickItem* chipOf(const QString& identifier) const {
        QQuickItem* button = shown(identifier);
        // A Qt Quick button carries its look in `background`, and here that is the chip with the
        // `title` and `selected` properties the tests read. Null if the button is not shown.
        return button != nullptr ? button->property("background").value<QQuickItem*>() : nullptr;
    }
    [[nodiscard]] QString description(const QString& identifier) const {
        // Read as a screen reader would get it. The item has to be on screen, as the interface is
        // used directly.
        return QAccessible::queryAccessibleInterface(shown(identifier))
            ->text(QAccessible::Description);
    }
    [[nodiscard]] std::vector<std::int64_t> ids() const {
        std::vector<std::int64_t> found;
        for (const auto& draft : store->candidates()) {
            found.push_back(draft.id);
        }
        return found;
    }
    void editDraft(std::int64_t id, const std::function<void(AIExtractionDraft&)>& change) const {
        // Works on a copy and hands the whole list back, so the change goes through the store's
        // setter and the screen hears of it. An id that matches no draft leaves the drafts as they
        // were.
        auto drafts = store->candidates();
        for (auto& draft : drafts) {
            if (draft.id == id) {
                change(draft);
            }
        }
        store->setCandidates(std::move(drafts));
        scope.window().renderFrame();
    }
    // The open menu's entries: {text, carries the check mark (is selected)}.
    [[nodiscard]] std::vector<std::pair<QString, bool>> menuEntries() const {
        scope.window().renderFrame();
        std::vector<std::pair<QString, bool>> found;
        for (QQuickItem* item : menuItems(scope.window().window().contentItem())) {
            // The check mark is read from the accessible state, so the test sees what assistive
            // tools are told and not how the mark is drawn.
            found.emplace_back(item->property("text").toString(),
                               QAccessible::queryAccessibleInterface(item)->state().selected);
        }
        return found;
    }
    void clickMenuEntry(const QString& text) const {
        for (QQuickItem* item : menuItems(scope.window().window().contentItem())) {
            if (item->property("text").toString() == text) {
                testing::clickItem(scope.window().window(), *item);
                // The first entry with this text wins. No frame is drawn after the click, so the
                // caller waits for what the choice brings about.
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
    // Snapshots in each look once every chip has faded in its title of that look.
    void snapshot(const QString& name) {
        // The wait sits inside the callback because it has to happen once per look: switching the
        // look can start the chips' fade again.
        scope.snapshotEachLook(name, [&](const auto&) {
            ASSERT_TRUE(runtime::runUntil([&] {
                scope.window().renderFrame();
                return !anySettling(scope.window().window().contentItem());
            }));
        });
    }
    void releaseAdds() {
        // Cleared before the clock moves: an add that starts as soon as the held one ends must
        // find the gate open, or it would sleep until a time that nobody advances to.
        holdsAdds = false;
        // A held add sleeps until one millisecond after it began. Held at 0 it is due at 1, and
        // this step reaches it.
        gate->advanceBy(1);
    }

    // The order of these members matters, as they are destroyed from the bottom up: the window
    // goes before the model it shows, the model before the stores it points to, and the task list
    // before its account.
    app_composition::testing::LocalAccountFixture account{{listOf("a", "a"), listOf("b", "b")}, {}};
    app_composition::testing::TaskListStoreHarness taskList{account.controller()};
    std::unique_ptr<app_composition::TaskListStore> tasks;
    app_composition::testing::AIExtractionStoreHarness extraction;
    testing::NoticeFixture noticeFixture;
    std::unique_ptr<NoticeStore> notices = noticeFixture.makeStore();
    testing::PostedNotices posted{*notices->slot()};
    std::shared_ptr<AIExtractionStore> store;
    std::unique_ptr<AIExtractionScreenModel> model;
    testing::DisplayScopeWindow scope;
    // What the screen called back, in the order it came, so that tests can compare both the calls
    // and their sequence.
    std::vector<std::string> events;
    // What the rows were when `onCompleted` came: {identifier, title} per row.
    std::vector<std::pair<QString, QString>> rowsAtCompletion;
    // The scripted store's adds, in order, and what holds and fails them.
    std::vector<std::int64_t> added;
    // Has to be set before Add is clicked, since an add looks at it when it starts.
    bool holdsAdds = false;
    std::vector<std::int64_t> failing;
    // A clock of its own, starting at 0, so that releasing the adds moves neither the date nor the
    // reveal of drafts.
    std::shared_ptr<runtime::FakeClock> gate = std::make_shared<runtime::FakeClock>(0);

private:
    static bool anySettling(QQuickItem* item) {
        // An item without a `settling` property gives an invalid value, which reads as false, so
        // ordinary items do not hold up a snapshot. Hidden items are asked as well.
        if (item->property("settling").toBool()) {
            return true;
        }
        const auto children = item->childItems();
        return std::ranges::any_of(children, [](QQuickItem* child) { return anySettling(child); });
    }
    static std::vector<QQuickItem*> menuItems(QQuickItem* item) {
        std::vector<QQuickItem*> found;
        // The entries of a closed menu are not visible and are left out with all below them, which
        // lets tests wait for a menu to close by waiting for an empty list.
        if (!item->isVisible()) {
            return found;
        }
        if (item->inherits("QQuickMenuItem")) {
            found.push_back(item);
        }
        for (QQuickItem* child : item->childItems()) {
            const auto below = menuItems(child);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }
    void completed() {
        events.emplace_back("completed");
        // Copies the rows during the callback, because the sheet is dismissed right after it. This
        // shows which drafts the screen still listed at that moment.
        AIExtractionCandidateRows* rows = model->results()->candidates();
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex index = rows->index(row);
            rowsAtCompletion.emplace_back(
                rows->data(index, AIExtractionCandidateRows::rowIdentifier).toString(),
                rows->data(index, AIExtractionCandidateRows::title).toString());
        }
    }
    QCoro::Task<void> scriptedAdd(AIExtractionDraft draft, domain::ListId) {
        // Noted before the first suspension, so `added` holds the adds that were started,
        // including those that fail later.
        added.push_back(draft.id);
        if (holdsAdds) {
            // Both branches suspend, so an add does not finish inside the call that started it,
            // and the store has to pass through its adding phase.
            co_await gate->sleep(gate->nowMilliseconds() + 1, runtime::CancellationToken());
        } else {
            co_await runtime::yieldToLoop();
        }
        // Checked after the wait, so the failure arrives late, as that of a real write would.
        if (std::ranges::find(failing, draft.id) != failing.end()) {
            throw app_logic::AIExtractionFailure::failed();
        }
    }
};

TEST(AIExtractionResultsTest, AddCountsTheTickedDraftsAndNoneTickedDisablesAddAndAssignees) {
    AIExtractionResultsFixture fixture;
    // Drafts are numbered from 0 in the order of the answer, and the identifiers ending in -0, -1
    // and -2 follow that order.
    fixture.showDrafts({{.title = "Buy milk", .memo = "2 litres", .subtasks = {"Check fridge"}},
                        {.title = "Call the bank", .dueText = "next Fri"},
                        resultsCandidate("Book flights")});
    // Drafts arrive ticked, so all three count without a click.
    EXPECT_EQ(fixture.textOf(kAdd), QStringLiteral("Add 3 tasks"));
    EXPECT_EQ(fixture.allTexts().count(QStringLiteral("Found 3")), 1);
    EXPECT_TRUE(fixture.enabled(kAdd));
    EXPECT_EQ(fixture.shown(QStringLiteral("ai-extraction-source-image")), nullptr)
        << "no images were submitted";
    fixture.snapshot(QStringLiteral("ai-extraction-screen-candidates"));

    fixture.click(QStringLiteral("ai-extraction-selection-1"));

    // The click goes through the store and back to the label, so the new text is awaited and not
    // read at once.
    ASSERT_TRUE(
        runtime::runUntil([&] { return fixture.textOf(kAdd) == QStringLiteral("Add 2 tasks"); }));
    EXPECT_FALSE(fixture.store->candidates()[1].selected);
    EXPECT_TRUE(fixture.enabled(kAssignees));

    fixture.click(QStringLiteral("ai-extraction-selection-0"));
    fixture.click(QStringLiteral("ai-extraction-selection-2"));

    // With the last ticks gone there is nothing to add or to assign, and both buttons go dead
    // while the drafts stay listed.
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.enabled(kAdd); }));
    EXPECT_FALSE(fixture.enabled(kAssignees));
    EXPECT_EQ(fixture.store->selectedCount(), 0U);
    EXPECT_EQ(fixture.allTexts().count(QStringLiteral("Found 3")), 1)
        << "every draft counts, ticked or not";
}

TEST(AIExtractionResultsTest, RowsFlagTitlesAndMemosOutOfBoundsUntilTheEditorFixesThem) {
    struct Case {
        const char* name;
        std::string title;
        std::string memo;
        QString message;
    };
    // The title is tried on both sides of its limit, 200 and 201, and the memo one above its limit
    // of 10,000. An empty `message` stands for a valid draft, which also decides whether Add is
    // expected to be enabled.
    const Case cases[] = {
        {"spaces only", "   ", "", QStringLiteral("Enter a title.")},
        {"200 scalars", std::string(200, 'x'), "", QString()},
        {"201 scalars", std::string(201, 'x'), "",
         QStringLiteral("Keep the title within 200 characters.")},
        {"a memo of 10001", "Fine", std::string(10001, 'm'),
         QStringLiteral("Keep the note within 10,000 characters.")},
    };
    const QStringList messages = {QStringLiteral("Enter a title."),
                                  QStringLiteral("Keep the title within 200 characters."),
                                  QStringLiteral("Keep the note within 10,000 characters.")};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        AIExtractionResultsFixture fixture;
        fixture.showDrafts({{.title = each.title, .memo = each.memo}});
        // Puts the memo on the draft directly as well, so that the row is judged on exactly this
        // text.
        fixture.editDraft(0, [&](AIExtractionDraft& draft) { draft.memo = each.memo; });

        // Collects every known message on screen, not just the expected one, so a second or a
        // wrong message fails the comparison too.
        QStringList shownMessages;
        for (const QString& text : fixture.allTexts()) {
            if (messages.contains(text)) {
                shownMessages.push_back(text);
            }
        }
        EXPECT_EQ(shownMessages,
                  each.message.isEmpty() ? QStringList() : QStringList{each.message});
        EXPECT_EQ(fixture.enabled(kAdd), each.message.isEmpty());
        // Flagging a draft must not trim or shorten what it holds: the three spaces and the 201
        // characters are still there.
        EXPECT_EQ(fixture.store->candidates().front().title, each.title) << "the text stays";
        if (std::string(each.name) == "spaces only") {
            fixture.snapshot(QStringLiteral("ai-extraction-screen-invalid-title"));
        }
        // The valid draft has nothing to mend, so the editor part is skipped.
        if (each.message.isEmpty()) {
            continue;
        }

        fixture.click(QStringLiteral("ai-extraction-candidate-0"));
        ASSERT_TRUE(
            runtime::runUntil([&] { return fixture.model->results()->editor() != nullptr; }));
        AIExtractionCandidateEditorModel* editor = fixture.model->results()->editor();
        EXPECT_EQ(fixture.model->editingID(), std::optional<std::int64_t>(0));
        // Both fields are replaced, so the same steps mend a bad title and a bad memo.
        editor->setTitle(QStringLiteral("Fixed"));
        editor->setMemo(QStringLiteral("Short"));
        fixture.click(QStringLiteral("ai-extraction-editor-done"));

        // Done writes the editor's text to the draft. Add coming back to life shows that the row
        // was judged anew, and after that the editor and its id are expected to go.
        ASSERT_TRUE(runtime::runUntil([&] { return fixture.enabled(kAdd); }));
        EXPECT_EQ(fixture.store->candidates().front().title, "Fixed");
        ASSERT_TRUE(
            runtime::runUntil([&] { return fixture.model->results()->editor() == nullptr; }));
        EXPECT_FALSE(fixture.model->editingID().has_value());
    }
}

// A screen reader names a draft's row and its tick by the title; a draft drafted without one is
// still named, and takes its title's name once the editor gives it one.
TEST(AIExtractionResultsTest, ARowAndItsTickAreNamedByTheTitleOrAsUntitled) {
    struct Case {
        const char* name;
        std::string title;
        QString spoken;
    };
    const Case cases[] = {
        {"a title", "Buy milk", QStringLiteral("Buy milk")},
        {"no title", "", QStringLiteral("Untitled task")},
        {"spaces only", "   ", QStringLiteral("Untitled task")},
    };
    // Accessibility is a switch for the whole process, so its former state is kept and put back at
    // the end. The body holds no ASSERT of its own, because leaving early would skip that.
    const bool wasActive = QAccessible::isActive();
    QAccessible::setActive(true);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        AIExtractionResultsFixture fixture;
        fixture.showDrafts({{.title = each.title}});
        // An item that is not shown gives a text no case expects, so the comparison fails with a
        // readable message and no null interface is touched.
        const auto spokenName = [&](const char* identifier) {
            QQuickItem* item = fixture.shown(QString::fromLatin1(identifier));
            return item != nullptr
                       ? QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name)
                       : QStringLiteral("(not shown)");
        };
        // Row and tick are asked separately: they are two items, and a reader lands on either one
        // alone.
        EXPECT_EQ(spokenName("ai-extraction-candidate-0"), each.spoken);
        EXPECT_EQ(spokenName("ai-extraction-selection-0"), each.spoken);

        // Changes the title in the store without opening the editor. The spoken name has to follow
        // the draft, also from "Untitled task" to a real title.
        fixture.editDraft(0, [](AIExtractionDraft& draft) { draft.title = "Renamed"; });
        EXPECT_EQ(spokenName("ai-extraction-candidate-0"), QStringLiteral("Renamed"));
        EXPECT_EQ(spokenName("ai-extraction-selection-0"), QStringLiteral("Renamed"));
    }
    QAccessible::setActive(wasActive);
}

TEST(AIExtractionResultsTest, RowsShowThreeSubtasksCountTheRestAndKeepTheDuesOwnWords) {
    AIExtractionResultsFixture fixture;
    // Five subtasks show three and count 5 - 3 = 2 more. Exactly three show no counting line,
    // which the second draft checks.
    fixture.showDrafts({{.title = "Five", .subtasks = {"s1", "s2", "s3", "s4", "s5"}},
                        {.title = "Three", .subtasks = {"t1", "t2", "t3"}},
                        {.title = "Friday", .dueText = "next Fri"}});

    EXPECT_EQ(fixture.texts(QStringLiteral("ai-extraction-candidate-0")),
              (QStringList{"Five", "s1", "s2", "s3", "2 more"}));
    EXPECT_EQ(fixture.texts(QStringLiteral("ai-extraction-candidate-1")),
              (QStringList{"Three", "t1", "t2", "t3"}));
    for (int row = 0; row < 3; ++row) {
        const QString due = QStringLiteral("ai-extraction-candidate-due-%1").arg(row);
        // None of the drafts has a due yet, not even the one with due text, so all three chips
        // offer to add one and are unselected.
        QQuickItem* chip = fixture.chipOf(due);
        ASSERT_NE(chip, nullptr) << row;
        EXPECT_EQ(chip->property("title").toString(), QStringLiteral("Add due date"));
        EXPECT_FALSE(chip->property("selected").toBool());
    }
    const QStringList friday = fixture.allTexts();
    EXPECT_EQ(friday.count(QStringLiteral("“next Fri”")), 1) << "even without a due";

    // 10:00 in Tokyo on the day after the clock's 2025-01-15 10:00.
    fixture.editDraft(2, [](AIExtractionDraft& draft) {
        // The clock stands at 1736902800 seconds, and one day of 86400 more makes 1736989200.
        draft.due = domain::ScheduledDue{.at = {.seconds = 1736989200},
                                         .timeZone = domain::IanaTimeZone("Asia/Tokyo")};
    });
    const QString dueChip = QStringLiteral("ai-extraction-candidate-due-2");
    ASSERT_NE(fixture.chipOf(dueChip), nullptr);
    EXPECT_TRUE(fixture.chipOf(dueChip)->property("selected").toBool());
    // Only the day word is compared. What follows it is the time, whose form is not at issue here.
    EXPECT_TRUE(fixture.chipOf(dueChip)->property("title").toString().startsWith("Tomorrow "));

    // One day in milliseconds, which brings the clock to the very moment of the due. The draft is
    // not touched again, so the label can change only because the screen watches the clock.
    fixture.taskList.clock.advanceBy(24 * 3600 * 1000.0);

    ASSERT_TRUE(runtime::runUntil([&] {
        return fixture.chipOf(dueChip)->property("title").toString().startsWith("Today ");
    })) << "the label follows the clock";
}

TEST(AIExtractionResultsTest, AddingWritesTheTickedDraftsLastFirstAndLeavesTheUnticked) {
    AIExtractionResultsFixture fixture;
    fixture.showDrafts(
        {resultsCandidate("Task 0"), resultsCandidate("Task 1"), resultsCandidate("Task 2")});
    // Kept now, to be compared with the lists of the written tasks after the sheet has closed.
    const domain::ListId destination = fixture.store->destinationID();
    fixture.click(QStringLiteral("ai-extraction-selection-1"));
    ASSERT_TRUE(
        runtime::runUntil([&] { return fixture.textOf(kAdd) == QStringLiteral("Add 2 tasks"); }));

    fixture.click(kAdd);

    // Nothing closes the sheet by hand: a successful add does so itself.
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.opened(); }));
    // Completion is reported before the sheet is dismissed, and the plain "close" callback is not
    // used on this way out.
    EXPECT_EQ(fixture.events, (std::vector<std::string>{"completed", "dismissed"}));
    // The added drafts were already gone when completion came. The one left is "Task 1" under the
    // identifier ending in 0: that number is the row's place in the list, not the draft's id.
    EXPECT_EQ(fixture.rowsAtCompletion,
              (std::vector<std::pair<QString, QString>>{
                  {QStringLiteral("ai-extraction-candidate-0"), QStringLiteral("Task 1")}}));
    // Reads back from the account's database, so the tasks are shown to be stored and not just
    // removed from the screen.
    auto read = runtime::runToCompletion(fixture.account.controller()->readListTasks(destination));
    ASSERT_TRUE(read.has_value());
    std::vector<domain::Task> written = *read;
    ASSERT_EQ(written.size(), 2U);
    // Sorted by order key, so the check does not depend on the order in which the tasks are read.
    std::ranges::sort(written, {}, [](const domain::Task& task) { return task.orderKey.value; });
    // Each new task goes first in its list: the one added last leads.
    EXPECT_EQ(written[0].title.value, "Task 0");
    EXPECT_EQ(written[1].title.value, "Task 2");
    for (const auto& task : written) {
        EXPECT_EQ(task.listId, destination);
    }
}

TEST(AIExtractionResultsTest, AFailedAddKeepsTheRestSelectedAndAddRetriesOnlyThose) {
    AIExtractionResultsFixture fixture({.scripted = true});
    fixture.showDrafts(
        {resultsCandidate("Task 0"), resultsCandidate("Task 1"), resultsCandidate("Task 2")});
    // Set before Add is clicked, together with the hold, so that the adding phase stays on screen
    // long enough to be looked at.
    fixture.failing = {1};
    fixture.holdsAdds = true;

    fixture.click(kAdd);

    // Waits for the store's phase and for the progress item, since the view follows the store.
    ASSERT_TRUE(runtime::runUntil([&] {
        return fixture.store->phase() == AIExtractionStore::Phase::adding &&
               fixture.shown(QStringLiteral("ai-extraction-add-progress")) != nullptr;
    }));
    EXPECT_FALSE(fixture.enabled(kAdd));
    EXPECT_FALSE(fixture.enabled(kAssignees));
    EXPECT_FALSE(fixture.enabled(kDestination));
    EXPECT_FALSE(fixture.enabled(QStringLiteral("ai-extraction-selection-0")))
        << "the rows are disabled while adding";
    fixture.snapshot(QStringLiteral("ai-extraction-screen-adding"));
    fixture.releaseAdds();

    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.store->phase() == AIExtractionStore::Phase::candidates; }));
    // Adding goes from the last draft to the first and stops at the failure: 2 is added, 1 fails,
    // and 0 is not tried.
    EXPECT_EQ(fixture.added, (std::vector<std::int64_t>{2, 1}));
    // Draft 2 has left the list, while the failed one and the untried one are both still there and
    // still ticked.
    EXPECT_EQ(fixture.ids(), (std::vector<std::int64_t>{0, 1}));
    EXPECT_TRUE(std::ranges::all_of(fixture.store->candidates(),
                                    [](const AIExtractionDraft& draft) { return draft.selected; }));
    EXPECT_EQ(fixture.textOf(kAdd), QStringLiteral("Add 2 tasks"));
    EXPECT_EQ(fixture.shown(QStringLiteral("ai-extraction-add-progress")), nullptr);
    EXPECT_EQ(fixture.posted.count(), 1U) << "the failure's notice";
    // Lets draft 1 through on the second attempt. The hold was already lifted by `releaseAdds`.
    fixture.failing.clear();

    fixture.click(kAdd);

    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.opened(); }));
    // The log runs on from the first attempt: the retry adds 1 and then 0. Draft 2 is not added a
    // second time.
    EXPECT_EQ(fixture.added, (std::vector<std::int64_t>{2, 1, 1, 0}));
    EXPECT_EQ(fixture.events, (std::vector<std::string>{"completed", "dismissed"}));
}

TEST(AIExtractionResultsTest, TheDestinationMenuMovesTheCheckMarkTheTitleAndTheDescription) {
    // The scripted store starts with "inbox" as its destination, and the chip shows the list's
    // name, "Inbox", not its id.
    AIExtractionResultsFixture fixture({.scripted = true});
    fixture.showDrafts({resultsCandidate("Task 0")});
    ASSERT_EQ(fixture.chipOf(kDestination)->property("title").toString(), QStringLiteral("Inbox"));
    EXPECT_EQ(fixture.description(kDestination), QStringLiteral("Inbox"));

    fixture.click(kDestination);

    // Waits for both entries, as the menu opens some frames after the click.
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.menuEntries().size() == 2; }));
    EXPECT_EQ(fixture.menuEntries(),
              (std::vector<std::pair<QString, bool>>{{QStringLiteral("Inbox"), true},
                                                     {QStringLiteral("Work"), false}}));
    fixture.snapshot(QStringLiteral("ai-extraction-screen-destination-menu"));

    fixture.clickMenuEntry(QStringLiteral("Work"));

    ASSERT_TRUE(runtime::runUntil([&] {
        return fixture.chipOf(kDestination)->property("title").toString() == QStringLiteral("Work");
    }));
    EXPECT_EQ(fixture.store->destinationID(), domain::ListId{"work"});
    EXPECT_EQ(fixture.description(kDestination), QStringLiteral("Work"));
    EXPECT_TRUE(fixture.enabled(kAdd));
    // The menu is opened again, because the check mark can be read only while the entries are
    // visible.
    fixture.click(kDestination);
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.menuEntries().size() == 2; }));
    EXPECT_EQ(fixture.menuEntries(),
              (std::vector<std::pair<QString, bool>>{{QStringLiteral("Inbox"), false},
                                                     {QStringLiteral("Work"), true}}));
    fixture.scope.window().pressKey(Qt::Key_Escape);
    // The menu has to be gone before the next click on the chip, or the entries counted there
    // could still be the old ones.
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.menuEntries().empty(); }));

    // An id that neither list has, as if the chosen list had been deleted. The chip loses its
    // title and description and Add is disabled, but the menu still opens with no entry checked,
    // so that another list can be chosen.
    fixture.store->setDestinationID(domain::ListId{"gone"});

    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.chipOf(kDestination)->property("title").toString().isEmpty(); }));
    EXPECT_TRUE(fixture.description(kDestination).isEmpty());
    EXPECT_FALSE(fixture.enabled(kAdd));
    fixture.click(kDestination);
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.menuEntries().size() == 2; }));
    EXPECT_EQ(fixture.menuEntries(),
              (std::vector<std::pair<QString, bool>>{{QStringLiteral("Inbox"), false},
                                                     {QStringLiteral("Work"), false}}));
}

TEST(AIExtractionResultsTest, EachAssigneeChipPressIsANewPresentationAndInvitingFollowsTheSheet) {
    AIExtractionResultsFixture fixture({.invites = true});
    fixture.showDrafts(
        {resultsCandidate("Task 0"), resultsCandidate("Task 1"), resultsCandidate("Task 2")});
    // One draft is unticked, so that the sheet can be seen to work on drafts 0 and 2 and leave 1
    // alone.
    fixture.click(QStringLiteral("ai-extraction-selection-1"));
    ASSERT_TRUE(
        runtime::runUntil([&] { return fixture.textOf(kAdd) == QStringLiteral("Add 2 tasks"); }));
    AIExtractionScreenResults* results = fixture.model->results();

    fixture.click(kAssignees);

    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.sheetOpen(QStringLiteral("batch-assignees-screen")); }));
    // Kept to be compared with the id of the second opening.
    const QString first = results->assigneeSelectionID();
    EXPECT_FALSE(first.isEmpty());
    ASSERT_NE(fixture.model->assigneeSelection(), std::nullopt);
    std::vector<std::string> taskIDs;
    for (const auto& task : fixture.model->assigneeSelection()->tasks) {
        // The sheet's tasks carry the draft ids as text, so draft 2 becomes "2".
        taskIDs.push_back(task.id);
    }
    EXPECT_EQ(taskIDs, (std::vector<std::string>{"0", "2"}));
    fixture.snapshot(QStringLiteral("ai-extraction-screen-assignees"));
    // Gives "u1" to every task in the sheet. The choice reaches the drafts when the sheet closes,
    // which the next steps check.
    fixture.click(QStringLiteral("batch-assignees-all-u1"));
    fixture.click(QStringLiteral("batch-assignees-close"));
    ASSERT_TRUE(runtime::runUntil([&] { return results->assigneeSheet() == nullptr; }));
    EXPECT_EQ(fixture.store->candidates()[0].assigneeUserIds,
              std::vector<domain::UserId>{domain::UserId{"u1"}})
        << "applied on close";
    // The unticked draft was not in the sheet and keeps its empty assignees.
    EXPECT_TRUE(fixture.store->candidates()[1].assigneeUserIds.empty());
    EXPECT_TRUE(fixture.chipOf(kAssignees)->property("selected").toBool());
    // Closing the assignee sheet is neither a close nor a completion of the extraction screen.
    EXPECT_TRUE(fixture.events.empty());

    fixture.click(kAssignees);

    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.sheetOpen(QStringLiteral("batch-assignees-screen")); }));
    // The id has to differ although the same drafts are ticked, so that the screen can tell a
    // second opening from the first.
    EXPECT_NE(results->assigneeSelectionID(), first) << "a new presentation";
    fixture.click(QStringLiteral("batch-assignees-invite-members"));

    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.events.empty(); }));
    // Runs the loop dry before comparing, so that a second call of the invite action would be in
    // the log as well.
    runtime::runUntilIdle();
    EXPECT_EQ(fixture.events, std::vector<std::string>{"invite after the sheet"});
    // The request is used up once it has been served, so it cannot fire again, and the selection
    // behind the sheet is cleared with it.
    EXPECT_FALSE(fixture.model->invitationRequested());
    EXPECT_EQ(fixture.model->assigneeSelection(), std::nullopt);
}

TEST(AIExtractionResultsTest, TheDueSheetAppliesFieldsThatParseAndClearsItsStateEitherWay) {
    AIExtractionResultsFixture fixture;
    fixture.showDrafts({{.title = "Friday", .dueText = "next Fri"}});
    AIExtractionScreenResults* results = fixture.model->results();

    fixture.click(QStringLiteral("ai-extraction-candidate-due-0"));

    ASSERT_TRUE(runtime::runUntil([&] { return results->dueSchedule() != nullptr; }));
    EXPECT_EQ(fixture.model->dueID(), std::optional<std::int64_t>(0));
    fixture.snapshot(QStringLiteral("ai-extraction-screen-due-sheet"));
    // Opening the sheet fills the model's fields from the draft. The test edits a copy and hands
    // it back, as the form would.
    ASSERT_TRUE(fixture.model->dueFields().has_value());
    app_logic::TaskScheduleFormFields broken = *fixture.model->dueFields();
    broken.enabled = true;
    // February has no 30th, so these fields are complete but do not parse.
    broken.date = "2025-02-30";
    fixture.model->setDueFields(broken);
    fixture.scope.window().pressKey(Qt::Key_Escape);

    ASSERT_TRUE(runtime::runUntil([&] { return !results->duePresented(); }));
    // The broken date is dropped silently: the draft keeps having no due, and the sheet's fields
    // and schedule are gone as after a good edit.
    EXPECT_TRUE(std::holds_alternative<domain::NoDue>(fixture.store->candidates()[0].due));
    EXPECT_FALSE(fixture.model->dueFields().has_value());
    EXPECT_EQ(results->dueSchedule(), nullptr);

    fixture.click(QStringLiteral("ai-extraction-candidate-due-0"));
    ASSERT_TRUE(runtime::runUntil([&] { return results->dueSchedule() != nullptr; }));
    // A fresh set of fields from the second opening. The broken ones were discarded when the sheet
    // closed.
    app_logic::TaskScheduleFormFields friday = *fixture.model->dueFields();
    friday.enabled = true;
    friday.date = "2025-01-17";
    friday.time = "10:00";
    fixture.model->setDueFields(friday);
    // Closes through the results object this time, where the first round used Escape. Both ways
    // lead to the same clearing up.
    results->closeDueSheet();

    ASSERT_TRUE(runtime::runUntil([&] { return !results->duePresented(); }));
    const AIExtractionDraft& draft = fixture.store->candidates()[0];
    // The expected due comes from the same parser the form logic offers, so the test does not
    // repeat how date, time and zone become an instant.
    EXPECT_EQ(draft.due, app_logic::TaskScheduleFormLogic::parse(friday)->due);
    EXPECT_EQ(draft.dueText, std::optional<std::string>("next Fri")) << "the own words stay";
    EXPECT_TRUE(fixture.chipOf(QStringLiteral("ai-extraction-candidate-due-0"))
                    ->property("selected")
                    .toBool());

    // A due whose zone does not read has no fields: the sheet opens without an editor.
    const domain::Due unreadable = domain::ScheduledDue{
        .at = {.seconds = 1737096000}, .timeZone = domain::IanaTimeZone("Nowhere/Zone")};
    // Set straight into the store, since the form could not have produced such a zone.
    fixture.editDraft(0, [&](AIExtractionDraft& edited) { edited.due = unreadable; });
    fixture.click(QStringLiteral("ai-extraction-candidate-due-0"));
    // Waits for `duePresented` and not for the schedule as before, because here the schedule stays
    // null.
    ASSERT_TRUE(runtime::runUntil([&] { return results->duePresented(); }));
    EXPECT_EQ(results->dueSchedule(), nullptr);
    EXPECT_FALSE(fixture.model->dueFields().has_value());
    fixture.scope.window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil([&] { return !results->duePresented(); }));
    // With no fields there is nothing to apply, so closing must leave the due as it was, and not
    // replace it with none.
    EXPECT_EQ(fixture.store->candidates()[0].due, unreadable);
}

TEST(AIExtractionResultsTest, WithoutAnInviteActionTheAssigneeSheetOffersNone) {
    AIExtractionResultsFixture fixture;
    fixture.showDrafts({resultsCandidate("Task 0")});

    fixture.click(kAssignees);

    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.sheetOpen(QStringLiteral("batch-assignees-screen")); }));
    // Checked in the model and on screen, as the row could be missing from the window for other
    // reasons.
    EXPECT_EQ(fixture.model->results()->assigneeSheet()->showsInviteRow(), false);
    EXPECT_EQ(fixture.shown(QStringLiteral("batch-assignees-invite-members")), nullptr);
    // Escape closes just the assignee sheet. The empty log afterwards shows that the extraction
    // screen was not closed with it.
    fixture.scope.window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(
        runtime::runUntil([&] { return fixture.model->results()->assigneeSheet() == nullptr; }));
    EXPECT_TRUE(fixture.events.empty());
}

TEST(AIExtractionResultsTest, WithTheToggleOnTheExtractBarShowsTheDestinationAboveIt) {
    AIExtractionResultsFixture fixture;
    // Text is entered but nothing is extracted, so the screen still shows the bar with the extract
    // button and the toggle.
    fixture.model->setText(QStringLiteral("notes"));
    const QString toggle = QStringLiteral("ai-extraction-add-without-confirmation");
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(toggle) != nullptr; }))
        << shownCount(fixture.scope.window(), toggle);
    // While drafts are confirmed first, the destination belongs to the results and has no place in
    // this bar.
    EXPECT_EQ(fixture.shown(kDestination), nullptr);

    fixture.click(toggle);

    // Without a confirming step the list must be known beforehand, so the destination chip joins
    // the bar.
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(kDestination) != nullptr; }));
    EXPECT_TRUE(fixture.store->addsWithoutConfirmation());
    QQuickItem* chip = fixture.shown(kDestination);
    QQuickItem* toggleItem = fixture.shown(toggle);
    // The chip's lower edge may reach less than one pixel below the toggle's upper edge: with the
    // toggle at 700, an edge at 700.5 passes and 701 does not. This leaves room for rounding in
    // the layout.
    EXPECT_LT(chip->mapToScene(QPointF(0, chip->height())).y(),
              toggleItem->mapToScene(QPointF(0, 0)).y() + 1);
    EXPECT_EQ(fixture.textOf(QStringLiteral("ai-extraction-extract")),
              QStringLiteral("Turn into tasks"));

    // Turning the toggle off again has to take the chip away and reset the store's setting.
    fixture.click(toggle);

    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(kDestination) == nullptr; }));
    EXPECT_FALSE(fixture.store->addsWithoutConfirmation());
}

TEST(AIExtractionResultsTest, RevealedDraftsShowDisabledAndTheSourceThumbnailOpensTheViewer) {
    // Photo mode with a pause of 90 milliseconds between drafts. The pause runs on the fake
    // `extraction.clock`, so the list stays half revealed until the test moves that clock.
    AIExtractionResultsFixture fixture({.scripted = true,
                                        .mode = AIExtractionMode::photo,
                                        .revealInterval = std::chrono::milliseconds(90)});
    QImage red(120, 160, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The picture goes through the real image processor, so the store holds JPEG bytes as it would
    // in use.
    ASSERT_FALSE(fixture.store->appendImages({AIExtractionImageProcessor::jpeg(red).value()}));
    fixture.extraction.client->answer(
        {resultsCandidate("Task 0"), resultsCandidate("Task 1"), resultsCandidate("Task 2")});
    fixture.model->extract();
    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.store->phase() == AIExtractionStore::Phase::processing; }));

    // The first draft appears without any advance of the reveal clock.
    ASSERT_TRUE(runtime::runUntil(
        [&] { return fixture.shown(QStringLiteral("ai-extraction-candidate-0")) != nullptr; }));
    QQuickItem* revealed = fixture.shown(QStringLiteral("ai-extraction-candidate-0"));
    EXPECT_FALSE(revealed->isEnabled()) << "not usable while processing";
    EXPECT_NE(fixture.shown(QStringLiteral("ai-extraction-processing")), nullptr);
    // Add belongs to the finished list, so it is absent while drafts are still being revealed, not
    // merely disabled.
    EXPECT_EQ(fixture.shown(kAdd), nullptr);

    // The clock has not moved, so the third draft cannot have been revealed yet.
    EXPECT_EQ(fixture.shown(QStringLiteral("ai-extraction-candidate-2")), nullptr);

    // Three pauses at once, 270 milliseconds, enough for the two drafts that are still to come.
    fixture.extraction.clock->advanceBy(90 * 3);

    ASSERT_TRUE(runtime::runUntil([&] { return fixture.shown(kAdd) != nullptr; }));
    QQuickItem* source = fixture.shown(QStringLiteral("ai-extraction-source-image"));
    ASSERT_NE(source, nullptr);
    // The picture is 120 × 160, which at 56 wide would be about 75 high. The thumbnail therefore
    // has a size of its own and is not just the picture scaled down.
    EXPECT_EQ(QSizeF(source->width(), source->height()), QSizeF(56, 68));
    fixture.click(QStringLiteral("ai-extraction-source-image"));

    // The model knows of the viewer as soon as the click is done, while the viewer itself opens
    // over the following frames and has to be awaited.
    EXPECT_TRUE(fixture.model->sourcePresented());
    // Looked up by object name, because `opened` is a property of the popup object and not of an
    // item that `shown` could return.
    QObject* viewer = fixture.scope.window().root()->findChild<QObject*>(
        QStringLiteral("ai-extraction-source-viewer"));
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(runtime::runUntil([&] {
        fixture.scope.window().renderFrame();
        return viewer->property("opened").toBool();
    }));
}

}  // namespace ai_extraction_results_test
}  // namespace quorla::ui
