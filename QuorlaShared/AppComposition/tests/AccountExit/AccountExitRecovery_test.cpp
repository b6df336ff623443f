/*
 * Exercises the recovery that carries an account exit through local purge, authentication and
 * onboarding, even when a step fails or the program stops midway. The purge, resume() and
 * finishAuthentication() all work on one stored progress record, and the harness logs the calls
 * made to its ports, so tests compare the order of steps with what remains stored. A record
 * disappears once its exit has finished; until then it lets a new recovery object pick up where
 * the last one stopped. Within one recovery, a failed purge also blocks further purges and
 * resumptions until finishAuthentication() has been called.
 */
#include "AppComposition/AccountExit/AccountExitRecovery.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/AccountExit/AccountExitAuthentication.h"
#include "AppComposition/AccountExit/SettingsAccountDeletionPurgeError.h"
#include "AppComposition/testing/AccountExitHarness.h"
#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "Domain/Core/Json.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace account_exit_recovery_test {

using app_logic::InitialAccountSyncError;
using app_logic::testing::readyState;
using runtime::runToCompletion;
using Log = testing::AccountExitHarness::Log;

// Gives a sign-out with every flag pending; tests switch off localPurgePending to describe an exit
// whose data is already gone.
AccountExitProgress signOutRecord(std::string user) {
    return AccountExitProgress::starting(AccountExitKind::signOut, std::move(user), {"w1"});
}

// Prepared workspace identifiers.
std::optional<std::vector<domain::WorkspaceId>> prepared(const std::vector<std::string>& ids) {
    // An empty list gives an optional holding an empty vector, which is not the same as
    // std::nullopt, where no workspaces were prepared at all.
    std::vector<domain::WorkspaceId> workspaces;
    for (const auto& id : ids) {
        workspaces.push_back({id});
    }
    return workspaces;
}

// True only for an InitialAccountSyncError whose reason is `stopped`. Normal completion or another
// reason gives false, while an exception of another type passes through and fails the test.
template <class T>
bool failsStopped(QCoro::Task<T> task) {
    try {
        runToCompletion(std::move(task));
    } catch (const InitialAccountSyncError& error) {
        return error.reason == InitialAccountSyncError::Reason::stopped;
    }
    return false;
}

class AccountExitRecoveryTest : public ::testing::Test {
protected:
    testing::AccountExitHarness harness_;
};

TEST_F(AccountExitRecoveryTest, WithoutARecordResumingDoesNothing) {
    runToCompletion(harness_.recovery->resume());

    EXPECT_FALSE(harness_.recovery->activeExit());
    EXPECT_TRUE(harness_.log->empty());
}

TEST_F(AccountExitRecoveryTest, ASignOutWhosePurgeFinishedCompletesByWhoIsSignedIn) {
    struct Case {
        const char* name;
        std::optional<std::string> signedIn;
        Log log;
    };
    // Authentication is signed out only if the signed-in user is the exiting "u1". With "u2" or
    // nobody signed in, that call is left out, since it would end a session that is not part of
    // this exit, and onboarding is reset at the start as well as at the end.
    const std::vector<Case> cases = {
        {"the exiting user",
         "u1",
         {"persistIncompleteOnboarding", "signOutAuthentication", "resetOnboarding",
          "reloadWidgetTimelines", "releaseAccount(u1)"}},
        {"another user",
         "u2",
         {"resetOnboarding", "persistIncompleteOnboarding", "resetOnboarding",
          "reloadWidgetTimelines", "releaseAccount(u1)"}},
        {"nobody",
         std::nullopt,
         {"resetOnboarding", "persistIncompleteOnboarding", "resetOnboarding",
          "reloadWidgetTimelines", "releaseAccount(u1)"}},
    };
    for (const auto& [name, signedIn, log] : cases) {
        SCOPED_TRACE(name);
        auto record = signOutRecord("u1");
        record.localPurgePending = false;
        harness_.store(record);
        *harness_.accountData.signedIn = signedIn;
        // The harness is reused by all cases, so entries of the previous case must go before the
        // logs are compared.
        harness_.log->clear();
        // A fresh recovery acts as the next program run, and its lastCompletedUserID() cannot be
        // left over from an earlier case.
        const auto recovery = harness_.makeRecovery();

        runToCompletion(recovery->resume());

        EXPECT_EQ(*harness_.log, log);
        EXPECT_EQ(harness_.stored(), std::nullopt);
        EXPECT_EQ(recovery->lastCompletedUserID(), "u1");
        EXPECT_FALSE(recovery->activeExit());
    }
}

TEST_F(AccountExitRecoveryTest, ARecordThatDoesNotDecodeFailsEveryStepAndStaysStored) {
    const auto bytes =
        QByteArray(R"({"kind":"signOut","userID":"u1","workspaceIDs":[],"localPurgePending":true,)"
                   R"("authenticationPending":true})");
    // The bytes lack onboardingPending and are set directly in the preferences, because the store
    // writes that key in its records.
    harness_.preferences->set(QVariant(bytes), AccountExitProgressStore::key);

    EXPECT_THROW(runToCompletion(harness_.recovery->resume()), nlohmann::json::exception);
    EXPECT_THROW(harness_.recovery->finishAuthentication(), nlohmann::json::exception);
    // The failed read comes before the exit is marked active, so an undecodable record does not
    // leave the recovery in a half-started state.
    EXPECT_FALSE(harness_.recovery->activeExit());
    EXPECT_THROW(runToCompletion(harness_.recovery->guardedLocalPurge(
                     AccountExitKind::signOut, "u1", harness_.purgeFor("u1", prepared({})))),
                 nlohmann::json::exception);

    EXPECT_EQ(harness_.storedBytes(), bytes);
    EXPECT_TRUE(harness_.log->empty());
}

TEST_F(AccountExitRecoveryTest, ASignOutRecordsItsWorkspacesPurgesAndFinishesThroughItsPorts) {
    // No prepared workspaces are handed to the purge below, so the "w1" in the expected record has
    // to come from this connected account's data.
    harness_.accountData.connect("u1", readyState("u1"));
    const auto purge = harness_.recovery->localPurge(AccountExitKind::signOut, "u1",
                                                     harness_.purgeFor("u1", std::nullopt));
    // The first argument is null, so the sign-out seen in the log goes through the recovery's
    // port.
    AccountExitAuthentication authentication(nullptr, harness_.recovery);

    runToCompletion(purge->prepareForDeletion({}));
    EXPECT_EQ(harness_.stored(), std::nullopt) << "preparing writes no record";
    runToCompletion(purge->purge({}));

    auto expected = signOutRecord("u1");
    expected.localPurgePending = false;
    // The purge alone clears just its own flag. The record stays and the exit remains active until
    // the sign-out below runs the remaining steps; the account data is already closed by then.
    EXPECT_EQ(harness_.stored(), expected);
    EXPECT_FALSE(harness_.accountData.controller->hasOpenAccount());
    EXPECT_TRUE(harness_.recovery->activeExit());

    runToCompletion(authentication.signOut({}));

    EXPECT_EQ(*harness_.log,
              (Log{"purgeUserConfig(u1)", "purgeNotifications", "purgeBackgroundImages",
                   "persistIncompleteOnboarding", "signOutAuthentication", "resetOnboarding",
                   "reloadWidgetTimelines", "releaseAccount(u1)"}));
    EXPECT_EQ(harness_.stored(), std::nullopt);
    EXPECT_FALSE(harness_.recovery->activeExit());
    // With no record left there is nothing to finish, so a repeated call neither throws nor needs
    // guarding by the caller.
    EXPECT_NO_THROW(harness_.recovery->finishAuthentication()) << "a second time changes nothing";
}

TEST_F(AccountExitRecoveryTest, APurgeFindingItsOwnFinishedPurgeWritesNothingAndStopsTheData) {
    harness_.accountData.connect("u1", readyState("u1"));
    auto record = signOutRecord("u1");
    record.localPurgePending = false;
    harness_.store(record);
    const auto before = harness_.storedBytes();

    // The record names "w1" while this purge brings an empty list. It still counts as the same
    // exit, as kind and user match, and the recorded workspaces are not overwritten.
    runToCompletion(harness_.recovery->guardedLocalPurge(AccountExitKind::signOut, "u1",
                                                         harness_.purgeFor("u1", prepared({}))));

    EXPECT_EQ(harness_.storedBytes(), before);
    EXPECT_FALSE(harness_.accountData.controller->hasOpenAccount());
    EXPECT_TRUE(harness_.log->empty()) << "the local purge does not run again";
}

// The stored deletion of "u2" must survive a sign-out of "u1". Overwriting it would lose track of
// what is still to be done for "u2", so the purge throws instead.
TEST_F(AccountExitRecoveryTest, ARecordOfAnotherExitIsLeftAlone) {
    const auto other = AccountExitProgress::starting(AccountExitKind::accountDeletion, "u2", {});
    harness_.store(other);

    EXPECT_THROW(runToCompletion(harness_.recovery->guardedLocalPurge(
                     AccountExitKind::signOut, "u1", harness_.purgeFor("u1", prepared({})))),
                 SettingsAccountDeletionPurgeError);

    EXPECT_EQ(harness_.stored(), other);
}

TEST_F(AccountExitRecoveryTest, AfterAFailedPurgeAnotherIsStoppedUntilTheFinalStepRan) {
    harness_.failUserConfig = true;
    // A task can be run once, so the lambda makes a new one for each attempt.
    const auto purge = [&] {
        return harness_.recovery->guardedLocalPurge(AccountExitKind::signOut, "u1",
                                                    harness_.purgeFor("u1", prepared({"w1"})));
    };
    EXPECT_THROW(runToCompletion(purge()), std::runtime_error);
    EXPECT_TRUE(harness_.stored()->localPurgePending);

    // The failed purge left its exit active in this recovery, so neither a second purge nor a
    // resumption may start.
    EXPECT_TRUE(failsStopped(purge()));
    EXPECT_TRUE(failsStopped(harness_.recovery->resume()));

    // The final step leaves the record: its purge is still pending.
    harness_.recovery->finishAuthentication();
    ASSERT_TRUE(harness_.stored().has_value());
    // Widgets are reloaded and the account released only when the whole exit is done; with the
    // purge still pending, neither may happen yet.
    EXPECT_EQ(std::count(harness_.log->begin(), harness_.log->end(), "reloadWidgetTimelines"), 0);
    EXPECT_EQ(std::count(harness_.log->begin(), harness_.log->end(), "releaseAccount(u1)"), 0);
    harness_.failUserConfig = false;
    // The call to finishAuthentication() ended the active exit, which lets this purge through.
    // Once it succeeds, the second final step can remove the record.
    runToCompletion(purge());
    harness_.recovery->finishAuthentication();
    EXPECT_EQ(harness_.stored(), std::nullopt);
}

TEST_F(AccountExitRecoveryTest, TheNextRunPurgesTheRecordedUserWithItsWorkspaces) {
    harness_.failUserConfig = true;
    EXPECT_THROW(
        runToCompletion(harness_.recovery->guardedLocalPurge(
            AccountExitKind::signOut, "u1", harness_.purgeFor("u1", prepared({"w1", "w2"})))),
        std::runtime_error);
    harness_.failUserConfig = false;
    // The failed attempt may have logged calls of its own, and the comparison below is about the
    // next run only.
    harness_.log->clear();
    *harness_.accountData.signedIn = "u2";

    // The old recovery would refuse to resume, as its exit is still active; a new one starts from
    // the stored record.
    const auto nextRun = harness_.makeRecovery();
    runToCompletion(nextRun->resume());

    // The purge goes to the recorded "u1" although "u2" is signed in, and for the same reason no
    // signOutAuthentication appears.
    EXPECT_EQ(*harness_.log,
              (Log{"resetOnboarding", "purgeUserConfig(u1)", "purgeNotifications",
                   "purgeBackgroundImages", "persistIncompleteOnboarding", "resetOnboarding",
                   "reloadWidgetTimelines", "releaseAccount(u1)"}));
    EXPECT_EQ(harness_.stored(), std::nullopt);
}

TEST_F(AccountExitRecoveryTest, AFailedSignOutKeepsItsFlagAndCanRunAgain) {
    auto record = AccountExitProgress::starting(AccountExitKind::accountDeletion, "u1", {});
    record.localPurgePending = false;
    harness_.store(record);
    harness_.failSignOut = true;

    EXPECT_THROW(harness_.recovery->finishAuthentication(), std::runtime_error);
    EXPECT_TRUE(harness_.stored()->authenticationPending);
    // After the throw the exit is no longer active, so the same recovery can try again, with
    // authenticationPending still set to say what is left.
    EXPECT_FALSE(harness_.recovery->activeExit());

    harness_.failSignOut = false;
    harness_.recovery->finishAuthentication();

    // The first signOutAuthentication is the failed attempt and the second the successful one. The
    // account is released once, after the success.
    EXPECT_EQ(*harness_.log, (Log{"signOutAuthentication", "signOutAuthentication",
                                  "reloadWidgetTimelines", "releaseAccount(u1)"}))
        << "an account deletion never touches onboarding";
    EXPECT_EQ(harness_.stored(), std::nullopt);
}

TEST_F(AccountExitRecoveryTest, ConcurrentResumptionsShareOneRun) {
    harness_.store(signOutRecord("u2"));

    // Both tasks are created before either is run to completion, so the second call meets a
    // resumption already under way and waits for it instead of purging again.
    auto first = harness_.recovery->resume();
    auto second = harness_.recovery->resume();
    runToCompletion(std::move(first));
    runToCompletion(std::move(second));

    EXPECT_EQ(std::count(harness_.log->begin(), harness_.log->end(), "purgeUserConfig(u2)"), 1);
    EXPECT_EQ(harness_.stored(), std::nullopt);
}

// The user signs out again while the next run still finishes that user's exit.
TEST_F(AccountExitRecoveryTest, APurgeWaitingForAResumptionOfItsOwnExitDoesNothingMore) {
    harness_.store(signOutRecord("u1"));
    *harness_.accountData.signedIn = "u2";

    auto resuming = harness_.recovery->resume();
    // This purge is requested while the resumption is handling the same exit. By the time it may
    // proceed the record is gone, so it has to recognise that its work was done; otherwise it
    // would purge a second time or write a new record.
    auto purging = harness_.recovery->guardedLocalPurge(AccountExitKind::signOut, "u1",
                                                        harness_.purgeFor("u1", prepared({"w1"})));
    runToCompletion(std::move(resuming));
    runToCompletion(std::move(purging));

    EXPECT_EQ(std::count(harness_.log->begin(), harness_.log->end(), "purgeUserConfig(u1)"), 1);
    EXPECT_EQ(harness_.stored(), std::nullopt);
    EXPECT_FALSE(harness_.recovery->activeExit());
}

}  // namespace account_exit_recovery_test
}  // namespace quorla::app_composition
