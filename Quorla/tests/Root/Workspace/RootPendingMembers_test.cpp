// The live read of a workspace's pending members over a query of the test's own: its reads run on
// the background executor as the database's do, each held until the test lets it finish, so the
// changes that come during one read are seen as they come.
#include "Quorla/Root/Workspace/RootPendingMembers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app {
namespace {

using runtime::runUntil;
using runtime::runUntilIdle;

// A query whose reads wait for `release` and whose change callback the test calls.
struct PendingMembersQueryProbe {
    std::counting_semaphore<16> gate{0};
    std::atomic<int> reads = 0;
    std::atomic<bool> fails = false;
    std::atomic<bool> unsubscribed = false;
    std::mutex mutex;
    std::function<void()> onChange;

    void change() {
        const std::lock_guard lock(mutex);
        onChange();
    }

    [[nodiscard]] static RootPendingMembersQuery query(
        const std::shared_ptr<PendingMembersQueryProbe>& probe) {
        return {.reader = [probe]() -> RootPendingMembersQuery::Result {
                    ++probe->reads;
                    // The test waits for the count on the main thread's loop.
                    runtime::wakeMainLoop();
                    probe->gate.acquire();
                    if (probe->fails) {
                        return std::unexpected(local_db::LocalSyncReadError{});
                    }
                    domain::WorkspacePendingMember member;
                    member.memberKey = "read-" + std::to_string(probe->reads);
                    return std::vector<domain::WorkspacePendingMember>{member};
                },
                .subscriber =
                    [probe](std::function<void()> onChange) {
                        const std::lock_guard lock(probe->mutex);
                        probe->onChange = std::move(onChange);
                        return local_db::ReactiveQuerySubscription(
                            [probe] { probe->unsubscribed = true; });
                    }};
    }
};

TEST(RootPendingMembersTest,
     ChangesFromAnyThreadDuringAReadBringOneFurtherReadAndAFailedReadEmptiesTheList) {
    const auto probe = std::make_shared<PendingMembersQueryProbe>();
    std::vector<std::vector<domain::WorkspacePendingMember>> seen;
    runtime::CancellationSource stop;
    // Named, not temporaries of the awaited call: g++ 12 destroys such a temporary twice.
    const std::function<bool(std::vector<domain::WorkspacePendingMember>)> onRead =
        [&](std::vector<domain::WorkspacePendingMember> members) {
            seen.push_back(std::move(members));
            return true;
        };
    const runtime::TaskHandle<void> following = runtime::spawn([&]() -> QCoro::Task<void> {
        QCoro::Task<void> run =
            rootFollowPendingMembers(PendingMembersQueryProbe::query(probe), stop.token(), onRead);
        co_await std::move(run);
    });

    // The first read runs; three changes meanwhile.
    ASSERT_TRUE(runUntil([&] { return probe->reads == 1; }));
    probe->change();
    probe->change();
    probe->change();
    probe->gate.release();
    ASSERT_TRUE(runUntil([&] { return seen.size() == 1 && probe->reads == 2; }));
    ASSERT_EQ(seen.front().size(), 1u);
    EXPECT_EQ(seen.front().front().memberKey, "read-1");
    probe->gate.release();
    ASSERT_TRUE(runUntil([&] { return seen.size() == 2; }));
    runUntilIdle();
    EXPECT_EQ(probe->reads, 2) << "the three changes brought one further read";

    // A read that fails: no members.
    probe->fails = true;
    probe->change();
    probe->gate.release();
    ASSERT_TRUE(runUntil([&] { return seen.size() == 3; }));
    EXPECT_TRUE(seen.back().empty());

    // The database tells a change on the thread that committed it.
    probe->fails = false;
    std::thread([&probe] { probe->change(); }).join();
    probe->gate.release();
    ASSERT_TRUE(runUntil([&] { return seen.size() == 4; }));
    ASSERT_EQ(seen.back().size(), 1u);
    EXPECT_EQ(seen.back().front().memberKey, "read-4");

    // Cancelled: the end, and the query let go.
    EXPECT_FALSE(probe->unsubscribed);
    stop.cancel();
    ASSERT_TRUE(runUntil([&] { return following.isFinished(); }));
    EXPECT_TRUE(probe->unsubscribed);
    EXPECT_EQ(probe->reads, 4);
}

TEST(RootPendingMembersTest, AReaderThatSaysNoEndsTheFollowing) {
    const auto probe = std::make_shared<PendingMembersQueryProbe>();
    int told = 0;
    const std::function<bool(std::vector<domain::WorkspacePendingMember>)> onRead =
        [&](std::vector<domain::WorkspacePendingMember>) {
            ++told;
            return false;
        };
    const runtime::TaskHandle<void> following = runtime::spawn([&]() -> QCoro::Task<void> {
        QCoro::Task<void> run =
            rootFollowPendingMembers(PendingMembersQueryProbe::query(probe), {}, onRead);
        co_await std::move(run);
    });
    probe->gate.release();
    ASSERT_TRUE(runUntil([&] { return following.isFinished(); }));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(probe->unsubscribed);
}

}  // namespace
}  // namespace quorla::app
