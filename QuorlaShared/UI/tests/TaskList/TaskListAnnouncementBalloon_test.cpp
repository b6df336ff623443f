/*
 * Runs the announcement balloon inside a real task list screen and checks when it shows, for how
 * long, where it points and what a click does. BalloonScene builds the screen model, shows a QML
 * scene over it and counts the calls of the claim, the host's yes or no to showing the balloon.
 * Tests change the scene's fields, call update() to hand them to the model, and move a fake clock
 * for the three seconds on show. The last test takes the claim from an AnnouncementsStore over a
 * preferences file, filled by BalloonStoreFixture, instead of a fixed answer.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppComposition/StartUp/AnnouncementsStore.h"
#include "AppLogic/testing/Announcements/FakeAnnouncementSource.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/TaskList/TaskListAnnouncementBalloonModel.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace task_list_announcement_balloon_test {

// The screen 600 x 400 with the balloon in its slot and a 32 x 32 stand-in for the settings
// button with its centre `trailing` from the screen's right edge and its bottom 40 down.
QString balloonStandInScene(double trailing) {
    // With 40 in a 600 wide screen the item starts at 600 - 40 - 16 = 544, so its centre is at
    // 560; 8 + 32 puts its bottom at 40. The anchor inside it writes the measured frame to the
    // model.
    return QStringLiteral(
               "Item { anchors.fill: parent\n"
               "  TaskListScreenView { anchors.fill: parent; model: root.model\n"
               "    balloon: TaskListAnnouncementBalloon { model: root.model } }\n"
               "  Item { x: parent.width - %1 - 16; y: 8; width: 32; height: 32\n"
               "    TaskListAnnouncementBalloonAnchor { anchor: root.model.settingsBalloonAnchor\n"
               "      onFrameMeasured: frame => root.model.settingsBalloonFrame = frame } } }")
        .arg(trailing);
}

// The screen under the window's toolbar with the task list's toolbar in it.
const QString kBalloonToolbarScene = QStringLiteral(
    "WindowToolbar { anchors.fill: parent\n"
    "  TaskListScreenView { y: 44; width: parent.width; height: parent.height - 44\n"
    "    model: root.model\n"
    "    balloon: TaskListAnnouncementBalloon { model: root.model } }\n"
    "  TaskListToolbar { model: root.model } }");

// `content` over a screen model whose host's claim is `claim`; every navigation is recorded.
class BalloonScene {
public:
    explicit BalloonScene(std::function<bool()> balloonClaim,
                          const QString& content = balloonStandInScene(40))
        : claim(std::move(balloonClaim)) {
        // The model comes first because the scene binds to it. inputs() reads the members below,
        // which are all initialised by the time this body runs.
        model = std::make_unique<TaskListScreenModel>(inputs(), clock);
        scope.show(content, {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 600,
                   400);
        model->appeared();
        settle();
    }
    ~BalloonScene() {
        // The fake clock moves only when a test advances it, so a task still sleeping on it would
        // not wake by itself; it is cancelled while the model and window still exist.
        runtime::runUntilIdle();
        clock->cancelSleepers();
    }

    // Built anew from the current fields at each call, so a test sets balloonID or reopenAll and
    // then calls update(). The callbacks hold `this`, so the model must not outlive the scene.
    [[nodiscard]] TaskListScreenInputs inputs() {
        TaskListScreenInputs made;
        made.lists = {{"A", "Home", true}};
        made.announcementBalloon = TaskListAnnouncementBalloonData{balloonID, [this] {
                                                                       // Counted before the answer is known, so a refused
                                                                       // claim counts too.
                                                                       ++claims;
                                                                       return claim();
                                                                   }};
        made.reopenAll = reopenAll;
        made.onNavigate = [this](const app_logic::Route& route) { routes.push_back(route); };
        return made;
    }
    void update() {
        model->setInputs(inputs());
        settle();
    }
    void settle() {
        // Work that the first frame sets off runs in the event loop, and the second frame draws
        // its result.
        scope.window().renderFrame();
        runtime::runUntilIdle();
        scope.window().renderFrame();
    }
    [[nodiscard]] TaskListAnnouncementBalloonModel* balloon() const {
        return scope.window().root()->findChild<TaskListAnnouncementBalloonModel*>();
    }
    // Counts items on the screen, unlike balloon()->visible(), which is the model's state: after
    // that turns false the item stays until it has faded out.
    [[nodiscard]] int shown() const {
        return testing::shownCount(scope.window(),
                                   QStringLiteral("app-shell-announcement-balloon"));
    }
    [[nodiscard]] QRectF sceneRect(const QString& identifier) const {
        QQuickItem* item = scope.window().findByIdentifier(identifier);
        // A missing item gives an empty rectangle at 0, 0, so a comparison of positions fails
        // instead of crashing.
        return item != nullptr ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
                               : QRectF();
    }
    // Shown and faded in.
    [[nodiscard]] bool appeared() const {
        QQuickItem* button =
            scope.window().findByIdentifier(QStringLiteral("app-shell-announcement-balloon"));
        // The fade is on the parent of the identified item, so the opacity is read there; it
        // equals 1 only once the fade in is over.
        return button != nullptr && button->isVisible() && button->parentItem()->opacity() == 1;
    }

    std::function<bool()> claim;
    std::string balloonID = "news";
    int claims = 0;
    std::optional<TaskListReopenAllAction> reopenAll;
    std::vector<app_logic::Route> routes;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::unique_ptr<TaskListScreenModel> model;
    // Declared last, so the window and its items are destroyed before the model they are bound to.
    testing::DisplayScopeWindow scope;
};

TEST(TaskListAnnouncementBalloonTest, ATrueClaimShowsTheBalloonForThreeSeconds) {
    BalloonScene scene([] { return true; });
    ASSERT_NE(scene.balloon(), nullptr);
    EXPECT_TRUE(scene.balloon()->visible());
    EXPECT_EQ(scene.claims, 1);
    // Waiting for the fade leaves the fake clock where it is, so the full 3000 are still to come.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.appeared(); })) << "faded in";

    scene.clock->advanceBy(2999);
    EXPECT_TRUE(scene.balloon()->visible());
    scene.clock->advanceBy(1);
    EXPECT_FALSE(scene.balloon()->visible());
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown() == 0; })) << "faded out";
    EXPECT_EQ(scene.claims, 1);
    EXPECT_TRUE(scene.routes.empty());
}

TEST(TaskListAnnouncementBalloonTest, AClickHidesItAndOpensTheAnnouncementsOnce) {
    BalloonScene scene([] { return true; });
    scene.clock->advanceBy(1000);
    ASSERT_TRUE(scene.balloon()->visible());
    ASSERT_TRUE(runtime::runUntil([&] { return scene.appeared(); }));
    testing::clickIdentified(scene.scope.window(),
                             QStringLiteral("app-shell-announcement-balloon"));
    EXPECT_FALSE(scene.balloon()->visible());
    EXPECT_EQ(scene.routes, std::vector<app_logic::Route>{app_logic::AnnouncementsRoute{}});

    // Takes the clock to 4000, past the end of the three seconds that were running at the click,
    // to show that this end opens nothing more.
    scene.clock->advanceBy(3000);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown() == 0; }));
    EXPECT_EQ(scene.routes.size(), 1U);
}

TEST(TaskListAnnouncementBalloonTest, ANewAnnouncementReplacesTheShownBalloon) {
    BalloonScene scene([] { return true; });
    ASSERT_TRUE(runtime::runUntil([&] { return scene.appeared(); }));
    // Becomes null when the item is destroyed, which tells a new view from the old one given new
    // content.
    QPointer<QQuickItem> first =
        scene.scope.window().findByIdentifier(QStringLiteral("app-shell-announcement-balloon"));
    scene.clock->advanceBy(2000);

    scene.balloonID = "news-2";
    scene.update();

    EXPECT_EQ(scene.claims, 2) << "the new one is claimed";
    EXPECT_EQ(scene.balloon()->balloonID(), QStringLiteral("news-2"));
    ASSERT_TRUE(runtime::runUntil([&] { return first == nullptr && scene.appeared(); }))
        << "a view of its own";
    // The clock is now at 4000. The first balloon would have ended at 3000; the second began at
    // 2000 and ends at 5000.
    scene.clock->advanceBy(2000);
    EXPECT_TRUE(scene.balloon()->visible()) << "shown for its own three seconds";
    scene.clock->advanceBy(1000);
    EXPECT_FALSE(scene.balloon()->visible());
}

TEST(TaskListAnnouncementBalloonTest, AFalseClaimNeverShowsIt) {
    BalloonScene scene([] { return false; });
    EXPECT_EQ(scene.claims, 1);
    // Well past three seconds, to show that a refused claim is neither asked again nor shown late.
    scene.clock->advanceBy(5000);
    scene.settle();
    EXPECT_FALSE(scene.balloon()->visible());
    EXPECT_EQ(scene.shown(), 0);
    EXPECT_EQ(scene.claims, 1);
}

TEST(TaskListAnnouncementBalloonTest, TheTipPointsAtTheButtonUntilItNearsTheEdge) {
    struct Case {
        double trailing;
        double padding;
        double tipCentre;
    };
    // At 40 the balloon ends 24 from the edge, at 576, with the tip's centre 16 inside that end,
    // at 560. At 10 the same 16 would put the end beyond the screen, so the padding stops at 8:
    // the end is at 592 and the tip's centre at 576, short of the button's centre at 590.
    for (const Case& each : std::vector<Case>{{40, 24, 600 - 40}, {10, 8, 600 - 24}}) {
        SCOPED_TRACE(each.trailing);
        BalloonScene scene([] { return true; }, balloonStandInScene(each.trailing));
        ASSERT_TRUE(scene.balloon()->offered());
        EXPECT_EQ(scene.balloon()->trailing(), each.trailing);
        EXPECT_EQ(scene.balloon()->top(), 40);
        // This is the balloon's own clickable item, not the settings button it points at.
        const QRectF button = scene.sceneRect(QStringLiteral("app-shell-announcement-balloon"));
        const QRectF tip = scene.sceneRect(QStringLiteral("app-shell-announcement-balloon-tip"));
        EXPECT_EQ(button.right(), 600 - each.padding);
        EXPECT_EQ(tip.center().x(), each.tipCentre);
        EXPECT_EQ(tip.top(), 40) << "its apex on the button's bottom";
        EXPECT_EQ(tip.size(), QSizeF(12, 4));
        EXPECT_EQ(button.top(), tip.bottom());
    }
}

TEST(TaskListAnnouncementBalloonTest, ItIsWithheldWhileAnAlertOrAMenuIsUpAndStartsAgainAfter) {
    BalloonScene scene([] { return true; });
    const std::vector<std::pair<const char*, std::function<void(bool)>>> withholders{
        {"delete alert",
         [&](bool up) {
             scene.model->setDeletingTaskID(up ? std::optional<std::string>("t1") : std::nullopt);
         }},
        {"menu", [&](bool up) { scene.model->setMenuPresented(up); }},
        {"reopen-all confirmation",
         [&](bool up) {
             // Cleared first, so that lowering leaves no action at all. The field reaches the
             // model only through update(), while the other two withholders set the model
             // directly.
             scene.reopenAll.reset();
             if (up) {
                 scene.reopenAll.emplace();
                 scene.reopenAll->confirmationCount = 2;
             }
             scene.update();
         }},
    };
    // The scene's own start made the first claim; each round adds one, which gives 4 after the
    // three rounds.
    int claims = 1;
    for (const auto& [name, withhold] : withholders) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(scene.balloon()->visible());
        withhold(true);
        // The clock is not advanced in this test, so the balloon goes because it is withheld and
        // not because its time is up.
        scene.settle();
        EXPECT_FALSE(scene.balloon()->offered());
        EXPECT_FALSE(scene.balloon()->visible());
        EXPECT_EQ(scene.shown(), 0);
        withhold(false);
        scene.settle();
        EXPECT_EQ(scene.claims, ++claims) << "a new start claims again";
        EXPECT_TRUE(scene.balloon()->visible());
    }
}

TEST(TaskListAnnouncementBalloonTest, UnderTheToolbarItPointsAtTheSettingsButtonInEachLook) {
    BalloonScene scene([] { return true; }, kBalloonToolbarScene);
    ASSERT_TRUE(scene.balloon()->offered());
    EXPECT_EQ(scene.balloon()->top(), 0) << "the button ends where the screen begins";
    const QRectF settings = scene.sceneRect(QStringLiteral("app-shell-open-settings"));
    const QRectF tip = scene.sceneRect(QStringLiteral("app-shell-announcement-balloon-tip"));
    // Both rectangles are in window coordinates, so they compare directly although the button is
    // in the toolbar and the tip in the screen 44 below the top.
    EXPECT_EQ(tip.center().x(), settings.center().x());
    EXPECT_EQ(tip.top(), settings.bottom());
    scene.scope.snapshotEachLook(QStringLiteral("balloon"), [&](const auto&) {
        ASSERT_TRUE(runtime::runUntil([&] { return scene.appeared(); }));
    });
}

// The store's balloon claim over its preferences file in a temporary folder, with one fetched
// announcement "a".
class BalloonStoreFixture {
public:
    BalloonStoreFixture() {
        store = app_composition::AnnouncementsStore::create(
            {.source = source, .clock = wallClock, .preferences = preferences()});
        auto refresh = runtime::spawn([store = store](runtime::CancellationToken token) {
            return store->refresh("en", app_logic::AnnouncementRefreshReason::foreground,
                                  std::move(token));
        });
        // The fetch must be waiting before it can be answered. These checks are EXPECT because
        // gtest's ASSERT macros return from the function, which a constructor does not allow; the
        // test checks latest() itself before going on.
        EXPECT_TRUE(runtime::runUntil([&] { return source->fetches.waiting() == 1; }));
        source->fetches.answer(
            {{{app_logic::Announcement{
                 .id = "a", .publishedAt = {100, 0}, .title = "News", .body = ""}}},
             std::chrono::system_clock::time_point(std::chrono::milliseconds(
                 static_cast<std::int64_t>(wallClock->nowMilliseconds())))});
        // The announcement counts as stored only once the refresh that carries it has ended.
        EXPECT_TRUE(runtime::runUntil([&] { return refresh.isFinished(); }));
    }
    ~BalloonStoreFixture() {
        runtime::runUntilIdle();
        wallClock->cancelSleepers();
    }

    [[nodiscard]] std::filesystem::path file() const {
        return std::filesystem::path(folder.path().toStdString()) / "application.ini";
    }
    [[nodiscard]] std::shared_ptr<shared_preferences::PreferencesFile> preferences() const {
        return std::make_shared<shared_preferences::PreferencesFile>(file());
    }
    [[nodiscard]] std::function<bool()> claim() const {
        // Holds a share of the store, so the claim stays usable for as long as a scene keeps it.
        return [store = store] { return store->claimBalloon("a", std::nullopt); };
    }

    // Declared first, so the folder is removed only after the fixture has let go of the store that
    // writes into it.
    QTemporaryDir folder;
    std::shared_ptr<app_logic::testing::FakeAnnouncementSource> source =
        std::make_shared<app_logic::testing::FakeAnnouncementSource>();
    std::shared_ptr<runtime::FakeClock> wallClock = std::make_shared<runtime::FakeClock>(1.7e12);
    std::shared_ptr<app_composition::AnnouncementsStore> store;
};

TEST(TaskListAnnouncementBalloonTest, OverTheStoreItShowsOnceAndANewScreenShowsNothing) {
    BalloonStoreFixture stored;
    ASSERT_TRUE(stored.store->latest().has_value());
    {
        BalloonScene first(stored.claim());
        EXPECT_EQ(first.claims, 1);
        EXPECT_TRUE(first.balloon()->visible());
    }
    // Read while the store is still alive: the mark is on disk as soon as the first screen is gone
    // and does not wait for the store to close.
    QFile file(QString::fromStdString(stored.file().string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("announcements.balloon.shown.a"));

    // The same store is asked for the same announcement and now answers false, so the claim is
    // counted but nothing shows.
    BalloonScene second(stored.claim());
    EXPECT_EQ(second.claims, 1) << "asked again";
    EXPECT_FALSE(second.balloon()->visible());
    EXPECT_EQ(second.shown(), 0);
}

}  // namespace task_list_announcement_balloon_test
}  // namespace quorla::ui
