// The driver's callbacks as the store shows them, over the real store: phases, the buttons the
// sheet offers, and the replies the buttons send back to a scripted updater.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "MacUpdater/QuorlaUpdateUserDriver.h"
#include "MacUpdater/tests/FakeUpdater.h"
#include "UI/MacUpdate/MacUpdateStore.h"

namespace quorla::mac_updater {
namespace quorla_update_user_driver_test {

using testing::FakeUpdater;
using ui::MacUpdatePhase;
using ui::MacUpdateRelease;
using Choices = std::vector<std::pair<std::string, UpdateUserChoice>>;

// The buttons the store offers, in the sheet's order.
std::vector<std::string> buttonsOf(const ui::MacUpdateStore& store) {
    // The buttons are collected in one fixed order, so a comparison with a whole list also proves
    // that no other button is offered. An empty list means that the store holds no action.
    std::vector<std::string> buttons;
    if (store.hasCancel()) {
        buttons.emplace_back("cancel");
    }
    if (store.hasLater()) {
        buttons.emplace_back("later");
    }
    if (store.hasInstall()) {
        buttons.emplace_back("install");
    }
    if (store.hasAcknowledge()) {
        buttons.emplace_back("close");
    }
    return buttons;
}

// Calls the driver directly and reads the outcome from a real store, while the updater records by
// name each reply and action that is run. No event loop is needed, since nothing is held back
// here.
class QuorlaUpdateUserDriverTest : public ::testing::Test {
protected:
    void offer(UpdateItem item, std::string replyName = "offer") {
        driver.updateFound(std::move(item), {}, updater.reply(std::move(replyName)));
    }

    ui::MacUpdateStore store;
    // Must be declared before the driver, whose sheet test reads it through this on each call. It
    // stays false throughout these tests, so answers go out at once.
    bool sheetAttached = false;
    QuorlaUpdateUserDriver driver{store, [this] { return sheetAttached; }};
    FakeUpdater updater{driver};
};

TEST_F(QuorlaUpdateUserDriverTest, ThePermissionIsAnsweredAtOnceAndShowsNothing) {
    // Watches for any change of the store's actions, which would reveal even a button that was set
    // and cleared again within the call.
    QSignalSpy actions(&store, &ui::MacUpdateStore::actionsChanged);
    std::vector<UpdatePermissionResponse> responses;

    driver.permissionRequested(
        [&responses](UpdatePermissionResponse response) { responses.push_back(response); });

    // The response is already there when permissionRequested returns: automatic checks on, no
    // system profile sent, and the user never asked.
    EXPECT_EQ(responses, (std::vector<UpdatePermissionResponse>{
                             {.automaticChecks = true, .sendSystemProfile = false}}));
    EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Idle{}});
    EXPECT_FALSE(store.isPresented());
    EXPECT_EQ(actions.count(), 0);
}

TEST_F(QuorlaUpdateUserDriverTest, AUserCheckShowsCheckingAndCancelEndsItOnce) {
    driver.userCheckStarted(updater.action("cancel"));
    EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Checking{}});
    EXPECT_TRUE(store.isPresented());
    EXPECT_EQ(buttonsOf(store), std::vector<std::string>{"cancel"});

    store.cancel();
    // The first cancel uses up the action, so a second press finds none and the updater hears of
    // it once.
    store.cancel();

    EXPECT_EQ(updater.actions, std::vector<std::string>{"cancel"});
    EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Idle{}});
    EXPECT_FALSE(store.isPresented());
    EXPECT_TRUE(buttonsOf(store).empty());
}

TEST_F(QuorlaUpdateUserDriverTest, AFoundUpdateIsOfferedWithTheButtonsItsInstallAllows) {
    struct Case {
        const char* name;
        // The last field marks an item that is for information only. It comes out inverted in the
        // release shown, where the last field says whether it can be installed, and that decides
        // if "install" is offered.
        UpdateItem item;
        MacUpdateRelease shown;
        std::vector<std::string> buttons;
    };
    // An unknown length is shown as 0 and does not keep the update from being installed.
    const std::vector<Case> cases = {
        {"installable", {"2.0.0", 3000000, false}, {"2.0.0", 3000000, true}, {"later", "install"}},
        {"information only", {"2.0.0", 3000000, true}, {"2.0.0", 3000000, false}, {"later"}},
        {"no length", {"2.0.0", std::nullopt, false}, {"2.0.0", 0, true}, {"later", "install"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Ends the previous row's offer, so each row starts from Idle with no buttons.
        driver.updateEnded();

        offer(row.item);

        EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Available{row.shown}});
        EXPECT_TRUE(store.isPresented());
        EXPECT_EQ(buttonsOf(store), row.buttons);
    }
    // Ending an offer drops its reply unanswered, so three offers leave no choice behind.
    EXPECT_TRUE(updater.choices.empty());
}

TEST_F(QuorlaUpdateUserDriverTest, UpdateNowSendsOneInstallAfterClearingEveryButton) {
    std::optional<ui::MacUpdatePhase> phaseInside;
    // The starting value is neither empty nor a real button list, so the check below fails if the
    // reply never runs.
    std::vector<std::string> buttonsInside{"not replied"};
    // The extra function runs from inside the reply, and so records what the updater would see if
    // it called the driver back at that very moment.
    driver.updateFound({"2.0.0", 3000000, false}, {}, updater.reply("offer", [&] {
        phaseInside = store.phase();
        buttonsInside = buttonsOf(store);
    }));

    // The first press clears every action before it replies, so the second install and the later
    // have nothing to send.
    store.install();
    store.install();
    store.later();

    EXPECT_EQ(updater.choices, (Choices{{"offer", UpdateUserChoice::install}}));
    // The phase has moved on before the reply is sent. In the other order, a progress report made
    // from inside the reply would be overwritten by the plain Downloading phase.
    EXPECT_EQ(phaseInside, MacUpdatePhase{MacUpdatePhase::Downloading{}});
    EXPECT_TRUE(buttonsInside.empty());
    EXPECT_TRUE(store.isPresented()) << "the sheet stays for the download";
}

TEST_F(QuorlaUpdateUserDriverTest, LaterDismissesHidesAndKeepsTheReleaseForTheReadyReport) {
    offer({"2.0.0", 3000000, false});

    store.later();

    EXPECT_EQ(updater.choices, (Choices{{"offer", UpdateUserChoice::dismiss}}));
    EXPECT_FALSE(store.isPresented());
    const MacUpdatePhase offered{MacUpdatePhase::Available{{"2.0.0", 3000000, true}}};
    // The sheet is hidden but the phase stays at the offered release, which is what lets the ready
    // report show that release again.
    EXPECT_EQ(store.phase(), offered);
    EXPECT_TRUE(buttonsOf(store).empty());

    // Later was not an approval, so the driver asks again here instead of installing. The new
    // answer goes to the "ready" reply, as the "offer" one is used up.
    driver.readyToInstall(updater.reply("ready"));
    EXPECT_EQ(store.phase(), offered) << "the same release is offered again";
    EXPECT_TRUE(store.isPresented());
    store.install();
    EXPECT_EQ(updater.choices, (Choices{{"offer", UpdateUserChoice::dismiss},
                                        {"ready", UpdateUserChoice::install}}));
}

TEST_F(QuorlaUpdateUserDriverTest, DownloadProgressIsTheShareReceivedUpToOne) {
    const std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    // One report from the updater: an empty expected leaves the known length as it was, and a
    // received of 0 makes no call at all.
    struct Step {
        const char* name;
        std::optional<std::uint64_t> expected;
        std::uint64_t received;
        std::optional<double> fraction;
    };
    // Each step adds to what came before it.
    const std::vector<Step> steps = {
        {"nothing known", std::nullopt, 0, std::nullopt},
        {"a quarter", 1000, 250, 0.25},
        {"more than expected", std::nullopt, 1250, 1.0},
        {"expected 0", 0, 10, std::nullopt},
        {"near the largest count", largest, largest - 5, 1.0},
        {"past the largest count", std::nullopt, 100, 1.0},
    };
    driver.downloadStarted(updater.action("cancel"));
    EXPECT_EQ(buttonsOf(store), std::vector<std::string>{"cancel"});
    // Traced: 250 of 1000 is 0.25; 1250 more make 1500 of 1000, limited to 1.0; a length of 0
    // gives no fraction, so there is no division by it. The count is then 1510, and adding largest
    // - 5 passes the 64-bit range, so it has to stop at the largest value for the fraction to stay
    // 1.0.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.expected) {
            driver.downloadLengthKnown(*step.expected);
        }
        if (step.received > 0) {
            driver.downloadReceived(step.received);
        }
        EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Downloading{step.fraction}});
    }
    // A count that wrapped would read as 94 of the largest, nearly nothing.
    driver.downloadLengthKnown(largest / 2);
    // A new length alone recomputes the fraction, without more bytes arriving.
    EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Downloading{1.0}});

    // A new download replaces the cancel action as well as the count, so the cancel below runs
    // "cancel again" and never the first one.
    driver.downloadStarted(updater.action("cancel again"));
    // Nothing received out of a known length is 0.0, which differs from the empty fraction of an
    // unknown length.
    driver.downloadLengthKnown(1000);
    EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Downloading{0.0}})
        << "a new download counts from 0";
    store.cancel();
    EXPECT_EQ(updater.actions, std::vector<std::string>{"cancel again"});
    EXPECT_FALSE(store.isPresented());
}

TEST_F(QuorlaUpdateUserDriverTest, ExtractionProgressIsLimitedToZeroToOneAndDroppedWhenNotFinite) {
    struct Case {
        const char* name;
        double progress;
        std::optional<double> fraction;
    };
    // Finite values are brought into the range from 0 to 1. Infinity is not treated as a large
    // number and limited to 1.0, but dropped like NaN, which no comparison could limit.
    const std::vector<Case> cases = {
        {"below 0", -0.5, 0.0},
        {"above 1", 1.5, 1.0},
        {"within", 0.3, 0.3},
        {"not a number", std::nan(""), std::nullopt},
        {"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
        {"minus infinity", -std::numeric_limits<double>::infinity(), std::nullopt},
    };
    driver.downloadStarted(updater.action("cancel"));
    driver.extractionStarted();
    EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Extracting{}});
    EXPECT_TRUE(buttonsOf(store).empty()) << "unpacking cannot be cancelled";
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        driver.extractionProgressed(row.progress);
        EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Extracting{row.fraction}});
    }

    // A sheet hidden by the user must not come back with every progress report.
    store.setIsPresented(false);
    driver.extractionProgressed(0.5);
    EXPECT_FALSE(store.isPresented()) << "progress leaves the sheet as it is";
}

TEST_F(QuorlaUpdateUserDriverTest, FinalMessagesShowCloseWhichAcknowledgesOnce) {
    struct Case {
        const char* name;
        // Holds the driver call itself, so one loop can check three callbacks with different
        // parameters against the same rules.
        std::function<void(UpdateUserDriver::Action)> report;
        MacUpdatePhase phase;
    };
    // The functions below capture this by reference, so it has to outlive the table.
    const UpdaterError error("network");
    const std::vector<Case> cases = {
        {"no update",
         [&](UpdateUserDriver::Action acknowledge) {
             driver.noUpdateFound(error, std::move(acknowledge));
         },
         {MacUpdatePhase::NoUpdate{}}},
        {"failure",
         [&](UpdateUserDriver::Action acknowledge) {
             driver.updaterFailed(error, std::move(acknowledge));
         },
         {MacUpdatePhase::Failed{}}},
        {"installed",
         [&](UpdateUserDriver::Action acknowledge) {
             driver.installedAndRestarted(true, std::move(acknowledge));
         },
         {MacUpdatePhase::Finished{}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        updater.actions.clear();
        // Gives the store a cancel action first, so that the row also proves that the final
        // message takes it away.
        driver.userCheckStarted(updater.action("cancel"));

        row.report(updater.action("acknowledge"));
        EXPECT_EQ(store.phase(), row.phase);
        EXPECT_TRUE(store.isPresented());
        EXPECT_EQ(buttonsOf(store), std::vector<std::string>{"close"});
        // With the earlier action gone this does nothing. Of the three calls, only the first
        // acknowledge reaches the updater.
        store.cancel();
        store.acknowledge();
        store.acknowledge();

        EXPECT_EQ(updater.actions, std::vector<std::string>{"acknowledge"});
        EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Idle{}});
        EXPECT_FALSE(store.isPresented());
    }
}

TEST_F(QuorlaUpdateUserDriverTest, AReadyUpdateNeverOfferedOrApprovedAsksAgainAsInstalling) {
    // Nothing was offered before, so there is no release to show; the driver asks under the
    // Installing phase, with the same two buttons as an offer.
    driver.readyToInstall(updater.reply("ready"));

    EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Installing{}});
    EXPECT_TRUE(store.isPresented());
    EXPECT_EQ(buttonsOf(store), (std::vector<std::string>{"later", "install"}));
    store.install();
    store.install();
    EXPECT_EQ(updater.choices, (Choices{{"ready", UpdateUserChoice::install}}));
}

TEST_F(QuorlaUpdateUserDriverTest, AnApprovedReadyUpdateInstallsAtOnceWithoutASheet) {
    offer({"2.0.0", 3000000, false});
    store.install();

    // The approval given to the offer is remembered, so this report is answered within the call,
    // without asking a second time.
    driver.readyToInstall(updater.reply("ready"));

    EXPECT_EQ(updater.choices, (Choices{{"offer", UpdateUserChoice::install},
                                        {"ready", UpdateUserChoice::install}}));
    EXPECT_FALSE(store.isPresented());
    EXPECT_TRUE(buttonsOf(store).empty());
}

TEST_F(QuorlaUpdateUserDriverTest, InstallingHidesTheSheetAndDropsTheRetryWithoutASheet) {
    // Unpacking offers no buttons, so the sheet here is visible without any action of its own, and
    // installing() has to hide it.
    driver.extractionStarted();
    driver.installing(false, updater.action("retry"));
    EXPECT_FALSE(store.isPresented());

    store.setIsPresented(true);
    // The outcome is the same for both values of the flag: the sheet goes and the retry is
    // dropped, as no sheet is attached that it could wait for.
    driver.installing(true, updater.action("retry after termination"));
    EXPECT_FALSE(store.isPresented());
    EXPECT_TRUE(updater.actions.empty());
}

TEST_F(QuorlaUpdateUserDriverTest, TheEndOfAnUpdateClearsEverythingAndBringToFrontShowsTheSheet) {
    offer({"2.0.0", 3000000, false});

    driver.updateEnded();
    EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Idle{}});
    EXPECT_FALSE(store.isPresented());
    EXPECT_TRUE(buttonsOf(store).empty());
    // The offer's reply was dropped with the update, so a late press sends nothing.
    store.later();
    EXPECT_TRUE(updater.choices.empty()) << "no callback is called";

    // After Later the same report shows the offered release again; after the end of the update it
    // must not, so the phase is Installing.
    driver.readyToInstall(updater.reply("ready"));
    EXPECT_EQ(store.phase(), MacUpdatePhase{MacUpdatePhase::Installing{}})
        << "the ended update's release is forgotten";

    // The ready report has just shown the sheet, so it is hidden first to give bringToFront
    // something to change.
    store.setIsPresented(false);
    driver.bringToFront();
    EXPECT_TRUE(store.isPresented());
}

TEST(QuorlaUpdateUserDriverLifetimeTest, AStoreActionOutlivingTheDriverDoesNothing) {
    ui::MacUpdateStore store;
    std::vector<UpdateUserChoice> choices;
    {
        // The driver lives only in this inner block, while the store and the list of choices
        // outlive it.
        QuorlaUpdateUserDriver gone(store, [] { return false; });
        gone.updateFound({"2.0.0", 1, false}, {},
                         [&choices](UpdateUserChoice choice) { choices.push_back(choice); });
    }
    // Guards the point of the test: if the store had lost its actions, the calls below would do
    // nothing for a trivial reason.
    ASSERT_TRUE(store.hasInstall()) << "the store still holds the driver's actions";

    // These run actions that were set by a destroyed driver. They must notice that it is gone and
    // neither touch it nor reply.
    store.install();
    store.later();

    EXPECT_TRUE(choices.empty());
}

}  // namespace quorla_update_user_driver_test
}  // namespace quorla::mac_updater
