#include "Runtime/MainQueue.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace quorla::runtime {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::coroutine_handle<>> handles;
    // The queued handles form one numbered batch, run by the next drain: whether a thread has
    // taken on posting a drain for it, and whether that post has landed. They are counted only
    // once it has, so whoever drains by the count never spins while a preempted worker has yet
    // to post.
    std::uint64_t batch = 0;
    bool drainPosted = false;
    bool drainWaits = false;
    // What reached the main thread once its application was ending: kept, never run, and never
    // destroyed on the worker thread that handed it over.
    std::vector<std::function<void()>> abandoned;
};

// Never destroyed: what is queued as the application ends stays reachable to the process's end.
Queue& queue() {
    static Queue& instance = *new Queue;
    return instance;
}

// Whether the application's destruction has begun: it runs the post routines before instance()
// turns null and before it waits for the pool's threads, whose offloaded work may still hand its
// result to the main thread. Each application made registers the routine again.
std::atomic<bool> applicationEnding = false;

void watchForTheApplicationsEnd() {
    applicationEnding = false;
    qAddPostRoutine([] { applicationEnding = true; });
}
Q_COREAPP_STARTUP_FUNCTION(watchForTheApplicationsEnd)

// Runs the resumptions queued so far. Those queued meanwhile go to the next drain, posted behind
// the Qt events already waiting, so a busy coroutine cannot starve timers and sockets.
void drain() {
    std::deque<std::coroutine_handle<>> batch;
    {
        std::lock_guard lock(queue().mutex);
        batch.swap(queue().handles);
        ++queue().batch;
        queue().drainPosted = false;
        queue().drainWaits = false;
    }
    for (auto handle : batch) {
        handle.resume();
    }
}

// The application whose thread is the main thread; null once it is ending, when the process ends
// with it and nothing would run what is posted. Without any, nothing ever would, so the caller
// stops here, in every build, instead of losing the work.
QCoreApplication* requireApplication(const char* caller) {
    auto* application = QCoreApplication::instance();
    if (application != nullptr || applicationEnding) {
        return application;
    }
    std::fprintf(stderr, "%s: no QCoreApplication exists\n", caller);
    std::abort();
}

}  // namespace

void resumeOnMainThread(std::coroutine_handle<> handle) {
    auto* application = requireApplication("resumeOnMainThread");
    std::uint64_t batch = 0;
    {
        const std::lock_guard lock(queue().mutex);
        queue().handles.push_back(handle);
        if (application == nullptr) {
            return;
        }
        // The main thread posts a drain of its own while another thread's is still on its way, so
        // what it queues is counted at once: a runUntilIdle() just after must run it.
        const bool otherStillPosting = queue().drainPosted && !queue().drainWaits &&
                                       QThread::currentThread() == application->thread();
        if (std::exchange(queue().drainPosted, true) && !otherStillPosting) {
            return;
        }
        batch = queue().batch;
    }
    // Posted outside the lock: the main thread the post wakes would otherwise find the lock held
    // by this preempted thread and switch straight back to it.
    QMetaObject::invokeMethod(application, &drain, Qt::QueuedConnection);
    const std::lock_guard lock(queue().mutex);
    // Unless that drain has run already.
    if (queue().batch == batch) {
        queue().drainWaits = true;
    }
}

void runOnMainThread(std::function<void()> action) {
    auto* application = requireApplication("runOnMainThread");
    if (application == nullptr) {
        std::lock_guard lock(queue().mutex);
        queue().abandoned.push_back(std::move(action));
        return;
    }
    if (QThread::currentThread() == application->thread()) {
        action();
        return;
    }
    QMetaObject::invokeMethod(application, std::move(action), Qt::QueuedConnection);
}

void detail::abortOffTheMainThread(const char* caller) {
    auto* application = QCoreApplication::instance();
    if (application != nullptr && QThread::currentThread() != application->thread()) {
        std::fprintf(stderr, "%s: called off the main thread\n", caller);
        std::abort();
    }
}

std::size_t pendingResumptions() {
    std::lock_guard lock(queue().mutex);
    return queue().drainWaits ? queue().handles.size() : 0;
}

}  // namespace quorla::runtime
