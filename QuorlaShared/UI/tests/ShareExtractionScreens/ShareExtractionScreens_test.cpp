/*
 * Tests the step where shared content gets a workspace and a list before AI extraction, first on
 * the model alone and then through its screen, and last the status screen that only shows a
 * message. A host owns the fake clock, the bindings and the model, and logs the model's signals in
 * order. A scene puts the screen over that host, so a click travels through the model to the
 * bindings or the log, where the tests read it. The host has to be created before the scene and
 * outlive it, since the screen holds a pointer to the host's model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QString>
#include <QVariant>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/ShareExtractionScreens/ShareExtractionDestinationModel.h"
#include "UI/ShareTaskScreen/ShareTaskBindings.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/tests/ShareTaskScreen/ShareTaskFixtures.h"

namespace quorla::ui {
namespace {

// 2024-01-15T12:00:00Z.
constexpr double kDestinationNow = 1705320000000.0;

// The host of the AI destination screen: its bindings and model, online, in New York, with the
// share fixtures' destinations; `events` logs close and begin.
struct DestinationHost {
    // Starts with no workspace or list chosen, so each test makes its own choice. The handlers
    // capture `this`, which ties them to the host's address.
    DestinationHost() {
        model.setDestinations(share_task_fixtures::destinations());
        model.setOnline(true);
        model.setDeviceTimeZone("America/New_York");
        model.setMode(app_logic::AIExtractionMode::text);
        model.setRemaining(3);
        QObject::connect(&model, &ShareExtractionDestinationModel::close,
                         [this] { events.push_back("close"); });
        QObject::connect(&model, &ShareExtractionDestinationModel::begin,
                         [this] { events.push_back("begin"); });
    }

    // Shared with the model, so a test moves the model's time by advancing this clock.
    std::shared_ptr<runtime::FakeClock> clock =
        std::make_shared<runtime::FakeClock>(kDestinationNow);
    // Declared before the model, which is constructed from it.
    ShareTaskBindings bindings;
    ShareExtractionDestinationModel model{bindings, clock};
    std::vector<std::string> events;
};

TEST(ShareExtractionDestinationModelTest, TheAllowanceLinesFollowTheModeAndTheNextUTCMonth) {
    DestinationHost host;
    // Text mode counts uses, while photo and file modes both count images. The singular is for 1
    // only; 0 takes the plural.
    EXPECT_EQ(host.model.remainingText(), QStringLiteral("3 uses left"));
    host.model.setMode(app_logic::AIExtractionMode::photo);
    host.model.setRemaining(1);
    EXPECT_EQ(host.model.remainingText(), QStringLiteral("1 image left"));
    host.model.setMode(app_logic::AIExtractionMode::file);
    host.model.setRemaining(0);
    EXPECT_EQ(host.model.remainingText(), QStringLiteral("0 images left"));
    // The allowance resets at the start of the next UTC month, shown in the device's zone.
    // February 1, 00:00 UTC is still January 31, 7 PM in New York and already 9 AM in Tokyo. A
    // narrow no-break space stands before AM and PM.
    EXPECT_EQ(host.model.resetText(), QStringLiteral("Resets on Jan 31, 7:00\u202FPM"));
    host.model.setDeviceTimeZone("Asia/Tokyo");
    EXPECT_EQ(host.model.resetText(), QStringLiteral("Resets on Feb 1, 9:00\u202FAM"));
}

TEST(ShareExtractionDestinationModelTest, TheResetLineIsReadAgainAtEachMinuteBoundary) {
    DestinationHost host;
    int changes = 0;
    QObject::connect(&host.model, &ShareExtractionDestinationModel::allowanceChanged,
                     [&changes] { ++changes; });
    runtime::runUntilIdle();
    // The clock starts exactly on a minute, 12:00:00, so the next boundary is 60000 ms away: 59999
    // must change nothing and one more millisecond must signal.
    host.clock->advanceBy(59999);
    runtime::runUntilIdle();
    EXPECT_EQ(changes, 0);
    host.clock->advanceBy(1);
    ASSERT_TRUE(runtime::runUntil([&changes] { return changes == 1; }));
    // Past the month's end: the next month's reset.
    host.clock->setNowMilliseconds(1706745600000.0 + 30000);
    // The clock now stands 30 seconds into February in UTC. The next reset is March 1, 00:00 UTC,
    // which is February 29, 7 PM in New York, as 2024 is a leap year.
    ASSERT_TRUE(runtime::runUntil([&changes] { return changes == 2; }));
    EXPECT_EQ(host.model.resetText(), QStringLiteral("Resets on Feb 29, 7:00\u202FPM"));
}

TEST(ShareExtractionDestinationModelTest, BeginningNeedsAListOnlineAndNotBusyOnly) {
    DestinationHost host;
    EXPECT_EQ(host.model.workspaceName(), QString());
    EXPECT_TRUE(host.model.listOptions().isEmpty());
    // With no workspace chosen the list options are empty too, but that doesn't count as a
    // workspace without lists.
    EXPECT_FALSE(host.model.showsNoLists());
    EXPECT_FALSE(host.model.canBegin());
    host.model.chooseWorkspace(QStringLiteral("home"));
    host.model.chooseList(QStringLiteral("errands"));
    EXPECT_EQ(host.model.listName(), QStringLiteral("Errands"));
    host.model.setRemaining(0);
    EXPECT_TRUE(host.model.canBegin()) << "the host decides what an empty allowance means";
    host.model.setOnline(false);
    EXPECT_FALSE(host.model.canBegin());
    host.model.setOnline(true);
    host.model.setBusy(true);
    EXPECT_FALSE(host.model.canBegin());
    // A request to begin is dropped while busy and isn't kept for later, whereas close still goes
    // out. That is why the log holds close first and a single begin.
    host.model.requestBegin();
    host.model.requestClose();
    host.model.setBusy(false);
    host.model.requestBegin();
    EXPECT_EQ(host.events, (std::vector<std::string>{"close", "begin"}));

    // Changing the workspace doesn't clear the chosen list. Errands isn't in the empty workspace,
    // so its name reads as empty, yet its ID still satisfies canBegin().
    host.model.chooseWorkspace(QStringLiteral("empty"));
    EXPECT_TRUE(host.model.showsNoLists());
    EXPECT_EQ(host.model.listName(), QString());
    EXPECT_TRUE(host.model.canBegin()) << "the list is still held";
}

// The screen over a host's model in a window of 420 x 760, with or without the mode picker.
class DestinationScene {
public:
    // The entries of the map become properties of the root item, which is how the snippet reaches
    // `root.model`. The picker is passed as a component for the screen's input header.
    explicit DestinationScene(DestinationHost& host) {
        scope.show(QStringLiteral("WindowPresentationContext { anchors.fill: parent\n"
                                  "  ShareExtractionDestinationScreen { anchors.fill: parent\n"
                                  "    model: root.model; inputHeader: picker }\n"
                                  "  Component { id: picker\n"
                                  "    ShareModePicker { selection: \"ai\" } } }"),
                   {{QStringLiteral("model"), QVariant::fromValue(&host.model)}}, 420, 760);
        scope.window().renderFrame();
    }
    // Runs the remaining queued work while the window still exists, since `scope` is destroyed
    // only after this body.
    ~DestinationScene() { runtime::runUntilIdle(); }

    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), identifier);
    }
    // A missing item reads as an empty text, so a comparison fails with a message instead of a
    // crash.
    [[nodiscard]] QString text(const QString& identifier) const {
        QQuickItem* found = item(identifier);
        return found == nullptr ? QString() : found->property("text").toString();
    }
    // The frame beforehand puts the item in its final place for the click; the idle run afterwards
    // lets the effects land before the test reads them.
    void click(const QString& identifier) const {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
        runtime::runUntilIdle();
    }
    // The first click opens the picker's menu, and `index` counts the entries in the order shown,
    // from 0.
    void chooseFromPicker(const QString& identifier, int index) const {
        click(identifier);
        testing::clickOpenMenuEntry(scope.window(),
                                    item(identifier)->property("menu").value<QObject*>(), index);
    }

    mutable testing::DisplayScopeWindow scope;
};

const QString kExtract = QStringLiteral("share-extract");

TEST(ShareExtractionDestinationScreenTest, PickingAWorkspaceAndAListEnablesBeginInEitherMode) {
    DestinationHost host;
    DestinationScene scene(host);
    EXPECT_EQ(scene.text(QStringLiteral("share-extraction-destination-title")),
              QStringLiteral("Choose where to add tasks"));
    EXPECT_EQ(scene.text(QStringLiteral("share-extraction-remaining")),
              QStringLiteral("3 uses left"));
    EXPECT_EQ(scene.text(QStringLiteral("share-extraction-monthly-reset")),
              QStringLiteral("Resets on Jan 31, 7:00\u202FPM"));
    EXPECT_EQ(scene.shown(QStringLiteral("share-extraction-no-lists")), 0);
    // The button is there from the start but disabled, because no list has been chosen yet.
    EXPECT_FALSE(scene.item(kExtract)->isEnabled());

    scene.chooseFromPicker(QStringLiteral("share-extraction-workspace"), 0);
    EXPECT_EQ(host.bindings.workspaceID(), domain::WorkspaceId{"home"});
    // Entry 1 is Groceries although the fixture stores it first: the lists are sorted by order
    // key, "a" for Errands and "b" for Groceries.
    scene.chooseFromPicker(QStringLiteral("share-extraction-list"), 1);
    EXPECT_EQ(host.bindings.listID(), domain::ListId{"groceries"});
    ASSERT_TRUE(scene.item(kExtract)->isEnabled());
    scene.scope.snapshotEachLook(QStringLiteral("share-extraction-text-mode"));
    scene.click(kExtract);

    // Mode and allowance change under the open screen, so the text must follow the model's
    // signals.
    host.model.setMode(app_logic::AIExtractionMode::photo);
    host.model.setRemaining(1);
    EXPECT_EQ(scene.text(QStringLiteral("share-extraction-remaining")),
              QStringLiteral("1 image left"));
    scene.scope.snapshotEachLook(QStringLiteral("share-extraction-photo-mode"));

    host.model.setBusy(true);
    EXPECT_FALSE(scene.item(kExtract)->isEnabled());
    scene.chooseFromPicker(QStringLiteral("share-extraction-list"), 0);
    EXPECT_EQ(host.bindings.listID(), domain::ListId{"errands"}) << "the pickers work while busy";
    scene.click(QStringLiteral("share-close"));
    EXPECT_EQ(host.events, (std::vector<std::string>{"begin", "close"}));
}

TEST(ShareExtractionDestinationScreenTest, AWorkspaceWithoutListsSaysSoUnderTheAllowance) {
    DestinationHost host;
    // Set on the bindings before the scene is built, so the screen must pick up a choice that was
    // already there.
    host.bindings.setWorkspaceID(domain::WorkspaceId{"empty"});
    DestinationScene scene(host);
    EXPECT_EQ(scene.shown(QStringLiteral("share-extraction-no-lists")), 1);
    EXPECT_EQ(scene.text(QStringLiteral("share-extraction-no-lists")),
              QStringLiteral("No list to add to. Create a list in Quorla, then share again."));
    QQuickItem* remaining = scene.item(QStringLiteral("share-extraction-remaining"));
    QQuickItem* noLists = scene.item(QStringLiteral("share-extraction-no-lists"));
    EXPECT_GT(noLists->mapToScene({0, 0}).y(), remaining->mapToScene({0, 0}).y());
    scene.scope.snapshotEachLook(QStringLiteral("share-extraction-no-lists"));
    // The list picker still opens its menu, which then has no entries.
    scene.click(QStringLiteral("share-extraction-list"));
    QObject* menu =
        scene.item(QStringLiteral("share-extraction-list"))->property("menu").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->property("count").toInt(), 0);
    // No list was ever chosen here, so beginning stays blocked, unlike the model test where an
    // earlier list was still held.
    EXPECT_FALSE(scene.item(kExtract)->isEnabled());
}

TEST(ShareExtractionStatusScreenTest, ShowsTheMessageUnderTheGivenTitleOrTheAIOne) {
    testing::DisplayScopeWindow scope;
    // This screen needs no model: the message comes in as a root property, and closing is counted
    // in `closes` on the same root. The title is left out, so the default one shows first.
    scope.show(QStringLiteral("WindowPresentationContext { anchors.fill: parent\n"
                              "  ShareExtractionStatusScreen { objectName: \"status\"\n"
                              "    anchors.fill: parent; message: root.message\n"
                              "    onClose: root.closes += 1 } }"),
               {{QStringLiteral("message"),
                 QStringLiteral("Connect to the internet to create tasks from shared content.")},
                {QStringLiteral("closes"), 0}},
               420, 600);
    // Looks the item up again after a fresh frame on each call, so it also sees the title set
    // later.
    const auto part = [&scope](const char* suffix) {
        scope.window().renderFrame();
        return scope.window()
            .findByIdentifier(QStringLiteral("share-state") + QLatin1String(suffix))
            ->property("text")
            .toString();
    };
    EXPECT_EQ(part("-title"), QStringLiteral("Create tasks with AI"));
    EXPECT_EQ(part("-message"),
              QStringLiteral("Connect to the internet to create tasks from shared content."));
    scope.snapshotEachLook(QStringLiteral("share-extraction-status"));

    scope.item(QStringLiteral("status"))->setProperty("title", QStringLiteral("Make a task"));
    EXPECT_EQ(part("-title"), QStringLiteral("Make a task"));
    testing::clickIdentified(scope.window(), QStringLiteral("share-close"));
    EXPECT_EQ(scope.window().root()->property("closes").toInt(), 1);
}

}  // namespace
}  // namespace quorla::ui
