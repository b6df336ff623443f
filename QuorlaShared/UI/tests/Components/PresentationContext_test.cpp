/*
 * Checks what items read from their environment inside a WindowPresentationContext, and how that
 * steers the sizes UIPresentationSizing gives. Each test loads a QML snippet through
 * DisplayScopeWindow, finds items by objectName and compares what they report, in some cases again
 * after resizing the window's root or emitting a change of application state. Two further tests
 * cover an anchor set on a parent's Env and read through its child's, and the width limit of
 * ReadableWidth. The expected numbers follow from the size passed to show, so the two have to
 * change together.
 */
#include <gtest/gtest.h>

#include <utility>

#include <QGuiApplication>
#include <QQuickItem>
#include <QSizeF>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/Components/UIPresentationSizing.h"
#include "UI/Environment/Env.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

TEST(WindowPresentationContextTest, ItemsInsideReadTheRegularClassAndTheContextsSize) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("WindowPresentationContext { objectName: \"context\"; "
                              "anchors.fill: parent; Item { objectName: \"sheet\" } }"),
               {}, 500, 600);
    QQuickItem* sheet = scope.item(QStringLiteral("sheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Env::of(sheet)->windowPresentationSizeClass(), UIPresentationSizeClass::regular);
    EXPECT_EQ(Env::of(sheet)->macPresentationBounds(), QSizeF(500, 600));
    // Both sides are under the 680 by 800 reached in the larger window below, so the form is held
    // to the context's 500 by 600.
    EXPECT_EQ(UIPresentationSizing::formSize(sheet), QSizeF(500, 600));
    // A content height of 300 is kept and paired with the form's width of 500.
    EXPECT_EQ(UIPresentationSizing::contentHeightSize(sheet, 300), QSizeF(500, 300));
    // A negative height is not used as a height: the form's full 600 takes its place.
    EXPECT_EQ(UIPresentationSizing::contentHeightSize(sheet, -5), QSizeF(500, 600));

    // The window grows; the context fills it.
    scope.window().root()->setSize({1200, 900});
    // Read right after the resize, with no turn of the event loop, so the bounds have to follow
    // the anchors at once.
    EXPECT_EQ(Env::of(sheet)->macPresentationBounds(), QSizeF(1200, 900));
    EXPECT_EQ(UIPresentationSizing::formSize(sheet), QSizeF(680, 800));
    // Outside every context.
    EXPECT_EQ(UIPresentationSizing::formSize(scope.item(QStringLiteral("scope"))),
              QSizeF(680, 800));
}

// The application's state is the process's: it turns active with the first window that is, so a
// context made before that (the first test of a process) reads inactive and follows a turn later.
TEST(WindowPresentationContextTest, ItemsInsideReadTheApplicationsPhaseWhenMadeAndAsItChanges) {
    using app_logic::AppLifecyclePhase;
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral(
        "WindowPresentationContext { anchors.fill: parent; Item { objectName: \"screen\" } } "
        "Loader { objectName: \"later\"; active: false; sourceComponent: Component { "
        "WindowPresentationContext { Item { objectName: \"laterScreen\" } } } }"));
    Env* screen = scope.envOf(QStringLiteral("screen"));
    // The wait below needs an active application; if it is not, the test ends here instead of in
    // that wait.
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    ASSERT_TRUE(runtime::runUntil([&] {
        return screen->scenePhase() == AppLifecyclePhase::active;
    })) << "the phase once the window is active";

    for (const auto& [state, phase] :
         {std::pair{Qt::ApplicationHidden, AppLifecyclePhase::background},
          std::pair{Qt::ApplicationInactive, AppLifecyclePhase::inactive},
          std::pair{Qt::ApplicationActive, AppLifecyclePhase::active}}) {
        // Emitting the signal by hand leaves QGuiApplication::applicationState() as it was, so the
        // expected phase has to come from the signal's argument.
        Q_EMIT qGuiApp->applicationStateChanged(state);

        ASSERT_TRUE(runtime::runUntil([&] { return screen->scenePhase() == phase; }));
        EXPECT_EQ(scope.envOf(QStringLiteral("scope"))->scenePhase(), AppLifecyclePhase::active)
            << "outside the context";
    }

    // A context made where the items around it read another phase publishes the application's at
    // once, without a turn of the event loop.
    Env* outside = scope.envOf(QStringLiteral("scope"));
    // Background outside and an active application make the two sources differ, so the active
    // phase read below cannot have been inherited.
    outside->setScenePhase(AppLifecyclePhase::background);
    // A Loader builds its component synchronously unless told otherwise, so laterScreen can be
    // looked up on the next line.
    scope.item(QStringLiteral("later"))->setProperty("active", true);
    QQuickItem* laterScreen = scope.item(QStringLiteral("laterScreen"));
    ASSERT_NE(laterScreen, nullptr);
    EXPECT_EQ(Env::of(laterScreen)->scenePhase(), AppLifecyclePhase::active)
        << "the phase when it is made";
    // Making the context must not write its phase back to the items around it.
    EXPECT_EQ(outside->scenePhase(), AppLifecyclePhase::background);
}

TEST(WindowPresentationContextTest, TheShareAnchorPassesToTheItemsBelow) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("Item { objectName: \"screen\"; Item { objectName: \"row\" } }"));
    UIPresentationAnchor shared;
    Env::of(scope.item(QStringLiteral("screen")))->setActivityShareAnchor(&shared);
    // Addresses are compared, so the row has to get the very anchor set on its parent, not an
    // equal one.
    EXPECT_EQ(scope.envOf(QStringLiteral("row"))->activityShareAnchor(), &shared);
}

TEST(ReadableWidthTest, ContentIsAtMost680WideAndCentred) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("ReadableWidth { objectName: \"readable\"; anchors.fill: parent; "
                       "Item { objectName: \"content\"; width: parent.width; height: 10 } }"),
        {}, 1000);
    QQuickItem* content = scope.item(QStringLiteral("content"));
    ASSERT_NE(content, nullptr);
    // Mapped into the outer item's coordinates, as the content's own x is relative to its direct
    // parent.
    const QRectF placed = content->mapRectToItem(scope.item(QStringLiteral("readable")),
                                                 QRectF(0, 0, content->width(), content->height()));
    EXPECT_EQ(placed.width(), 680);
    // (1000 - 680) / 2 leaves 160 on each side.
    EXPECT_EQ(placed.left(), 160);
    // Under 680 the limit no longer applies, so the content takes the whole 400.
    scope.window().root()->setWidth(400);
    EXPECT_EQ(content->width(), 400);
}

}  // namespace
}  // namespace quorla::ui
