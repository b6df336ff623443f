/*
 * Shows small row, toggle, image, message and border components in a DisplayScopeWindow and checks
 * their geometry, colours, clicks and accessibility. The tests find items by objectName, including
 * inner parts whose names extend the outer one, such as "row-indicator". Colours are compared with
 * what themeColor resolves for the same item, so the checks hold for whatever theme is in force.
 * Values a test wants to vary are passed to show as properties of the root, which the QML binds to
 * and the test may set again later.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QColor>
#include <QQuickItem>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest/QTest>

#include <vector>

#include "UI/Components/LiveAnnouncement.h"
#include "UI/Components/TintedImageProvider.h"
#include "UI/Components/UnreadDotImageProvider.h"
#include "UI/Environment/Env.h"
#include "UI/Theme/AppTheme.h"
#include "UI/Theme/ThemeValue.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui {
namespace {

using testing::clickAt;
using testing::countIdentified;
using testing::themeColor;

TEST(UISingleChoiceRowTest, HoldsIndicatorLabelAndSpacerAndCarriesTheSelectedState) {
    // Each value gets a new window, so no state carries over from the selected row to the
    // unselected one.
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected);
        testing::DisplayScopeWindow scope;
        scope.show(QStringLiteral("UISingleChoiceRow { objectName: \"row\"; width: parent.width; "
                                  "selected: root.selected; label: Text { text: \"Dark\" } }"),
                   {{QStringLiteral("selected"), selected}});
        QQuickItem* row = scope.item(QStringLiteral("row"));
        ASSERT_NE(row, nullptr);
        QQuickItem* content = scope.item(QStringLiteral("row-content"));
        ASSERT_NE(content, nullptr);
        std::vector<QString> parts;
        for (QQuickItem* child : content->childItems()) {
            // Hidden children are passed over, so the comparison covers what the row shows, in
            // child order.
            if (child->isVisible()) {
                parts.push_back(child->objectName());
            }
        }
        EXPECT_EQ(parts, (std::vector<QString>{QStringLiteral("row-indicator"),
                                               QStringLiteral("row-label"),
                                               QStringLiteral("row-spacer")}));
        QQuickItem* indicator = scope.item(QStringLiteral("row-indicator"));
        EXPECT_EQ(indicator->property("checked").toBool(), selected);
        EXPECT_EQ(testing::accessibleState(row).selected, selected);
        // The row itself reports the selected state, so a child element for the indicator would
        // have assistive tools meet the same choice twice.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->childCount(), 0)
            << "the indicator is no accessible element";
    }
}

TEST(UISingleChoiceRowTest, AShortRowTakesClicksAcrossA44PointBandOverItsFullWidth) {
    testing::DisplayScopeWindow scope;
    // Placed at y 40 so the band above the row, which starts at 28, still lies inside the 120-high
    // window.
    scope.show(
        QStringLiteral("UISingleChoiceRow { objectName: \"row\"; y: 40; width: parent.width; "
                       "height: 20; selected: false; "
                       "label: Text { text: \"Light\"; height: 20 } }"),
        {}, 320, 120);
    QQuickItem* row = scope.item(QStringLiteral("row"));
    ASSERT_NE(row, nullptr);
    QSignalSpy clicks(row, SIGNAL(clicked()));
    const QPointF origin = row->mapToScene(QPointF(0, 0));
    // The band reaches 12 above and below the 20-point row.
    clickAt(scope, origin + QPointF(310, -10));
    // With the click at x 310, this one at x 2 tests both ends of the 320-wide row; y 30 is 10
    // below its bottom edge.
    clickAt(scope, origin + QPointF(2, 30));
    clickAt(scope, origin + QPointF(160, 10));
    EXPECT_EQ(clicks.count(), 3);
    // The band runs from -12 to 32 in the row's coordinates, 44 in all, so -14 and 34 each miss it
    // by 2 and the count has to stay at 3.
    clickAt(scope, origin + QPointF(160, -14));
    clickAt(scope, origin + QPointF(160, 34));
    EXPECT_EQ(clicks.count(), 3);
}

TEST(UISingleChoiceRowTest, UnderDisabledControlsTheRadioIsDisabledAndStillFollowsTheSelection) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("Item { enabled: false; anchors.fill: parent; "
                       "UISingleChoiceRow { objectName: \"row\"; width: parent.width; "
                       "selected: true; label: Text { text: \"Light\" } } }"));
    QQuickItem* indicator = scope.item(QStringLiteral("row-indicator"));
    ASSERT_NE(indicator, nullptr);
    // The indicator is disabled through its ancestor: Qt Quick passes enabled: false down to the
    // items below, while the checked state is bound separately and must survive.
    EXPECT_FALSE(indicator->isEnabled());
    EXPECT_TRUE(indicator->property("checked").toBool());
}

TEST(UIToggleTest, IsTintedGreenWhenTheThemeAsksWhateverTheAccent) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("Item { objectName: \"screen\"; anchors.fill: parent; "
                       "UIToggle { objectName: \"toggle\"; text: \"Reminders\"; "
                       "checked: true } }"));
    QQuickItem* toggle = scope.item(QStringLiteral("toggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->property("tint").value<QColor>(), themeColor(toggle, "text.accent"));

    // A changed copy of the theme is set on the screen, an ancestor of the toggle, so the new tint
    // also shows that the toggle picks up a theme from above while it is on display.
    AppTheme green = Env::of(toggle)->theme().theme();
    green.usesSystemGreenForSwitches = true;
    Env::of(scope.item(QStringLiteral("screen")))->setTheme(ThemeValue(green));

    EXPECT_EQ(toggle->property("tint").value<QColor>(), themeColor(toggle, "status.success"));
    // If the theme gave both names the same colour, the two tint checks would pass without any
    // switch, so the colours have to differ.
    EXPECT_NE(themeColor(toggle, "status.success"), themeColor(toggle, "text.accent"));
}

TEST(UIRowDragPreviewTest, AOneLineBodyRowGivesA52TallPreview16WiderEachSide) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("Item { objectName: \"row\"; x: 20; y: 20; width: 200; height: 22; "
                       "UIRowDragPreview { objectName: \"preview\" } }"));
    QQuickItem* row = scope.item(QStringLiteral("row"));
    QQuickItem* preview = scope.item(QStringLiteral("preview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->height(), 52);
    // 200 plus 16 on each side makes 232, and x is -16 because the preview is placed relative to
    // the row. In height, the row's 22 grows by 30 to 52.
    EXPECT_EQ(preview->width(), 232);
    EXPECT_EQ(preview->x(), -16);
    // The preview reaches beyond its parent without changing the parent's size.
    EXPECT_EQ(row->size(), QSizeF(200, 22));
    EXPECT_EQ(preview->property("radius").toDouble(), 14);
}

TEST(UnreadDotSymbolImageTest, PaintsTheDottedSymbolInTheAccentElseThePlainOne) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("Column { UnreadDotSymbolImage { objectName: \"dotted\"; "
                       "systemName: \"megaphone\" } "
                       "UnreadDotSymbolImage { objectName: \"missing\"; "
                       "systemName: \"no.such.symbol\" } }"));
    QQuickItem* dotted = scope.item(QStringLiteral("dotted"));
    ASSERT_NE(dotted, nullptr);
    EXPECT_EQ(dotted->property("source").toUrl(),
              UnreadDotImageProvider::source(QStringLiteral("megaphone"),
                                             themeColor(dotted, "text.accent"), 1));
    // The source alone would match even if the provider delivered nothing, so the status shows
    // that the image was loaded.
    EXPECT_EQ(dotted->property("status").toInt(), 1) << "ready";
    QQuickItem* missing = scope.item(QStringLiteral("missing"));
    // A symbol name that cannot be found falls back to the plain provider, and in the primary text
    // colour rather than the accent.
    EXPECT_EQ(missing->property("source").toUrl(),
              TintedImageProvider::source(QStringLiteral("no.such.symbol"),
                                          themeColor(missing, "text.primary")));
    // One item alone may carry the name, so a lookup by it stays unambiguous.
    EXPECT_EQ(countIdentified(scope.window().window().contentItem(), QStringLiteral("dotted")), 1);
}

// Kept outside the test because the recording function is passed by address and has no captures to
// reach a local list.
QList<QAccessible::Event> liveAnnouncements;

// Copies the type out instead of keeping the pointer, so the list does not depend on how long the
// event lives.
void recordLiveAnnouncement(QAccessibleEvent* event) {
    liveAnnouncements.push_back(event->type());
}

TEST(InputValidationMessageTest, WrapsInTheErrorColourAndAnnouncesEachChange) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("InputValidationMessage { objectName: \"message\"; width: 120; "
                              "message: root.message }"),
               {{QStringLiteral("message"), QStringLiteral("short")}});
    QQuickItem* message = scope.item(QStringLiteral("message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("color").value<QColor>(), themeColor(message, "status.error"));
    // Measured while the message is the single word "short", to serve as the unit for the wrapped
    // height below.
    const double oneLine = message->height();
    // Recording starts after the first message is on screen, so what is collected comes from the
    // change alone.
    liveAnnouncements.clear();
    LiveAnnouncement::setRaise(&recordLiveAnnouncement);

    scope.window().root()->setProperty(
        "message", QStringLiteral("A much longer message that cannot fit on one line"));

    // The hook is static and would otherwise stay in place for the tests that follow in this
    // process.
    LiveAnnouncement::setRaise(nullptr);
    EXPECT_GT(message->height(), 2 * oneLine - 1) << "wraps, never cut";
    EXPECT_TRUE(liveAnnouncements.contains(QAccessible::NameChanged));
}

TEST(InputValidationBorderTest, DrawsOneInsideLineInErrorOrSurfaceColour) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("Item { width: 100; height: 40; "
                              "InputValidationBorder { objectName: \"border\"; "
                              "hasError: root.hasError; cornerRadius: 0 } }"),
               {{QStringLiteral("hasError"), false}});
    QQuickItem* border = scope.item(QStringLiteral("border"));
    ASSERT_NE(border, nullptr);
    // Reads the grouped border object anew on each call, so the same lambda gives the colour
    // before and after hasError changes.
    const auto lineColour = [border] {
        return border->property("border").value<QObject*>()->property("color").value<QColor>();
    };
    EXPECT_EQ(lineColour(), themeColor(border, "surface.default"));
    EXPECT_EQ(border->size(), QSizeF(100, 40));
    scope.window().root()->setProperty("hasError", true);
    EXPECT_EQ(lineColour(), themeColor(border, "status.error"));
    // Turning the error on changes the colour only; the size stays that of the 100 by 40 parent,
    // so nothing around it moves.
    EXPECT_EQ(border->size(), QSizeF(100, 40));
    EXPECT_EQ(border->property("radius").toDouble(), 0);
}

TEST(UIFormRowTest, GivesItsTextTheBodyFontAndStartsTheSeparatorUnderTheContent) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("UIFormRow { objectName: \"row\"; width: 300; leadingInset: 52; "
                       "Text { objectName: \"title\"; text: \"Theme\"; "
                       "font: Env.defaultFont; color: Env.theme.text.primary } }"));
    QQuickItem* title = scope.item(QStringLiteral("title"));
    QQuickItem* separator = scope.item(QStringLiteral("row-separator"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(separator, nullptr);
    // The title asks for Env.defaultFont, so this holds only if the row sets the body font for the
    // items inside it.
    EXPECT_EQ(title->property("font").value<QFont>(),
              uikit_text::toQFont(Env::of(title)->theme().theme().typography.body()));
    EXPECT_EQ(separator->x(), 52);
    // 300 less the leading 52 and a trailing 16 leaves 232.
    EXPECT_EQ(separator->width(), 232) << "it stops at the trailing inset";
    // The leading inset of 52 moves the separator but not the content, which still starts at 16.
    EXPECT_EQ(title->mapToItem(scope.item(QStringLiteral("row")), QPointF(0, 0)), QPointF(16, 8))
        << "the content is inset";
    // The one line of text needs less, so this checks the row's minimum height.
    EXPECT_GE(scope.item(QStringLiteral("row"))->height(), 44);
    scope.snapshotEachLook(QStringLiteral("row"));
}

}  // namespace
}  // namespace quorla::ui
