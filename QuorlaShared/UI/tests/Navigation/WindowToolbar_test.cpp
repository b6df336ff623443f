#include <QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Navigation/WindowToolbar.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace window_toolbar_test {

// A toolbar 320 wide with one navigation item and two primary actions, 40 wide each.
constexpr char kToolbar[] =
    "WindowToolbar { anchors.fill: parent\n"
    "  WindowToolbarItem { placement: WindowToolbar.Navigation\n"
    "    delegate: Rectangle { objectName: \"menu\"; width: 40; height: 20 } }\n"
    "  WindowToolbarItem { placement: WindowToolbar.PrimaryAction\n"
    "    delegate: Rectangle { objectName: \"search\"; width: 40; height: 20 } }\n"
    "  WindowToolbarItem { placement: WindowToolbar.PrimaryAction\n"
    "    delegate: Rectangle { objectName: \"settings\"; width: 40; height: 20 } } }";

// The left edge of the item in the window.
double left(const testing::DisplayScopeWindow& scope, const char* name) {
    scope.window().renderFrame();
    return scope.item(QString::fromLatin1(name))->mapToScene({0, 0}).x();
}

// Leading items start at the leading edge and the actions end at the trailing one, 16 in from
// the window's sides with 8 between them: left to right, and mirrored when the language turns to
// one written right to left.
TEST(WindowToolbarTest, LeadingAndTrailingItemsFollowTheLayoutDirection) {
    testing::DisplayScopeWindow scope;
    scope.show(QString::fromLatin1(kToolbar), {}, 320, 120);
    EXPECT_EQ(left(scope, "menu"), 16);
    EXPECT_EQ(left(scope, "search"), 320 - 16 - 40 - 8 - 40);
    EXPECT_EQ(left(scope, "settings"), 320 - 16 - 40);

    scope.setLook({"ar", l10n::AppLocale::ar, design_tokens::ThemeColorScheme::light});
    EXPECT_EQ(left(scope, "menu"), 320 - 16 - 40);
    EXPECT_EQ(left(scope, "search"), 16 + 40 + 8);
    EXPECT_EQ(left(scope, "settings"), 16);

    scope.setLook({"en", l10n::AppLocale::en, design_tokens::ThemeColorScheme::light});
    EXPECT_EQ(left(scope, "menu"), 16);
}

// A principal item that grows stays centred and a growing action keeps its trailing edge; a bar
// that does not show the window's title hides its label.
TEST(WindowToolbarTest, ItemsThatChangeSizeArePlacedAgainAndTheWindowTitleCanStayHidden) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("WindowToolbar { objectName: \"toolbar\"; anchors.fill: parent\n"
                              "  showsWindowTitle: false\n"
                              "  WindowToolbarItem { placement: WindowToolbar.Principal\n"
                              "    delegate: Rectangle { objectName: \"title\"; width: 40; "
                              "height: 20 } }\n"
                              "  WindowToolbarItem { placement: WindowToolbar.PrimaryAction\n"
                              "    delegate: Rectangle { objectName: \"done\"; width: 40; "
                              "height: 20 } } }"),
               {}, 320, 120);
    scope.window().window().setTitle(QStringLiteral("Quorla"));

    scope.item(QStringLiteral("title"))->setWidth(100);
    scope.item(QStringLiteral("done"))->setWidth(60);

    EXPECT_EQ(left(scope, "title"), (320 - 100) / 2);
    EXPECT_EQ(left(scope, "done"), 320 - 16 - 60);
    auto* toolbar = qobject_cast<WindowToolbar*>(scope.item(QStringLiteral("toolbar")));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(toolbar->titleVisible());
    EXPECT_FALSE(toolbar->titleLabel()->isVisible());
    toolbar->setShowsWindowTitle(true);
    EXPECT_TRUE(toolbar->titleLabel()->isVisible());
    EXPECT_EQ(toolbar->titleLabel()->property("text").toString(), QStringLiteral("Quorla"));
}

// Tab runs through the bar from leading to trailing, then on into the content, whatever order
// the items were declared or placed again in, and in a language written right to left too.
TEST(WindowToolbarTest, TabVisitsTheItemsFromLeadingToTrailingBeforeTheContent) {
    const auto stop = [](const char* name, const char* placement) {
        return QStringLiteral(
                   "  WindowToolbarItem { objectName: \"%1-item\"\n"
                   "    placement: WindowToolbar.%2\n"
                   "    delegate: UITextButton { objectName: \"%1\"; text: \"%1\" } }\n")
            .arg(QLatin1String(name), QLatin1String(placement));
    };
    testing::DisplayScopeWindow scope;
    // Trailing first, as items that were placed again after an environment change end up.
    scope.show(QStringLiteral("WindowToolbar { anchors.fill: parent\n") +
                   stop("settings", "PrimaryAction") + stop("menu", "Navigation") +
                   stop("close", "CancellationAction") +
                   QStringLiteral("  UITextButton { objectName: \"content\"; y: 60; "
                                  "text: \"Content\" } }"),
               {}, 480, 120);
    scope.window().renderFrame();
    const std::vector<std::string> expected = {"close", "menu", "settings", "content"};
    const auto chain = [&] {
        scope.item(QStringLiteral("content"))->forceActiveFocus(Qt::TabFocusReason);
        std::vector<std::string> visited;
        for (std::size_t step = 0; step < expected.size(); ++step) {
            scope.window().pressKey(Qt::Key_Tab);
            const QQuickItem* focused = scope.window().window().activeFocusItem();
            visited.push_back(focused != nullptr ? focused->objectName().toStdString() : "");
        }
        return visited;
    };

    EXPECT_EQ(chain(), expected);
    scope.setLook({"ar", l10n::AppLocale::ar, design_tokens::ThemeColorScheme::light});
    EXPECT_EQ(chain(), expected) << "right to left";
}

}  // namespace window_toolbar_test
}  // namespace quorla::ui
