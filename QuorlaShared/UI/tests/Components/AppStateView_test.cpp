/*
 * Shows an AppStateView in a window and checks, for each variant, which child items exist, what
 * they show and which of its two action signals fire. One helper writes the QML and passes the
 * variant and the actions in as root properties; the tests then find the children by object name
 * and read their properties. Every view gets a window of its own, so no state carries over between
 * variants.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QColor>
#include <QQuickItem>
#include <QSignalSpy>
#include <QUrl>
#include <QVariantMap>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "UI/Components/TintedImageProvider.h"
#include "UI/Environment/Env.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using testing::clickCentre;
using testing::countIdentified;

// The view takes this as its objectName, and its children are looked up as this name plus a
// suffix: "-icon" gives "app-shell-search-state-icon". The view must therefore build its
// children's names from its own.
const QString kRoot = QStringLiteral("app-shell-search-state");

QString part(const char* suffix) {
    return kRoot + QString::fromLatin1(suffix);
}

// A state view filling the scope, its actions from `properties` ("primary", "secondary").
void showStateView(testing::DisplayScopeWindow& scope, const QString& variant,
                   const QVariantMap& actions = {}) {
    // The caller's map is const, so the variant goes into a copy. Being inserted last, it replaces
    // any "variant" entry among the actions.
    QVariantMap properties = actions;
    properties.insert(QStringLiteral("variant"), variant);
    scope.show(QStringLiteral("AppStateView { objectName: \"%1\"; anchors.fill: parent; "
                              "variant: root.variant; title: \"Searching\"; message: \"\"; "
                              "primaryAction: root.primary ?? null; "
                              "secondaryAction: root.secondary ?? null }")
                   .arg(kRoot),
               properties, 320, 320);
}

TEST(AppStateViewTest, LoadingShowsTheIndicatorLabelledWithTheTitleAndNoIcon) {
    testing::DisplayScopeWindow scope;
    showStateView(scope, QStringLiteral("loading"));
    QQuickItem* indicator = scope.item(part("-indicator"));
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->property("running").toBool(), true);
    // A screen reader reads the indicator's name from this interface, and it must be the title
    // given in the QML.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(indicator);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Searching"));
    QQuickItem* content = scope.window().window().contentItem();
    EXPECT_EQ(countIdentified(content, part("-icon")), 0);
    EXPECT_EQ(scope.item(part("-title"))->property("text").toString(), QStringLiteral("Searching"));
    EXPECT_NE(scope.item(part("-message")), nullptr) << "present while empty";
    // Neither action was passed, so the container must exist while holding no button.
    QQuickItem* actions = scope.item(part("-actions"));
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(countIdentified(content, part("-primary-action")), 0);
    EXPECT_EQ(countIdentified(content, part("-secondary-action")), 0);
}

TEST(AppStateViewTest, EachOtherVariantShowsItsSymbolInItsColour) {
    struct VariantRow {
        const char* variant;
        const char* symbol;
        const char* colour;
    };
    // Loading is missing here because it shows the indicator and no icon.
    const std::vector<VariantRow> rows = {
        {"empty", "tray", "text.secondary"},
        {"error", "exclamationmark.triangle", "status.error"},
        {"offline", "wifi.slash", "status.warning"},
        {"updateRequired", "arrow.down.app", "status.info"},
    };
    for (const VariantRow& row : rows) {
        SCOPED_TRACE(row.variant);
        testing::DisplayScopeWindow scope;
        showStateView(scope, QString::fromLatin1(row.variant));
        QQuickItem* icon = scope.item(part("-icon"));
        ASSERT_NE(icon, nullptr);
        // Resolved through the icon's own environment, so the expected colour follows the theme
        // the window uses instead of a fixed value.
        const QColor expected = Env::of(icon)->theme().color(QString::fromLatin1(row.colour));
        // The URL is made from both symbol and colour, so one comparison catches a wrong symbol as
        // well as a wrong tint.
        EXPECT_EQ(icon->property("source").toUrl(),
                  TintedImageProvider::source(QString::fromLatin1(row.symbol), expected));
        // A matching URL does not prove that an image came back for it; the status does.
        EXPECT_EQ(icon->property("status").toInt(), 1) << "ready";
        EXPECT_EQ(countIdentified(scope.window().window().contentItem(), part("-indicator")), 0);
        EXPECT_NE(scope.item(part("-title")), nullptr);
        EXPECT_NE(scope.item(part("-message")), nullptr);
    }
}

TEST(AppStateViewTest, ADisabledPrimaryActionRunsNothingWhileTheSecondaryStillRuns) {
    testing::DisplayScopeWindow scope;
    showStateView(
        scope, QStringLiteral("error"),
        {{QStringLiteral("primary"), QVariantMap{{QStringLiteral("label"), QStringLiteral("Retry")},
                                                 {QStringLiteral("disabled"), true}}},
         {QStringLiteral("secondary"),
          QVariantMap{{QStringLiteral("label"), QStringLiteral("Back")},
                      {QStringLiteral("disabled"), false}}}});
    QQuickItem* view = scope.item(kRoot);
    QQuickItem* primary = scope.item(part("-primary-action"));
    QQuickItem* secondary = scope.item(part("-secondary-action"));
    ASSERT_NE(primary, nullptr);
    ASSERT_NE(secondary, nullptr);
    // A spy counts only what is emitted after it is made, so both must exist before the clicks.
    QSignalSpy primaryRuns(view, SIGNAL(primaryTriggered()));
    QSignalSpy secondaryRuns(view, SIGNAL(secondaryTriggered()));
    EXPECT_FALSE(primary->isEnabled());

    for (QQuickItem* button : {primary, secondary}) {
        clickCentre(scope, button);
    }
    // Emits the button's signal directly, past the check that stops a click on a disabled item.
    // The count must still be 0, so the view itself has to hold back the action.
    QMetaObject::invokeMethod(primary, "clicked");

    EXPECT_EQ(primaryRuns.count(), 0);
    EXPECT_EQ(secondaryRuns.count(), 1);
    scope.snapshotEachLook(QStringLiteral("error"));
}

}  // namespace
}  // namespace quorla::ui
