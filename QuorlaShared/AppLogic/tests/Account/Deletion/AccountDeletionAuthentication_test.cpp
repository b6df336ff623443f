/*
 * Runs AccountDeletionAuthentication against fakes whose answers are queued per call, so no real
 * sign-in sheet or network is involved. The fakes are built on one shared journal, and comparing
 * it with a list of call names shows both the order of the steps and that no extra step ran. For a
 * federated user the path goes from the current user through credential, re-authentication and
 * token, and for Apple on to a revocation and a second look at the current user. Most tests queue
 * answers before starting the run; the user-change test leaves the revocation unanswered to act in
 * the middle.
 */
#include "AppLogic/Account/Deletion/AccountDeletionAuthentication.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeCredentialPorts.h"
#include "AppLogic/testing/Account/TestCredential.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace account_deletion_authentication_test {

using testing::CallJournal;
using testing::credential;
using Reauthentication = AccountDeletionReauthenticationResult;
using ReauthReason = AccountDeletionReauthenticationFailureReason;
using runtime::runToCompletion;
using runtime::runUntilIdle;

// Shares the uid "u1" with kGoogle, and answerSignIn() returns the same uid, so the same-user
// check passes unless a test changes one side on purpose.
const AuthenticationUser kApple{.uid = "u1", .isAnonymous = false, .providerIDs = {"apple.com"}};
const AuthenticationUser kGoogle{.uid = "u1", .isAnonymous = false, .providerIDs = {"google.com"}};
// Holds the token that answerSignIn() queues, so equality with it also shows that the token came
// from the adapter's token call.
const Reauthentication kAuthenticated{Reauthentication::Authenticated{"fresh"}};

// Wraps a reason in the result type, so that expectations compare whole results and not only the
// reason.
Reauthentication failure(ReauthReason reason) {
    return {Reauthentication::Failed{reason}};
}

struct Fixture {
    // The adapter already exists here, because default member initialisers run before the
    // constructor body. An empty optional stands for nobody being signed in.
    explicit Fixture(std::optional<AuthenticationUser> user) { adapter->user = std::move(user); }

    // A sign-in with the provider that re-authenticates the same user and gets a fresh token.
    void answerSignIn(std::optional<std::string> appleCode = std::nullopt) {
        // Without a code the credential suits a Google user; for an Apple user the same answer
        // leads to authDeletionFailed.
        credentials->acquisitions.answer(
            {.credential = credential("c"), .appleAuthorizationCode = std::move(appleCode)});
        // The uid has to equal that of the fixture's user. With any other uid the run would end in
        // reauthFailed before it asks for a token.
        adapter->reauthentications.answer(AuthenticationUser{.uid = "u1"});
        adapter->userTokens.answer(std::string("fresh"));
    }

    Reauthentication reauthenticate() {
        // Drives the event loop until the result is there, so a test queues the answers the run
        // needs before calling this.
        return runToCompletion(authentication->reauthenticate({}));
    }

    // Has to stay the first member: members are initialised in declaration order, and the fakes
    // below receive this pointer.
    std::shared_ptr<CallJournal> journal = std::make_shared<CallJournal>();
    std::shared_ptr<testing::FakeAuthenticationAdapter> adapter =
        std::make_shared<testing::FakeAuthenticationAdapter>(journal);
    std::shared_ptr<testing::FakeFederatedCredentialSource> credentials =
        std::make_shared<testing::FakeFederatedCredentialSource>(journal);
    std::shared_ptr<testing::FakeAppleTokenRevoking> appleTokens =
        std::make_shared<testing::FakeAppleTokenRevoking>(journal);
    // Comes after the three fakes because its initialiser passes them on; declared earlier, it
    // would read pointers that are not yet initialised.
    std::shared_ptr<AccountDeletionAuthentication> authentication =
        std::make_shared<AccountDeletionAuthentication>(adapter, credentials, appleTokens);
};

// The choice follows a fixed preference and not the order of the list: {"google.com", "apple.com"}
// gives apple although Google comes first. Matching is case-sensitive, so "Apple.com" counts as
// unknown, and an empty list gives no provider.
TEST(AccountDeletionAuthenticationTest, TheProviderIsAppleBeforeGoogle) {
    const std::vector<std::pair<std::vector<std::string>, std::optional<FederatedAuthProvider>>>
        cases{
            {{"google.com", "apple.com"}, FederatedAuthProvider::apple},
            {{"password", "google.com"}, FederatedAuthProvider::google},
            {{"password", "Apple.com"}, std::nullopt},
            {{}, std::nullopt},
        };
    for (const auto& [providerIDs, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(providerIDs));
        EXPECT_EQ(
            AccountDeletionAuthentication::provider({.uid = "u1", .providerIDs = providerIDs}),
            expected);
    }
}

// An anonymous user has no provider to sign in with again, so the token call alone decides the
// outcome.
TEST(AccountDeletionAuthenticationTest, AnAnonymousUserOnlyRefreshesItsToken) {
    struct Case {
        const char* name;
        // Receives the fake token call itself, so a case can either answer it with a string or
        // make it fail.
        std::function<void(testing::FakeAsyncCall<std::string, std::string, bool>&)> answer;
        Reauthentication expected;
    };
    // An empty token is treated like a failed call: the adapter answers normally, yet the result
    // is reauthFailed and not Authenticated with an empty string.
    const std::vector<Case> cases{
        {"token", [](auto& call) { call.answer(std::string("fresh")); }, kAuthenticated},
        {"empty token", [](auto& call) { call.answer(std::string()); },
         failure(ReauthReason::reauthFailed)},
        {"failure", [](auto& call) { call.fail(std::runtime_error("x")); },
         failure(ReauthReason::reauthFailed)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture(AuthenticationUser{.uid = "anon", .isAnonymous = true});
        each.answer(fixture.adapter->userTokens);

        EXPECT_EQ(fixture.reauthenticate(), each.expected);

        // Comparing the whole journal also rules out "acquire" and "reauthenticate", which a check
        // of the result alone would miss.
        EXPECT_EQ(*fixture.journal, (CallJournal{"currentUser", "idTokenForUser"}));
        // The token is requested for the uid of the current user, with the flag set to true as for
        // a federated user.
        EXPECT_EQ(fixture.adapter->userTokens.calls()[0], std::tuple(std::string("anon"), true));
    }
}

TEST(AccountDeletionAuthenticationTest, WithoutAUserOrAKnownProviderNoSheetIsShown) {
    struct Case {
        const char* name;
        std::optional<AuthenticationUser> user;
        Reauthentication expected;
    };
    // The two reasons differ because nobody being signed in is a failed attempt, while a user with
    // only "password" has no provider that could be used at all.
    const std::vector<Case> cases{
        {"nobody", std::nullopt, failure(ReauthReason::reauthFailed)},
        {"no provider", AuthenticationUser{.uid = "u1", .providerIDs = {"password"}},
         failure(ReauthReason::reauthUnavailable)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture(each.user);

        EXPECT_EQ(fixture.reauthenticate(), each.expected);
        // The run stops after reading the user, before a credential or a token is requested.
        EXPECT_EQ(*fixture.journal, CallJournal{"currentUser"});
    }
}

TEST(AccountDeletionAuthenticationTest, AGoogleUserSignsInAgainAndGetsAFreshToken) {
    Fixture fixture(kGoogle);
    fixture.answerSignIn();

    EXPECT_EQ(fixture.reauthenticate(), kAuthenticated);

    // The token comes after the re-authentication; fetched earlier, it would not reflect the new
    // sign-in.
    EXPECT_EQ(*fixture.journal,
              (CallJournal{"currentUser", "acquire", "reauthenticate", "idTokenForUser"}));
    EXPECT_EQ(std::get<0>(fixture.credentials->acquisitions.calls()[0]),
              FederatedAuthProvider::google);
    // The credential handed over is the one just acquired, recognised by its label "c", together
    // with the uid the user had at the start.
    const auto& [reauthCredential, uid] = fixture.adapter->reauthentications.calls()[0];
    EXPECT_EQ(testing::labelOf(reauthCredential), "c");
    EXPECT_EQ(uid, "u1");
    EXPECT_EQ(fixture.adapter->userTokens.calls()[0], std::tuple(std::string("u1"), true));
}

// The reason depends on the step that fails as well as on the error. Each case queues answers only
// up to the point where the run is expected to end.
TEST(AccountDeletionAuthenticationTest, FailuresOfTheSignInBecomeReasons) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> answer;
        ReauthReason expected;
    };
    // The fakes take a std::exception_ptr, which keeps the concrete type, so the code under test
    // can tell a cancellation from other adapter errors.
    const auto adapterError = [](AuthAdapterError::Reason reason) {
        return std::make_exception_ptr(AuthAdapterError(std::move(reason)));
    };
    const std::vector<Case> cases{
        {"sheet cancelled",
         [&](Fixture& f) {
             // Cancelling the sheet is the one case in this table that gives cancelled.
             f.credentials->acquisitions.fail(adapterError(AuthAdapterError::Cancelled{}));
         },
         ReauthReason::cancelled},
        {"sheet failed",
         [&](Fixture& f) {
             f.credentials->acquisitions.fail(adapterError(AuthAdapterError::Offline{}));
         },
         ReauthReason::reauthFailed},
        {"re-authentication failed",
         [&](Fixture& f) {
             f.credentials->acquisitions.answer({.credential = credential("c")});
             // The same Cancelled error gives reauthFailed here, because it comes from the step
             // after the sheet.
             f.adapter->reauthentications.fail(adapterError(AuthAdapterError::Cancelled{}));
         },
         ReauthReason::reauthFailed},
        {"another user",
         [](Fixture& f) {
             f.credentials->acquisitions.answer({.credential = credential("c")});
             // Differs from "u1" only in case, which shows that uids are compared exactly.
             f.adapter->reauthentications.answer(AuthenticationUser{.uid = "U1"});
         },
         ReauthReason::reauthFailed},
        {"no token",
         [](Fixture& f) {
             // Supplies a code so that the missing token is the only possible cause; without one
             // the case could not be told from the Apple code check.
             f.credentials->acquisitions.answer(
                 {.credential = credential("c"), .appleAuthorizationCode = "code"});
             f.adapter->reauthentications.answer(AuthenticationUser{.uid = "u1"});
             f.adapter->userTokens.fail(std::runtime_error("x"));
         },
         ReauthReason::reauthFailed},
        {"Apple without a code", [](Fixture& f) { f.answerSignIn(); },
         ReauthReason::authDeletionFailed},
        {"Apple with an empty code", [](Fixture& f) { f.answerSignIn(""); },
         ReauthReason::authDeletionFailed},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // An Apple user is used throughout, since the last two cases depend on the authorization
        // code, which a Google sign-in does not need.
        Fixture fixture(kApple);
        each.answer(fixture);

        EXPECT_EQ(fixture.reauthenticate(), failure(each.expected));
        // Revocation is the last step with an outside effect, so a run that fails earlier must not
        // have reached it.
        EXPECT_EQ(fixture.appleTokens->revocations.count(), 0u);
    }
}

TEST(AccountDeletionAuthenticationTest, AnAppleUsersTokensAreRevokedAndAFailedRevocationIgnored) {
    for (const bool revocationFails : {false, true}) {
        SCOPED_TRACE(revocationFails ? "revocation failed" : "revoked");
        // Lists Google first, so the check on the acquired provider below shows that the
        // preference for Apple holds in the whole flow too.
        Fixture fixture(
            AuthenticationUser{.uid = "u1", .providerIDs = {"google.com", "apple.com"}});
        fixture.answerSignIn("code");
        if (revocationFails) {
            // A failed revocation must not block the deletion: the expected result is the same in
            // both passes.
            fixture.appleTokens->revocations.fail(std::runtime_error("x"));
        } else {
            fixture.appleTokens->revocations.answer();
        }

        EXPECT_EQ(fixture.reauthenticate(), kAuthenticated);

        EXPECT_EQ(std::get<0>(fixture.credentials->acquisitions.calls()[0]),
                  FederatedAuthProvider::apple);
        EXPECT_EQ(fixture.appleTokens->revocations.calls()[0],
                  std::tuple(std::string("code"), std::string("u1")));
        // The user is read again after the revocation. This entry would be missing if that second
        // check were dropped or moved before it.
        EXPECT_EQ(fixture.journal->back(), "currentUser");
    }
}

TEST(AccountDeletionAuthenticationTest, AChangeOfUserAroundTheRevocationFails) {
    for (const auto& later :
         {std::optional<AuthenticationUser>{}, std::optional<AuthenticationUser>{AuthenticationUser{
                                                   .uid = "u2", .providerIDs = {"apple.com"}}}}) {
        SCOPED_TRACE(later ? "another user" : "nobody");
        Fixture fixture(kApple);
        fixture.answerSignIn("code");
        // Queues no answer for the revocation, so the run gets through sign-in and token and then
        // waits there.
        auto reauthenticating = fixture.authentication->reauthenticate({});
        runUntilIdle();
        // Stops the test unless the run is parked at the revocation; otherwise the user would
        // change at a different step and another check could cause the failure.
        ASSERT_EQ(fixture.appleTokens->revocations.waiting(), 1u);

        // Has to happen before the answer below, because the run looks at the user again as soon
        // as the revocation finishes.
        fixture.adapter->user = later;
        fixture.appleTokens->revocations.answer();

        // A uid that differs during sign-in gives reauthFailed; a change found after the
        // revocation gives authDeletionFailed.
        EXPECT_EQ(runToCompletion(std::move(reauthenticating)),
                  failure(ReauthReason::authDeletionFailed));
    }
}

TEST(AccountDeletionAuthenticationTest, SignOutPassesTheServicesFailureOn) {
    Fixture fixture(kApple);

    // Completes without an error first, so the exception below can only come from signOutError.
    runToCompletion(fixture.authentication->signOut({}));
    fixture.adapter->signOutError = std::make_exception_ptr(std::runtime_error("x"));

    EXPECT_THROW(runToCompletion(fixture.authentication->signOut({})), std::runtime_error);
    // The fake counts the failing attempt as well, which shows that the second call reached the
    // adapter.
    EXPECT_EQ(fixture.adapter->signOutCount, 2);
}

}  // namespace account_deletion_authentication_test
}  // namespace quorla::app_logic
