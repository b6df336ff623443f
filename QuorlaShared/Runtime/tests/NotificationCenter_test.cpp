/*
 * Checks that posts reach the observers of their name through the main thread's event loop, after
 * post has returned and also when posted from another thread. An observer lasts as long as its
 * token, even for posts already queued. The tests therefore hold their tokens and drive the loop
 * before they look at the calls.
 */
#include "Runtime/NotificationCenter.h"

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/NotificationDraining.h"

namespace quorla::runtime {
namespace {

TEST(NotificationCenterTest, ObserversOfTheNameRunLaterInOrderOnTheMainThread) {
    NotificationCenter center;
    std::vector<std::string> calls;
    const auto first = center.addObserver("a", [&calls] { calls.push_back("first"); });
    const auto other = center.addObserver("b", [&calls] { calls.push_back("other"); });
    const auto second = center.addObserver("a", [&calls] { calls.push_back("second"); });

    center.post("a");
    EXPECT_TRUE(calls.empty());
    center.post("a");

    ASSERT_TRUE(runUntil([&calls] { return calls.size() == 4; }));
    // Two posts to two observers make the 4 calls awaited above. Draining what is left would bring
    // out a surplus call before the comparison.
    ASSERT_TRUE(deliverPostedNotifications(center));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first", "second"}));
}

TEST(NotificationCenterTest, APostFromAnotherThreadRunsTheObserverOnTheMainThread) {
    NotificationCenter center;
    std::optional<bool> onMainThread;
    const auto token = center.addObserver("changed", [&onMainThread] {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });

    std::thread poster([&center] { center.post("changed"); });
    poster.join();

    ASSERT_TRUE(runUntil([&onMainThread] { return onMainThread.has_value(); }));
    EXPECT_TRUE(*onMainThread);
}

TEST(NotificationCenterTest, ADestroyedTokenStopsPostsAlreadyQueued) {
    NotificationCenter center;
    int calls = 0;
    auto token = center.addObserver("a", [&calls] { ++calls; });

    center.post("a");
    // Replacing the token ends the observation between two posts, so neither the queued one nor
    // the next one runs it.
    token = {};
    center.post("a");

    ASSERT_TRUE(deliverPostedNotifications(center));
    EXPECT_EQ(calls, 0);
}

TEST(NotificationCenterTest, AnObserverMayRemoveTheNextOneOfTheSamePost) {
    NotificationCenter center;
    std::vector<std::string> calls;
    // Declared before the first observer, whose handler refers to it, and filled after it, so that
    // the first runs before the second and removes it in the middle of the delivery.
    std::optional<NotificationCenter::Token> second;
    const auto first = center.addObserver("a", [&] {
        calls.push_back("first");
        second.reset();
    });
    second = center.addObserver("a", [&calls] { calls.push_back("second"); });

    center.post("a");

    ASSERT_TRUE(deliverPostedNotifications(center));
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace quorla::runtime
