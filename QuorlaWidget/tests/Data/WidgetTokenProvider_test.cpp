/*
 * Checks that a token provider bound to one user hands out a token while that user is signed in,
 * and otherwise fails with an authentication rejection. Each case starts a process signed in as
 * "u1", builds the provider for "u1", and only then changes who is signed in, so the answer has to
 * follow the state at the time of the call.
 */
#include "QuorlaWidget/Data/WidgetTokenProvider.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "WidgetTestProcess.h"

namespace quorla::widget {
namespace {

using testing::WidgetTestProcess;

// The token, or "rejected" for an authentication rejection without a status code.
std::string tokenOrRejection(WidgetTokenProvider& provider) {
    try {
        return runtime::runToCompletion(provider.idToken(false));
    } catch (const app_logic::RPCFailure& failure) {
        // get_if gives null when the failure has another reason, which is reported apart from a
        // rejection. An exception of another type is not caught here and fails the test by itself.
        const auto* rejected =
            std::get_if<app_logic::RPCFailure::AuthenticationRejected>(&failure.reason());
        return rejected != nullptr && !rejected->statusCode ? "rejected" : "another failure";
    }
}

TEST(WidgetTokenProviderTest, HandsOutTokensOnlyWhileItsUserIsSignedIn) {
    struct Case {
        const char* name;
        std::optional<std::string> signedIn;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"its user", "u1", "token-u1"},
        {"another user", "u2", "rejected"},
        {"nobody", std::nullopt, "rejected"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new process for each row keeps one row's sign-in out of the next.
        WidgetTestProcess process;
        ASSERT_EQ(runtime::runToCompletion(process.services.firebase->configureShareExtension()),
                  "u1");
        WidgetTokenProvider provider(
            std::make_shared<firebase_adapters::FirebaseAuthAdapter>(
                process.services.firebase->authClient(), process.services.database.bundle),
            "u1", process.services.firebase);
        if (row.signedIn) {
            process.signIn(*row.signedIn);
        } else {
            process.signOut();
        }

        EXPECT_EQ(tokenOrRejection(provider), row.expected);
    }
}

}  // namespace
}  // namespace quorla::widget
