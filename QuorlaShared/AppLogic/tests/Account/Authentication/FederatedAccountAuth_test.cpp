/*
 * Checks how an anonymous user is linked to a federated account and how the app can switch to an
 * account that already owns the credential. A link checks the current user, acquires a credential,
 * then hands it to the adapter; when the credential belongs elsewhere, the one carried by the
 * error is kept under a new attempt id. A later switch uses that id once to sign in. Fakes with
 * scripted answers stand in for the ports and record their calls, which shows where each path
 * stopped.
 */
#include "AppLogic/Account/Authentication/FederatedAccountAuth.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Account/Authentication/FederatedCredentialProviders.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeCredentialPorts.h"
#include "AppLogic/testing/Account/ScriptedUUIDGenerator.h"
#include "AppLogic/testing/Account/TestCredential.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace federated_account_auth_test {

using testing::credential;
using testing::labelOf;
using Reason = FederatedAccountLinkFailureReason;
using LinkResult = FederatedAccountLinkResult;
using SwitchResult = ExistingAccountSwitchResult;
using runtime::runToCompletion;

const AuthenticationUser kAnonymous{.uid = "anon", .isAnonymous = true};

// Wraps a reason the way the fakes expect it, as an exception to be rethrown from the coroutine.
std::exception_ptr adapterError(AuthAdapterError::Reason reason) {
    return std::make_exception_ptr(AuthAdapterError(std::move(reason)));
}

// Builds one service over fresh fakes with an anonymous user signed in. Each link that ends at an
// existing account takes the next scripted identifier, so the default list is enough for two.
struct Fixture {
    explicit Fixture(std::deque<std::string> identifiers = {"id1", "id2"})
        : auth(std::make_shared<FederatedAccountAuth>(
              adapter, credentials,
              std::make_shared<testing::ScriptedUUIDGenerator>(std::move(identifiers)))) {
        adapter->user = kAnonymous;
    }

    // Links once, the adapter answering that the credential `label` belongs to another account.
    LinkResult linkToOtherAccount(const std::string& label,
                                  FederatedAuthProvider provider = FederatedAuthProvider::google) {
        // The acquired credential and the one in the error have different labels, so a later
        // sign-in shows which of the two was kept.
        credentials->acquisitions.answer({.credential = credential("acquired")});
        adapter->links.fail(
            adapterError(AuthAdapterError::CredentialAlreadyInUse{credential(label)}));
        return runToCompletion(auth->linkAnonymousAccount(provider, {}));
    }

    std::shared_ptr<testing::FakeAuthenticationAdapter> adapter =
        std::make_shared<testing::FakeAuthenticationAdapter>();
    std::shared_ptr<testing::FakeFederatedCredentialSource> credentials =
        std::make_shared<testing::FakeFederatedCredentialSource>();
    // Must stay declared after adapter and credentials: members are initialized in declaration
    // order, and the constructor passes both of them on to this one.
    std::shared_ptr<FederatedAccountAuth> auth;
};

TEST(FederatedAccountAuthTest, OnlyAnAnonymousUserWithAnIdentifierIsLinked) {
    // An anonymous user with an empty uid is refused as well, since the link is later tied to that
    // uid.
    const std::vector<std::pair<const char*, std::optional<AuthenticationUser>>> users{
        {"nobody", std::nullopt},
        {"federated", AuthenticationUser{.uid = "u1", .providerIDs = {"apple.com"}}},
        {"empty uid", AuthenticationUser{.uid = "", .isAnonymous = true}},
    };
    for (const auto& [name, user] : users) {
        SCOPED_TRACE(name);
        Fixture fixture;
        fixture.adapter->user = user;

        const auto result =
            runToCompletion(fixture.auth->linkAnonymousAccount(FederatedAuthProvider::apple, {}));

        EXPECT_EQ(result, LinkResult{LinkResult::Failed{Reason::notAnonymous}});
        // The user is checked first, so nobody is asked for a credential that could not be used.
        EXPECT_EQ(fixture.credentials->acquisitions.count(), 0u);
    }
}

TEST(FederatedAccountAuthTest, AFailedAcquisitionEndsTheLinkBeforeTheService) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        LinkResult expected;
    };
    // At this stage a cancellation is its own result and not a failure. An error that is not an
    // adapter error falls back to authenticationUnavailable.
    const std::vector<Case> cases{
        {"sheet dismissed", adapterError(AuthAdapterError::Cancelled{}), {LinkResult::Cancelled{}}},
        {"offline",
         adapterError(AuthAdapterError::Offline{}),
         {LinkResult::Failed{Reason::network}}},
        {"other error",
         std::make_exception_ptr(std::runtime_error("x")),
         {LinkResult::Failed{Reason::authenticationUnavailable}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.credentials->acquisitions.fail(each.error);

        const auto result =
            runToCompletion(fixture.auth->linkAnonymousAccount(FederatedAuthProvider::google, {}));

        EXPECT_EQ(result, each.expected);
        // Without a credential the adapter must not be called.
        EXPECT_EQ(fixture.adapter->links.count(), 0u);
    }
}

TEST(FederatedAccountAuthTest, ALinkSucceedsOnlyForTheAnonymousUser) {
    struct Case {
        const char* name;
        std::string linkedUid;
        LinkResult expected;
    };
    // Linking has to keep the uid. If the service answers with another user or an empty uid, the
    // result is a failure even though the call itself succeeded.
    const std::vector<Case> cases{
        {"same user", "anon", {LinkResult::Linked{{"anon"}}}},
        {"other user", "other", {LinkResult::Failed{Reason::authenticationUnavailable}}},
        {"empty uid", "", {LinkResult::Failed{Reason::authenticationUnavailable}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.credentials->acquisitions.answer(
            {.credential = credential("apple"), .appleAuthorizationCode = "code"});
        fixture.adapter->links.answer(AuthenticationUser{.uid = each.linkedUid});

        const auto result =
            runToCompletion(fixture.auth->linkAnonymousAccount(FederatedAuthProvider::apple, {}));

        EXPECT_EQ(result, each.expected);
        ASSERT_EQ(fixture.credentials->acquisitions.count(), 1u);
        EXPECT_EQ(std::get<0>(fixture.credentials->acquisitions.calls()[0]),
                  FederatedAuthProvider::apple);
        ASSERT_EQ(fixture.adapter->links.count(), 1u);
        // The adapter gets the acquired credential together with the uid that was checked at the
        // start.
        const auto& [linkedCredential, uid] = fixture.adapter->links.calls()[0];
        EXPECT_EQ(labelOf(linkedCredential), "apple");
        EXPECT_EQ(uid, "anon");
    }
}

TEST(FederatedAccountAuthTest, LinkServiceFailuresBecomeReasons) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        Reason expected;
    };
    // Cancelled means something else here than during acquisition: coming from the service it
    // becomes authenticationUnavailable, because the user has already finished the sheet.
    const std::vector<Case> cases{
        {"offline", adapterError(AuthAdapterError::Offline{}), Reason::network},
        {"recent login", adapterError(AuthAdapterError::RequiresRecentLogin{}),
         Reason::reauthRequired},
        {"configuration", adapterError(AuthAdapterError::Configuration{}), Reason::configuration},
        {"cancelled by the service", adapterError(AuthAdapterError::Cancelled{}),
         Reason::authenticationUnavailable},
        {"unavailable", adapterError(AuthAdapterError::Unavailable{}),
         Reason::authenticationUnavailable},
        {"not an adapter error", std::make_exception_ptr(std::runtime_error("x")),
         Reason::authenticationUnavailable},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.credentials->acquisitions.answer({.credential = credential("c")});
        fixture.adapter->links.fail(each.error);

        const auto result =
            runToCompletion(fixture.auth->linkAnonymousAccount(FederatedAuthProvider::apple, {}));

        EXPECT_EQ(result, LinkResult{LinkResult::Failed{each.expected}});
        // The mapping is also called directly, so the result of the flow and the public function
        // cannot drift apart.
        EXPECT_EQ(FederatedAccountAuth::failureReason(each.error), each.expected);
    }
}

TEST(FederatedAccountAuthTest, AnExistingAccountIsKeptUnderAFreshAttemptUntilSwitchedOnce) {
    Fixture fixture;

    // Each link gets its own attempt id and remembers its provider, and the second link does not
    // replace the first.
    EXPECT_EQ(fixture.linkToOtherAccount("first", FederatedAuthProvider::apple),
              (LinkResult{LinkResult::ExistingAccount{.attemptID = "id1",
                                                      .provider = FederatedAuthProvider::apple}}));
    EXPECT_EQ(fixture.linkToOtherAccount("second"),
              (LinkResult{LinkResult::ExistingAccount{.attemptID = "id2",
                                                      .provider = FederatedAuthProvider::google}}));
    // One sign-in answer is scripted for two switches, because the second must end before it
    // reaches the adapter.
    fixture.adapter->signIns.answer(AuthenticationUser{.uid = "existing"});
    const auto switched = runToCompletion(fixture.auth->switchToExistingAccount("id1", {}));
    const auto again = runToCompletion(fixture.auth->switchToExistingAccount("id1", {}));

    EXPECT_EQ(switched, SwitchResult{SwitchResult::Switched{{"existing"}}});
    // Using an attempt removes it, so "id1" is now treated like an unknown id.
    EXPECT_EQ(again, SwitchResult{SwitchResult::Failed{Reason::authenticationUnavailable}});
    ASSERT_EQ(fixture.adapter->signIns.count(), 1u);
    // The switch signs in with the credential stored under "id1", not with the one from the latest
    // link.
    EXPECT_EQ(labelOf(std::get<0>(fixture.adapter->signIns.calls()[0])), "first");
}

TEST(FederatedAccountAuthTest, AnUnusableAttemptIdentifierKeepsTheEarlierEntry) {
    // The second link draws either an id that is already taken or an empty one.
    for (const std::string unusable : {"id1", ""}) {
        SCOPED_TRACE("identifier '" + unusable + "'");
        Fixture fixture({"id1", unusable});
        fixture.linkToOtherAccount("first");

        const auto result = fixture.linkToOtherAccount("second");
        fixture.adapter->signIns.answer(AuthenticationUser{.uid = "existing"});
        // The result is not needed: the recorded sign-in below tells which credential the entry
        // held.
        runToCompletion(fixture.auth->switchToExistingAccount("id1", {}));

        // A repeated id must not overwrite the stored entry. If it did, a switch meant for "first"
        // would sign in to the account of "second".
        EXPECT_EQ(result, LinkResult{LinkResult::Failed{Reason::configuration}});
        ASSERT_EQ(fixture.adapter->signIns.count(), 1u);
        EXPECT_EQ(labelOf(std::get<0>(fixture.adapter->signIns.calls()[0])), "first");
    }
}

// The entry is used up even when the sign-in fails offline, so trying again needs a new link to
// obtain a new attempt.
TEST(FederatedAccountAuthTest, AFailedSwitchStillConsumesTheAttempt) {
    Fixture fixture;
    fixture.linkToOtherAccount("first");
    fixture.adapter->signIns.fail(adapterError(AuthAdapterError::Offline{}));

    const auto failed = runToCompletion(fixture.auth->switchToExistingAccount("id1", {}));
    const auto again = runToCompletion(fixture.auth->switchToExistingAccount("id1", {}));

    EXPECT_EQ(failed, SwitchResult{SwitchResult::Failed{Reason::network}});
    EXPECT_EQ(again, SwitchResult{SwitchResult::Failed{Reason::authenticationUnavailable}});
    // Still one sign-in: the second switch found no entry and did not call the service.
    EXPECT_EQ(fixture.adapter->signIns.count(), 1u);
}

TEST(FederatedAccountAuthTest, ASwitchToAnAccountWithoutIdentifierFails) {
    Fixture fixture;
    fixture.linkToOtherAccount("first");
    // A sign-in that returns an empty uid counts as failed, just as it does for a link.
    fixture.adapter->signIns.answer(AuthenticationUser{.uid = ""});

    EXPECT_EQ(runToCompletion(fixture.auth->switchToExistingAccount("id1", {})),
              SwitchResult{SwitchResult::Failed{Reason::authenticationUnavailable}});
}

TEST(FederatedAccountAuthTest, DiscardingForgetsOnlyThePendingAttempt) {
    Fixture fixture;
    fixture.linkToOtherAccount("first");
    fixture.linkToOtherAccount("second");

    // Discarding an unknown id does nothing and leaves both pending attempts in place.
    fixture.auth->discardPendingAccountSwitch("unknown");
    fixture.auth->discardPendingAccountSwitch("id1");
    fixture.adapter->signIns.answer(AuthenticationUser{.uid = "existing"});

    // This switch fails before it calls the adapter, which leaves the single scripted answer for
    // "id2" below.
    EXPECT_EQ(runToCompletion(fixture.auth->switchToExistingAccount("id1", {})),
              SwitchResult{SwitchResult::Failed{Reason::authenticationUnavailable}});
    EXPECT_EQ(runToCompletion(fixture.auth->switchToExistingAccount("id2", {})),
              SwitchResult{SwitchResult::Switched{{"existing"}}});
}

TEST(FederatedAccountAuthTest, ResultsNameTheirStatusAndReasonsTheirRawValue) {
    // The status depends on the case alone, so default-constructed cases with no data are enough
    // here.
    EXPECT_EQ(LinkResult{LinkResult::Linked{}}.status(), "LINKED");
    EXPECT_EQ(LinkResult{LinkResult::ExistingAccount{}}.status(), "EXISTING_ACCOUNT");
    EXPECT_EQ(LinkResult{LinkResult::Failed{}}.status(), "FAILED");
    EXPECT_EQ(LinkResult{LinkResult::Cancelled{}}.status(), "CANCELLED");
    EXPECT_EQ(SwitchResult{SwitchResult::Switched{}}.status(), "SWITCHED");
    EXPECT_EQ(SwitchResult{SwitchResult::Failed{}}.status(), "FAILED");
    EXPECT_EQ(SwitchResult{SwitchResult::Cancelled{}}.status(), "CANCELLED");
    // Fixes the spelling and the order of the five reasons.
    EXPECT_EQ(
        domain::allRawValues<Reason>(),
        (std::array<std::string_view, 5>{"NETWORK", "REAUTH_REQUIRED", "AUTHENTICATION_UNAVAILABLE",
                                         "CONFIGURATION", "NOT_ANONYMOUS"}));
}

TEST(FederatedCredentialProvidersTest, AsksTheChosenProviderAndPassesItsErrorOn) {
    auto apple = std::make_shared<testing::FakeCredentialProvider>();
    auto google = std::make_shared<testing::FakeCredentialProvider>();
    FederatedCredentialProviders providers(apple, google);
    // The two providers are scripted differently, one with a credential and one with an error, so
    // a mixed-up choice would show in the results.
    apple->acquisitions.answer({.credential = credential("apple"), .appleAuthorizationCode = "c"});
    google->acquisitions.fail(adapterError(AuthAdapterError::Cancelled{}));

    const auto acquired =
        runToCompletion(providers.acquireCredential(FederatedAuthProvider::apple, {}));
    // The provider's error passes through unchanged in type; turning it into a result is left to
    // FederatedAccountAuth.
    EXPECT_THROW(runToCompletion(providers.acquireCredential(FederatedAuthProvider::google, {})),
                 AuthAdapterError);

    EXPECT_EQ(labelOf(acquired.credential), "apple");
    EXPECT_EQ(acquired.appleAuthorizationCode, "c");
    // One call each shows that asking one provider does not also ask the other.
    EXPECT_EQ(apple->acquisitions.count(), 1u);
    EXPECT_EQ(google->acquisitions.count(), 1u);
}

}  // namespace federated_account_auth_test
}  // namespace quorla::app_logic
