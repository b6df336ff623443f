/*
 * Loads small QML documents into a 400 x 300 window and checks which header buttons a
 * SheetHeaderHost shows, in what order and where. Buttons can be nested anywhere below the host;
 * they are sorted by `order`, and only those of the deepest pushed screen appear. The last test
 * covers the item that picks its own destination: the host when it is inside one, the window
 * toolbar otherwise. The helpers build the QML text and read back the names of the shown views,
 * which is what most checks compare.
 */
#include "UI/Navigation/SheetHeaderHost.h"

#include <memory>

#include <QPointF>
#include <QQuickItem>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/WindowToolbar.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui {
namespace {

using uikit_text::testing::QmlTestWindow;

// A 400 x 300 window whose content is `body`, inside a display settings scope; "host" is the
// sheet header host when there is one.
struct HostWindow {
    // Both operators reach through to the test window, so tests use `scope` by name only for
    // snapshots.
    QmlTestWindow* operator->() const { return &scope->window(); }
    QmlTestWindow& operator*() const { return scope->window(); }

    // Held by pointer so that windowWith() can return the struct by value while the window object
    // itself stays at one address.
    std::unique_ptr<testing::DisplayScopeWindow> scope =
        std::make_unique<testing::DisplayScopeWindow>();
};

// The expected positions in the row test are computed from this 400 pixel width.
HostWindow windowWith(const QString& body) {
    HostWindow shown;
    shown.scope->show(body, {}, 400, 300);
    return shown;
}

// A header button whose view is a `width` x 20 rectangle named `name`.
QString button(const QString& name, int order, int width = 30) {
    // The first arg() fills both %1 markers, the next two fill %2 and %3. A name must therefore
    // hold no such marker itself, as a later arg() would replace it.
    return QStringLiteral(
               "SheetHeaderButton { itemId: \"%1\"; order: %2; delegate: Rectangle { objectName: "
               "\"%1\"; width: %3; height: 20; color: \"steelblue\" } }\n")
        .arg(name)
        .arg(order)
        .arg(width);
}

QPointF scenePosition(QQuickItem* item) {
    return item->mapToScene(QPointF(0, 0));
}

// Gives null when no item is named "host" or when it has another type.
SheetHeaderHost* hostOf(const QmlTestWindow& window) {
    return qobject_cast<SheetHeaderHost*>(window.findByIdentifier(QStringLiteral("host")));
}

QStringList shownNames(const SheetHeaderHost& host) {
    QStringList names;
    for (QQuickItem* view : host.shownViews()) {
        names.append(view->objectName());
    }
    return names;
}

TEST(SheetHeaderHostTest, TheRowSitsTopTrailingSortedByOrderWithTheThemesSpacing) {
    // "close" is declared first but has the higher order, so the expected row "more", "close" can
    // only come from sorting.
    const auto window = windowWith(
        "SheetHeaderHost { objectName: \"host\"; anchors.fill: parent\n"
        "  Item {\n" +
        button("close", 1, 30) + button("more", 0, 40) + "} }");
    SheetHeaderHost* host = hostOf(*window);
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(shownNames(*host), (QStringList{"more", "close"}));
    QQuickItem* more = window->findByIdentifier(QStringLiteral("more"));
    QQuickItem* close = window->findByIdentifier(QStringLiteral("close"));
    // Counted from the right edge: 400 less the margin of 16 and the width of 30 puts "close" at x
    // = 354. A gap of 8 and a width of 40 put "more" at x = 306. Both sit 12 below the top.
    EXPECT_EQ(scenePosition(close), QPointF(400 - 16 - 30, 12));
    EXPECT_EQ(scenePosition(more), QPointF(400 - 16 - 30 - 8 - 40, 12));
    window.scope->snapshotEachLook(QStringLiteral("row"));
}

TEST(SheetHeaderHostTest, EqualOrdersKeepViewTreeOrder) {
    // With all orders at 0 the tie is settled depth first: "nested" lies inside the first item, so
    // it comes before "last" in the second.
    const auto window = windowWith(
        "SheetHeaderHost { objectName: \"host\"; anchors.fill: parent\n"
        "  Item { " +
        button("first", 0) + " Item { " + button("nested", 0) + " } }\n  Item { " +
        button("last", 0) + "} }");
    EXPECT_EQ(shownNames(*hostOf(*window)), (QStringList{"first", "nested", "last"}));
}

TEST(SheetHeaderHostTest, OnlyTheDeepestDeclaredScreenShowsAndPoppingRestoresTheRoot) {
    const auto window = windowWith(
        "SheetHeaderHost { objectName: \"host\"; anchors.fill: parent\n" + button("root", 0) +
        "  SheetPushedScreen { objectName: \"one\"; depth: 1 }\n"
        "  SheetPushedScreen { objectName: \"two\"; depth: 2\n" +
        button("deep", 0) + "  } }");
    SheetHeaderHost* host = hostOf(*window);
    EXPECT_EQ(shownNames(*host), QStringList{"deep"});

    // Depth 1 is now the deepest screen. It declares no buttons, but still counts, so the header
    // is empty and does not fall back to "root".
    delete window->findByIdentifier(QStringLiteral("two"));
    EXPECT_TRUE(shownNames(*host).isEmpty()) << "the empty depth-1 screen empties the header";
    // The root button's view still exists while a screen covers it; it is only made invisible, and
    // shows again once the last screen is gone.
    const auto* rootView = window->root()->findChild<QQuickItem*>(QStringLiteral("root"));
    ASSERT_NE(rootView, nullptr);
    EXPECT_FALSE(rootView->isVisible());

    delete window->findByIdentifier(QStringLiteral("one"));
    EXPECT_EQ(shownNames(*host), QStringList{"root"});
}

TEST(SheetHeaderHostTest, AHeaderOrToolbarItemGoesToTheHostInsideOneAndTheToolbarOutside) {
    // The same item text is used in both places with only the name changed, so its position in the
    // tree alone decides where it goes.
    const QString item = QStringLiteral(
        "SheetHeaderOrToolbarItem { itemId: \"more\"; order: 0; placement: "
        "WindowToolbar.PrimaryAction; delegate: Rectangle { objectName: \"%1\"; width: 30; height: "
        "20; color: \"indianred\" } }\n");
    const auto window = windowWith(
        "WindowToolbar { objectName: \"toolbar\"; anchors.fill: parent\n" + item.arg("outside") +
        "  SheetHeaderHost { objectName: \"host\"; anchors.fill: parent\n" + item.arg("inside") +
        "  }\n" + button("lonely", 0) + "}");
    auto* toolbar =
        qobject_cast<WindowToolbar*>(window->findByIdentifier(QStringLiteral("toolbar")));
    ASSERT_NE(toolbar, nullptr);
    const QList<QQuickItem*> actions = toolbar->items(WindowToolbar::Placement::PrimaryAction);
    // Exactly one action: the item inside the host must not turn up in the toolbar as well.
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.front()->objectName(), QStringLiteral("outside"));
    EXPECT_EQ(shownNames(*hostOf(*window)), QStringList{"inside"});
    const auto* lonely = window->root()->findChild<QQuickItem*>(QStringLiteral("lonely"));
    ASSERT_NE(lonely, nullptr);
    // Either being invisible or belonging to no window counts as not shown.
    EXPECT_FALSE(lonely->isVisible() && lonely->window() != nullptr)
        << "a header button outside any host shows nothing";
    // Checks the remaining placements too, so an item filed under the wrong one would be noticed.
    for (const auto placement :
         {WindowToolbar::Placement::Navigation, WindowToolbar::Placement::Principal,
          WindowToolbar::Placement::CancellationAction}) {
        EXPECT_TRUE(toolbar->items(placement).isEmpty());
    }
    window.scope->snapshotEachLook(QStringLiteral("toolbar"));
}

}  // namespace
}  // namespace quorla::ui
