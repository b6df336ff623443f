/*
 * Drives the per-window presenter of notices through a real QML window while a fake clock and a
 * fake application activity decide what happens when. A store posts into a slot, the registry
 * hands out the presenter for a window, and the presenter shows the slot's current notice as a
 * card in that window's overlay, styled and announced by the store that posted it. Changes reach
 * the scene through the event loop, so the tests move the fake time or phase first and then run
 * the loop until the scene agrees. A store must be registered with the presenter before its
 * notices are drawn.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Environment/Env.h"
#include "UI/Notices/NoticeScenePresenter.h"
#include "UI/Notices/NoticeSceneRegistry.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/NoticeSceneWindow.h"

namespace quorla::ui {
namespace {

using app_logic::AppLifecyclePhase;
using design_tokens::SurfacePalette;
using design_tokens::ThemeColorScheme;
using testing::countIdentified;
using uikit_text::testing::QmlTestWindow;

// Posted with each notice and searched for in the scene, so a count of items with this identifier
// is the number of cards on the panel, including one that is still leaving.
const QString kCardIdentifier = QStringLiteral("test-notice");

// A window 1200 x 400 whose content starts 44 down, below its toolbar; two stores on one fake
// clock announcing into one recorder; a registry following a fake activity.
class NoticeScenePresenterTest : public ::testing::Test {
protected:
    // The window is made here and not in an initializer because content() is virtual: during
    // construction of this base, the override in a derived fixture would not be reached yet.
    void SetUp() override { window = testing::noticeSceneWindow(1200, 400, content()); }

    // The registry goes first, while the window its presenters were made for still exists. The
    // last run of the loop lets deferred deletions and cancelled timers finish inside the test
    // that caused them.
    void TearDown() override {
        registry.reset();
        window.reset();
        runtime::runUntilIdle();
    }

    // QML placed in the window below the panel. It is empty here; a derived fixture overrides it
    // when it needs items that receive clicks or focus.
    [[nodiscard]] virtual QString content() const { return {}; }

    // Gets the window's presenter from the registry and registers the store with its look, in that
    // order, since the presenter's slot has to exist before a store can join it. A null window
    // means the fixture's own.
    NoticeScenePresenter& attach(NoticeStore& store, const NoticeEnvironment& environment,
                                 QmlTestWindow* in = nullptr) {
        QmlTestWindow& target = in != nullptr ? *in : *window;
        NoticeScenePresenter& presenter =
            registry->presenter(target.window(), store, target.engine());
        presenter.registerStore(store, environment);
        return presenter;
    }

    static void post(NoticeStore& store, const std::string& message) {
        store.show(message, "Close", NoticeTone::success, 4000, kCardIdentifier.toStdString());
    }

    // The panel's popup item lies in the window's overlay only while it is open.
    [[nodiscard]] bool panelShown() const {
        // The count comes first so that the panel item is looked up only when it is in the
        // overlay; a closed panel is an ordinary answer here, not a failed lookup.
        if (countIdentified(window->window().contentItem(), QStringLiteral("notice-panel")) == 0) {
            return false;
        }
        QQuickItem* panel = testing::noticePanelItem(*window);
        return panel != nullptr && panel->isVisible();
    }

    // The one card on the panel, once the others have left.
    [[nodiscard]] QQuickItem* card() const {
        // Waits for exactly one card, because during a change the leaving and the arriving card
        // can both be in the scene. EXPECT is used since ASSERT needs a function returning void;
        // after a timeout the lookup still runs.
        EXPECT_TRUE(runtime::runUntil([this] {
            return countIdentified(window->window().contentItem(), kCardIdentifier) == 1;
        }));
        return window->findByIdentifier(kCardIdentifier);
    }

    // The card, once it has slid (or faded) into place; a snapshot before shows none of it.
    [[nodiscard]] QQuickItem* cardInPlace() const {
        QQuickItem* shown = card();
        EXPECT_NE(shown, nullptr);
        if (shown != nullptr) {
            // The item that moves is two levels above the card: its y reaches 0 after a slide and
            // its opacity reaches 1 after a fade, so waiting for both covers either kind of
            // entrance.
            QQuickItem* moving = shown->parentItem()->parentItem();
            EXPECT_TRUE(
                runtime::runUntil([moving] { return moving->y() == 0 && moving->opacity() == 1; }));
        }
        return shown;
    }

    // Lets the slot's timers start, then moves the fake time on.
    void advance(double milliseconds) {
        // A timer that has not begun to wait on the fake clock would miss the advance, so the loop
        // is drained before it. The second drain carries out what the woken timers do.
        runtime::runUntilIdle();
        notices.clock->advanceBy(milliseconds);
        runtime::runUntilIdle();
    }

    // Declared before the stores because their initializers call makeStore() on it; being
    // destroyed in reverse order, the stores also go before the fixture that made them. For the
    // same reason the activity stands before the registry.
    testing::NoticeFixture notices;
    std::shared_ptr<app_logic::testing::FakeAppLifecycleSource> activity =
        std::make_shared<app_logic::testing::FakeAppLifecycleSource>();
    std::unique_ptr<NoticeSceneRegistry> registry = std::make_unique<NoticeSceneRegistry>(activity);
    std::unique_ptr<QmlTestWindow> window;
    std::unique_ptr<NoticeStore> storeA = notices.makeStore();
    std::unique_ptr<NoticeStore> storeB = notices.makeStore();
    NoticeEnvironment lookA =
        testing::noticeEnvironment(SurfacePalette::neutral, ThemeColorScheme::light);
    // Differs from the first look in palette, colour scheme and layout direction, so a card styled
    // from the wrong store is told apart by its theme.
    NoticeEnvironment lookB =
        testing::noticeEnvironment(SurfacePalette::rose, ThemeColorScheme::dark, Qt::RightToLeft);
};

TEST_F(NoticeScenePresenterTest, ThePanelIsCentredAtTheTopOfTheContentAreaAndAtMost680Wide) {
    attach(*storeA, lookA);
    post(*storeA, "Saved");
    struct Row {
        int windowWidth;
        QRectF panel;
    };
    // Up to 680 the panel fills the window; beyond that the rest is split evenly, for example
    // (1200 - 680) / 2 = 260 and (900 - 680) / 2 = 110. The zero heights are placeholders: only x
    // and width are compared with the row.
    for (const Row& row : std::vector<Row>{{1200, {260, 44, 680, 0}},
                                           {500, {0, 44, 500, 0}},
                                           {680, {0, 44, 680, 0}},
                                           {900, {110, 44, 680, 0}}}) {
        SCOPED_TRACE(row.windowWidth);
        window->window().resize(row.windowWidth, 400);
        window->root()->setWidth(row.windowWidth);
        // The new width reaches the panel through the event loop, so both values are awaited
        // together; y is checked afterwards because it must be 44 at every width.
        ASSERT_TRUE(runtime::runUntil([&] {
            if (!panelShown()) {
                return false;
            }
            const QRectF geometry = testing::noticePanelGeometry(*window);
            return geometry.x() == row.panel.x() && geometry.width() == row.panel.width();
        }));
        EXPECT_EQ(testing::noticePanelGeometry(*window).y(), 44);
    }
    // The panel is the card's height plus 16 above and below.
    QQuickItem* shown = card();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(testing::noticePanelGeometry(*window).height(), shown->height() + 32);
    ASSERT_NE(cardInPlace(), nullptr);
    window->snapshot(QStringLiteral("notice"));
}

TEST_F(NoticeScenePresenterTest, OnlyHeightsThatArePositiveAndMoveMoreThanHalfAPointLayOut) {
    NoticeScenePresenter& presenter = attach(*storeA, lookA);
    EXPECT_EQ(presenter.panelGeometry(), QRectF(260, 44, 680, 120)) << "before any measurement";
    struct Row {
        double measured;
        double height;
    };
    // Each row starts from the height the row before left. From 76, the measurements 76.3 and 75.6
    // differ by 0.3 and 0.4 and are ignored, while 76.6 differs by 0.6 and is taken. 0 and -20 are
    // far enough away but not positive, so 76.6 stays until 200 arrives.
    for (const Row& row : std::vector<Row>{
             {76, 76}, {76.3, 76}, {75.6, 76}, {76.6, 76.6}, {0, 76.6}, {-20, 76.6}, {200, 200}}) {
        SCOPED_TRACE(row.measured);
        presenter.updateHeight(row.measured);
        EXPECT_EQ(presenter.height(), row.height);
        EXPECT_EQ(presenter.panelGeometry(), QRectF(260, 44, 680, row.height)) << "top kept";
    }
}

TEST_F(NoticeScenePresenterTest, ItShowsAndAnnouncesOnlyWhileTheApplicationIsActive) {
    // Set before the presenter exists, so it has to read the current phase when it is attached and
    // cannot rely on hearing of a change.
    activity->setPhase(AppLifecyclePhase::inactive);
    NoticeScenePresenter& presenter = attach(*storeA, lookA);
    post(*storeA, "Saved");
    runtime::runUntilIdle();
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(notices.announcer->messages.empty()) << "nothing is announced while inactive";

    activity->setPhase(AppLifecyclePhase::active);
    ASSERT_TRUE(runtime::runUntil([this] { return panelShown(); }));
    EXPECT_EQ(notices.announcer->messages, std::vector<std::string>{"Saved"});

    // Goes through both phases that are not active, each followed by a return. Every return shows
    // the same notice again, yet the list of messages must not grow, as its id has already been
    // announced.
    for (const AppLifecyclePhase phase : {AppLifecyclePhase::background, AppLifecyclePhase::active,
                                          AppLifecyclePhase::inactive, AppLifecyclePhase::active}) {
        activity->setPhase(phase);
        const bool active = phase == AppLifecyclePhase::active;
        ASSERT_TRUE(runtime::runUntil([&] { return panelShown() == active; }));
        EXPECT_EQ(presenter.isShown(), active);
    }
    EXPECT_EQ(notices.announcer->messages, std::vector<std::string>{"Saved"}) << "once";

    // The phase is switched off and on again to make the presenter decide anew; being active is
    // then not enough, since the window itself is hidden.
    window->window().hide();
    activity->setPhase(AppLifecyclePhase::inactive);
    activity->setPhase(AppLifecyclePhase::active);
    runtime::runUntilIdle();
    EXPECT_FALSE(presenter.isShown()) << "nor over a hidden window";
}

TEST_F(NoticeScenePresenterTest, ANoticeOfAnUnregisteredSourceIsNeitherDrawnNorAnnounced) {
    NoticeScenePresenter& presenter = attach(*storeA, lookA);
    post(*storeA, "first");
    ASSERT_TRUE(runtime::runUntil([this] { return panelShown(); }));
    const std::optional<std::uint64_t> first = presenter.announcedNoticeID();

    // Joins the window's slot directly, bypassing registerStore(), so the slot will hold a notice
    // whose source has no look in the presenter.
    storeB->moveToSlot(presenter.slot());
    post(*storeB, "unregistered");
    // The post pushed the first notice into its exit; once that time has passed, the unregistered
    // notice is the one the slot displays.
    advance(NoticeSlot::kExitMilliseconds);
    ASSERT_TRUE(runtime::runUntil(
        [this] { return countIdentified(window->window().contentItem(), kCardIdentifier) == 0; }));
    EXPECT_TRUE(panelShown()) << "the panel stays while the slot holds a notice";
    EXPECT_EQ(presenter.announcedNoticeID(), first);

    // Registering the source is enough to bring the waiting announcement: the messages are
    // compared right away, without running the loop. The card is awaited by card().
    presenter.registerStore(*storeB, lookB);
    EXPECT_EQ(notices.announcer->messages, (std::vector<std::string>{"first", "unregistered"}));
    EXPECT_NE(card(), nullptr);
}

TEST_F(NoticeScenePresenterTest, NoticesOfTwoStoresShareThePanelEachInItsPostersLook) {
    attach(*storeA, lookA);
    attach(*storeB, lookB);
    EXPECT_EQ(storeA->slot(), storeB->slot()) << "the first store's slot is the window's";

    post(*storeA, "from A");
    QQuickItem* cardA = card();
    ASSERT_NE(cardA, nullptr);
    EXPECT_EQ(Env::of(cardA)->theme(), lookA.theme);
    EXPECT_EQ(Env::of(cardA)->themeColorScheme(), ThemeColorScheme::light);

    // The slot shows one notice at a time, so this post starts the exit of A's card and waits
    // behind it. B's card and announcement come only after the exit time has passed.
    post(*storeB, "from B");
    runtime::runUntilIdle();
    EXPECT_TRUE(std::holds_alternative<NoticeExiting>(storeA->slot()->state()));
    advance(NoticeSlot::kExitMilliseconds);
    QQuickItem* cardB = card();
    ASSERT_NE(cardB, nullptr);
    EXPECT_EQ(Env::of(cardB)->theme(), lookB.theme);
    EXPECT_EQ(Env::of(cardB)->themeColorScheme(), ThemeColorScheme::dark);
    EXPECT_EQ(notices.announcer->messages, (std::vector<std::string>{"from A", "from B"}));
    ASSERT_NE(cardInPlace(), nullptr);
    window->snapshot(QStringLiteral("second-store"));
}

TEST_F(NoticeScenePresenterTest, CardsSlideFromTheTopEdgeOrFadeUnderReduceMotion) {
    attach(*storeA, lookA);
    // Both passes use one window and one store. The first must end with its card gone, or card()
    // in the second would find two and never see a count of one.
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        // The window's reduce-motion setting, as the panel sees it.
        Env::of(window->window().contentItem())->setReduceMotion(reduceMotion);
        post(*storeA, reduceMotion ? "faded" : "slid");
        QQuickItem* shown = card();
        ASSERT_NE(shown, nullptr);
        QQuickItem* moving = shown->parentItem()->parentItem();
        for (const char* name : {"notice-enter", "notice-exit"}) {
            SCOPED_TRACE(name);
            // Both animations are found by object name below the moving item. They must act on the
            // same property, so that a card leaves the way it came, and each must last 200 ms.
            auto* animation = moving->findChild<QObject*>(QString::fromUtf8(name));
            ASSERT_NE(animation, nullptr);
            EXPECT_EQ(animation->property("property").toString(),
                      reduceMotion ? QStringLiteral("opacity") : QStringLiteral("y"));
            EXPECT_EQ(animation->property("duration").toInt(), 200);
        }
        ASSERT_TRUE(
            runtime::runUntil([moving] { return moving->y() == 0 && moving->opacity() == 1; }));
        storeA->dismiss(std::nullopt);
        // The slot's exit follows the fake clock, but the card goes through the event loop, so its
        // removal is awaited separately.
        advance(NoticeSlot::kExitMilliseconds);
        ASSERT_TRUE(runtime::runUntil([this] {
            return countIdentified(window->window().contentItem(), kCardIdentifier) == 0;
        })) << "it has left";
    }
}

TEST_F(NoticeScenePresenterTest, AStoreRegisteredTwiceIsOneSourceInItsLatestLook) {
    NoticeScenePresenter& presenter = attach(*storeA, lookA);
    post(*storeA, "Saved");
    ASSERT_NE(card(), nullptr);
    presenter.registerStore(*storeA, lookB);
    EXPECT_EQ(presenter.environment(storeA->sourceID()), lookB);
    // The card is looked up again on every poll, so the check holds whether the shown card is
    // restyled in place or replaced by a new one.
    ASSERT_TRUE(runtime::runUntil([this] {
        QQuickItem* shown = window->findByIdentifier(kCardIdentifier);
        return shown != nullptr && Env::of(shown)->theme() == lookB.theme;
    })) << "the card shown restyles";
}

TEST_F(NoticeScenePresenterTest, AReleasedStoresLookStaysUntilItsNoticeLeavesTheSlot) {
    NoticeScenePresenter& presenter = attach(*storeA, lookA);
    attach(*storeB, lookB);
    // Copied while the store lives; afterwards the id is the only way to ask the presenter for
    // that store's look.
    const QUuid released = storeB->sourceID();
    post(*storeB, "from B");
    ASSERT_NE(card(), nullptr);
    storeB.reset();

    // A registration is the moment when looks of released stores are dropped. This one must spare
    // B's, because the slot still holds its notice and the card would otherwise lose its styling.
    presenter.registerStore(*storeA, lookA);
    EXPECT_EQ(presenter.environment(released), lookB) << "its notice still shows";
    EXPECT_EQ(Env::of(card())->theme(), lookB.theme);

    // The first advance uses up the notice's 4000 ms on display, the second its exit, which leaves
    // the slot idle and with no notice of the released source.
    advance(4000);
    advance(NoticeSlot::kExitMilliseconds);
    ASSERT_TRUE(std::holds_alternative<NoticeIdle>(presenter.slot()->state()));
    EXPECT_EQ(presenter.environment(released), lookB) << "dropped only by a registration";
    presenter.registerStore(*storeA, lookA);
    EXPECT_EQ(presenter.environment(released), std::nullopt);
    EXPECT_EQ(presenter.environment(storeA->sourceID()), lookA);
}

TEST_F(NoticeScenePresenterTest, ClosingTheWindowDismissesItsNoticeAndForgetsThePresenter) {
    attach(*storeA, lookA);
    post(*storeA, "Saved");
    ASSERT_TRUE(runtime::runUntil([this] { return panelShown(); }));
    // Held by the test so that the state can still be read once the registry has dropped the
    // presenter.
    const std::shared_ptr<NoticeSlot> slot = storeA->sharedSlot();

    window->window().close();
    ASSERT_TRUE(
        runtime::runUntil([this] { return registry->presenterOf(&window->window()) == nullptr; }));
    // The fake clock has not moved since the close, so a dismissed notice is still in its exit
    // here. The panel is nevertheless gone below: it leaves with its presenter, not with the
    // notice.
    EXPECT_TRUE(std::holds_alternative<NoticeExiting>(slot->state())) << "dismissed";
    runtime::runUntilIdle();
    EXPECT_EQ(countIdentified(window->window().contentItem(), QStringLiteral("notice-panel")), 0);

    // This window has no presenter yet, so the new one takes over the slot the store brings along
    // and does not begin with an empty one.
    const auto other = testing::noticeSceneWindow(500, 300);
    NoticeScenePresenter& next = attach(*storeA, lookA, other.get());
    EXPECT_EQ(next.owner(), &other->window());
    EXPECT_EQ(next.slot(), slot) << "the store's slot at that moment";
    EXPECT_EQ(registry->presenterOf(&other->window()), &next);
}

// Refuses every close request, as a window asking to save first would.
class CloseRefusal final : public QObject {
protected:
    // Both steps are needed: ignore() makes the close count as refused, and returning true keeps
    // the event from the window, which could accept it again. Other events pass through.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return false;
    }
};

TEST_F(NoticeScenePresenterTest, ARefusedCloseKeepsThePresenter) {
    // Installed first, it sees the request after the registry does, as the window's own handler.
    CloseRefusal refusal;
    window->window().installEventFilter(&refusal);
    NoticeScenePresenter& presenter = attach(*storeA, lookA);
    post(*storeA, "Saved");
    window->window().close();
    runtime::runUntilIdle();
    // The same presenter must remain and its notice must still be on display: a close request
    // alone may not dismiss anything, only a close that really happens.
    EXPECT_EQ(registry->presenterOf(&window->window()), &presenter);
    EXPECT_TRUE(std::holds_alternative<NoticeDisplaying>(presenter.slot()->state()));
    window->window().removeEventFilter(&refusal);
}

TEST_F(NoticeScenePresenterTest, AWindowDestroyedIsForgotten) {
    attach(*storeA, lookA);
    // Serves purely as a key for the lookup after the window is gone; it is never dereferenced.
    const QQuickWindow* gone = &window->window();
    window.reset();
    EXPECT_EQ(registry->presenterOf(gone), nullptr);
    window = testing::noticeSceneWindow(500, 300);
}

// Runs the presenter over content that reacts to input: an area that counts clicks everywhere
// below the panel, and a text field that asks for focus from the start.
class NoticePanelInputTest : public NoticeScenePresenterTest {
protected:
    [[nodiscard]] QString content() const override {
        return QStringLiteral(
            "MouseArea { objectName: \"below\"; anchors.fill: parent; property int clicks: 0\n"
            "  onClicked: clicks += 1 }\n"
            "TextInput { objectName: \"field\"; y: 300; width: 200; height: 30; focus: true }\n");
    }
};

TEST_F(NoticePanelInputTest, ClickingTheCardDismissesWithoutTakingFocusAndBesideItReachesBelow) {
    NoticeScenePresenter& presenter = attach(*storeA, lookA);
    post(*storeA, "Saved");
    QQuickItem* shown = card();
    ASSERT_NE(shown, nullptr);
    QQuickItem* field = window->findByIdentifier(QStringLiteral("field"));
    // The field must hold the focus before anything is clicked, otherwise the focus checks at the
    // end would prove nothing.
    ASSERT_TRUE(runtime::runUntil([field] { return field->hasActiveFocus(); }));
    ASSERT_TRUE(runtime::runUntil([this] { return panelShown(); }));

    const QRectF panel = testing::noticePanelGeometry(*window);
    // The card's resting place is 16 below the panel's top, so 44 + 16 = 60 in the scene. Clicking
    // earlier could miss a card that is still sliding.
    ASSERT_TRUE(runtime::runUntil([shown, panel] {
        return shown->mapToScene(QPointF(0, 0)).y() == panel.y() + 16;
    })) << "the card has slid in";
    // Hits (264, 48) in this 1200 wide window: inside the panel's rectangle at (260, 44), but
    // within the 16 left free above the card.
    QTest::mouseClick(&window->window(), Qt::LeftButton, {},
                      panel.topLeft().toPoint() + QPoint(4, 4));
    EXPECT_EQ(window->findByIdentifier(QStringLiteral("below"))->property("clicks"), 1)
        << "the empty area beside the card takes no input";

    const QPoint centre =
        shown->mapToScene(QPointF(shown->width() / 2, shown->height() / 2)).toPoint();
    QTest::mousePress(&window->window(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(&window->window(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(std::holds_alternative<NoticeExiting>(presenter.slot()->state()));
    // Still 1 from the click beside the card: the press and release on the card were used up there
    // and did not also reach the area below.
    EXPECT_EQ(window->findByIdentifier(QStringLiteral("below"))->property("clicks"), 1);
    EXPECT_TRUE(field->hasActiveFocus()) << "the panel never takes the focus";
    EXPECT_EQ(window->window().activeFocusItem(), field);
}

}  // namespace
}  // namespace quorla::ui
