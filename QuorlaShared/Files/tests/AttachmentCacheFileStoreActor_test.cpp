/*
 * Tests that the actor runs works on its store one after another away from the main thread, hands
 * each result or exception back through the work's task, and stays alive while a work needs it.
 * The works report to a Witness whose mutex guards its fields, while the main thread drives the
 * event loop until a condition holds or a task is complete.
 */
#include "Files/AttachmentCacheFileStoreActor.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "FilesTestSupport.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::files {
namespace {

using Store = AttachmentCacheFileStore;

// What the works of one test saw, shared with the pool's threads.
struct Witness {
    std::mutex mutex;
    std::condition_variable changed;
    bool firstStarted = false;
    bool released = false;
    bool overlapped = false;
    // Also serves as the overlap signal: if it is not empty before the first work has added
    // itself, another work ran beside it.
    std::vector<int> order;
    std::vector<std::thread::id> threads;

    // Notifies after releasing the lock, so that a waiting first work can wake at once and see the
    // new entry.
    void record(int work) {
        {
            const std::lock_guard lock(mutex);
            order.push_back(work);
            threads.push_back(std::this_thread::get_id());
        }
        changed.notify_all();
    }
};

class AttachmentCacheFileStoreActorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QTemporaryDir folder_;
    // Declared after folder_, because the store makes its root inside that folder during
    // initialisation.
    std::shared_ptr<AttachmentCacheFileStoreActor> actor = AttachmentCacheFileStoreActor::create(
        Store::create(std::filesystem::path(folder_.path().toStdString())));
};

// The first work holds on until the test lets it go, or until another work starts beside it,
// which only a missing lock allows.
TEST_F(AttachmentCacheFileStoreActorTest, RunsWorksOneAtATimeInArrivalOrderOffTheMainThread) {
    Witness witness;
    auto first = actor->run([&witness](const Store&) {
        std::unique_lock lock(witness.mutex);
        witness.firstStarted = true;
        // The main thread waits in runUntil and has to be woken to test firstStarted again. It
        // gets the mutex once the wait below releases it.
        runtime::wakeMainLoop();
        witness.changed.wait(lock, [&] { return witness.released || !witness.order.empty(); });
        // Must be read before this work adds its own entry, after which order is never empty.
        witness.overlapped = !witness.order.empty();
        witness.order.push_back(1);
        witness.threads.push_back(std::this_thread::get_id());
        return std::string("first");
    });
    auto second = actor->run([&witness](const Store&) { witness.record(2); });
    auto third = actor->run([&witness](const Store&) {
        witness.record(3);
        return 3;
    });
    ASSERT_TRUE(runtime::runUntil([&] {
        const std::lock_guard lock(witness.mutex);
        return witness.firstStarted;
    }));
    // Gives the second and third works a chance to start while the first still holds on; without
    // this an overlap could go unseen.
    runtime::runUntilIdle();
    {
        const std::lock_guard lock(witness.mutex);
        // Set under the lock so that the change cannot fall between the first work's check and its
        // sleep, which would lose the wake-up.
        witness.released = true;
    }
    witness.changed.notify_all();

    EXPECT_EQ(runtime::runToCompletion(std::move(first)), "first");
    runtime::runToCompletion(std::move(second));
    EXPECT_EQ(runtime::runToCompletion(std::move(third)), 3);
    // All three works have finished by now, so the witness can be read without its lock.
    EXPECT_FALSE(witness.overlapped);
    EXPECT_EQ(witness.order, (std::vector<int>{1, 2, 3}));
    for (const auto& thread : witness.threads) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST_F(AttachmentCacheFileStoreActorTest, PassesAThrownErrorOnAndServesTheNextWork) {
    auto failing = actor->run([](const Store&) -> int { throw std::out_of_range("stopped"); });
    // Queued before the failure is collected, so a work that throws must still give up its turn.
    // The fresh store holds no files, hence the 0 below.
    auto next = actor->run([](const Store& store) { return store.listFileKeys().size(); });

    const auto error = testing::thrownError<std::out_of_range>(
        [&] { (void)runtime::runToCompletion(std::move(failing)); });

    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "stopped");
    EXPECT_EQ(runtime::runToCompletion(std::move(next)), 0);
}

TEST_F(AttachmentCacheFileStoreActorTest, ARunningWorkKeepsTheActor) {
    std::weak_ptr<AttachmentCacheFileStoreActor> weak = actor;
    auto running = actor->run([](const Store& store) { return store.rootURL(); });
    const auto root =
        std::filesystem::canonical(std::filesystem::path(folder_.path().toStdString()) /
                                   "task-app-workspace-artifacts" / "v1");

    // Drops the test's own strong reference before the task is driven to its end, so from here the
    // work has to keep the actor alive.
    actor.reset();

    EXPECT_EQ(runtime::runToCompletion(std::move(running)), root);
    // Once the work is done nothing may hold the actor any longer.
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace quorla::files
