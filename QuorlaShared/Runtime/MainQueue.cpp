#include "Runtime/MainQueue.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace quorla::runtime {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::coroutine_handle<>> handles;
    bool drainPosted = false;
};

Queue& queue() {
    static Queue instance;
    return instance;
}

// Runs the resumptions queued so far. Those queued meanwhile go to the next drain, posted behind
// the Qt events already waiting, so a busy coroutine cannot starve timers and sockets.
void drain() {
    std::deque<std::coroutine_handle<>> batch;
    {
        std::lock_guard lock(queue().mutex);
        batch.swap(queue().handles);
        queue().drainPosted = false;
    }
    for (auto handle : batch) {
        handle.resume();
    }
}

// The application whose thread is the main thread. Without one nothing would ever run what is
// posted, so the caller stops here, in every build, instead of losing the work.
QCoreApplication* requireApplication(const char* caller) {
    auto* application = QCoreApplication::instance();
    if (application == nullptr) {
        std::fprintf(stderr, "%s: no QCoreApplication exists\n", caller);
        std::abort();
    }
    return application;
}

}  // namespace

void resumeOnMainThread(std::coroutine_handle<> handle) {
    auto* application = requireApplication("resumeOnMainThread");
    // Posted under the lock: a queued handle is counted only once its drain waits on the loop, so
    // whoever drains by the count never spins while a preempted worker has yet to post.
    std::lock_guard lock(queue().mutex);
    queue().handles.push_back(handle);
    if (!std::exchange(queue().drainPosted, true)) {
        QMetaObject::invokeMethod(application, &drain, Qt::QueuedConnection);
    }
}

void runOnMainThread(std::function<void()> action) {
    auto* application = requireApplication("runOnMainThread");
    if (QThread::currentThread() == application->thread()) {
        action();
        return;
    }
    QMetaObject::invokeMethod(application, std::move(action), Qt::QueuedConnection);
}

std::size_t pendingResumptions() {
    std::lock_guard lock(queue().mutex);
    return queue().handles.size();
}

}  // namespace quorla::runtime
