/*
 * Shows the Apple and Google sign-in buttons in a display scope and checks their labels, colours,
 * sizes, enabled state and clicks. The QML binds its inputs to properties of the root and adds to
 * two root counters on a click, so a test changes the buttons through set() and reads results
 * through count(). showButtons() comes first in tests of the pair, and the helpers run the event
 * loop until idle so that bindings have settled before anything is read. Several helpers reach
 * into the buttons' item tree by child position, so they depend on how the QML nests its items.
 */
#include <string>
#include <vector>

#include <QAccessible>
#include <QColor>
#include <QQuickItem>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Onboarding/FederatedAuthButtonPurpose.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace federated_auth_buttons_test {

using runtime::runUntilIdle;

const QString kApple = QStringLiteral("app-shell-auth-apple");
const QString kGoogle = QStringLiteral("app-shell-auth-google");
const QString kLoading = QStringLiteral("app-shell-onboarding-login-loading");

class FederatedAuthButtonsTest : public ::testing::Test {
protected:
    // The map creates each root property that the QML text refers to, so a new binding needs an
    // entry here as well. The purpose crosses into QML as an int. Calling this again shows a new
    // pair, so buttons should be looked up afresh afterwards.
    void showButtons(FederatedAuthButtonPurpose purpose = FederatedAuthButtonPurpose::signIn,
                     bool appleAvailable = true) {
        scope.show(QStringLiteral(
                       "FederatedAuthButtons { x: 16; y: 16; width: parent.width - 32; "
                       "spacing: 16; purpose: root.purpose; appleAvailable: root.appleAvailable; "
                       "disabled: root.disabled; loadingProvider: root.loadingProvider; "
                       "onApple: root.apples += 1; onGoogle: root.googles += 1 }"),
                   {{QStringLiteral("purpose"), static_cast<int>(purpose)},
                    {QStringLiteral("appleAvailable"), appleAvailable},
                    {QStringLiteral("disabled"), false},
                    {QStringLiteral("loadingProvider"), QString()},
                    {QStringLiteral("apples"), 0},
                    {QStringLiteral("googles"), 0}},
                   360, 160);
        runUntilIdle();
    }

    // Bindings in the QML pick up the new value; running the loop afterwards lets its effects
    // finish before the caller checks them.
    void set(const char* name, const QVariant& value) const {
        scope.window().root()->setProperty(name, value);
        runUntilIdle();
    }

    // A misspelt name does not fail here: a property that does not exist reads as 0.
    [[nodiscard]] int count(const char* name) const {
        return scope.window().root()->property(name).toInt();
    }

    [[nodiscard]] QQuickItem* button(const QString& identifier) const {
        return scope.item(identifier);
    }

    // The label inside the button's row (icon slot, label).
    [[nodiscard]] static QQuickItem* label(QQuickItem* button) {
        // The content item's first child is the row and its second the loading indicator; inside
        // the row, index 1 is the label after the icon slot. Reordering these in the QML breaks
        // this lookup.
        auto* content = button->property("contentItem").value<QQuickItem*>();
        return content->childItems().front()->childItems().at(1);
    }

    [[nodiscard]] static QColor colorOf(QQuickItem* item, const char* property = "color") {
        return item->property(property).value<QColor>();
    }

    [[nodiscard]] static QColor backgroundOf(QQuickItem* button) {
        return colorOf(button->property("background").value<QQuickItem*>());
    }

    void click(const QString& identifier) const {
        // A frame is rendered first so that pending layout is done and the click lands where the
        // button now is.
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
        runUntilIdle();
    }

    testing::DisplayScopeWindow scope;
};

TEST_F(FederatedAuthButtonsTest, WithoutAppleOnlyTheGoogleButtonExists) {
    showButtons(FederatedAuthButtonPurpose::signIn, false);

    EXPECT_EQ(testing::countIdentified(scope.window().window().contentItem(), kApple), 0);
    ASSERT_NE(button(kGoogle), nullptr);
    // y is relative to the buttons' parent, so the outer offset of 16 does not show. Had Apple's
    // place been kept, Google would sit at least 48 + 16 = 64 down.
    EXPECT_EQ(button(kGoogle)->y(), 0) << "no room is left for the missing button";
    click(kGoogle);
    EXPECT_EQ(count("googles"), 1);
}

TEST_F(FederatedAuthButtonsTest, DisabledDimsEveryButtonButTheLoadingOneAndTapsFollowOnlyEnabled) {
    struct Case {
        const char* name;
        bool disabled;
        const char* loadingProvider;
        double appleOpacity;
        double googleOpacity;
        int indicators;
        bool tapsCount;
    };
    // Dimming to 0.52 needs disabled and skips the provider that is loading: with disabled true
    // and google loading, Apple is at 0.52, Google at 1.0, and one indicator shows. Loading alone
    // neither dims a button nor stops its clicks, as the fourth row shows.
    const std::vector<Case> cases = {
        {"enabled", false, "", 1.0, 1.0, 0, true},
        {"disabled", true, "", 0.52, 0.52, 0, false},
        {"disabled while google loads", true, "google", 0.52, 1.0, 1, false},
        {"google loading while enabled", false, "google", 1.0, 1.0, 1, true},
        {"disabled while apple loads", true, "apple", 1.0, 0.52, 1, false},
    };
    showButtons();
    // One pair serves all the rows, so each row writes both inputs and zeroes both counters;
    // otherwise clicks from an earlier row would be counted again.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        set("disabled", row.disabled);
        set("loadingProvider", QString::fromLatin1(row.loadingProvider));
        set("apples", 0);
        set("googles", 0);

        EXPECT_DOUBLE_EQ(button(kApple)->opacity(), row.appleOpacity);
        EXPECT_DOUBLE_EQ(button(kGoogle)->opacity(), row.googleOpacity);
        EXPECT_EQ(button(kApple)->isEnabled(), !row.disabled);
        EXPECT_EQ(button(kGoogle)->isEnabled(), !row.disabled);
        EXPECT_EQ(testing::shownCount(scope.window(), kLoading), row.indicators);
        // Both buttons are clicked even when disabled, to show that the clicks then leave the
        // counters at 0.
        click(kApple);
        click(kGoogle);

        EXPECT_EQ(count("apples"), row.tapsCount ? 1 : 0);
        EXPECT_EQ(count("googles"), row.tapsCount ? 1 : 0);
    }
}

TEST_F(FederatedAuthButtonsTest, TheLoadingButtonHidesItsRowUnderAnIndicatorWithoutChangingSize) {
    showButtons();
    // Taken before loading starts, as the size the button has to keep.
    const QSizeF before = button(kGoogle)->size();

    set("disabled", true);
    set("loadingProvider", QStringLiteral("google"));

    // The indicator is a sibling of the row, not a part of it, so it can show while the row is
    // hidden.
    QQuickItem* indicator =
        button(kGoogle)->property("contentItem").value<QQuickItem*>()->childItems().at(1);
    ASSERT_EQ(indicator->objectName(), kLoading);
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(button(kGoogle)->size(), before);
    // The row is hidden by opacity and not removed, so it can go on giving the button its size.
    EXPECT_EQ(label(button(kGoogle))->parentItem()->opacity(), 0.0);
    EXPECT_EQ(label(button(kApple))->parentItem()->opacity(), 1.0);
    EXPECT_EQ(
        indicator->property("contentItem").value<QQuickItem*>()->property("pen").value<QColor>(),
        QColor(0x1F, 0x1F, 0x1F))
        << "the indicator takes the button's foreground";
    scope.snapshotEachLook(QStringLiteral("loading-google"));
}

TEST_F(FederatedAuthButtonsTest, LabelsFollowThePurposeAndAreTheButtonsNames) {
    struct Case {
        FederatedAuthButtonPurpose purpose;
        const char* apple;
        const char* google;
    };
    for (const Case& row :
         {Case{FederatedAuthButtonPurpose::signIn, "Sign in with Apple", "Sign in with Google"},
          Case{FederatedAuthButtonPurpose::link, "Continue with Apple", "Continue with Google"}}) {
        SCOPED_TRACE(row.apple);
        // Shows the pair anew for each purpose, so the buttons are looked up again below.
        showButtons(row.purpose);

        EXPECT_EQ(label(button(kApple))->property("text").toString(), QString::fromUtf8(row.apple));
        EXPECT_EQ(label(button(kGoogle))->property("text").toString(),
                  QString::fromUtf8(row.google));
        // The accessible name must equal the visible text, so a screen reader speaks what is on
        // the button.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button(kApple))->text(QAccessible::Name),
                  QString::fromUtf8(row.apple));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button(kGoogle))->text(QAccessible::Name),
                  QString::fromUtf8(row.google));
    }
}

TEST_F(FederatedAuthButtonsTest, AppleSwapsBlackAndWhiteWithTheSchemeAndGoogleStaysTheSame) {
    showButtons();
    EXPECT_EQ(backgroundOf(button(kApple)), QColor(Qt::black));
    EXPECT_EQ(colorOf(label(button(kApple))), QColor(Qt::white));
    const QColor googleText(0x1F, 0x1F, 0x1F);
    const QColor googleBorder(0x74, 0x77, 0x75);
    // Kept across the change of look below, which works because that change restyles the existing
    // item and does not build a new one.
    auto* googleBackground = button(kGoogle)->property("background").value<QQuickItem*>();
    EXPECT_EQ(colorOf(googleBackground), QColor(Qt::white));
    EXPECT_EQ(googleBackground->property("border").value<QObject*>()->property("width"), 1);
    EXPECT_EQ(
        googleBackground->property("border").value<QObject*>()->property("color").value<QColor>(),
        googleBorder);
    EXPECT_EQ(colorOf(label(button(kGoogle))), googleText);
    EXPECT_GE(button(kApple)->height(), 48);
    scope.snapshotEachLook(QStringLiteral("pair"));

    // Sets the look explicitly, so the checks below do not depend on which look the snapshots
    // ended with. They need this entry to have the opposite scheme to the one shown first.
    scope.setLook(testing::kSnapshotLooks[1]);
    runUntilIdle();

    EXPECT_EQ(backgroundOf(button(kApple)), QColor(Qt::white));
    EXPECT_EQ(colorOf(label(button(kApple))), QColor(Qt::black));
    // Google's colours are compared with the same values as before, so a background or label that
    // followed the scheme would fail.
    EXPECT_EQ(colorOf(googleBackground), QColor(Qt::white));
    EXPECT_EQ(colorOf(label(button(kGoogle))), googleText);
}

TEST_F(FederatedAuthButtonsTest, ALongLabelWrapsAndTheButtonGrowsPast48) {
    // Thirty words make 149 characters after trimming, far too many for one line of a button 360 -
    // 32 = 328 wide.
    const QString words = QStringLiteral("word ").repeated(30).trimmed();
    // A single button is shown directly so that its text can be set, in place of a label chosen by
    // purpose.
    scope.show(QStringLiteral("FederatedAuthButton { objectName: \"long\"; x: 16; y: 16; "
                              "width: parent.width - 32; provider: \"google\"; purpose: 0; "
                              "disabled: false; loading: false; text: root.words }"),
               {{QStringLiteral("words"), words}}, 360, 240);
    runUntilIdle();
    scope.window().renderFrame();

    QQuickItem* long_ = scope.item(QStringLiteral("long"));
    ASSERT_NE(long_, nullptr);
    EXPECT_GT(long_->height(), 48);
    // Height alone could grow for other reasons, so the label must also have more than one line
    // and must not be cut off.
    EXPECT_GT(label(long_)->property("lineCount").toInt(), 1);
    EXPECT_FALSE(label(long_)->property("truncated").toBool());
    scope.snapshotEachLook(QStringLiteral("long-label"));
}

}  // namespace federated_auth_buttons_test
}  // namespace quorla::ui
