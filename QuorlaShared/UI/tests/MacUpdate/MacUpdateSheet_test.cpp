// The update sheet offscreen over a store driven as the update's driver drives it, opened and
// closed by `isPresented` alone, its buttons clicked with the mouse; and the settings' update
// section with its check button.
#include <memory>
#include <vector>

#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/MacUpdate/MacUpdateStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace mac_update_sheet_test {

using l10n::AppLocale;
using Phase = MacUpdatePhase;

// Drives the update sheet through its store alone: a test sets a phase, presents the sheet, hands
// the store the actions it wants offered, and then reads the rendered items by identifier. The
// phase decides the message and the kind of progress shown, while a button is there only as long
// as its action is set. Opening and closing follow `isPresented`, so the tests wait for the sheet
// after changing it. The settings section at the end has a store of its own and is shown without
// the sheet.
const QString kSheet = QStringLiteral("settings-mac-update-sheet");
const QString kTitle = QStringLiteral("settings-mac-update-title");
const QString kMessage = QStringLiteral("settings-mac-update-message");
const QString kSize = QStringLiteral("settings-mac-update-size");
const QString kInformationOnly = QStringLiteral("settings-mac-update-information-only");
const QString kBar = QStringLiteral("settings-mac-update-progress-bar");
const QString kIndicator = QStringLiteral("settings-mac-update-progress-indicator");
const QString kFailure = QStringLiteral("settings-mac-update-failure");
const QString kCheck = QStringLiteral("settings-mac-update-check");
// The order is part of the tests: it is the expected left-to-right order and the click order, and
// the indexes 0 to 3 stand for cancel, later, install and close.
const std::vector<QString> kButtons = {
    QStringLiteral("settings-mac-update-cancel"), QStringLiteral("settings-mac-update-later"),
    QStringLiteral("settings-mac-update-install"), QStringLiteral("settings-mac-update-close")};

class MacUpdateSheetTest : public ::testing::Test {
protected:
    // The look is set before the scene is shown, so the first frame is already in English and in
    // the light scheme.
    MacUpdateSheetTest() {
        scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
        scope.show(QStringLiteral("WindowPresentationContext { anchors.fill: parent\n"
                                  "  MacUpdateSheet { updater: root.updater } }"),
                   {{QStringLiteral("updater"), QVariant::fromValue<QObject*>(&store)}}, 640, 560);
    }

    // Looks the sheet up as a plain QObject by name and reads it through its properties. The sheet
    // has to exist while closed too, since `opened()` reads it before and after presentation.
    [[nodiscard]] QObject* sheet() const {
        return scope.window().root()->findChild<QObject*>(kSheet);
    }
    [[nodiscard]] bool opened() const {
        scope.window().renderFrame();
        return sheet()->property("opened").toBool();
    }
    // The phase goes in before the sheet is presented, so it opens with its final content.
    // `opened` turns true only some turns of the event loop later, hence the wait.
    void present(Phase phase) {
        store.setPhase(std::move(phase));
        store.setIsPresented(true);
        ASSERT_TRUE(runtime::runUntil([this] { return opened(); }));
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), identifier);
    }
    [[nodiscard]] QString text(const QString& identifier) const {
        scope.window().renderFrame();
        QQuickItem* found = scope.window().findByIdentifier(identifier);
        return found == nullptr ? QString() : found->property("text").toString();
    }
    // Collects in the order of `kButtons`, so a result can be compared directly with that list or
    // with a part of it.
    [[nodiscard]] std::vector<QString> buttonsShown() const {
        std::vector<QString> result;
        for (const QString& button : kButtons) {
            if (shown(button) == 1) {
                result.push_back(button);
            }
        }
        return result;
    }

    MacUpdateStore store;
    testing::DisplayScopeWindow scope;
};

TEST_F(MacUpdateSheetTest, AnAvailableReleaseShowsItsVersionSizeAndWhetherItInstalls) {
    // A size of 0 means that no size line is shown, and the false flag brings up the note that
    // this version cannot be installed from the app.
    present({Phase::Available{{"2.1.0", 0, false}}});
    EXPECT_EQ(text(kTitle), QStringLiteral("Software update"));
    EXPECT_EQ(text(kMessage), QStringLiteral("Version 2.1.0 is available"));
    EXPECT_EQ(shown(kSize), 0);
    ASSERT_EQ(shown(kInformationOnly), 1);
    EXPECT_EQ(text(kInformationOnly),
              QStringLiteral("This version can’t be installed from inside the app. Download it "
                             "from the release page."));
    // The later button appears because its action is now set; install has none yet and stays out.
    store.setLater([] {});
    EXPECT_EQ(buttonsShown(), std::vector<QString>{QStringLiteral("settings-mac-update-later")});

    // Replaces the release while the sheet is open. The size is shown in decimal units: 1500000
    // bytes / 1000000 = 1.5 MB, where binary units would give about 1.43.
    store.setPhase({Phase::Available{{"2.1.0", 1500000, true}}});
    store.setInstall([] {});
    ASSERT_EQ(shown(kSize), 1);
    EXPECT_EQ(text(kSize), QStringLiteral("Download size: 1.5 MB"));
    EXPECT_EQ(shown(kInformationOnly), 0);
    // The window is 640 wide, so these bounds show that the sheet keeps its own width and does not
    // fill the window.
    const double width = sheet()->property("width").toDouble();
    EXPECT_GE(width, 360);
    EXPECT_LE(width, 420);
    scope.snapshotEachLook(QStringLiteral("mac-update-sheet-available"));
}

TEST_F(MacUpdateSheetTest, TheButtonsStayInsideTheSheetInEveryLookStackingWhenTheyDoNotFit) {
    present({Phase::Available{{"2.1.0", 1500000, true}}});
    store.setLater([] {});
    store.setInstall([] {});
    // Runs for each look while that look is applied. Both rectangles are mapped to scene
    // coordinates, because the button and the sheet's background have different parents and their
    // own positions cannot be compared.
    const auto insideSheet = [this](const testing::ScopeLook& look) {
        SCOPED_TRACE(look.name);
        scope.window().renderFrame();
        auto* frame = sheet()->property("background").value<QQuickItem*>();
        ASSERT_NE(frame, nullptr);
        const QRectF sheetRect =
            frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
        for (const QString& identifier : {kButtons[1], kButtons[2]}) {
            QQuickItem* button = scope.window().findByIdentifier(identifier);
            ASSERT_NE(button, nullptr);
            const QRectF rect =
                button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
            EXPECT_TRUE(sheetRect.contains(rect)) << identifier.toStdString();
        }
    };
    scope.snapshotEachLook(QStringLiteral("mac-update-sheet-buttons"), insideSheet);

    // The look at index 3 has labels too long for one row. Reordering the snapshot looks would
    // break this choice without a compile error.
    scope.setLook(testing::kSnapshotLooks[3]);
    scope.window().renderFrame();
    const QQuickItem* later = scope.window().findByIdentifier(kButtons[1]);
    const QQuickItem* install = scope.window().findByIdentifier(kButtons[2]);
    // A larger y is further down, so install sits below later; side by side the two would share
    // the same y.
    EXPECT_GT(install->mapToScene({0, 0}).y(), later->mapToScene({0, 0}).y())
        << "long labels stack";
}

TEST_F(MacUpdateSheetTest, ProgressIsABarWithAFractionAndElseARunningIndicator) {
    present({Phase::Checking{}});
    store.setCancel([] {});
    EXPECT_EQ(text(kMessage), QStringLiteral("Checking for updates…"));
    EXPECT_EQ(shown(kIndicator), 1);
    EXPECT_EQ(shown(kBar), 0);
    scope.snapshotEachLook(QStringLiteral("mac-update-sheet-checking"));

    // Downloading without a fraction keeps the running indicator; the same phase with 0.5 below
    // switches to the bar. The presence of the fraction decides, not the phase.
    store.setPhase({Phase::Downloading{}});
    EXPECT_EQ(text(kMessage), QStringLiteral("Downloading…"));
    EXPECT_EQ(shown(kIndicator), 1);
    EXPECT_EQ(shown(kBar), 0);

    store.setPhase({Phase::Downloading{0.5}});
    ASSERT_EQ(shown(kBar), 1);
    EXPECT_EQ(shown(kIndicator), 0);
    EXPECT_DOUBLE_EQ(scope.window().findByIdentifier(kBar)->property("value").toDouble(), 0.5);
    // `visualPosition` is the filled share of the bar. It equals the value only when the range is
    // 0 to 1: with a range of 0 to 100, a value of 0.5 would fill just 0.005.
    EXPECT_DOUBLE_EQ(scope.window().findByIdentifier(kBar)->property("visualPosition").toDouble(),
                     0.5);
    scope.snapshotEachLook(QStringLiteral("mac-update-sheet-downloading"));

    store.setPhase({Phase::Extracting{0.25}});
    EXPECT_EQ(text(kMessage), QStringLiteral("Preparing the update…"));
    EXPECT_DOUBLE_EQ(scope.window().findByIdentifier(kBar)->property("value").toDouble(), 0.25);
    // Installing carries no fraction, so the bar used for extracting has to give way to the
    // indicator again.
    store.setPhase({Phase::Installing{}});
    EXPECT_EQ(text(kMessage), QStringLiteral("Installing and restarting…"));
    EXPECT_EQ(shown(kIndicator), 1);
    EXPECT_EQ(shown(kBar), 0);
}

TEST_F(MacUpdateSheetTest, AFailureIsTheStateViewAloneAndOnlyTheStoreClosesTheSheet) {
    present({Phase::Failed{}});
    EXPECT_EQ(shown(kTitle), 0) << "the state view carries the title";
    ASSERT_EQ(shown(kFailure), 1);
    EXPECT_EQ(text(kFailure + QStringLiteral("-title")), QStringLiteral("Software update"));
    EXPECT_EQ(text(kFailure + QStringLiteral("-message")),
              QStringLiteral("Couldn’t update. Check your connection and try again."));
    // No action was set in this test, so there is no button to show.
    EXPECT_TRUE(buttonsShown().empty());
    scope.snapshotEachLook(QStringLiteral("mac-update-sheet-failed"));

    // Escape and the corner click are the usual ways to dismiss a popup. The loop then runs until
    // idle, so that a close they had started would show in the check below.
    QTest::keyClick(&scope.window().window(), Qt::Key_Escape);
    QTest::mouseClick(&scope.window().window(), Qt::LeftButton, {}, QPoint(4, 4));
    runtime::runUntilIdle();
    EXPECT_TRUE(opened()) << "neither Escape nor a click outside closes it";

    // Clearing the flag closes the sheet while the phase is still failed, so closing does not
    // depend on the phase.
    store.setIsPresented(false);
    EXPECT_TRUE(runtime::runUntil([this] { return !opened(); }));
}

TEST_F(MacUpdateSheetTest, EachPresentButtonRunsItsActionOncePerClick) {
    // All four actions are set although a finished update would hardly offer them together, which
    // shows that the buttons follow the actions and not the phase.
    present({Phase::Finished{}});
    EXPECT_EQ(text(kMessage), QStringLiteral("Update installed."));
    std::vector<QString> runs;
    store.setCancel([&] { runs.push_back(QStringLiteral("cancel")); });
    store.setLater([&] { runs.push_back(QStringLiteral("later")); });
    store.setInstall([&] { runs.push_back(QStringLiteral("install")); });
    store.setAcknowledge([&] { runs.push_back(QStringLiteral("acknowledge")); });
    ASSERT_EQ(buttonsShown(), kButtons);
    EXPECT_EQ(text(kButtons[0]), QStringLiteral("Cancel"));
    EXPECT_EQ(text(kButtons[3]), QStringLiteral("Close"));
    // In order along the trailing edge.
    double previous = -1;
    for (const QString& button : kButtons) {
        const double left = scope.window().findByIdentifier(button)->mapToScene({0, 0}).x();
        EXPECT_GT(left, previous) << button.toStdString();
        previous = left;
    }

    // The actions only record their names and leave `isPresented` alone, so the sheet stays open
    // and each button can be clicked in turn. The exact list afterwards rules out a missed,
    // doubled or swapped action.
    for (const QString& button : kButtons) {
        testing::clickIdentified(scope.window(), button);
        runtime::runUntilIdle();
    }
    EXPECT_EQ(runs,
              (std::vector<QString>{QStringLiteral("cancel"), QStringLiteral("later"),
                                    QStringLiteral("install"), QStringLiteral("acknowledge")}));

    // An empty function takes the action away and its button with it; acknowledge is still set, so
    // close remains.
    store.setCancel({});
    store.setLater({});
    store.setInstall({});
    EXPECT_EQ(buttonsShown(), std::vector<QString>{QStringLiteral("settings-mac-update-close")});
    scope.snapshotEachLook(QStringLiteral("mac-update-sheet-finished"));
}

// The store is declared before the scope, so the scene that refers to it is destroyed first. The
// action is set from the beginning, and still the row stays disabled until
// `setCanCheckForUpdates(true)`; the first click must leave the count at 0 and the second bring it
// to 1.
TEST(MacUpdateSettingsSectionTest, TheCheckRowRunsTheCheckOnlyOnceEnabled) {
    MacUpdateStore store;
    int checks = 0;
    store.setCheckForUpdates([&checks] { ++checks; });
    testing::DisplayScopeWindow scope;
    scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
    scope.show(QStringLiteral("ColumnLayout { width: parent.width\n"
                              "  Env.macUpdateSettings: root.updater\n"
                              "  MacUpdateSettingsSection {} }"),
               {{QStringLiteral("updater"), QVariant::fromValue<QObject*>(&store)}}, 480, 200);
    scope.window().renderFrame();
    QQuickItem* check = scope.window().findByIdentifier(kCheck);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->property("text").toString(), QStringLiteral("Check for updates"));
    EXPECT_FALSE(check->isEnabled());
    testing::clickIdentified(scope.window(), kCheck);
    runtime::runUntilIdle();
    EXPECT_EQ(checks, 0);

    // The item found earlier is used again, so this also shows that the existing button becomes
    // enabled in place.
    store.setCanCheckForUpdates(true);
    scope.window().renderFrame();
    EXPECT_TRUE(check->isEnabled());
    testing::clickIdentified(scope.window(), kCheck);
    runtime::runUntilIdle();
    EXPECT_EQ(checks, 1);
    scope.snapshotEachLook(QStringLiteral("mac-update-settings-section"));
}

}  // namespace mac_update_sheet_test
}  // namespace quorla::ui
