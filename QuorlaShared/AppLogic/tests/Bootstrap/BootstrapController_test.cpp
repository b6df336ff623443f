/*
 * Checks the steps that make an account ready: sign in, call BootstrapAccount on the server, then
 * connect the account data. The controller's probe starts with the anonymous sign-in, while
 * prepare starts from a given uid and requires that user to be signed in, both before and after
 * the server call. Failures come back as result values rather than exceptions, and a failed step
 * keeps the later ones from running. Scripted fakes supply the answers and record the calls.
 */
#include "AppLogic/Bootstrap/BootstrapController.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "AppLogic/Bootstrap/AuthenticatedAccountBootstrap.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/Account/FakeLocalPurgePorts.h"
#include "AppLogic/testing/Bootstrap/BootstrapFailureCases.h"
#include "AppLogic/testing/Bootstrap/BootstrapPrinting.h"
#include "AppLogic/testing/Bootstrap/SwitchingAuthenticationAdapter.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "Runtime/Cancellation.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app_logic {
namespace bootstrap_controller_test {

using Result = BootstrapResult;
using Retry = BootstrapRetryReason;
using Failure = BootstrapFailureReason;
using rpc_contract::BootstrapLocale;
using runtime::runToCompletion;

const AuthenticationUser kAnonymousUser{.uid = "u1", .isAnonymous = true};

// The controller and the bootstrap share the same three fakes, so a test can script one and drive
// either. The fakes must be declared first, because members are initialised in order of
// declaration and the last two are built from them.
struct Fixture {
    // Signs `user` in and answers the anonymous sign-in with it.
    void signIn(const AuthenticationUser& signedIn) {
        // The current user and the sign-in answer are set together, so that the user found
        // afterwards is the one the session names.
        auth->user = signedIn;
        auth->anonymousSignIns.answer(AuthenticationSession{.user = signedIn, .idToken = "t"});
    }

    [[nodiscard]] int sentLocale() const {
        // The cast is unchecked, so the first recorded call must be BootstrapAccount. The locale
        // is returned as its number in the protocol, which lets tests compare what is really sent.
        const auto& request =
            static_cast<const taskapp::v1::BootstrapAccountRequest&>(*rpc->calls().at(0).request);
        return static_cast<int>(request.initial_locale());
    }

    std::shared_ptr<testing::SwitchingAuthenticationAdapter> auth =
        std::make_shared<testing::SwitchingAuthenticationAdapter>();
    std::shared_ptr<testing::FakeTaskAppRPC> rpc = std::make_shared<testing::FakeTaskAppRPC>();
    std::shared_ptr<testing::FakeAccountDataConnecting> accountData =
        std::make_shared<testing::FakeAccountDataConnecting>();
    BootstrapController controller{auth, rpc, accountData};
    AuthenticatedAccountBootstrap bootstrap{auth, rpc, accountData};
};

TEST(BootstrapControllerTest, BootstrapsAndConnectsWhoeverTheSignInAnswers) {
    struct Case {
        const char* name;
        AuthenticationUser user;
        BootstrapLocale locale;
        int wireLocale;
    };
    // The second row shows that the anonymous sign-in may answer with a linked account; the result
    // and the connection then use that user's uid. The locale numbers are those of the protocol
    // enum, 2 for en and 16 for th.
    const std::vector<Case> cases{
        {"anonymous start", kAnonymousUser, BootstrapLocale::en, 2},
        {"Apple-linked user",
         {.uid = "apple-user", .isAnonymous = false, .providerIDs = {"apple.com"}},
         BootstrapLocale::th,
         16},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new fixture for each row keeps scripted answers and recorded calls from leaking into
        // the next one.
        Fixture fixture;
        fixture.signIn(each.user);
        fixture.rpc->answer(taskapp::v1::BootstrapAccountResponse{});
        fixture.accountData->connections.answer();

        const Result result = runToCompletion(fixture.controller.probe(each.locale, {}));

        EXPECT_EQ(result, Result::ready(each.user.uid));
        // Stops the test here if the count is wrong, since the next line reads the first element.
        ASSERT_EQ(fixture.rpc->calls().size(), 1u);
        EXPECT_EQ(fixture.rpc->calls()[0].method, "BootstrapAccount");
        EXPECT_EQ(fixture.sentLocale(), each.wireLocale);
        EXPECT_EQ(fixture.accountData->connections.calls(),
                  (std::vector<std::tuple<std::string, bool>>{{each.user.uid, true}}));
    }
}

TEST(BootstrapControllerTest, AFailedSignInEndsTheProbeBeforeAnyServerCall) {
    auto cases = testing::signInFailureCases();
    // Added to the shared cases: a cancelled sign-in is a plain failure, unlike a cancelled server
    // call, which comes back as retryable.
    cases.push_back({"cancelled", testing::authAdapterError(AuthAdapterError::Cancelled{}),
                     Result::failed(Failure::authenticationUnavailable)});
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.auth->anonymousSignIns.fail(each.error);

        EXPECT_EQ(runToCompletion(fixture.controller.probe(BootstrapLocale::en, {})), each.result);
        EXPECT_TRUE(fixture.rpc->calls().empty());
    }
}

TEST(BootstrapControllerTest, AFailedServerCallFoldsByItsReasonWithoutOpeningData) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        Result result;
    };
    // Wraps the reason in an exception pointer, so that a row can hold an RPCFailure or, as in the
    // last one, an unrelated exception.
    const auto failure = [](RPCFailure::Reason reason) {
        return std::make_exception_ptr(RPCFailure(std::move(reason)));
    };
    // Rejected authentication and an invalid request are final, while an outage or a lost
    // connection can be retried. An exception of unknown type is treated like an outage. The
    // update case must pass the store URL on exactly as received, capitals included.
    const std::vector<Case> cases{
        {"authentication rejected", failure(RPCFailure::AuthenticationRejected{}),
         Result::failed(Failure::authenticationRejected)},
        {"invalid request", failure(RPCFailure::InvalidRequest{}),
         Result::failed(Failure::invalidRequest)},
        {"update required",
         failure(RPCFailure::ClientUpdateRequired{.minimumSupportedAppVersion = "2.0.0",
                                                  .storeURL = "HTTPS://Store.example.com"}),
         Result::blocked(
             {.minimumSupportedAppVersion = "2.0.0", .storeUrl = "HTTPS://Store.example.com"})},
        {"service unavailable", failure(RPCFailure::ServiceUnavailable{}),
         Result::retryable(Retry::serviceUnavailable)},
        {"offline", failure(RPCFailure::Offline{}), Result::retryable(Retry::offline)},
        {"other error", std::make_exception_ptr(std::runtime_error("x")),
         Result::retryable(Retry::serviceUnavailable)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.signIn(kAnonymousUser);
        fixture.rpc->fail("BootstrapAccount", each.error);

        EXPECT_EQ(runToCompletion(fixture.controller.probe(BootstrapLocale::en, {})), each.result);
        EXPECT_EQ(fixture.accountData->connections.count(), 0u);
    }
}

TEST(BootstrapControllerTest, ACancelledCallIsARetryableFailureNotAThrow) {
    Fixture fixture;
    fixture.auth->user = kAnonymousUser;
    runtime::CancellationSource cancelled;
    cancelled.cancel();

    // The right user is signed in, so the user check passes and the cancelled token is what
    // counts. Had the cancellation escaped as an exception, runToCompletion would not yield a
    // result to compare.
    EXPECT_EQ(runToCompletion(fixture.bootstrap.prepare("u1", BootstrapLocale::en,
                                                        {.cancellation = cancelled.token()})),
              Result::retryable(Retry::serviceUnavailable));
}

TEST(BootstrapControllerTest, PreparesOnlyTheUserSignedInNow) {
    struct Case {
        const char* name;
        std::optional<AuthenticationUser> signedIn;
    };
    for (const Case& each :
         {Case{"another user", AuthenticationUser{.uid = "u2"}}, Case{"nobody", std::nullopt}}) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.auth->user = each.signedIn;

        // The uid is compared before anything is sent, so a stale uid costs no server call.
        EXPECT_EQ(runToCompletion(fixture.bootstrap.prepare("u1", BootstrapLocale::en)),
                  Result::failed(Failure::authenticationRejected));
        EXPECT_TRUE(fixture.rpc->calls().empty());
    }
}

TEST(BootstrapControllerTest, AUserSwitchDuringTheServerCallOpensNoData) {
    Fixture fixture;
    fixture.auth->user = AuthenticationUser{.uid = "u2"};
    // The first look at the current user gives u1 from this list and later ones fall back to u2.
    // The check before the server call therefore passes, and the one after it fails, which keeps
    // u1's data from being opened under another user.
    fixture.auth->nextUsers = {kAnonymousUser};
    fixture.rpc->answer(taskapp::v1::BootstrapAccountResponse{});

    EXPECT_EQ(runToCompletion(fixture.bootstrap.prepare("u1", BootstrapLocale::en)),
              Result::failed(Failure::authenticationRejected));
    EXPECT_EQ(fixture.rpc->calls().size(), 1u);
    EXPECT_EQ(fixture.accountData->connections.count(), 0u);
}

TEST(BootstrapControllerTest, WithoutAccountDataTheServerCallIsTheLastStep) {
    Fixture fixture;
    fixture.auth->user = kAnonymousUser;
    fixture.rpc->answer(taskapp::v1::BootstrapAccountResponse{});
    // Null account data is allowed and means there is nothing to connect, so the result is ready
    // once the server has answered. The fixture's own bootstrap always has account data, hence the
    // separate object.
    const AuthenticatedAccountBootstrap serverOnly(fixture.auth, fixture.rpc, nullptr);

    EXPECT_EQ(runToCompletion(serverOnly.prepare("u1", BootstrapLocale::ja)), Result::ready("u1"));
    EXPECT_EQ(fixture.sentLocale(), 1);
}

TEST(BootstrapControllerTest, AFailedConnectionFoldsByItsSyncCode) {
    for (const auto& each : testing::accountDataFailureCases()) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.auth->user = kAnonymousUser;
        fixture.rpc->answer(taskapp::v1::BootstrapAccountResponse{});
        // Sign-in and server call succeed here, so the expected result can come only from the
        // failed connection.
        fixture.accountData->connections.fail(each.error);

        EXPECT_EQ(runToCompletion(fixture.bootstrap.prepare("u1", BootstrapLocale::en)),
                  each.result);
    }
}

}  // namespace bootstrap_controller_test
}  // namespace quorla::app_logic
