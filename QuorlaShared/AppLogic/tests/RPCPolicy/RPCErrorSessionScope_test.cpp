/*
 * Checks that RPCErrorSessionScope shows a notice only while the session it was raised in is still
 * the current one. A handler is made for a user, and calling it with a notice gives a task that
 * delivers through onNotice. Whether it delivers depends on the user at that moment, on whether
 * the scope has been invalidated since the handler was made, and on whether the scope still
 * exists. Delivery happens on the main thread, so the tests drive it with runToCompletion.
 */
#include "AppLogic/RPCPolicy/RPCErrorSessionScope.h"

#include <thread>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using runtime::runToCompletion;

// A scope whose current user the test sets, recording what it shows and withdraws.
struct ScopeFixture {
    // Read through the callback whenever the scope asks, so a test can switch users after a
    // handler has been made.
    std::optional<std::string> currentUser;
    std::vector<std::string> shown;
    int withdrawals = 0;
    // The callbacks capture `this`, so the fixture must not be copied or moved.
    std::shared_ptr<RPCErrorSessionScope> scope = RPCErrorSessionScope::create({
        .currentUserID = [this] { return currentUser; },
        .onNotice =
            [this](const RPCErrorNotice& notice) {
                // Throws if the notice holds an RPCFailure, so this fixture is for text notices
                // only.
                shown.push_back(std::get<RPCServerMessageNotice>(notice).message);
            },
        .onInvalidate = [this] { ++withdrawals; },
    });
};

RPCErrorNotice message(std::string text) {
    return RPCServerMessageNotice{std::move(text)};
}

TEST(RPCErrorSessionScopeTest, DeliversOnlyToTheUserTheHandlerWasMadeFor) {
    struct Case {
        std::optional<std::string> madeFor;
        std::optional<std::string> currentUser;
        bool delivered;
    };
    // No user is an identity of its own: a handler made for nobody delivers while nobody is signed
    // in and stops once someone is.
    const std::vector<Case> cases = {
        {"user-a", "user-a", true},
        {"user-a", "user-b", false},
        {"user-a", std::nullopt, false},
        {std::nullopt, std::nullopt, true},
        {std::nullopt, "user-a", false},
        // Exact text: the precomposed and the decomposed é differ.
        {"caf\u00e9", "cafe\u0301", false},
    };
    for (const auto& [madeFor, currentUser, delivered] : cases) {
        SCOPED_TRACE(madeFor.value_or("nobody") + " / " + currentUser.value_or("nobody"));
        ScopeFixture fixture;
        fixture.currentUser = madeFor;
        const auto handler = fixture.scope->handler(madeFor);
        // Switched after the handler is made and before it is called, so the outcome rests on the
        // user at delivery.
        fixture.currentUser = currentUser;

        runToCompletion(handler(message("notice")));

        EXPECT_EQ(fixture.shown,
                  delivered ? std::vector<std::string>{"notice"} : std::vector<std::string>{});
    }
}

TEST(RPCErrorSessionScopeTest, InvalidateStopsEarlierHandlersEvenMidDelivery) {
    ScopeFixture fixture;
    fixture.currentUser = "user-a";
    const auto before = fixture.scope->handler("user-a");
    // Started before the invalidation but not run to its end. The handler itself is a temporary
    // that is gone after this line, so the delivery cannot rely on it.
    auto waiting = fixture.scope->handler("user-a")(message("in flight"));

    fixture.scope->invalidate();
    runToCompletion(std::move(waiting));
    runToCompletion(before(message("late")));
    EXPECT_EQ(fixture.withdrawals, 1);
    // One invalidation has moved the generation to 1. The user is the same throughout, so the user
    // check alone could not stop the two earlier notices.
    EXPECT_EQ(fixture.scope->generation(), 1u);
    EXPECT_TRUE(fixture.shown.empty());

    // Invalidation is not final: a handler made afterwards for the same user delivers again.
    runToCompletion(fixture.scope->handler("user-a")(message("after")));
    EXPECT_EQ(fixture.shown, std::vector<std::string>{"after"});
}

TEST(RPCErrorSessionScopeTest, AHandlerOutlivingItsScopeDeliversNothing) {
    std::vector<std::string> shown;
    auto scope = RPCErrorSessionScope::create({
        .currentUserID = [] { return std::optional<std::string>("user-a"); },
        .onNotice =
            [&shown](const RPCErrorNotice& notice) {
                shown.push_back(std::get<RPCServerMessageNotice>(notice).message);
            },
        .onInvalidate = [] {},
    });
    const auto handler = scope->handler("user-a");
    auto waiting = handler(message("in flight"));
    // Drops the test's only reference to the scope. Neither the handler nor the delivery in
    // progress may keep it alive, or the notices would still be shown.
    scope.reset();

    runToCompletion(std::move(waiting));
    runToCompletion(handler(message("after")));
    EXPECT_TRUE(shown.empty());
}

TEST(RPCErrorSessionScopeTest, AHandlerCalledFromAnotherThreadDeliversOnTheMainThread) {
    ScopeFixture fixture;
    fixture.currentUser = "user-a";
    const auto mainThread = std::this_thread::get_id();
    std::thread::id deliveredOn;
    // Replaces the fixture's scope with one that records the delivering thread in place of the
    // text.
    fixture.scope = RPCErrorSessionScope::create({
        .currentUserID = [&] { return fixture.currentUser; },
        .onNotice = [&](const RPCErrorNotice&) { deliveredOn = std::this_thread::get_id(); },
        .onInvalidate = [] {},
    });
    const auto handler = fixture.scope->handler("user-a");

    std::optional<QCoro::Task<void>> delivery;
    // The worker only starts the delivery. The task is stored outside the thread so the main
    // thread can finish it, and join() ensures it is there before it is read.
    std::thread caller([&] { delivery.emplace(handler(message("from a worker"))); });
    caller.join();
    runToCompletion(std::move(*delivery));

    // Also fails when nothing was delivered, since a default thread id matches no running thread.
    EXPECT_EQ(deliveredOn, mainThread);
}

}  // namespace
}  // namespace quorla::app_logic
