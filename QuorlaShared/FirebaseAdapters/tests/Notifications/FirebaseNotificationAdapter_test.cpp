/*
 * Drives the notification adapter with a scripted permission client and a fake messaging client,
 * so that permission results, push tokens and token streams can be checked without a real service.
 * Permission tests queue up system statuses, which the adapter reads one by one, and then look at
 * the authorization requests it made. Token tests feed reports into the messaging client and
 * collect what each open stream yields. Reports arrive through the event loop, so the loop has to
 * run before a stream's contents are compared.
 */
#include "FirebaseAdapters/Notifications/FirebaseNotificationAdapter.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FirebaseAdapters/Notifications/NotificationSDKError.h"
#include "FirebaseAdapters/Notifications/RemoteNotificationsUnavailable.h"
#include "FirebaseAdapters/testing/Notifications/FedMessagingClient.h"
#include "FirebaseAdapters/testing/Notifications/ScriptedNotificationPermissionClient.h"
#include "FirebaseAdapters/testing/ThrownValue.h"
#include "Runtime/Cancellation.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::NotificationPermissionStatus;
using testing::FedMessagingClient;
using testing::ScriptedNotificationPermissionClient;
using testing::thrownValue;

// Finishes without suspending, so a registration with this function counts as successful straight
// away.
QCoro::Task<void> registeredAtOnce() {
    co_return;
}

// Wires one adapter to fakes that the test can still reach. The callback handed to the adapter
// captures `this`, so a fixture has to stay where it was built. The adapter is declared last
// because it is constructed from the two clients, and it is therefore destroyed first.
struct AdapterFixture {
    explicit AdapterFixture(
        std::deque<SystemNotificationStatus> statuses = {SystemNotificationStatus::authorized})
        : permissions(std::make_shared<ScriptedNotificationPermissionClient>(std::move(statuses))),
          messaging(std::make_shared<FedMessagingClient>()),
          adapter(
              [this] {
                  // Counts before calling, so an attempt that throws is counted as well.
                  // `registration` is looked up at the time of the call, which lets a test replace
                  // it after the adapter exists.
                  ++registrations;
                  return registration();
              },
              permissions, messaging) {}

    std::function<QCoro::Task<void>()> registration = registeredAtOnce;
    int registrations = 0;
    std::shared_ptr<ScriptedNotificationPermissionClient> permissions;
    std::shared_ptr<FedMessagingClient> messaging;
    FirebaseNotificationAdapter adapter;
};

TEST(FirebaseNotificationAdapterTest, SystemStatusesMapToPermissionStatuses) {
    // Holds the status as a plain number, because some rows use values that have no status of
    // their own, such as 9 and -1.
    struct Case {
        const char* name;
        int raw;
        NotificationPermissionStatus expected;
    };
    // Status 4 counts as authorized, while a number outside the known range falls back to denied
    // instead of failing.
    const std::vector<Case> cases{
        {"not determined", 0, NotificationPermissionStatus::notDetermined},
        {"denied", 1, NotificationPermissionStatus::denied},
        {"authorized", 2, NotificationPermissionStatus::authorized},
        {"provisional", 3, NotificationPermissionStatus::provisional},
        {"ephemeral", 4, NotificationPermissionStatus::authorized},
        {"unknown future status", 9, NotificationPermissionStatus::denied},
        {"negative status", -1, NotificationPermissionStatus::denied},
    };
    for (const auto& [name, raw, expected] : cases) {
        SCOPED_TRACE(name);
        // A new fixture for each row gives it a status queue of one entry and an empty list of
        // requests.
        AdapterFixture fixture({static_cast<SystemNotificationStatus>(raw)});

        const auto status = runtime::runToCompletion(fixture.adapter.permissionStatus(false));

        EXPECT_EQ(status, expected);
        EXPECT_TRUE(fixture.permissions->requests.empty());
    }
}

TEST(FirebaseNotificationAdapterTest, NotDeterminedIsRequestedOnlyWhenAskedAndThenReadAgain) {
    AdapterFixture notAsked({SystemNotificationStatus::notDetermined});
    // The first status answers the reading before the request and the second the reading after it.
    // The result has to be the second, denied, because the request itself returns no decision.
    AdapterFixture asked(
        {SystemNotificationStatus::notDetermined, SystemNotificationStatus::denied});
    // The queued denied is a trap: if the adapter asked or read again although the user had
    // already decided, the result would be denied instead of provisional.
    AdapterFixture alreadyDecided(
        {SystemNotificationStatus::provisional, SystemNotificationStatus::denied});

    EXPECT_EQ(runtime::runToCompletion(notAsked.adapter.permissionStatus(false)),
              NotificationPermissionStatus::notDetermined);
    EXPECT_TRUE(notAsked.permissions->requests.empty());
    EXPECT_EQ(runtime::runToCompletion(asked.adapter.permissionStatus(true)),
              NotificationPermissionStatus::denied);
    EXPECT_EQ(asked.permissions->requests, (std::vector{NotificationAuthorizationOptions{
                                               .alert = true, .sound = true, .badge = true}}));
    EXPECT_EQ(asked.permissions->readings, 2);
    EXPECT_EQ(runtime::runToCompletion(alreadyDecided.adapter.permissionStatus(true)),
              NotificationPermissionStatus::provisional);
    EXPECT_TRUE(alreadyDecided.permissions->requests.empty());
}

TEST(FirebaseNotificationAdapterTest, AFailedRequestFailsWithItsOwnError) {
    AdapterFixture fixture({SystemNotificationStatus::notDetermined});
    fixture.permissions->requestError = std::make_exception_ptr(std::runtime_error("refused"));

    EXPECT_THROW(runtime::runToCompletion(fixture.adapter.permissionStatus(true)),
                 std::runtime_error);
    // One reading means that the adapter did not go on to read the status again after the request
    // had failed.
    EXPECT_EQ(fixture.permissions->readings, 1);
}

TEST(FirebaseNotificationAdapterTest, PushTokenRegistersFirstAndNeverAsksWhenRegistrationFails) {
    AdapterFixture fixture;
    // A token is available, so only the failed registration can explain why none is requested.
    fixture.messaging->currentToken = "t";
    // Replaces the instant success with the real registration function, which fails here with
    // RemoteNotificationsUnavailable.
    fixture.registration = registerForRemoteNotifications;

    EXPECT_THROW(runtime::runToCompletion(fixture.adapter.pushToken()),
                 RemoteNotificationsUnavailable);
    EXPECT_EQ(fixture.registrations, 1);
    EXPECT_EQ(fixture.messaging->tokenRequests, 0);
}

TEST(FirebaseNotificationAdapterTest, PushTokenIsTheServicesTokenUnlessItIsMissingOrEmpty) {
    AdapterFixture withToken;
    withToken.messaging->currentToken = "t";
    // `currentToken` is left unset here, which stands for a service that has no token yet. An
    // empty string has to lead to the same error.
    AdapterFixture withoutToken;
    AdapterFixture withEmptyToken;
    withEmptyToken.messaging->currentToken = "";

    EXPECT_EQ(runtime::runToCompletion(withToken.adapter.pushToken()), "t");
    // Asking for the token is not a report: the latest token, which new streams start with, stays
    // unset.
    EXPECT_EQ(withToken.messaging->latestToken(), std::nullopt);
    EXPECT_EQ(thrownValue<NotificationSDKError>(
                  [&] { (void)runtime::runToCompletion(withoutToken.adapter.pushToken()); }),
              NotificationSDKError::incompleteToken);
    EXPECT_EQ(thrownValue<NotificationSDKError>(
                  [&] { (void)runtime::runToCompletion(withEmptyToken.adapter.pushToken()); }),
              NotificationSDKError::incompleteToken);
}

// Reads a token stream until cancelled, keeping what arrives.
struct StreamReader {
    // The vector and the cancellation source are initialized before this body runs, so the
    // coroutine can take a share of the one and a token of the other.
    explicit StreamReader(runtime::AsyncStream<std::string> stream) {
        reading = read(std::move(stream), received, stop.token());
    }
    // Cancelling only asks the read to stop. Running the loop afterwards lets the coroutine
    // resume, catch the cancellation and finish before the members go away.
    ~StreamReader() {
        stop.cancel();
        runtime::runUntilIdle();
    }
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // Static and given everything by value, so the coroutine keeps its own stream, result vector
    // and token and does not depend on the reader's address. It ends when the stream yields no
    // value or when the token is cancelled; other errors stay in the task.
    static QCoro::Task<void> read(runtime::AsyncStream<std::string> stream,
                                  std::shared_ptr<std::vector<std::string>> into,
                                  runtime::CancellationToken token) {
        try {
            while (auto value = co_await stream.next(token)) {
                into->push_back(*value);
            }
        } catch (const runtime::CancellationError&) {
        }
    }

    // Shared, so that a test can keep looking at the results after the reader is gone.
    std::shared_ptr<std::vector<std::string>> received =
        std::make_shared<std::vector<std::string>>();
    runtime::CancellationSource stop;
    QCoro::Task<void> reading;
};

TEST(FirebaseNotificationAdapterTest, EveryOpenStreamGetsEveryNonEmptyReportRepeatsIncluded) {
    AdapterFixture fixture;
    StreamReader first(fixture.adapter.tokenUpdates());
    StreamReader second(fixture.adapter.tokenUpdates());

    // Of the four reports, the two equal tokens reach both streams as two elements, while the
    // empty and the missing one are dropped.
    fixture.messaging->report("t1");
    fixture.messaging->report("t1");
    fixture.messaging->report("");
    fixture.messaging->report(std::nullopt);
    runtime::runUntilIdle();

    EXPECT_EQ(*first.received, (std::vector<std::string>{"t1", "t1"}));
    EXPECT_EQ(*second.received, (std::vector<std::string>{"t1", "t1"}));
    // The empty and the missing report also leave the remembered token as it was.
    EXPECT_EQ(fixture.messaging->latestToken(), "t1");
}

TEST(FirebaseNotificationAdapterTest, AStreamStartsWithTheLatestTokenOnlyOnceOneWasReported) {
    AdapterFixture fixture;
    // Opened before any report, so it has nothing to start with and its first element is the later
    // t1.
    StreamReader before(fixture.adapter.tokenUpdates());
    runtime::runUntilIdle();
    fixture.messaging->report("t1");
    // An empty report between t1 and the second stream must not erase t1 as the value that stream
    // starts with.
    fixture.messaging->report("");
    runtime::runUntilIdle();

    StreamReader after(fixture.adapter.tokenUpdates());
    runtime::runUntilIdle();

    EXPECT_EQ(*before.received, (std::vector<std::string>{"t1"}));
    EXPECT_EQ(*after.received, (std::vector<std::string>{"t1"}));
}

TEST(FirebaseNotificationAdapterTest, AnEndedStreamStopsReceivingAndTheOthersGoOn) {
    AdapterFixture fixture;
    StreamReader staying(fixture.adapter.tokenUpdates());
    auto leaving = std::make_unique<StreamReader>(fixture.adapter.tokenUpdates());
    // Takes a share of the results, since `leaving` is destroyed before they are checked.
    const auto leftWith = leaving->received;

    // The reader's destructor cancels and runs the loop, so the stream has ended before the report
    // is made.
    leaving.reset();
    fixture.messaging->report("t1");
    runtime::runUntilIdle();

    EXPECT_TRUE(leftWith->empty());
    EXPECT_EQ(*staying.received, (std::vector<std::string>{"t1"}));
}

TEST(FirebaseNotificationAdapterTest, AReportWaitingForTheMainThreadHoldsTheClientWeakly) {
    auto messaging = std::make_shared<FedMessagingClient>();
    // The loop has not run yet, so the report is still waiting when the last owner lets go below.
    messaging->report("t1");
    const std::weak_ptr<FedMessagingClient> gone = messaging;

    messaging.reset();

    EXPECT_TRUE(gone.expired());
    // Runs the waiting report now that its client is gone; it has to find that out and do nothing.
    runtime::runUntilIdle();
}

TEST(FirebaseNotificationAdapterTest, TheDeviceTokenGoesToTheMessagingClient) {
    AdapterFixture fixture;

    // The bytes have to arrive unchanged and exactly once, as the comparison covers the whole list
    // of device tokens.
    fixture.adapter.setAPNSToken(QByteArray("\x01\x02", 2));

    EXPECT_EQ(fixture.messaging->deviceTokens, (std::vector{QByteArray("\x01\x02", 2)}));
}

TEST(FirebaseNotificationAdapterTest, TheLinuxAdapterHasNoTokenAndNeverReportsOne) {
    const auto clock = std::make_shared<runtime::FakeClock>();
    // This constructor takes a clock in place of the two clients, and the real registration
    // function, which fails.
    FirebaseNotificationAdapter adapter(registerForRemoteNotifications, clock);
    StreamReader updates(adapter.tokenUpdates());

    EXPECT_THROW(runtime::runToCompletion(adapter.pushToken()), RemoteNotificationsUnavailable);
    // Lets pending work run first, so that a late token would show up in the stream before the
    // check.
    runtime::runUntilIdle();
    EXPECT_TRUE(updates.received->empty());
}

}  // namespace
}  // namespace quorla::firebase_adapters
