/*
 * Checks the shared vocabulary of authentication: equality of users, the data carried by adapter
 * errors, the raw names of the providers, and the base adapter's answer to a token request for a
 * given user. A bare adapter overrides the rest of the interface with fixed answers, so that one
 * request reaches the inherited default. Coroutines are run to their end on the event loop, which
 * brings their exceptions back into the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/Account/Authentication/FederatedAuthProvider.h"
#include "AppLogic/testing/Account/TestCredential.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace authentication_model_test {

// Implements only what an adapter must, so the inherited token default answers.
class MinimalAdapter final : public AuthenticationAdapter {
public:
    std::optional<AuthenticationUser> currentUser() const override {
        return AuthenticationUser{.uid = "u1"};
    }
    QCoro::Task<AuthenticationSession> signInAnonymously(runtime::CallContext) override {
        co_return AuthenticationSession{};
    }
    // Declaring this overload hides the inherited one with three arguments when a call is made
    // through MinimalAdapter itself.
    QCoro::Task<std::string> idToken(bool) override { co_return "token"; }
    QCoro::Task<AuthenticationUser> linkWithCredential(SharedAuthenticationCredential, std::string,
                                                       runtime::CallContext) override {
        co_return AuthenticationUser{};
    }
    QCoro::Task<AuthenticationUser> signInWithCredential(SharedAuthenticationCredential,
                                                         runtime::CallContext) override {
        co_return AuthenticationUser{};
    }
    QCoro::Task<AuthenticationUser> reauthenticateWithCredential(SharedAuthenticationCredential,
                                                                 std::string,
                                                                 runtime::CallContext) override {
        co_return AuthenticationUser{};
    }
    void signOut() override {}
    runtime::AsyncStream<std::optional<AuthenticationUser>> authStateChanges() override {
        // Keeps only the first part of the created pair; the second is dropped at once, so nothing
        // here sends a state change.
        return runtime::AsyncStream<std::optional<AuthenticationUser>>::create().first;
    }
};

TEST(AuthenticationModelTest, UsersAreEqualOnlyWithTheSameProvidersInTheSameOrder) {
    const AuthenticationUser both{
        .uid = "u1", .isAnonymous = false, .providerIDs = {"apple.com", "google.com"}};
    struct Case {
        const char* name;
        AuthenticationUser other;
        bool equal;
    };
    // Swapping the two providers makes the users unequal, so the ids are compared as a sequence
    // and callers must keep their order stable.
    const std::vector<Case> cases{
        {"same", both, true},
        {"other order", {.uid = "u1", .providerIDs = {"google.com", "apple.com"}}, false},
        {"one fewer", {.uid = "u1", .providerIDs = {"apple.com"}}, false},
        {"anonymous", {.uid = "u1", .isAnonymous = true, .providerIDs = both.providerIDs}, false},
        {"other uid", {.uid = "u2", .providerIDs = both.providerIDs}, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(both == each.other, each.equal);
    }
}

TEST(AuthenticationModelTest, AnAdapterWithoutUserTokensFailsEveryRequestWithConfiguration) {
    MinimalAdapter minimal;
    // The call has to go through the base type, where both idToken overloads are visible.
    AuthenticationAdapter& adapter = minimal;

    // Both values are tried because the default must fail whether or not a fresh token is asked
    // for.
    for (const bool forceRefresh : {false, true}) {
        try {
            runtime::runToCompletion(adapter.idToken("u1", forceRefresh, {}));
            // Reached only when no exception was thrown; without this line a returned token would
            // let the test pass. An exception of another type is not caught here and fails the
            // test as well.
            ADD_FAILURE() << "a token was given";
        } catch (const AuthAdapterError& error) {
            EXPECT_TRUE(error.is<AuthAdapterError::Configuration>());
            EXPECT_STREQ(error.what(), "configuration");
        }
    }
    // The one-argument request still works, so the failure above belongs to the inherited overload
    // and not to the adapter as a whole.
    EXPECT_EQ(runtime::runToCompletion(adapter.idToken(true)), "token");
}

TEST(AuthenticationModelTest, AnAlreadyUsedCredentialCarriesTheOtherAccountsCredential) {
    const AuthAdapterError error(
        AuthAdapterError::CredentialAlreadyInUse{testing::credential("b")});

    // std::get throws if the error holds another case, so this line checks the case too. The
    // reference points into error, which lives until the end of the test.
    const auto& reason = std::get<AuthAdapterError::CredentialAlreadyInUse>(error.reason());

    EXPECT_EQ(testing::labelOf(reason.updatedCredential), "b");
    EXPECT_STREQ(error.what(), "credentialAlreadyInUse");
    EXPECT_FALSE(error.is<AuthAdapterError::Cancelled>());
}

TEST(AuthenticationModelTest, ProvidersAreReadFromTheirExactRawValue) {
    // Fixes both the spelling and the order of the raw values.
    EXPECT_EQ(domain::allRawValues<FederatedAuthProvider>(),
              (std::array<std::string_view, 2>{"APPLE", "GOOGLE"}));
    EXPECT_EQ(domain::fromRawValue<FederatedAuthProvider>("GOOGLE"), FederatedAuthProvider::google);
    // Matching is case-sensitive, and an unknown spelling gives no provider.
    EXPECT_EQ(domain::fromRawValue<FederatedAuthProvider>("google"), std::nullopt);
}

}  // namespace authentication_model_test
}  // namespace quorla::app_logic
