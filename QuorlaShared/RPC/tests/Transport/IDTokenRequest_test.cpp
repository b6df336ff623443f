/*
 * Checks how requestIDToken stands between a caller and an ID token provider: the token, the
 * refresh flag and the provider's error pass through, while cancellation ends the wait with a
 * CancellationError. The fake provider notes a refresh flag for each request, so an empty list
 * proves that it was never asked. Filling held makes it hang until the test resolves it.
 */
#include "RPC/Transport/IDTokenRequest.h"

#include <gtest/gtest.h>

#include "RPC/testing/TransportFakes.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::rpc {
namespace {

TEST(IDTokenRequestTest, GivesTheProvidersTokenAsItIsWithTheRefreshFlagPassedOn) {
    auto provider = std::make_shared<FakeIDTokenProvider>();
    provider->token = "";
    EXPECT_EQ(runtime::runToCompletion(requestIDToken(provider, true, {})), "");
    provider->token = "abc";
    EXPECT_EQ(runtime::runToCompletion(requestIDToken(provider, false, {})), "abc");
    EXPECT_EQ(provider->refreshFlags, (std::vector<bool>{true, false}));
}

TEST(IDTokenRequestTest, RethrowsTheProvidersError) {
    auto provider = std::make_shared<FakeIDTokenProvider>();
    provider->error = std::make_exception_ptr(std::runtime_error("no user"));
    EXPECT_THROW(runtime::runToCompletion(requestIDToken(provider, false, {})), std::runtime_error);
}

TEST(IDTokenRequestTest, ACallerCancelledBeforeNeverAsksTheProvider) {
    auto provider = std::make_shared<FakeIDTokenProvider>();
    runtime::CancellationSource cancellation;
    cancellation.cancel();
    EXPECT_THROW(runtime::runToCompletion(requestIDToken(provider, false, cancellation.token())),
                 runtime::CancellationError);
    // Lets queued work run after the throw, so that a request still on its way to the provider
    // would show up below.
    runtime::runUntilIdle();
    EXPECT_TRUE(provider->refreshFlags.empty());
}

TEST(IDTokenRequestTest, CancellingBeforeTheWorkerStartsKeepsTheProviderUnasked) {
    auto provider = std::make_shared<FakeIDTokenProvider>();
    runtime::CancellationSource cancellation;
    auto pending = requestIDToken(provider, false, cancellation.token());
    // The event loop has not run since the call was made, so the work meant for the provider has
    // not started yet.
    cancellation.cancel();
    EXPECT_THROW(runtime::runToCompletion(std::move(pending)), runtime::CancellationError);
    runtime::runUntilIdle();
    EXPECT_TRUE(provider->refreshFlags.empty());
}

TEST(IDTokenRequestTest, CancellingWhileTheProviderHangsEndsTheWaitAtOnceAndDropsItsAnswer) {
    auto provider = std::make_shared<FakeIDTokenProvider>();
    provider->held.emplace();
    runtime::CancellationSource cancellation;
    auto pending = requestIDToken(provider, false, cancellation.token());
    // Drives the call until it waits in the provider; the recorded flag confirms that it got
    // there.
    runtime::runUntilIdle();
    ASSERT_EQ(provider->refreshFlags.size(), 1u);
    cancellation.cancel();
    runtime::runUntilIdle();
    // Ready before held is resolved, so the wait ended through the cancellation alone.
    ASSERT_TRUE(pending.isReady());
    EXPECT_THROW(runtime::runToCompletion(std::move(pending)), runtime::CancellationError);
    // The late answer is still accepted by the held promise, and the loop runs once more to show
    // that it arrives without effect.
    EXPECT_TRUE(provider->held->resolve("late"));
    runtime::runUntilIdle();
}

TEST(IDTokenRequestTest, ATokenThatArrivedFirstWinsOverALaterCancellation) {
    auto provider = std::make_shared<FakeIDTokenProvider>();
    provider->held.emplace();
    runtime::CancellationSource cancellation;
    auto pending = requestIDToken(provider, false, cancellation.token());
    runtime::runUntilIdle();
    provider->held->resolve("first");
    runtime::runUntilIdle();
    // The token was delivered in the previous loop run, so this cancellation finds the result
    // already settled.
    cancellation.cancel();
    EXPECT_EQ(runtime::runToCompletion(std::move(pending)), "first");
}

}  // namespace
}  // namespace quorla::rpc
