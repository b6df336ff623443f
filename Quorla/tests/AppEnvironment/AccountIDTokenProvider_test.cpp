/*
 * Checks that the provider asks for the token of the user it was built with, passing the uid and
 * the refresh flag on to the adapter, and makes no request for the signed-in user's token.
 */
#include "Quorla/AppEnvironment/AccountIDTokenProvider.h"

#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app {
namespace account_id_token_provider_test {

TEST(AccountIDTokenProviderTest, AsksForItsOwnUsersTokenWhoeverIsSignedIn) {
    auto authentication = std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
    AccountIDTokenProvider provider(authentication, "u1");

    auto token = provider.idToken(true);
    // The request stays open until the fake answers it, so the answer comes before the wait for
    // the token.
    authentication->userTokens.answer(std::string("token-of-u1"));

    EXPECT_EQ(runtime::runToCompletion(std::move(token)), "token-of-u1");
    ASSERT_EQ(authentication->userTokens.count(), 1U);
    EXPECT_EQ(authentication->userTokens.calls().front(), std::make_tuple(std::string("u1"), true));
    EXPECT_EQ(authentication->tokens.count(), 0U);
}

}  // namespace account_id_token_provider_test
}  // namespace quorla::app
