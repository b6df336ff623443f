/*
 * Runs AccountDeletionController against fake ports and checks the states it reports, the calls it
 * makes and the result of deleteAccount(). A run passes through preparation, re-authentication,
 * server request, purge and sign-out, and the fakes log these steps in one shared journal. Queued
 * answers let a run finish in one go, while a run without answers waits at its first port, which
 * the tests use to interfere with it. State kept by the controller between runs decides where the
 * next one starts.
 */
#include "AppLogic/Account/Deletion/AccountDeletionController.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/testing/Account/FakeAccountDeletionPorts.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace account_deletion_controller_test {

using State = AccountDeletionState;
using Result = AccountDeletionControllerResult;
using Remote = AccountDeletionRemoteResult;
using Reason = AccountDeletionFailureReason;
using Reauthentication = AccountDeletionReauthenticationResult;
using runtime::runToCompletion;
using runtime::runUntilIdle;
using testing::CallJournal;

const State kDeleting{State::Deleting{}};

State failed(Reason reason, bool retryable) {
    return {State::Failed{.reason = reason, .retryable = retryable}};
}

struct Fixture {
    // Answers every step of one run with success.
    void answerEveryStep() {
        // Each port call has its own queue, so the order of these lines does not matter; the
        // controller decides the order in which the answers are used.
        local->preparations.answer();
        // The token "t" has to turn up again as the argument of the server request.
        auth->reauthentications.answer(Reauthentication{Reauthentication::Authenticated{"t"}});
        remote->requests.answer(Remote{Remote::Deleted{}});
        local->purges.answer();
        auth->signOuts.answer();
    }

    std::shared_ptr<CallJournal> journal = std::make_shared<CallJournal>();
    std::shared_ptr<testing::FakeAccountDeletionAuthPort> auth =
        std::make_shared<testing::FakeAccountDeletionAuthPort>(journal);
    std::shared_ptr<testing::FakeAccountDeletionRemotePort> remote =
        std::make_shared<testing::FakeAccountDeletionRemotePort>(journal);
    std::shared_ptr<testing::FakeAccountDeletionLocalPurgePort> local =
        std::make_shared<testing::FakeAccountDeletionLocalPurgePort>(journal);
    // Declared before the controller, whose callback appends to it, so the vector exists for as
    // long as the fixture's controller does.
    std::vector<State> states;
    // The callback captures this, so a fixture must not be copied or moved and has to outlive a
    // running deletion.
    std::shared_ptr<AccountDeletionController> controller = AccountDeletionController::create(
        auth, remote, local, [this](const State& state) { states.push_back(state); });
};

TEST(AccountDeletionControllerTest, ARunGoesThroughEveryStepAndReportsTwoStates) {
    Fixture fixture;
    fixture.answerEveryStep();

    EXPECT_EQ(runToCompletion(fixture.controller->deleteAccount()), Result::succeeded);

    // Five steps give just two reports: Deleting is announced once, not again for each step.
    EXPECT_EQ(fixture.states, (std::vector<State>{kDeleting, {State::Succeeded{}}}));
    EXPECT_EQ(*fixture.journal,
              (CallJournal{"prepare", "reauthenticate", "deleteRemote", "purge", "signOut"}));
    EXPECT_EQ(fixture.remote->requests.calls(), (std::vector<std::tuple<std::string>>{{"t"}}));
}

// Each pass makes one port fail and lets the others succeed. A failure ends the run at that step,
// except for a failed purge, after which the sign-out still runs.
TEST(AccountDeletionControllerTest, AFailingPortEndsInItsStepsFailure) {
    struct Case {
        const char* name;
        std::string failingStep;
        State expected;
    };
    const std::vector<Case> cases{
        {"preparation", "prepare", failed(Reason::dataDeletionFailed, true)},
        {"re-authentication", "reauthenticate", failed(Reason::reauthFailed, true)},
        {"server request", "deleteRemote", failed(Reason::dataDeletionFailed, true)},
        {"purge, then signed out", "purge", failed(Reason::localPurgeFailed, true)},
        {"sign-out", "signOut", failed(Reason::signOutFailed, true)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        const auto error = std::make_exception_ptr(std::runtime_error("x"));
        // Queues the error for the step under test and a success for the others. Answers for steps
        // after the failing one are normally left unused, since the run never gets there.
        const auto step = [&](const std::string& name, auto& call, auto answer) {
            if (name == each.failingStep) {
                call.fail(error);
            } else {
                answer(call);
            }
        };
        step("prepare", fixture.local->preparations, [](auto& call) { call.answer(); });
        step("reauthenticate", fixture.auth->reauthentications, [](auto& call) {
            call.answer(Reauthentication{Reauthentication::Authenticated{"t"}});
        });
        // Accepted is used here and Deleted in the fixture; both let the run go on to the purge.
        step("deleteRemote", fixture.remote->requests,
             [](auto& call) { call.answer(Remote{Remote::Accepted{}}); });
        step("purge", fixture.local->purges, [](auto& call) { call.answer(); });
        step("signOut", fixture.auth->signOuts, [](auto& call) { call.answer(); });

        EXPECT_EQ(runToCompletion(fixture.controller->deleteAccount()), Result::failed);

        EXPECT_EQ(fixture.states, (std::vector<State>{kDeleting, each.expected}));
        // The last journal entry shows where the run stopped. For "purge" it is "signOut",
        // although the reported failure stays localPurgeFailed.
        EXPECT_EQ(fixture.journal->back(),
                  each.failingStep == "purge" ? "signOut" : each.failingStep);
    }
}

TEST(AccountDeletionControllerTest, AFailedPurgeIsResumedWithPurgeAndSignOutOnly) {
    Fixture fixture;
    fixture.local->preparations.answer();
    fixture.auth->reauthentications.answer(Reauthentication{Reauthentication::Authenticated{"t"}});
    fixture.remote->requests.answer(Remote{Remote::Accepted{}});
    fixture.local->purges.fail(std::runtime_error("x"));
    fixture.auth->signOuts.answer();
    ASSERT_EQ(runToCompletion(fixture.controller->deleteAccount()), Result::failed);
    // The second half only makes sense from this state, hence the ASSERT.
    ASSERT_EQ(fixture.controller->state(), failed(Reason::localPurgeFailed, true));
    // Drops the five entries of the first run, so that the comparison below covers the second run
    // alone.
    fixture.journal->clear();
    // Only two answers are queued: the server has already accepted the deletion, so preparation,
    // re-authentication and request must not be repeated.
    fixture.local->purges.answer();
    fixture.auth->signOuts.answer();

    EXPECT_EQ(runToCompletion(fixture.controller->deleteAccount()), Result::succeeded);

    EXPECT_EQ(*fixture.journal, (CallJournal{"purge", "signOut"}));
}

TEST(AccountDeletionControllerTest, RequestsDuringARunAreIgnored) {
    Fixture fixture;
    // With no answers queued, the run stays at the preparation and is still in progress for the
    // calls below.
    auto running = fixture.controller->deleteAccount();
    runUntilIdle();

    EXPECT_EQ(runToCompletion(fixture.controller->deleteAccount()), Result::ignored);
    // Has no effect during a run: no Idle state is reported, and the run can still succeed
    // afterwards.
    fixture.controller->reset();
    EXPECT_EQ(fixture.states, std::vector<State>{kDeleting});
    fixture.answerEveryStep();

    EXPECT_EQ(runToCompletion(std::move(running)), Result::succeeded);
    // A second preparation would mean that the ignored request had started a run of its own.
    EXPECT_EQ(fixture.local->preparations.count(), 1u);
}

TEST(AccountDeletionControllerTest, ResetAfterAFailureReportsIdleOnce) {
    Fixture fixture;
    fixture.local->preparations.fail(std::runtime_error("x"));
    runToCompletion(fixture.controller->deleteAccount());
    // Removes Deleting and Failed from the first run, leaving only what the resets report.
    fixture.states.clear();

    fixture.controller->reset();
    // The controller is already idle, so this call must not report Idle a second time.
    fixture.controller->reset();

    EXPECT_EQ(fixture.states, std::vector<State>{{State::Idle{}}});
    // An early failure leaves nothing to resume, so the machine returns to its default value and
    // the next deletion starts from the beginning.
    EXPECT_EQ(fixture.controller->machine(), AccountDeletionMachine{});
}

TEST(AccountDeletionControllerTest, ARunningDeletionKeepsTheControllerAlive) {
    Fixture fixture;
    auto running = fixture.controller->deleteAccount();
    runUntilIdle();
    // Observes the controller without owning it, so it cannot be what keeps it alive.
    const std::weak_ptr<AccountDeletionController> weak = fixture.controller;

    // Gives up the fixture's own reference; from here on only the suspended run can hold the
    // controller.
    fixture.controller.reset();
    EXPECT_FALSE(weak.expired());
    fixture.answerEveryStep();

    EXPECT_EQ(runToCompletion(std::move(running)), Result::succeeded);
    // The run must let go of the controller when it ends, or the two would keep each other in
    // memory.
    EXPECT_TRUE(weak.expired());
}

}  // namespace account_deletion_controller_test
}  // namespace quorla::app_logic
