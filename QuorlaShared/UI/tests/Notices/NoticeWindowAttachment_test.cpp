/*
 * Checks how a NoticeAttachment placed in QML links its store to the presenter of the right
 * window, and which look the store's notices then take. Registration happens on a later turn of
 * the event loop, so tests wait with registered() or runUntil before reading a presenter, and use
 * runUntilIdle before claiming that none exists. The environment recorded for a store's source ID
 * carries theme, type size, direction and colour scheme, and a shown card is compared with it. The
 * presenters live in a process-wide registry, so the fixture destroys its window and drains the
 * loop after each test.
 */
#include <memory>
#include <optional>
#include <vector>

#include <QAccessible>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Environment/Env.h"
#include "UI/Notices/NoticeScenePresenter.h"
#include "UI/Notices/NoticeSceneRegistry.h"
#include "UI/QtQuickAttached.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/NoticeSceneWindow.h"

namespace quorla::ui {
namespace {

using design_tokens::SurfacePalette;
using design_tokens::ThemeColorScheme;
using uikit_text::testing::QmlTestWindow;

// Two screens, each attaching its store; the second screen is mirrored.
const QString kTwoScreens = QStringLiteral(
    "Item { objectName: \"screenA\"; anchors.fill: parent\n"
    "  NoticeAttachment { objectName: \"attachmentA\"; store: root.stores[0] } }\n"
    "Item { objectName: \"screenB\"; anchors.fill: parent; LayoutMirroring.enabled: true\n"
    "  LayoutMirroring.childrenInherit: true\n"
    "  NoticeAttachment { objectName: \"attachmentB\"; store: root.stores[1] } }\n");

// Walks the tree depth first, parent before children, and skips null children. The interface
// passed in must not be null.
void collectAccessibleObjects(QAccessibleInterface* accessible, std::vector<QObject*>& found) {
    found.push_back(accessible->object());
    for (int index = 0; index < accessible->childCount(); ++index) {
        if (QAccessibleInterface* child = accessible->child(index)) {
            collectAccessibleObjects(child, found);
        }
    }
}

// The attachments register with the process's registry, which follows the application's state.
class NoticeWindowAttachmentTest : public ::testing::Test {
protected:
    // The window goes first and the loop is then drained, so work still queued runs while the
    // stores and the notice fixture are alive.
    void TearDown() override {
        window.reset();
        runtime::runUntilIdle();
    }

    // Gives null while no presenter has been made for that window, which several tests use as
    // proof that nothing registered.
    [[nodiscard]] NoticeScenePresenter* presenterOf(const QmlTestWindow& shown) const {
        return NoticeSceneRegistry::shared().presenterOf(&shown.window());
    }

    // Waits for the store's registration with the window's presenter.
    [[nodiscard]] std::optional<NoticeEnvironment> registered(const NoticeStore& store) const {
        EXPECT_TRUE(runtime::runUntil([&] {
            NoticeScenePresenter* presenter = presenterOf(*window);
            return presenter != nullptr && presenter->environment(store.sourceID());
        }));
        NoticeScenePresenter* presenter = presenterOf(*window);
        return presenter != nullptr ? presenter->environment(store.sourceID()) : std::nullopt;
    }

    // The order matters: the QML reads stores[0] for screenA and stores[1] for screenB.
    [[nodiscard]] QVariantList stores() const {
        return {QVariant::fromValue(storeA.get()), QVariant::fromValue(storeB.get())};
    }

    // Members are built in this order and destroyed in reverse: both stores are made by the
    // fixture, and the window showing them is declared last so that it goes before them.
    testing::NoticeFixture notices;
    std::unique_ptr<NoticeStore> storeA = notices.makeStore();
    std::unique_ptr<NoticeStore> storeB = notices.makeStore();
    std::unique_ptr<QmlTestWindow> window;
};

TEST_F(NoticeWindowAttachmentTest, EachScreenRegistersItsStoreInItsLookAndAgainOnEveryChange) {
    window = testing::noticeSceneWindow(600, 300, kTwoScreens, stores());
    const std::optional<NoticeEnvironment> lookA = registered(*storeA);
    const std::optional<NoticeEnvironment> lookB = registered(*storeB);
    ASSERT_TRUE(lookA && lookB);
    Env* screenA = Env::of(window->findByIdentifier(QStringLiteral("screenA")));
    EXPECT_EQ(lookA->theme, screenA->theme());
    EXPECT_EQ(lookA->layoutDirection, Qt::LeftToRight);
    EXPECT_EQ(lookB->layoutDirection, Qt::RightToLeft);
    EXPECT_EQ(storeA->slot(), storeB->slot()) << "one window, one slot";

    const NoticeEnvironment dark =
        testing::noticeEnvironment(SurfacePalette::sage, ThemeColorScheme::dark);
    screenA->setTheme(dark.theme);
    screenA->setThemeColorScheme(ThemeColorScheme::dark);
    // The whole environment is compared, so the wait ends only when both the theme and the scheme
    // have arrived while type size and direction kept their earlier values.
    ASSERT_TRUE(runtime::runUntil([&] {
        return presenterOf(*window)->environment(storeA->sourceID()) ==
               NoticeEnvironment{.theme = dark.theme,
                                 .dynamicTypeSize = lookA->dynamicTypeSize,
                                 .layoutDirection = Qt::LeftToRight,
                                 .colorScheme = ThemeColorScheme::dark};
    }));

    // Mirroring is switched off on the screen, not on the attachment, which gets its direction
    // through childrenInherit. The change therefore has to travel down before storeB's entry turns
    // from right-to-left to left-to-right.
    qtQuickAttachedObject(window->findByIdentifier(QStringLiteral("screenB")),
                          "QQuickLayoutMirroringAttached*")
        ->setProperty("enabled", false);
    ASSERT_TRUE(runtime::runUntil([&] {
        return presenterOf(*window)->environment(storeB->sourceID())->layoutDirection ==
               Qt::LeftToRight;
    })) << "an inherited direction's change registers again";

    // Posted after the look changed, so the card must come up in the dark scheme now registered
    // for storeA, not in the one the screen started with.
    storeA->show("Saved", "Close", NoticeTone::normal, 4000, "test-notice");
    ASSERT_TRUE(runtime::runUntil([this] {
        return presenterOf(*window)->isShown() &&
               presenterOf(*window)->current().toMap().value("message") == "Saved";
    }));
    QQuickItem* card = window->findByIdentifier(QStringLiteral("test-notice"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Env::of(card)->themeColorScheme(), ThemeColorScheme::dark);
    // The card slides in, so its scene position is polled until it rests at y 60.
    ASSERT_TRUE(runtime::runUntil([card] { return card->mapToScene(QPointF(0, 0)).y() == 60; }))
        << "slid in below the toolbar";
    window->snapshot(QStringLiteral("dark-notice"));
}

// A screen inside a display settings scope posts a notice: the card takes the look the scope
// gives the screen, in each of the snapshot looks.
TEST_F(NoticeWindowAttachmentTest, ACardTakesTheLookOfItsScreensDisplayScope) {
    // This test uses a local scope in place of the fixture's window, which stays null; the scope
    // is gone before TearDown runs.
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("WindowToolbar { anchors.fill: parent\n"
                              "  Item { objectName: \"screen\"; anchors.fill: parent\n"
                              "    NoticeAttachment { store: root.noticeStore } } }"),
               {{QStringLiteral("noticeStore"), QVariant::fromValue(storeA.get())}}, 600, 240);
    storeA->show("Saved", "Close", NoticeTone::success, 4000, "test-notice");
    QQuickItem* card = nullptr;
    // No registration is awaited before the notice is posted, so this one wait covers registering,
    // showing and sliding in. The lookup is repeated on each poll and gives null until the card
    // exists.
    ASSERT_TRUE(runtime::runUntil([&] {
        card = scope.window().root()->window()->contentItem()->findChild<QQuickItem*>(
            QStringLiteral("test-notice"));
        return card != nullptr && card->mapToScene(QPointF(0, 0)).y() == 60;
    })) << "slid in below the toolbar";

    // The callback runs for the looks in turn with the same notice still up. The card is compared
    // with the screen's own Env for the theme and with the look for the scheme, so it must follow
    // the screen and not keep its first look.
    scope.snapshotEachLook(QStringLiteral("notice"), [&](const testing::ScopeLook& look) {
        const Env* screen = scope.envOf(QStringLiteral("screen"));
        ASSERT_TRUE(runtime::runUntil([&] {
            QQuickItem* shown = scope.window().findByIdentifier(QStringLiteral("test-notice"));
            return shown != nullptr && Env::of(shown)->theme() == screen->theme() &&
                   Env::of(shown)->themeColorScheme() == look.scheme;
        })) << "the card restyles";
    });
}

TEST_F(NoticeWindowAttachmentTest, ThePanelFollowsTheApplicationsState) {
    window = testing::noticeSceneWindow(600, 300, kTwoScreens, stores());
    ASSERT_TRUE(registered(*storeA));
    storeA->show("Saved", "Close", NoticeTone::normal, 4000, "test-notice");
    ASSERT_TRUE(runtime::runUntil([this] { return presenterOf(*window)->isShown(); }));
    // Leaving the active state in either way must hide the panel, and each return must show it
    // again: hidden, shown, hidden, shown.
    for (const Qt::ApplicationState state : {Qt::ApplicationInactive, Qt::ApplicationActive,
                                             Qt::ApplicationHidden, Qt::ApplicationActive}) {
        SCOPED_TRACE(state);
        // Emitting the signal by hand reaches its listeners without changing the state that
        // QGuiApplication itself reports.
        Q_EMIT qGuiApp->applicationStateChanged(state);
        ASSERT_TRUE(runtime::runUntil(
            [&] { return presenterOf(*window)->isShown() == (state == Qt::ApplicationActive); }));
    }
    // The panel came back twice, yet the message was announced a single time.
    EXPECT_EQ(notices.announcer->messages, std::vector<std::string>{"Saved"});
}

TEST_F(NoticeWindowAttachmentTest, AnAttachmentInASheetRegistersWithTheSheetsWindow) {
    window = testing::noticeSceneWindow(
        600, 300,
        QStringLiteral("Popup { objectName: \"sheet\"; modal: true; width: 300; height: 200\n"
                       "  NoticeAttachment { store: root.stores[0] } }\n"),
        stores());
    auto* sheet = window->root()->findChild<QObject*>(QStringLiteral("sheet"));
    ASSERT_NE(sheet, nullptr);
    // Lets any queued registration run first; otherwise the null check below would pass merely
    // because nothing had had its turn.
    runtime::runUntilIdle();
    EXPECT_EQ(presenterOf(*window), nullptr) << "a closed sheet's content is in no window";
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(registered(*storeA));
    // The opened sheet has no window of its own, so the presenter belongs to the window that
    // contains it.
    EXPECT_EQ(presenterOf(*window)->owner(), &window->window());
}

TEST_F(NoticeWindowAttachmentTest, AnAttachmentInATransientWindowRegistersWithItsParent) {
    window = testing::noticeSceneWindow(600, 300);
    // The dialog is a local and is destroyed before TearDown, which is why the parent window has
    // to be reset by hand at the end of the test.
    const auto dialog = testing::noticeSceneWindow(
        300, 200, QStringLiteral("NoticeAttachment { objectName: \"attachment\" }\n"), stores());
    dialog->window().setTransientParent(&window->window());
    // The store is assigned after the transient parent is set, so the parent can already be found
    // once there is a store to register.
    dialog->findByIdentifier(QStringLiteral("attachment"))
        ->setProperty("store", QVariant::fromValue(storeA.get()));
    ASSERT_TRUE(registered(*storeA));
    EXPECT_EQ(NoticeSceneRegistry::shared().presenterOf(&dialog->window()), nullptr);
    // The panel was made from the dialog's engine: the parent goes first.
    window.reset();
}

TEST_F(NoticeWindowAttachmentTest, OnlyAnAttachmentStillInAWindowAtItsTurnRegisters) {
    window = testing::noticeSceneWindow(600, 300, QStringLiteral("Item { id: screen }"), stores());
    QQmlComponent component(&window->engine());
    component.setData("import Quorla.UI\nNoticeAttachment {}\n", QUrl());
    // Creates an attachment that has its store but no parent item, and so is in no window.
    // setParentItem later places it visually without taking ownership, so the unique_ptr still
    // decides when it is deleted.
    const auto make = [&] {
        auto* attachment = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("store"), QVariant::fromValue(storeA.get())}}));
        EXPECT_NE(attachment, nullptr) << component.errorString().toStdString();
        return std::unique_ptr<QQuickItem>(attachment);
    };
    QQuickItem* screen = window->root();

    std::unique_ptr<QQuickItem> outside = make();
    runtime::runUntilIdle();
    EXPECT_EQ(presenterOf(*window), nullptr) << "never placed in a window";

    // Both attachments enter the window and leave it again, one by removal and one by deletion,
    // before the loop runs. Their queued turn then finds nothing to register, and a registration
    // made directly on entry would fail the check below.
    std::unique_ptr<QQuickItem> removed = make();
    removed->setParentItem(screen);
    removed->setParentItem(nullptr);
    std::unique_ptr<QQuickItem> deleted = make();
    deleted->setParentItem(screen);
    deleted.reset();
    runtime::runUntilIdle();
    EXPECT_EQ(presenterOf(*window), nullptr) << "removed or gone before its turn";

    outside->setParentItem(screen);
    ASSERT_TRUE(registered(*storeA)) << "placed later, it registers";
    // Deleting the attachment leaves the store's environment in the presenter.
    outside.reset();
    EXPECT_TRUE(presenterOf(*window)->environment(storeA->sourceID())) << "never unregisters";
}

TEST_F(NoticeWindowAttachmentTest, ItAddsNothingToTheAccessibilityTree) {
    window = testing::noticeSceneWindow(600, 300, kTwoScreens, stores());
    // Waits until an attachment has done its work, so the tree is read in its final state.
    ASSERT_TRUE(registered(*storeA));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window->window());
    ASSERT_NE(accessible, nullptr);
    std::vector<QObject*> objects;
    collectAccessibleObjects(accessible, objects);
    // Guards the counts below, which would be zero for an empty list too.
    EXPECT_FALSE(objects.empty());
    for (const QString& name : {QStringLiteral("attachmentA"), QStringLiteral("attachmentB")}) {
        EXPECT_EQ(std::ranges::count(objects, window->findByIdentifier(name)), 0)
            << name.toStdString();
    }
}

}  // namespace
}  // namespace quorla::ui
