#include "Runtime/OffloadPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <QThread>

namespace quorla::runtime {
namespace {

struct Pool {
    std::mutex mutex;
    std::condition_variable workQueued;
    std::condition_variable allFinished;
    std::deque<std::function<void()>> queue;
    int threads = 0;
    int idle = 0;
    int running = 0;
    int limit = std::max(1, QThread::idealThreadCount());

    [[nodiscard]] bool canTake() const { return !queue.empty() && running < limit; }
};

// Never destroyed: its workers wait on it until the process ends.
Pool& pool() {
    static Pool& instance = *new Pool;
    return instance;
}

void serve() {
    Pool& shared = pool();
    std::unique_lock lock(shared.mutex);
    while (true) {
        ++shared.idle;
        shared.workQueued.wait(lock, [&shared] { return shared.canTake(); });
        --shared.idle;
        ++shared.running;
        std::function<void()> work = std::move(shared.queue.front());
        shared.queue.pop_front();
        lock.unlock();
        work();
        // Destroyed before the work counts as finished: whoever waited may then free what it held.
        work = nullptr;
        lock.lock();
        --shared.running;
        if (shared.running == 0 && shared.queue.empty()) {
            shared.allFinished.notify_all();
        }
    }
}

// Threads to start for the queued work that no idle worker will take. Under the pool's lock; the
// caller starts them after releasing it.
int threadsToStart(Pool& shared) {
    const auto waiting = static_cast<int>(shared.queue.size()) - shared.idle;
    const int count = std::clamp(waiting, 0, std::max(0, shared.limit - shared.threads));
    shared.threads += count;
    return count;
}

void startThreads(int count) {
    for (int index = 0; index < count; ++index) {
        std::thread(serve).detach();
    }
}

}  // namespace

void startOffloadedWork(std::function<void()> work) {
    Pool& shared = pool();
    int starting = 0;
    {
        const std::lock_guard lock(shared.mutex);
        shared.queue.push_back(std::move(work));
        starting = threadsToStart(shared);
    }
    // Woken after the lock is released, so the worker never wakes only to wait for it.
    if (starting == 0) {
        shared.workQueued.notify_one();
    }
    startThreads(starting);
}

bool waitForOffloadedWork(std::chrono::milliseconds limit) {
    Pool& shared = pool();
    std::unique_lock lock(shared.mutex);
    const auto finished = [&shared] { return shared.running == 0 && shared.queue.empty(); };
    if (limit < std::chrono::milliseconds::zero()) {
        shared.allFinished.wait(lock, finished);
        return true;
    }
    return shared.allFinished.wait_for(lock, limit, finished);
}

std::size_t activeOffloadedWork() {
    Pool& shared = pool();
    const std::lock_guard lock(shared.mutex);
    const auto startable = std::min<std::size_t>(
        shared.queue.size(), static_cast<std::size_t>(std::max(0, shared.limit - shared.running)));
    return static_cast<std::size_t>(shared.running) + startable;
}

int offloadThreadLimit() {
    Pool& shared = pool();
    const std::lock_guard lock(shared.mutex);
    return shared.limit;
}

void setOffloadThreadLimit(int limit) {
    Pool& shared = pool();
    int starting = 0;
    {
        const std::lock_guard lock(shared.mutex);
        shared.limit = std::max(1, limit);
        starting = threadsToStart(shared);
    }
    // A higher limit may let queued work start on idle threads, or on new ones.
    shared.workQueued.notify_all();
    startThreads(starting);
}

}  // namespace quorla::runtime
