/*
 * Drives OnboardingController through its starts, retries and sign-outs with fakes in place of its
 * collaborators. An anonymous start asks the probe for an account, while a federated one acquires
 * a credential, signs in and bootstraps that user; both then prepare the initial account. Outcomes
 * show up in the controller's operation, which moves from Preparing to Completed, Failed or back
 * to Idle. The fixture records each reported state and keeps a journal of calls, so tests can
 * check order as well as results.
 */
#include "AppLogic/Onboarding/OnboardingController.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeCredentialPorts.h"
#include "AppLogic/testing/Account/FakeLocalPurgePorts.h"
#include "AppLogic/testing/Account/TestCredential.h"
#include "AppLogic/testing/Bootstrap/BootstrapFailureCases.h"
#include "AppLogic/testing/Bootstrap/FakeBootstrapProbing.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "AppLogic/testing/Onboarding/FakeOnboardingAccountPreparing.h"
#include "AppLogic/testing/Onboarding/OnboardingPrinting.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app_logic {
namespace onboarding_controller_test {

using Operation = OnboardingOperation;
using Result = BootstrapResult;
using Failure = BootstrapFailureReason;
using rpc_contract::BootstrapLocale;
using runtime::runToCompletion;
using runtime::runUntilIdle;
using testing::CallJournal;

const OnboardingMethod kAnonymous = OnboardingMethod::anonymous();
const OnboardingMethod kApple = OnboardingMethod::federated(FederatedAuthProvider::apple);
const OnboardingMethod kGoogle = OnboardingMethod::federated(FederatedAuthProvider::google);
// Serves both as the probe's answer and as the expected result inside Failed, which shows that the
// blocking details pass through unchanged.
const Result kBlocked = Result::blocked(
    {.minimumSupportedAppVersion = "2.0.0", .storeUrl = "https://store.example.com/"});

// Owns the controller and the fakes behind it. The callbacks capture this, so a fixture must stay
// where it was built for as long as the controller may call back.
struct Fixture {
    // Onboarding counts as started by default, because start does nothing before that.
    explicit Fixture(OnboardingState initial = {.hasStarted = true}) {
        // The fakes already exist here, since default member initializers run before the
        // constructor body. The same auth fake goes to the controller and to the account
        // bootstrap, so both see one signed-in user.
        controller = OnboardingController::create(
            std::move(initial), probe, auth, credentials,
            AuthenticatedAccountBootstrap(auth, rpc, accountData), initialAccount,
            [this] { journal->push_back("switchStarted"); });
        // The listener is attached after creation, so states holds reported states and not the
        // initial one.
        controller->setOnStateChange(
            [this](const OnboardingState& state) { states.push_back(state); });
    }

    // Answers every step of a federated start that signs in `uid`, up to the prepared account.
    void answerFederatedStart(const std::string& uid) {
        credentials->acquisitions.answer(
            AcquiredAuthenticationCredential{.credential = testing::credential("provider")});
        auth->signIns.answer(AuthenticationUser{.uid = uid});
        // The user is set on the adapter as well as returned by the sign-in, because the bootstrap
        // works from the same adapter and needs to find the same uid there.
        auth->user = AuthenticationUser{.uid = uid};
        rpc->answer(taskapp::v1::BootstrapAccountResponse{});
        accountData->connections.answer();
        initialAccount->preparations.answer();
    }

    [[nodiscard]] const Operation& operation() const { return controller->state().operation; }

    // Must be declared before the fakes that take it, as members are initialized in declaration
    // order. The auth and rpc fakes are not given the journal, so tests check their calls
    // separately.
    std::shared_ptr<CallJournal> journal = std::make_shared<CallJournal>();
    std::shared_ptr<testing::FakeBootstrapProbing> probe =
        std::make_shared<testing::FakeBootstrapProbing>(journal);
    std::shared_ptr<testing::FakeAuthenticationAdapter> auth =
        std::make_shared<testing::FakeAuthenticationAdapter>();
    std::shared_ptr<testing::FakeFederatedCredentialSource> credentials =
        std::make_shared<testing::FakeFederatedCredentialSource>(journal);
    std::shared_ptr<testing::FakeTaskAppRPC> rpc = std::make_shared<testing::FakeTaskAppRPC>();
    std::shared_ptr<testing::FakeAccountDataConnecting> accountData =
        std::make_shared<testing::FakeAccountDataConnecting>(journal);
    std::shared_ptr<testing::FakeOnboardingAccountPreparing> initialAccount =
        std::make_shared<testing::FakeOnboardingAccountPreparing>(journal);
    std::vector<OnboardingState> states;
    // Declared last, so the fixture releases it first, while the journal and states that its
    // callbacks write to still exist.
    std::shared_ptr<OnboardingController> controller;
};

TEST(OnboardingControllerTest, AnAnonymousStartPreparesTheBootstrappedAccount) {
    Fixture fixture;
    fixture.probe->probes.answer(Result::ready("u1"));
    fixture.initialAccount->preparations.answer();

    runToCompletion(fixture.controller->start(kAnonymous, BootstrapLocale::ja));

    EXPECT_EQ(fixture.controller->state(),
              (OnboardingState{.hasStarted = true,
                               .isCompleted = true,
                               .loginPresented = false,
                               .operation = {Operation::Completed{"u1"}}}));
    EXPECT_EQ(fixture.probe->probes.calls(),
              (std::vector<std::tuple<BootstrapLocale>>{{BootstrapLocale::ja}}));
    // No "switchStarted" appears: an anonymous start does not announce an account switch.
    EXPECT_EQ(*fixture.journal, (CallJournal{"probe", "prepareInitialAccount"}));
    // One report for entering Preparing and one for the final state, with nothing in between.
    ASSERT_EQ(fixture.states.size(), 2u);
    EXPECT_EQ(fixture.states[0].operation, Operation{Operation::Preparing{kAnonymous}});
    EXPECT_EQ(fixture.states[1], fixture.controller->state());
}

// A blocked probe ends the start at once. Failed keeps the method beside the result, which is what
// a later retry needs.
TEST(OnboardingControllerTest, ABlockedAnonymousStartFailsWithoutPreparingTheAccount) {
    Fixture fixture;
    fixture.probe->probes.answer(kBlocked);

    runToCompletion(fixture.controller->start(kAnonymous, BootstrapLocale::en));

    EXPECT_EQ(fixture.operation(),
              (Operation{Operation::Failed{.method = kAnonymous, .result = kBlocked}}));
    EXPECT_FALSE(fixture.controller->state().isCompleted);
    EXPECT_EQ(fixture.initialAccount->preparations.count(), 0u);
}

// An error from the preparation step is mapped to a bootstrap result, using the same table of
// cases as a failed account data connection. Each case gets its own fixture, so no state or queued
// answer carries over.
TEST(OnboardingControllerTest, AFailedPreparationFailsTheStartLikeAFailedConnection) {
    for (const auto& each : testing::accountDataFailureCases()) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.probe->probes.answer(Result::ready("u1"));
        fixture.initialAccount->preparations.fail(each.error);

        runToCompletion(fixture.controller->start(kAnonymous, BootstrapLocale::en));

        EXPECT_EQ(fixture.operation(),
                  (Operation{Operation::Failed{.method = kAnonymous, .result = each.result}}));
        EXPECT_FALSE(fixture.controller->state().isCompleted);
    }
}

TEST(OnboardingControllerTest, AFederatedStartSignsInAndBootstrapsThatUser) {
    Fixture fixture;
    fixture.answerFederatedStart("u2");

    runToCompletion(fixture.controller->start(kGoogle, BootstrapLocale::en));

    EXPECT_EQ(fixture.operation(), Operation{Operation::Completed{"u2"}});
    EXPECT_EQ(fixture.credentials->acquisitions.calls(),
              (std::vector<std::tuple<FederatedAuthProvider>>{{FederatedAuthProvider::google}}));
    ASSERT_EQ(fixture.auth->signIns.count(), 1u);
    // The label proves that the credential handed to the sign-in is the one that was acquired.
    EXPECT_EQ(testing::labelOf(std::get<0>(fixture.auth->signIns.calls()[0])), "provider");
    // The switch is announced only once a credential is in hand, and before the account data
    // connects. The probe is not used on this path.
    EXPECT_EQ(*fixture.journal,
              (CallJournal{"acquire", "switchStarted", "connect", "prepareInitialAccount"}));
    EXPECT_EQ(fixture.initialAccount->preparations.calls(),
              (std::vector<std::tuple<std::string>>{{"u2"}}));
}

// Cancelling is the user's choice and not an error, so the operation returns to Idle instead of
// Failed and leaves nothing to retry. The journals differ because "switchStarted" falls between
// the credential and the sign-in.
TEST(OnboardingControllerTest, ACancelledSignInReturnsQuietlyToIdle) {
    struct Case {
        const char* name;
        bool atCredential;
        CallJournal journal;
    };
    for (const Case& each : {Case{"at the credential", true, {"acquire"}},
                             Case{"at the sign-in", false, {"acquire", "switchStarted"}}}) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        if (each.atCredential) {
            fixture.credentials->acquisitions.fail(
                testing::authAdapterError(AuthAdapterError::Cancelled{}));
        } else {
            fixture.credentials->acquisitions.answer(
                AcquiredAuthenticationCredential{.credential = testing::credential("apple")});
            fixture.auth->signIns.fail(testing::authAdapterError(AuthAdapterError::Cancelled{}));
        }

        runToCompletion(fixture.controller->start(kApple, BootstrapLocale::en));

        EXPECT_EQ(fixture.operation(), Operation{Operation::Idle{}});
        EXPECT_EQ(*fixture.journal, each.journal);
        // Preparing and then Idle: the cancellation is still reported, so a listener can leave its
        // busy state.
        EXPECT_EQ(fixture.states.size(), 2u);
    }
}

TEST(OnboardingControllerTest, AFailedSignInFailsTheStartByItsReason) {
    // Runs each failure at both steps, since an error must give the same result whether the
    // credential source or the sign-in raised it.
    for (const bool atCredential : {true, false}) {
        for (const auto& each : testing::signInFailureCases()) {
            SCOPED_TRACE(std::string(each.name) + (atCredential ? " at the credential" : ""));
            Fixture fixture;
            if (atCredential) {
                fixture.credentials->acquisitions.fail(each.error);
            } else {
                // The credential has to be answered here, or the start would never reach the
                // failing sign-in.
                fixture.credentials->acquisitions.answer(
                    AcquiredAuthenticationCredential{.credential = testing::credential("apple")});
                fixture.auth->signIns.fail(each.error);
            }

            runToCompletion(fixture.controller->start(kApple, BootstrapLocale::en));

            EXPECT_EQ(fixture.operation(),
                      (Operation{Operation::Failed{.method = kApple, .result = each.result}}));
            EXPECT_TRUE(fixture.rpc->calls().empty());
        }
    }
}

// The sign-in itself is answered and not failed, yet the start ends as authenticationUnavailable
// before a bootstrap request is sent.
TEST(OnboardingControllerTest, ASignedInUserWithoutIdIsAnUnavailableAuthentication) {
    Fixture fixture;
    fixture.credentials->acquisitions.answer(
        AcquiredAuthenticationCredential{.credential = testing::credential("apple")});
    fixture.auth->signIns.answer(AuthenticationUser{.uid = ""});

    runToCompletion(fixture.controller->start(kApple, BootstrapLocale::en));

    EXPECT_EQ(
        fixture.operation(),
        (Operation{Operation::Failed{
            .method = kApple, .result = Result::failed(Failure::authenticationUnavailable)}}));
    EXPECT_TRUE(fixture.rpc->calls().empty());
}

TEST(OnboardingControllerTest, AStartBeforeOnboardingBeganDoesNothingAtAll) {
    Fixture fixture(OnboardingState{});

    // Nothing is answered beforehand, so completing here shows that the start returned without
    // waiting for a collaborator.
    runToCompletion(fixture.controller->start(kAnonymous, BootstrapLocale::en));

    EXPECT_EQ(fixture.probe->probes.count(), 0u);
    EXPECT_TRUE(fixture.states.empty());
}

TEST(OnboardingControllerTest, ASecondStartWhilePreparingIsIgnored) {
    Fixture fixture;
    auto first = fixture.controller->start(kAnonymous, BootstrapLocale::en);
    // Lets the first start run up to its unanswered probe, which holds it in Preparing while the
    // next calls arrive.
    runUntilIdle();

    // Both calls finish while the first start is still waiting, so they are dropped and not
    // queued. The single recorded state shows that they report nothing either.
    runToCompletion(fixture.controller->start(kApple, BootstrapLocale::en));
    runToCompletion(fixture.controller->retry(BootstrapLocale::en));

    EXPECT_EQ(fixture.probe->probes.count(), 1u);
    EXPECT_EQ(fixture.credentials->acquisitions.count(), 0u);
    EXPECT_EQ(fixture.states.size(), 1u);
    // Answering the waiting probe releases the first start. Its failure still names the anonymous
    // method, so the ignored Apple start left no trace.
    fixture.probe->probes.answer(kBlocked);
    runToCompletion(std::move(first));
    EXPECT_EQ(fixture.operation(),
              (Operation{Operation::Failed{.method = kAnonymous, .result = kBlocked}}));
}

TEST(OnboardingControllerTest, TheLoginCannotBeShownButCanBeHiddenWhilePreparing) {
    Fixture fixture(OnboardingState{.hasStarted = true, .loginPresented = true});
    auto starting = fixture.controller->start(kApple, BootstrapLocale::en);
    runUntilIdle();
    // A copy, so it can be compared with the controller's state after the next call.
    const OnboardingState preparing = fixture.controller->state();

    fixture.controller->presentLogin(true);

    EXPECT_EQ(fixture.controller->state(), preparing);
    // The refused request still reports: the first entry comes from the start, and the second
    // repeats the same state.
    ASSERT_EQ(fixture.states.size(), 2u);
    EXPECT_EQ(fixture.states[1], preparing);
    fixture.controller->presentLogin(false);
    EXPECT_FALSE(fixture.controller->state().loginPresented);
    EXPECT_EQ(fixture.operation(), Operation{Operation::Preparing{kApple}});
    // Ends the suspended start so that it can be run to completion before the fixture goes away.
    fixture.credentials->acquisitions.fail(
        testing::authAdapterError(AuthAdapterError::Cancelled{}));
    runToCompletion(std::move(starting));
}

TEST(OnboardingControllerTest, RetryStartsTheFailedMethodAgainAndOnlyThat) {
    Fixture fixture;
    // No start has failed yet, so there is no method to repeat, and retry reports nothing.
    runToCompletion(fixture.controller->retry(BootstrapLocale::en));
    EXPECT_TRUE(fixture.states.empty());
    fixture.credentials->acquisitions.fail(testing::authAdapterError(AuthAdapterError::Offline{}));
    runToCompletion(fixture.controller->start(kGoogle, BootstrapLocale::en));
    // These answers are added after the first attempt has used up its failure, so they serve the
    // retry.
    fixture.answerFederatedStart("u2");

    runToCompletion(fixture.controller->retry(BootstrapLocale::en));

    EXPECT_EQ(fixture.operation(), Operation{Operation::Completed{"u2"}});
    EXPECT_EQ(fixture.credentials->acquisitions.calls(),
              (std::vector<std::tuple<FederatedAuthProvider>>{{FederatedAuthProvider::google},
                                                              {FederatedAuthProvider::google}}));
    // A completed operation cannot be retried, so the count of acquisitions stays at two.
    runToCompletion(fixture.controller->retry(BootstrapLocale::en));
    EXPECT_EQ(fixture.credentials->acquisitions.count(), 2u);
}

// Signing out while a start is waiting must win over that start. Otherwise its late result would
// mark onboarding as completed for an account the user has just left.
TEST(OnboardingControllerTest, AStartEndingAfterASignOutChangesNothing) {
    Fixture fixture(OnboardingState{.hasStarted = true, .isCompleted = false});
    auto starting = fixture.controller->start(kAnonymous, BootstrapLocale::en);
    runUntilIdle();

    fixture.controller->returnAfterSignOut();
    // Both steps get an answer, so the outdated start can run to its end however far it goes.
    fixture.probe->probes.answer(Result::ready("u1"));
    fixture.initialAccount->preparations.answer();
    runToCompletion(std::move(starting));

    EXPECT_EQ(fixture.controller->state(), OnboardingState{.hasStarted = true});
    // The last report matters as well as the final state: a late Completed would reach listeners
    // even if the state were reset afterwards.
    EXPECT_EQ(fixture.states.back(), OnboardingState{.hasStarted = true});
}

// Listeners may be called with a state equal to the previous one, so a report does not imply a
// change.
TEST(OnboardingControllerTest, EverySynchronousOperationReportsItsStateEvenUnchanged) {
    const OnboardingState completed{
        .hasStarted = true, .isCompleted = true, .operation = {Operation::Completed{"u1"}}};
    Fixture fixture(completed);

    fixture.controller->begin(true);
    fixture.controller->presentLogin(true);
    fixture.controller->returnAfterSignOut();

    // On a completed state, begin and presentLogin(true) leave everything as it was, and the login
    // stays hidden. Signing out then resets completion and the operation but keeps hasStarted, so
    // a new start is possible without another begin.
    EXPECT_EQ(fixture.states,
              (std::vector<OnboardingState>{completed, completed, {.hasStarted = true}}));
}

}  // namespace onboarding_controller_test
}  // namespace quorla::app_logic
