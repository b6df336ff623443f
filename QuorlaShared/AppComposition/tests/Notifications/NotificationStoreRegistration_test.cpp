/*
 * Drives a notification store through permission reads, token reads and registration calls that a
 * harness records and answers by script, then checks which registrations go out and what the store
 * keeps of their outcome. A registration first reads the permission, then reads a token unless one
 * was handed in, then makes the call; a second one waits until the first is done. Work started by
 * the helpers moves only while the event loop is run, so tests alternate between driving the loop,
 * answering and sending events. Tests that send token, lifecycle or sign-in events call start()
 * first, while the others call the store directly.
 */
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/Notifications/NotificationStore.h"
#include "AppComposition/Notifications/NotificationUnregistrationError.h"
#include "AppComposition/testing/NotificationStoreHarness.h"
#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace notification_store_registration_test {

using app_logic::AppLifecyclePhase;
using app_logic::AuthAdapterError;
using app_logic::AuthenticationUser;
using app_logic::NotificationAnalyticsEvent;
using app_logic::NotificationPermissionStatus;
using app_logic::NotificationRegistrationFailure;
using app_logic::NotificationRegistrationResult;
using app_logic::NotificationRegistrationTrigger;
using testing::registrationAnswer;

// These two statuses make a registration succeed. The result table below also uses 0 and 7, which
// both end in a failure.
constexpr int kRegistered = 1;
constexpr int kUnchanged = 2;

using Harness = testing::NotificationStoreHarness;

// Runs registerFor() as a task of its own, so a test can hold the registration at a read and act
// meanwhile. The lambda copies the store pointer instead of referring to the harness, and passes
// on the task's cancellation token, through which cancel() on the returned handle reaches the
// store. No push token is handed in, so the store has to read one.
runtime::TaskHandle<> startRegistration(Harness& h, NotificationRegistrationTrigger trigger) {
    return runtime::spawn([store = h.store, trigger](runtime::CancellationToken token) {
        return store->registerFor(trigger, std::nullopt, std::move(token));
    });
}

// The user ID is captured by copy because the task may first run after the caller's string is
// gone.
runtime::TaskHandle<> startTaskListAppearance(Harness& h, const std::string& userID) {
    return runtime::spawn([store = h.store, userID](runtime::CancellationToken token) {
        return store->taskListDidAppear(userID, std::move(token));
    });
}

// Answers the next `count` permission reads, token reads and calls as granted and registered.
void answerAll(Harness& h, int count) {
    // Answers may be given before the matching call is made, and they wait for it. Tests use this
    // to offer more than they expect to be used: an unwanted registration then finishes and is
    // counted instead of hanging unnoticed.
    for (int each = 0; each < count; ++each) {
        h.port->permissionReads.answer(NotificationPermissionStatus::authorized);
        h.port->tokenReads.answer("t1");
        h.registrations.answer(registrationAnswer(kRegistered));
    }
}

// Whether each permission read so far might ask the user.
std::vector<bool> permissionPrompts(const Harness& h) {
    std::vector<bool> prompts;
    // A recorded call is a tuple of its arguments, here just the prompt flag. Calls still waiting
    // for their answer are recorded too.
    for (const auto& [prompt] : h.port->permissionReads.calls()) {
        prompts.push_back(prompt);
    }
    return prompts;
}

// Takes the user ID, the first argument of a recorded call. Unregistering a device goes through
// the same call, so it adds an entry here as well.
std::vector<std::string> registeredUsers(const Harness& h) {
    std::vector<std::string> users;
    for (const auto& call : h.registrations.calls()) {
        users.push_back(std::get<0>(call));
    }
    return users;
}

// Runs the loop after the change so that the store has handled the event before the caller's next
// step. Tests that must not send an event assign authentication->user directly instead.
void signIn(Harness& h, const std::string& userID) {
    h.authentication->changeUser(AuthenticationUser{.uid = userID});
    runtime::runUntilIdle();
}

// The phase has to leave active first, since the store registers on a return to active and not on
// a repeated active phase.
void becomeActiveAgain(Harness& h) {
    h.lifecycle->setPhase(AppLifecyclePhase::inactive);
    h.lifecycle->setPhase(AppLifecyclePhase::active);
    runtime::runUntilIdle();
}

TEST(NotificationStoreRegistrationTest, ASecondStartObservesNothingTwice) {
    Harness h;
    h.store->start();
    h.store->start();
    runtime::runUntilIdle();
    EXPECT_EQ(h.lifecycle->streamCount(), 1U);

    // One registration is expected but two sets of answers are ready, so a second observer of the
    // token stream would finish too and add another "t2". The token read would give "t1", so
    // seeing "t2" also shows that a streamed token is used as it comes.
    answerAll(h, 2);
    h.port->sendToken("t2");
    runtime::runUntilIdle();

    EXPECT_EQ(h.sentTokens(), std::vector<std::string>{"t2"});
    EXPECT_EQ(h.store->registrationResult(), NotificationRegistrationResult::registered());
    EXPECT_TRUE(h.pushTokenRegistered("u1"));
}

// While a registration runs, a token, a return to the foreground and the task list queue theirs;
// then an authentication event arrives.
TEST(NotificationStoreRegistrationTest, AnAuthenticationEventDropsWhatWasQueuedBeforeIt) {
    struct Case {
        const char* name;
        std::string user;
        std::vector<bool> prompts;
        std::vector<std::string> registeredUsers;
    };
    // For "u1" the running registration reads the permission without asking (false) and then sends
    // nothing, the task list's asks (true) and the event's does not (false): three reads, two
    // calls. For "u2" the task list's, made for "u1", is dropped as well: two reads, one call.
    const std::vector<Case> cases{
        {"same user: the task list's and the event's run",
         "u1",
         {false, true, false},
         {"u1", "u1"}},
        {"another user: only the event's runs", "u2", {false, false}, {"u2"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Harness h;
        h.store->start();
        runtime::runUntilIdle();
        const auto running =
            startRegistration(h, NotificationRegistrationTrigger::permissionChanged);
        ASSERT_TRUE(runtime::runUntil([&] { return h.port->permissionReads.waiting() == 1; }));
        h.port->sendToken("t2");
        becomeActiveAgain(h);
        const auto appeared = startTaskListAppearance(h, "u1");
        runtime::runUntilIdle();
        // A count of one after the loop went idle shows that the three later requests are queued
        // behind the first and have not begun.
        ASSERT_EQ(h.port->permissionReads.count(), 1U);

        // The event must arrive while the first read still waits, so the answers come afterwards.
        // Given earlier, they would let the queued requests run before there was anything to drop
        // them.
        signIn(h, each.user);
        answerAll(h, 4);
        ASSERT_TRUE(
            runtime::runUntil([&] { return running.isFinished() && appeared.isFinished(); }));
        runtime::runUntilIdle();

        EXPECT_EQ(permissionPrompts(h), each.prompts);
        EXPECT_EQ(registeredUsers(h), each.registeredUsers);
        // Registrations that run here read their token and get "t1", so "t2" could come only from
        // the queued token registration.
        for (const auto& token : h.sentTokens()) {
            EXPECT_NE(token, "t2");
        }
    }
}

TEST(NotificationStoreRegistrationTest, TheTaskListAsksForPermissionOnlyForTheSignedInUser) {
    Harness h;
    // The harness starts with "u1" signed in, so an appearance for "u2" has to end without a
    // permission read.
    const auto otherUser = startTaskListAppearance(h, "u2");
    ASSERT_TRUE(runtime::runUntil([&] { return otherUser.isFinished(); }));
    EXPECT_EQ(h.port->permissionReads.count(), 0U);

    // The second round follows a denial and still asks, so an earlier refusal does not keep the
    // task list from prompting again.
    for (const auto status :
         {NotificationPermissionStatus::denied, NotificationPermissionStatus::authorized}) {
        h.port->permissionReads.answer(status);
        h.port->tokenReads.answer("t1");
        h.registrations.answer(registrationAnswer(kUnchanged));
        const auto appeared = startTaskListAppearance(h, "u1");
        ASSERT_TRUE(runtime::runUntil([&] { return appeared.isFinished(); }));
    }
    // A foreground registration reads the permission without asking.
    answerAll(h, 1);
    const auto foreground = startRegistration(h, NotificationRegistrationTrigger::foreground);
    ASSERT_TRUE(runtime::runUntil([&] { return foreground.isFinished(); }));

    EXPECT_EQ(permissionPrompts(h), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(
        h.analytics->events,
        (std::vector<NotificationAnalyticsEvent>{
            NotificationAnalyticsEvent::permissionPrompted(NotificationPermissionStatus::denied),
            NotificationAnalyticsEvent::permissionPrompted(
                NotificationPermissionStatus::authorized)}));
    // Two and not three: the foreground registration updates the status, but it counts neither as
    // a resolution nor as a prompt in the analytics.
    EXPECT_EQ(h.permissionResolutions, 2);
    EXPECT_EQ(h.store->permissionStatus(), NotificationPermissionStatus::authorized);
}

TEST(NotificationStoreRegistrationTest, TheAnswerOrTheErrorBecomesTheResult) {
    const auto failed = [](NotificationRegistrationFailure failure) {
        return NotificationRegistrationResult::failed(failure);
    };
    struct Case {
        const char* name;
        int status;
        // When set, the call fails with this error and `status` goes unused, which is why those
        // rows carry 0.
        std::exception_ptr error;
        // False makes the token read fail. The registration must go out all the same, without a
        // token.
        bool tokenRead;
        NotificationRegistrationResult result;
        bool tokenRegistered;
    };
    // A registered and an unchanged answer both mark the push token as registered, provided that
    // one was sent: the third row has the same result as the second but leaves the token
    // unregistered.
    const std::vector<Case> cases{
        {"registered", kRegistered, nullptr, true, NotificationRegistrationResult::registered(),
         true},
        {"unchanged", kUnchanged, nullptr, true, NotificationRegistrationResult::unchanged(), true},
        {"unchanged without a token", kUnchanged, nullptr, false,
         NotificationRegistrationResult::unchanged(), false},
        {"unspecified", 0, nullptr, true, failed(NotificationRegistrationFailure::invalidResponse),
         false},
        {"unknown status", 7, nullptr, true, failed(NotificationRegistrationFailure::unavailable),
         false},
        {"rejected sign-in", 0,
         std::make_exception_ptr(
             app_logic::RPCFailure(app_logic::RPCFailure::AuthenticationRejected{})),
         true, failed(NotificationRegistrationFailure::authenticationRequired), false},
        {"configuration", 0,
         std::make_exception_ptr(AuthAdapterError(AuthAdapterError::Configuration{})), true,
         failed(NotificationRegistrationFailure::configuration), false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Harness h;
        h.port->permissionReads.answer(NotificationPermissionStatus::authorized);
        if (each.tokenRead) {
            h.port->tokenReads.answer("t1");
        } else {
            h.port->tokenReads.fail(std::runtime_error("no token"));
        }
        if (each.error) {
            h.registrations.fail(each.error);
        } else {
            h.registrations.answer(registrationAnswer(each.status));
        }

        runtime::runToCompletion(
            h.store->registerFor(NotificationRegistrationTrigger::permissionChanged, std::nullopt));

        EXPECT_EQ(h.store->registrationResult(), each.result);
        EXPECT_EQ(h.pushTokenRegistered("u1"), each.tokenRegistered);
        // Must stop the test on a mismatch, because front() on an empty list of calls is
        // undefined.
        ASSERT_EQ(h.registrations.count(), 1U);
        const auto& [user, request, context] = h.registrations.calls().front();
        EXPECT_EQ(user, "u1");
        EXPECT_EQ(request.has_fcm_token(), each.tokenRead);
        EXPECT_EQ(request.notification_permission_status(),
                  taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_AUTHORIZED);
        EXPECT_EQ(request.locale(), taskapp::v1::BOOTSTRAP_LOCALE_EN);
        // An ordinary registration uses this narrower policy, whereas unregistering a device,
        // tested further down, uses allFailures.
        EXPECT_EQ(context.notificationPolicy,
                  runtime::RPCErrorNotificationPolicy::serverMessagesOnly);
    }
}

TEST(NotificationStoreRegistrationTest, OnlyAReturnToActiveRegisters) {
    Harness h;
    h.store->start();
    runtime::runUntilIdle();
    // Ready before the repeated phase is sent. Neither start() nor the repeat may use these
    // answers, which are left for the real return to active.
    answerAll(h, 1);

    h.lifecycle->sendRepeat();
    runtime::runUntilIdle();
    EXPECT_EQ(h.port->permissionReads.count(), 0U);

    becomeActiveAgain(h);
    EXPECT_EQ(h.registrations.count(), 1U);
}

TEST(NotificationStoreRegistrationTest, ASuccessOvertakenByANewerTokenLeavesTheDiagnostics) {
    Harness h;
    h.store->start();
    runtime::runUntilIdle();
    // Two permission answers and no token answers: both registrations have their token handed in,
    // "t1" by the stream and "t2" by the caller.
    h.port->permissionReads.answer(NotificationPermissionStatus::authorized);
    h.port->permissionReads.answer(NotificationPermissionStatus::authorized);
    h.port->sendToken("t1");
    ASSERT_TRUE(runtime::runUntil([&] { return h.registrations.waiting() == 1; }));

    // Scheduled while the first runs (the token stream would wait for it).
    const auto newer = runtime::spawn([store = h.store] {
        return store->registerFor(NotificationRegistrationTrigger::tokenUpdated, "t2");
    });
    // Lets the newer request reach the store before the first call is answered; otherwise the
    // first would finish without having been overtaken.
    runtime::runUntilIdle();
    h.registrations.answer(registrationAnswer(kRegistered));
    runtime::runUntilIdle();
    EXPECT_EQ(h.store->registrationResult(), NotificationRegistrationResult::registered());
    // The result of the first call is kept, but "t1" is no longer the newest token, so the push
    // token does not count as registered until "t2" has been answered.
    EXPECT_FALSE(h.pushTokenRegistered("u1"));

    ASSERT_TRUE(runtime::runUntil([&] { return h.registrations.waiting() == 1; }));
    h.registrations.answer(registrationAnswer(kRegistered));
    ASSERT_TRUE(runtime::runUntil([&] { return newer.isFinished(); }));
    EXPECT_EQ(h.sentTokens(), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_TRUE(h.pushTokenRegistered("u1"));
}

TEST(NotificationStoreRegistrationTest, ACancelledCallerOrAStopDropsTheRegistration) {
    Harness h;
    const auto running = startRegistration(h, NotificationRegistrationTrigger::permissionChanged);
    ASSERT_TRUE(runtime::runUntil([&] { return h.port->permissionReads.waiting() == 1; }));
    const auto queued = startRegistration(h, NotificationRegistrationTrigger::foreground);
    runtime::runUntilIdle();
    // Cancelled while still queued behind `running`. The read count stays at one below, so it ends
    // without having begun.
    queued.cancel();
    answerAll(h, 1);
    ASSERT_TRUE(runtime::runUntil([&] { return running.isFinished() && queued.isFinished(); }));
    EXPECT_EQ(h.port->permissionReads.count(), 1U);

    const auto stopped = startRegistration(h, NotificationRegistrationTrigger::foreground);
    ASSERT_TRUE(runtime::runUntil([&] { return h.port->permissionReads.waiting() == 1; }));
    // Here the registration is already past the queue and waiting at its permission read, so the
    // stop has to take effect midway.
    h.store->stop();
    answerAll(h, 1);
    ASSERT_TRUE(runtime::runUntil([&] { return stopped.isFinished(); }));
    // The one call belongs to `running`; the stopped registration added none even though answers
    // were ready for it.
    EXPECT_EQ(h.registrations.count(), 1U);
}

TEST(NotificationStoreRegistrationTest, ALocaleChangeRegistersInTheNewLocale) {
    Harness h;
    answerAll(h, 2);
    // The first update moves the locale from the harness's English to Japanese and registers; the
    // second brings the same locale and must not. Two sets of answers are ready, so a second
    // registration would show in the count.
    for (int each = 0; each < 2; ++each) {
        runtime::runToCompletion(h.store->update({}, {}, rpc_contract::BootstrapLocale::ja));
    }

    ASSERT_EQ(h.registrations.count(), 1U);
    EXPECT_EQ(std::get<1>(h.registrations.calls().front()).locale(),
              taskapp::v1::BOOTSTRAP_LOCALE_JA);
}

TEST(NotificationStoreRegistrationTest, AfterUnregisteringNothingRegistersUntilAnotherSignIn) {
    Harness h;
    h.store->start();
    runtime::runUntilIdle();
    answerAll(h, 1);
    h.port->sendToken("t1");
    runtime::runUntilIdle();
    ASSERT_TRUE(h.pushTokenRegistered("u1"));

    // No token answer is prepared, because unregistering sends a request without a token. It still
    // reads the permission, and the denied status is stored below.
    h.port->permissionReads.answer(NotificationPermissionStatus::denied);
    h.registrations.answer(registrationAnswer(kUnchanged));
    runtime::runToCompletion(h.store->unregisterDevice({}));

    ASSERT_EQ(h.registrations.count(), 2U);
    const auto& [user, request, context] = h.registrations.calls().back();
    EXPECT_EQ(user, "u1");
    EXPECT_FALSE(request.has_fcm_token());
    EXPECT_EQ(context.notificationPolicy, runtime::RPCErrorNotificationPolicy::allFailures);
    EXPECT_EQ(h.store->permissionStatus(), NotificationPermissionStatus::denied);
    EXPECT_FALSE(h.pushTokenRegistered("u1"));

    // A new token, a return to active and a sign-in event for the same user would each register in
    // a started store. After unregistering they are all ignored, so the count stays at two.
    answerAll(h, 2);
    h.port->sendToken("t3");
    becomeActiveAgain(h);
    signIn(h, "u1");
    EXPECT_EQ(h.registrations.count(), 2U);
    EXPECT_FALSE(h.pushTokenRegistered("u1"));

    // A sign-out followed by another user's sign-in ends the suspension, and the "u2" entry is the
    // first registration after it.
    h.authentication->changeUser(std::nullopt);
    signIn(h, "u2");
    EXPECT_EQ(registeredUsers(h), (std::vector<std::string>{"u1", "u1", "u2"}));
}

TEST(NotificationStoreRegistrationTest, AFailedUnregistrationThrowsAndLiftsTheSuspension) {
    Harness h;
    // Assigned directly, so no authentication event is sent. With nobody signed in, unregistering
    // fails before it needs a scripted answer.
    h.authentication->user.reset();
    // EXPECT_THROW checks just the type, so the inner catch looks at the kind of error and
    // rethrows it for the macro to see.
    EXPECT_THROW(
        try {
            runtime::runToCompletion(h.store->unregisterDevice({}));
        } catch (const AuthAdapterError& error) {
            EXPECT_TRUE(error.is<AuthAdapterError::Configuration>());
            throw;
        },
        AuthAdapterError);
    h.authentication->user = AuthenticationUser{.uid = "u1"};

    h.port->permissionReads.answer(NotificationPermissionStatus::authorized);
    // A status of 0 gives an ordinary registration a failed result, but unregistering has to
    // throw, so that its caller learns the device was not unregistered.
    h.registrations.answer(registrationAnswer(0));
    EXPECT_THROW(runtime::runToCompletion(h.store->unregisterDevice({})),
                 NotificationUnregistrationError);

    h.port->permissionReads.answer(NotificationPermissionStatus::authorized);
    h.registrations.fail(std::runtime_error("offline"));
    EXPECT_THROW(runtime::runToCompletion(h.store->unregisterDevice({})), std::runtime_error);

    // Had any of the three failures left registration suspended, this one would send nothing and
    // "t4" would not be the last token.
    answerAll(h, 1);
    runtime::runToCompletion(
        h.store->registerFor(NotificationRegistrationTrigger::tokenUpdated, "t4"));
    EXPECT_EQ(h.sentTokens().back(), "t4");
    EXPECT_TRUE(h.pushTokenRegistered("u1"));
}

TEST(NotificationStoreRegistrationTest, AUserChangeWhileUnregisteringWaitsFailsIt) {
    Harness h;
    const auto running = startRegistration(h, NotificationRegistrationTrigger::permissionChanged);
    ASSERT_TRUE(runtime::runUntil([&] { return h.port->permissionReads.waiting() == 1; }));
    // Has to wait for `running`, which is held at its permission read. The user changes during
    // that wait, before the loop is driven again.
    auto unregistering = h.store->unregisterDevice({});

    h.authentication->user = AuthenticationUser{.uid = "u2"};
    h.port->permissionReads.answer(NotificationPermissionStatus::authorized);

    EXPECT_THROW(runtime::runToCompletion(std::move(unregistering)), AuthAdapterError);
    EXPECT_EQ(h.registrations.count(), 0U);
    // The overtaken registration sends no call and records no result either, so the store still
    // has none.
    EXPECT_EQ(h.store->registrationResult(), std::nullopt);
}

TEST(NotificationStoreRegistrationTest, RefreshingThePermissionNeverAsksAndKeepsItOnFailure) {
    Harness h;
    h.port->permissionReads.answer(NotificationPermissionStatus::denied);
    EXPECT_EQ(runtime::runToCompletion(h.store->refreshPermissionStatus()),
              NotificationPermissionStatus::denied);

    h.port->permissionReads.fail(std::runtime_error("unreadable"));
    EXPECT_THROW(runtime::runToCompletion(h.store->refreshPermissionStatus()), std::runtime_error);

    // Neither read asks the user. The failed one is passed on to the caller and leaves the earlier
    // denied status in place.
    EXPECT_EQ(permissionPrompts(h), (std::vector<bool>{false, false}));
    EXPECT_EQ(h.store->permissionStatus(), NotificationPermissionStatus::denied);
    EXPECT_EQ(h.registrations.count(), 0U);
}

}  // namespace notification_store_registration_test
}  // namespace quorla::app_composition
