/*
 * Checks the delegate's three jobs: ending the process in order, registering for remote
 * notifications, and passing notification taps to a store. The fixture counts platform requests
 * and termination replies and controls time through a fake clock. Held actions let a test stop a
 * shutdown midway and see what has not happened yet. Most work runs on later turns of the event
 * loop, so the tests run the loop before they look at the counts.
 */
#include "Quorla/QuorlaApp/NotificationApplicationDelegate.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AppComposition/testing/NotificationStoreHarness.h"
#include "FirebaseAdapters/Notifications/RemoteNotificationsUnavailable.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app {
namespace notification_application_delegate_test {

using Reply = NotificationApplicationDelegate::TerminationReply;

// The delegate with the Linux platform registration (counted) and a termination that records
// when it would end the process.
class NotificationApplicationDelegateTest : public ::testing::Test {
protected:
    // A test can end while the delegate still sleeps on this clock, for example on the limit of
    // the account flush.
    ~NotificationApplicationDelegateTest() override { clock->cancelSleepers(); }

    // An action that waits until the test settles `finished`, counting its starts.
    NotificationApplicationDelegate::Action heldAction(runtime::Promise<void> finished,
                                                       int& starts) {
        // The promise is captured by copy and shares its outcome with the test's own, so resolving
        // that one wakes the action. The captures live in the lambda and not in the coroutine, so
        // the delegate has to keep the action while it runs. `starts` is a reference, so the
        // counter must outlive the action.
        return [finished, &starts]() -> QCoro::Task<void> {
            ++starts;
            co_await finished.wait();
        };
    }

    // The counters and the clock come before the delegate, whose callbacks and creation use them.
    int platformRequests = 0;
    int replies = 0;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(0);
    std::shared_ptr<NotificationApplicationDelegate> delegate =
        NotificationApplicationDelegate::create(
            [this]() -> QCoro::Task<QByteArray> {
                ++platformRequests;
                // On this platform the call throws RemoteNotificationsUnavailable, which is the
                // failure the tests expect; the empty token after it is not reached.
                co_await firebase_adapters::registerForRemoteNotifications();
                co_return QByteArray();
            },
            clock, [this] { ++replies; });
};

TEST_F(NotificationApplicationDelegateTest, WithoutTheServerToStopTheProcessEndsAtOnce) {
    // With no stop action set there is nothing to wait for, so the answer is immediate and the
    // termination callback stays unused.
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::terminateNow);
    runtime::runUntilIdle();
    EXPECT_EQ(replies, 0);
}

TEST_F(NotificationApplicationDelegateTest, TheServerStopsThenTheAccountFlushesThenTheProcessEnds) {
    runtime::Promise<void> stopped;
    runtime::Promise<void> flushed;
    int stops = 0;
    int flushes = 0;
    delegate->setStopLocalMCP(heldAction(stopped, stops));
    delegate->setFlushAccount(heldAction(flushed, flushes));

    // terminateLater is a promise that the termination callback will follow, exactly once.
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::terminateLater);
    ASSERT_TRUE(runtime::runUntil([&stops] { return stops == 1; }));
    // No limit on the stop: a long wait still ends nothing.
    clock->advanceBy(60'000);
    // The flush may not start while the server is still stopping.
    EXPECT_EQ(flushes, 0);
    EXPECT_EQ(replies, 0);
    // A second request while the first waits ends the process at once.
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::terminateNow);

    stopped.resolve();
    ASSERT_TRUE(runtime::runUntil([&flushes] { return flushes == 1; }));
    EXPECT_EQ(replies, 0);
    flushed.resolve();

    ASSERT_TRUE(runtime::runUntil([this] { return replies == 1; }));
    // The second request ended the process without starting another stop.
    EXPECT_EQ(stops, 1);
}

TEST_F(NotificationApplicationDelegateTest, AFlushThatNeverEndsHoldsTheEndForFiveSecondsOnly) {
    runtime::Promise<void> stopped;
    runtime::Promise<void> neverFlushed;
    int stops = 0;
    int flushes = 0;
    // Resolved beforehand, so the stop is over as soon as it starts and only the flush holds the
    // end.
    stopped.resolve();
    delegate->setStopLocalMCP(heldAction(stopped, stops));
    delegate->setFlushAccount(heldAction(neverFlushed, flushes));

    ASSERT_EQ(delegate->applicationShouldTerminate(), Reply::terminateLater);
    ASSERT_TRUE(runtime::runUntil([&flushes] { return flushes == 1; }));
    // The clock has not moved before this, so the flush began at 0. One millisecond short of the
    // limit nothing ends; the next one reaches it.
    clock->advanceBy(NotificationApplicationDelegate::kAccountFlushMilliseconds - 1);
    EXPECT_EQ(replies, 0);
    clock->advanceBy(1);

    ASSERT_TRUE(runtime::runUntil([this] { return replies == 1; }));
    // The flush ends after its limit has passed; a reply sent for that as well would make two.
    neverFlushed.resolve();
    runtime::runUntilIdle();
    EXPECT_EQ(replies, 1);
}

TEST_F(NotificationApplicationDelegateTest, CallersOfOneTurnShareOnePlatformRequestAndItsFailure) {
    // Neither call is awaited yet, so both fall in one turn and join the same request.
    auto first = delegate->registerForRemoteNotifications();
    auto second = delegate->registerForRemoteNotifications();
    // The platform is asked on the next turn, not inside the call.
    EXPECT_EQ(platformRequests, 0);

    EXPECT_THROW(runtime::runToCompletion(std::move(first)),
                 firebase_adapters::RemoteNotificationsUnavailable);
    // The second caller gets the shared failure too, rather than being left waiting.
    EXPECT_THROW(runtime::runToCompletion(std::move(second)),
                 firebase_adapters::RemoteNotificationsUnavailable);
    EXPECT_EQ(platformRequests, 1);

    // A failure is not remembered: a call made after it asks the platform again, which brings the
    // count to 2.
    EXPECT_THROW(runtime::runToCompletion(delegate->registerForRemoteNotifications()),
                 firebase_adapters::RemoteNotificationsUnavailable);
    EXPECT_EQ(platformRequests, 2);
    EXPECT_EQ(delegate->apnsToken(), std::nullopt);
}

TEST_F(NotificationApplicationDelegateTest, AKnownDeviceTokenAnswersWithoutAskingThePlatform) {
    auto waiting = delegate->registerForRemoteNotifications();
    // Arrives before the loop has run, so the first caller is answered by the token while its
    // platform request is still queued.
    delegate->didRegisterForRemoteNotifications(QByteArray("device-token"));

    runtime::runToCompletion(std::move(waiting));
    // Answered from the known token; a second platform request would show in the count below.
    runtime::runToCompletion(delegate->registerForRemoteNotifications());

    EXPECT_EQ(delegate->apnsToken(), QByteArray("device-token"));
    // Only the request already queued for the first caller, whose late failure finds no waiter.
    runtime::runUntilIdle();
    EXPECT_EQ(platformRequests, 1);
}

TEST_F(NotificationApplicationDelegateTest, OfTheTapsBeforeAStoreOnlyTheLatestIsDelivered) {
    // Collects the routes the store opens, so that the taps that get through can be counted.
    app_composition::testing::NotificationStoreHarness harness;
    const QVariantMap home{{QStringLiteral("routeKind"), QStringLiteral("HOME")},
                           {QStringLiteral("routeVersion"), QStringLiteral("1")},
                           {QStringLiteral("google.c.a.e"), QStringLiteral("1")}};
    // Without a store both calls still complete. The second tap replaces the first as the one held
    // back.
    runtime::runToCompletion(delegate->didReceiveNotificationResponse("n1", home));
    runtime::runToCompletion(delegate->didReceiveNotificationResponse("n2", home));
    EXPECT_TRUE(harness.routes.empty());

    // Hands the held tap to the store, which gives one route and not two.
    delegate->attach(harness.store);
    ASSERT_TRUE(runtime::runUntil([&harness] { return harness.routes.size() == 1; }));
    // The store knows "n2" already: it was the tap delivered.
    runtime::runToCompletion(harness.store->receive(
        {.identifier = "n2", .data = {{{"routeKind", "HOME"}, {"routeVersion", "1"}}}}));
    // The store drops an identifier it has already seen. Had "n1" been the tap delivered, this
    // "n2" would have added a second route.
    EXPECT_EQ(harness.routes.size(), 1U);

    // Once attached, a tap goes straight to the store.
    runtime::runToCompletion(delegate->didReceiveNotificationResponse("n3", home));
    EXPECT_EQ(harness.routes.size(), 2U);
}

}  // namespace notification_application_delegate_test
}  // namespace quorla::app
