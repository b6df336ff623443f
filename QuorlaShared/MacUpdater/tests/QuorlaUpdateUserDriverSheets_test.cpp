// The answers the driver holds back until no window has a sheet attached, over real sheets in two
// offscreen windows that the test opens and closes; and an update driven through the real update
// sheet, its buttons clicked with the mouse.
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QQuickItem>

#include <gtest/gtest.h>

#include "MacUpdater/MacUpdateController.h"
#include "MacUpdater/QuorlaUpdateUserDriver.h"
#include "MacUpdater/tests/FakeUpdater.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/SheetPresence.h"
#include "UI/MacUpdate/MacUpdateStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::mac_updater {
namespace quorla_update_user_driver_sheets_test {

using testing::FakeUpdater;
using ui::MacUpdatePhase;
using ui::SheetPresence;
using Choices = std::vector<std::pair<std::string, UpdateUserChoice>>;

// A window whose one sheet the test opens and closes.
class SheetWindow {
public:
    // The sheet is given an objectName so that sheet() can find it again; the label only tells the
    // two windows apart.
    explicit SheetWindow(const QString& label) {
        scope.setLook({"en", l10n::AppLocale::en, design_tokens::ThemeColorScheme::light});
        scope.show(QStringLiteral("UISheet { objectName: \"sheet\"\n"
                                  "  Text { text: \"%1\" } }")
                       .arg(label),
                   {}, 480, 360);
    }

    // The search gives null when nothing has that name, and the helpers below use the result
    // unchecked, so the constructor must have shown the content first.
    [[nodiscard]] QObject* sheet() const {
        return scope.window().root()->findChild<QObject*>(QStringLiteral("sheet"));
    }
    [[nodiscard]] bool isOpen() const { return sheet()->property("opened").toBool(); }
    // The sheet's method is called by name through the meta-object, then the event loop runs until
    // the sheet reports itself opened. A failed ASSERT in a helper leaves only the helper, not the
    // test that called it.
    void open() {
        QMetaObject::invokeMethod(sheet(), "open");
        ASSERT_TRUE(runtime::runUntil([this] { return isOpen(); }));
    }
    void close() {
        QMetaObject::invokeMethod(sheet(), "close");
        // Waits for "visible" to go false rather than for "opened", so the helper returns only
        // when the sheet is no longer shown at all.
        ASSERT_TRUE(runtime::runUntil([this] { return !sheet()->property("visible").toBool(); }));
    }

    ui::testing::DisplayScopeWindow scope;
};

// Joins a real store and driver, a scripted updater and two windows. The driver uses its default
// sheet test, so opening a sheet in either window is what makes it hold an answer back.
class QuorlaUpdateUserDriverSheetsTest : public ::testing::Test {
protected:
    // An update offered and approved: the download and unpacking follow.
    void approve() {
        driver.updateFound({"2.0.0", 3000000, false}, {}, updater.reply("offer"));
        store.install();
        // The reply to the offer is dropped from the record, so the tests below see only what is
        // sent after the approval.
        updater.choices.clear();
    }
    [[nodiscard]] static int observers() {
        // The count comes from one shared instance, so an observer left over from another test
        // would show up here too.
        return SheetPresence::instance().sheetEndObserverCount();
    }

    ui::MacUpdateStore store;
    // The driver takes the store and the updater takes the driver, so this order builds each
    // before its user and destroys them in reverse.
    QuorlaUpdateUserDriver driver{store, QuorlaUpdateUserDriver::defaultHasAttachedSheet()};
    FakeUpdater updater{driver};
    SheetWindow updateWindow{QStringLiteral("Update")};
    SheetWindow otherWindow{QStringLiteral("Other")};
};

TEST_F(QuorlaUpdateUserDriverSheetsTest, TheSheetTestSeesASheetOpenInAnyWindow) {
    const auto hasAttachedSheet = QuorlaUpdateUserDriver::defaultHasAttachedSheet();
    EXPECT_FALSE(hasAttachedSheet());

    otherWindow.open();
    EXPECT_TRUE(hasAttachedSheet());
    updateWindow.open();
    // The second sheet opens before the first one closes, so a test that watched only one window,
    // or only the latest change, would give a wrong answer at one of these steps.
    otherWindow.close();
    EXPECT_TRUE(hasAttachedSheet());
    updateWindow.close();
    EXPECT_FALSE(hasAttachedSheet());
}

TEST_F(QuorlaUpdateUserDriverSheetsTest, TheApprovedInstallWaitsUntilEverySheetHasClosed) {
    approve();
    updateWindow.open();
    otherWindow.open();

    driver.readyToInstall(updater.reply("ready"));
    EXPECT_FALSE(store.isPresented());
    // Running the loop until it is idle gives a reply sent too early the chance to arrive; without
    // it the check below could pass merely because nothing had run yet.
    runtime::runUntilIdle();
    EXPECT_TRUE(updater.choices.empty());

    updateWindow.close();
    runtime::runUntilIdle();
    EXPECT_TRUE(updater.choices.empty()) << "the other window's sheet is still open";

    otherWindow.close();
    ASSERT_TRUE(runtime::runUntil([this] { return !updater.choices.empty(); }));
    // runUntil stops at the first reply, so the loop is drained once more to catch a second one.
    runtime::runUntilIdle();
    EXPECT_EQ(updater.choices, (Choices{{"ready", UpdateUserChoice::install}}));
    EXPECT_EQ(observers(), 0);

    // Another sheet ending after the answer was sent must find nothing left to run.
    otherWindow.open();
    otherWindow.close();
    runtime::runUntilIdle();
    EXPECT_EQ(updater.choices.size(), 1U) << "a held answer runs once";
}

TEST_F(QuorlaUpdateUserDriverSheetsTest, ASecondReadyReportReplacesTheHeldAnswerWithOneObserver) {
    approve();
    otherWindow.open();

    // Both reports come while the sheet is open. The later reply takes the place of the earlier
    // one, which is never called, and the single observer is kept rather than a second one added.
    driver.readyToInstall(updater.reply("first"));
    driver.readyToInstall(updater.reply("second"));
    EXPECT_EQ(observers(), 1);

    otherWindow.close();
    ASSERT_TRUE(runtime::runUntil([this] { return !updater.choices.empty(); }));
    runtime::runUntilIdle();
    EXPECT_EQ(updater.choices, (Choices{{"second", UpdateUserChoice::install}}));
    EXPECT_EQ(observers(), 0);
}

TEST_F(QuorlaUpdateUserDriverSheetsTest, TheEndOfTheUpdateDropsTheHeldAnswerAndItsObserver) {
    approve();
    otherWindow.open();
    driver.readyToInstall(updater.reply("ready"));
    ASSERT_EQ(observers(), 1);

    // The observer goes at once, while the sheet is still open, so closing it afterwards has
    // nothing to trigger.
    driver.updateEnded();
    EXPECT_EQ(observers(), 0);
    otherWindow.close();
    runtime::runUntilIdle();

    EXPECT_TRUE(updater.choices.empty());
}

TEST_F(QuorlaUpdateUserDriverSheetsTest, ATerminationRetryWaitsForTheSheetsWhenOneWasAttached) {
    otherWindow.open();

    // No offer or approval comes first: a retry is held only because a sheet is attached at the
    // moment of this call. With none attached it is dropped.
    driver.installing(false, updater.action("retry"));
    runtime::runUntilIdle();
    EXPECT_TRUE(updater.actions.empty());

    otherWindow.close();
    ASSERT_TRUE(runtime::runUntil([this] { return !updater.actions.empty(); }));
    EXPECT_EQ(updater.actions, std::vector<std::string>{"retry"});
}

// The controller's store in the real update sheet: the user presses "Update now" with the mouse.
TEST(MacUpdateControllerSheetTest, UpdateNowClickedInTheSheetSendsOneInstall) {
    FakeUpdater* updater = nullptr;
    const auto controller = MacUpdateController::create([&updater](UpdateUserDriver& driver) {
        auto made = std::make_unique<FakeUpdater>(driver);
        updater = made.get();
        return made;
    });
    // Declared after the controller, so the window, whose sheet is bound to the controller's
    // store, is destroyed first.
    ui::testing::DisplayScopeWindow scope;
    scope.setLook({"en", l10n::AppLocale::en, design_tokens::ThemeColorScheme::light});
    scope.show(
        QStringLiteral("WindowPresentationContext { anchors.fill: parent\n"
                       "  MacUpdateSheet { updater: root.updater } }"),
        {{QStringLiteral("updater"), QVariant::fromValue<QObject*>(&controller->presentation())}},
        640, 560);
    const QString install = QStringLiteral("settings-mac-update-install");
    const auto shown = [&scope](const QString& identifier) {
        // A frame is rendered before counting, so that the count reflects changes made since the
        // last one.
        scope.window().renderFrame();
        return ui::testing::shownCount(scope.window(), identifier);
    };

    controller->driver().updateFound({"2.0.0", 3000000, false}, {}, updater->reply("offer"));
    ASSERT_TRUE(runtime::runUntil([&] { return shown(install) == 1; }));
    scope.snapshotEachLook(QStringLiteral("mac-update-driver-offered"));
    ui::testing::clickIdentified(scope.window(), install);
    runtime::runUntilIdle();

    // One mouse click gives exactly one reply, through the whole path from button to store to
    // driver to updater.
    EXPECT_EQ(updater->choices, (Choices{{"offer", UpdateUserChoice::install}}));
    // No length is known yet, so the phase has no fraction and the sheet shows the indicator
    // instead of the bar.
    EXPECT_EQ(controller->presentation().phase(), MacUpdatePhase{MacUpdatePhase::Downloading{}});
    EXPECT_EQ(shown(install), 0);
    EXPECT_EQ(shown(QStringLiteral("settings-mac-update-progress-indicator")), 1);

    controller->driver().downloadStarted(updater->action("cancel"));
    // With a length known, 400 of 1000 bytes make a fraction of 0.4, and the bar can be shown.
    controller->driver().downloadLengthKnown(1000);
    controller->driver().downloadReceived(400);
    EXPECT_EQ(shown(QStringLiteral("settings-mac-update-progress-bar")), 1);
    scope.snapshotEachLook(QStringLiteral("mac-update-driver-downloading"));
    ui::testing::clickIdentified(scope.window(), QStringLiteral("settings-mac-update-cancel"));
    runtime::runUntilIdle();
    // The cancel button runs the action handed over with downloadStarted, and the sheet closes
    // without waiting for the updater to report an end.
    EXPECT_EQ(updater->actions, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(controller->presentation().isPresented());
}

}  // namespace quorla_update_user_driver_sheets_test
}  // namespace quorla::mac_updater
