/*
 * Checks what happens between launching the program and having an account open: an interrupted
 * exit is finished first, then the signed-in user is connected, and onboarding begins unless that
 * user's data makes preparation unnecessary. Tests either run the startup or connect directly
 * through the account data controller, and the same exit and user checks hold on both paths.
 * Results are read from the users the fake opener opened, the onboarding state and the exit
 * harness's log.
 */
#include "AppComposition/AccountExit/RootAccountStartup.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/testing/AccountExitHarness.h"
#include "AppComposition/testing/OnboardingStoreHarness.h"
#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "Domain/Core/Json.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace root_account_startup_test {

using app_logic::InitialAccountSyncError;
using app_logic::testing::readyState;
using runtime::runToCompletion;

class RootAccountStartupTest : public ::testing::Test {
protected:
    // Connecting through this skips the startup, which shows that a check belongs to the
    // connection itself.
    [[nodiscard]] app_logic::AccountDataController& controller() {
        return *exit_.accountData.controller;
    }

    // The order of these members matters: the onboarding store is built from its parts, and the
    // startup holds pointers to the account store and the onboarding store, so it must be created
    // last and destroyed first.
    testing::AccountExitHarness exit_;
    testing::OnboardingStoreHarness onboardingParts_;
    OnboardingStore onboarding_{onboardingParts_.controller, onboardingParts_.persistence};
    // The lambda keeps the shared handle and reads it at each call, so a test can change the
    // signed-in user after the fixture is built.
    RootAccountStartup startup_{exit_.recovery, &exit_.accountData.store, &onboarding_,
                                [signedIn = exit_.accountData.signedIn] { return *signedIn; }};
};

TEST_F(RootAccountStartupTest, WithoutARecordTheStartConnectsTheSignedInUserAndBeginsOnboarding) {
    // The opener will deliver data of "u2" although "u1" is signed in, which is the mismatch that
    // makes onboarding begin.
    exit_.accountData.opener.store->setTaskList(readyState("u2"));

    runToCompletion(startup_.start());

    EXPECT_EQ(exit_.accountData.opener.openedUsers, std::vector<std::string>{"u1"});
    EXPECT_FALSE(exit_.recovery->activeExit());
    EXPECT_TRUE(onboarding_.state().hasStarted) << "another user's data needs preparing";
}

TEST_F(RootAccountStartupTest, OnboardingNeedsNoPreparationOnlyForTheSignedInUsersData) {
    struct Case {
        const char* name;
        std::string open;
        local_db::LocalInitialTaskListState local;
        bool onboardingStarted;
    };
    // Onboarding is skipped if the open data belongs to "u1" and has settled, even with no
    // workspaces. Data of "u2", or data still loading, does not count as prepared.
    const std::vector<Case> cases = {
        {"ready", "u1", readyState("u1"), false},
        {"no workspaces", "u1", app_logic::testing::noWorkspacesState("u1"), false},
        {"another user's data", "u2", readyState("u2"), true},
        {"still loading", "u1", local_db::LocalInitialTaskListState::loading(), true},
    };
    for (const auto& [name, open, local, onboardingStarted] : cases) {
        SCOPED_TRACE(name);
        // Each case needs its own harnesses, because an open account or a started onboarding would
        // carry over into the next.
        testing::AccountExitHarness exit;
        testing::OnboardingStoreHarness onboardingParts;
        OnboardingStore onboarding(onboardingParts.controller, onboardingParts.persistence);
        *exit.accountData.signedIn = open;
        exit.accountData.connect(open, local);
        // The startup is told "u1" in every case, while the harness is signed in as the user whose
        // data is open; in the third case these differ.
        const RootAccountStartup startup(exit.recovery, &exit.accountData.store, &onboarding,
                                         [] { return std::optional<std::string>("u1"); });

        runToCompletion(startup.start());

        EXPECT_EQ(onboarding.state().hasStarted, onboardingStarted);
    }
}

TEST_F(RootAccountStartupTest, ALaterStartDecidesNothingAboutOnboarding) {
    // Onboarding has already been decided here, so data of "u2", which starts it in the first
    // test, changes nothing.
    onboarding_.begin(false);
    exit_.accountData.opener.store->setTaskList(readyState("u2"));

    runToCompletion(startup_.start());

    EXPECT_FALSE(onboarding_.state().hasStarted);
}

TEST_F(RootAccountStartupTest, AnUndecodableRecordFailsTheStartAndEveryConnection) {
    const auto bytes =
        QByteArray(R"({"kind":"signOut","userID":"u1","workspaceIDs":[],"localPurgePending":true,)"
                   R"("authenticationPending":true})");
    exit_.preferences->set(QVariant(bytes), AccountExitProgressStore::key);

    EXPECT_THROW(runToCompletion(startup_.start()), nlohmann::json::exception);
    // The connection fails by itself too, so no path opens an account while the state of an
    // earlier exit cannot be read.
    EXPECT_THROW(runToCompletion(controller().connect("u1", false)), nlohmann::json::exception);

    EXPECT_TRUE(exit_.accountData.opener.openedUsers.empty());
    EXPECT_FALSE(onboarding_.state().hasStarted);
    EXPECT_EQ(exit_.storedBytes(), bytes);
}

TEST_F(RootAccountStartupTest, AConnectionFinishesAnInterruptedExitFirst) {
    auto record = AccountExitProgress::starting(AccountExitKind::accountDeletion, "u0", {});
    record.localPurgePending = false;
    exit_.store(record);

    runToCompletion(controller().connect("u1", false));

    // The record still has authentication pending for "u0", but "u1" is signed in, so no sign-out
    // is logged. As a deletion it has no onboarding steps either.
    EXPECT_EQ(*exit_.log,
              (std::vector<std::string>{"reloadWidgetTimelines", "releaseAccount(u0)"}));
    EXPECT_EQ(exit_.stored(), std::nullopt);
    EXPECT_EQ(exit_.accountData.opener.openedUsers, std::vector<std::string>{"u1"});
}

TEST_F(RootAccountStartupTest, AConnectionOfAnotherUserThanTheSignedInOneIsStopped) {
    for (const std::optional<std::string>& signedIn :
         {std::optional<std::string>("u2"), std::optional<std::string>()}) {
        SCOPED_TRACE(signedIn.value_or("nobody"));
        *exit_.accountData.signedIn = signedIn;
        try {
            runToCompletion(controller().connect("u1", false));
            // Reached only if the connection went through. The explicit try block is there because
            // EXPECT_THROW would not let the test look at the reason.
            ADD_FAILURE() << "the connection was not refused";
        } catch (const InitialAccountSyncError& error) {
            EXPECT_EQ(error.reason, InitialAccountSyncError::Reason::stopped);
        }
        EXPECT_TRUE(exit_.accountData.opener.openedUsers.empty());
    }
}

}  // namespace root_account_startup_test
}  // namespace quorla::app_composition
