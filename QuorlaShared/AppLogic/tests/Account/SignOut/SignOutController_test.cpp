/*
 * Runs a SignOutController against fake ports and checks both the steps it takes and the state it
 * ends in. The fakes and the controller's two callbacks append to one shared journal, so port
 * calls and state reports can be compared as a single ordered list. Outcomes are handed to the
 * fakes with answer or fail, mostly before signOut is called, and the returned task is then driven
 * to its end on the event loop. Tests that call signOut twice clear the journal in between, so it
 * then holds only what followed.
 */
#include "AppLogic/Account/SignOut/SignOutController.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/Account/FakeAccountDeletionPorts.h"
#include "AppLogic/testing/Account/FakeSignOutPorts.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace sign_out_controller_test {

using State = SignOutState;
using Result = SignOutControllerResult;
using Reason = SignOutFailureReason;
using runtime::runToCompletion;
using runtime::runUntilIdle;
using testing::CallJournal;

// Declaration order matters: member initializers run top to bottom, so the journal exists before
// the ports that write to it, and the ports before the controller that takes them. The
// controller's callbacks capture this, so a Fixture must stay where it was built for as long as
// the controller may call back.
struct Fixture {
    // Gives each of the four steps one successful outcome; a step that the attempt skips leaves
    // its outcome unused.
    void answerEveryStep() {
        local->preparations.answer();
        push->unregistrations.answer();
        local->purges.answer();
        auth->signOuts.answer();
    }

    std::shared_ptr<CallJournal> journal = std::make_shared<CallJournal>();
    std::shared_ptr<testing::FakeSignOutAuthPort> auth =
        std::make_shared<testing::FakeSignOutAuthPort>(journal);
    std::shared_ptr<testing::FakeSignOutPushRegistrationPort> push =
        std::make_shared<testing::FakeSignOutPushRegistrationPort>(journal);
    std::shared_ptr<testing::FakeAccountDeletionLocalPurgePort> local =
        std::make_shared<testing::FakeAccountDeletionLocalPurgePort>(journal);
    std::shared_ptr<SignOutController> controller = SignOutController::create(
        auth, push, local,
        [this](const State& state) { journal->push_back("state " + std::string(state.status())); },
        [this] { journal->push_back("started"); });
};

TEST(SignOutControllerTest, AnAttemptRunsEveryStepInOrder) {
    Fixture fixture;
    fixture.answerEveryStep();

    EXPECT_EQ(runToCompletion(fixture.controller->signOut()), Result::succeeded);

    EXPECT_EQ(*fixture.journal, (CallJournal{"started", "state SIGNING_OUT", "prepare",
                                             "unregister", "purge", "signOut", "state SUCCEEDED"}));
    // The attempted flag stays set after success; together with a false failure flag it records
    // that the purge went through.
    EXPECT_EQ(fixture.controller->machine(), (SignOutMachine{.state = {State::Succeeded{}},
                                                             .localPurgeFailed = false,
                                                             .localPurgeAttempted = true}));
}

// A failed purge does not stop the attempt: the signOut port is still called, and only then does
// the attempt end as failed with localPurgeFailed.
TEST(SignOutControllerTest, AFailedPurgeStillSignsOutAndIsResumedAlone) {
    Fixture fixture;
    fixture.local->preparations.answer();
    fixture.push->unregistrations.answer();
    fixture.local->purges.fail(std::runtime_error("x"));
    fixture.auth->signOuts.answer();

    EXPECT_EQ(runToCompletion(fixture.controller->signOut()), Result::failed);
    EXPECT_EQ(fixture.controller->machine(),
              (SignOutMachine{.state = {State::Failed{Reason::localPurgeFailed}},
                              .localPurgeFailed = true,
                              .localPurgeAttempted = true}));
    fixture.journal->clear();
    // Preparation and unregistration get no new outcome, because the second attempt starts at the
    // purge. Sign-out runs again after it, although it already succeeded once.
    fixture.local->purges.answer();
    fixture.auth->signOuts.answer();

    EXPECT_EQ(runToCompletion(fixture.controller->signOut()), Result::succeeded);
    EXPECT_EQ(*fixture.journal,
              (CallJournal{"started", "state SIGNING_OUT", "purge", "signOut", "state SUCCEEDED"}));
}

// Unregistration comes before the purge, so its failure must leave both the purge and the sign-out
// uncalled.
TEST(SignOutControllerTest, AFailedPushUnregistrationStopsTheAttempt) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        State expected;
        // Empty when the failure's notice was already handled, so that the screen does not show a
        // second one.
        std::optional<Reason> noticeReason;
    };
    // The kind of error picks the state: an RPCFailure that is Offline gives FailedWithNotice, a
    // plain runtime_error gives Failed. Both have the status FAILED and differ only in
    // failureNoticeReason.
    const std::vector<Case> cases{
        {"notice shown",
         std::make_exception_ptr(RPCFailure(RPCFailure::Offline{})),
         {State::FailedWithNotice{Reason::pushUnregistrationFailed}},
         std::nullopt},
        {"other error",
         std::make_exception_ptr(std::runtime_error("x")),
         {State::Failed{Reason::pushUnregistrationFailed}},
         Reason::pushUnregistrationFailed},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.local->preparations.answer();
        fixture.push->unregistrations.fail(each.error);

        EXPECT_EQ(runToCompletion(fixture.controller->signOut()), Result::failed);

        EXPECT_EQ(fixture.controller->state(), each.expected);
        EXPECT_EQ(fixture.controller->state().status(), "FAILED");
        EXPECT_EQ(fixture.controller->state().failureNoticeReason(), each.noticeReason);
        EXPECT_EQ(fixture.local->purges.count(), 0u);
        EXPECT_EQ(fixture.auth->signOuts.count(), 0u);
    }
}

// Resuming depends on the purge flags and not on the failed state. A failed preparation leaves no
// purge attempted, so all four steps run; a failed sign-out follows a good purge, so only signOut
// runs.
TEST(SignOutControllerTest, AnAttemptResumesWhereTheLastOneFailed) {
    struct Case {
        const char* name;
        std::string failingStep;
        State failedState;
        CallJournal nextSteps;
    };
    const std::vector<Case> cases{
        {"preparation",
         "prepare",
         {State::Failed{Reason::localPurgeFailed}},
         {"prepare", "unregister", "purge", "signOut"}},
        {"sign-out", "signOut", {State::Failed{Reason::signOutFailed}}, {"signOut"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        const auto error = std::make_exception_ptr(std::runtime_error("x"));
        if (each.failingStep == "prepare") {
            fixture.local->preparations.fail(error);
        } else {
            fixture.local->preparations.answer();
            fixture.push->unregistrations.answer();
            fixture.local->purges.answer();
            fixture.auth->signOuts.fail(error);
        }
        ASSERT_EQ(runToCompletion(fixture.controller->signOut()), Result::failed);
        ASSERT_EQ(fixture.controller->state(), each.failedState);
        // The reset to idle in between shows that the resume point survives it.
        fixture.controller->reset();
        fixture.journal->clear();
        fixture.answerEveryStep();

        EXPECT_EQ(runToCompletion(fixture.controller->signOut()), Result::succeeded);

        CallJournal steps;
        for (const auto& entry : *fixture.journal) {
            // Drops what the two callbacks wrote, leaving the port calls alone.
            if (entry != "started" && !entry.starts_with("state ")) {
                steps.push_back(entry);
            }
        }
        EXPECT_EQ(steps, each.nextSteps);
    }
}

TEST(SignOutControllerTest, ASecondSignOutDuringAnAttemptIsIgnoredSilently) {
    Fixture fixture;
    auto first = fixture.controller->signOut();
    // With no outcome given yet, the first attempt stays parked in its preparation step.
    runUntilIdle();
    fixture.journal->clear();

    EXPECT_EQ(runToCompletion(fixture.controller->signOut()), Result::ignored);
    // A reset during the attempt must neither report a state nor disturb the attempt, which still
    // succeeds below.
    fixture.controller->reset();
    EXPECT_TRUE(fixture.journal->empty());
    fixture.answerEveryStep();

    EXPECT_EQ(runToCompletion(std::move(first)), Result::succeeded);
    // One preparation in total shows that the ignored call never reached the ports.
    EXPECT_EQ(fixture.local->preparations.count(), 1u);
}

TEST(SignOutControllerTest, ResetReportsIdleOnlyWhenTheStateChanges) {
    Fixture fixture;
    // The controller is idle already, so nothing is reported.
    fixture.controller->reset();
    EXPECT_TRUE(fixture.journal->empty());
    fixture.local->preparations.answer();
    fixture.push->unregistrations.answer();
    fixture.local->purges.fail(std::runtime_error("x"));
    fixture.auth->signOuts.fail(std::runtime_error("x"));
    runToCompletion(fixture.controller->signOut());
    fixture.journal->clear();

    fixture.controller->reset();

    EXPECT_EQ(*fixture.journal, CallJournal{"state IDLE"});
    // Only the state goes back to idle. Both purge flags stay true, so the next signOut would
    // begin with the purge.
    EXPECT_EQ(fixture.controller->machine(), (SignOutMachine{.state = {State::Idle{}},
                                                             .localPurgeFailed = true,
                                                             .localPurgeAttempted = true}));
}

}  // namespace sign_out_controller_test
}  // namespace quorla::app_logic
