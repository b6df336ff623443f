#include "Runtime/MainQueue.h"

#include <deque>
#include <mutex>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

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

}  // namespace

void resumeOnMainThread(std::coroutine_handle<> handle) {
    auto* application = QCoreApplication::instance();
    Q_ASSERT_X(application != nullptr, "resumeOnMainThread", "needs a QCoreApplication");
    bool post = false;
    {
        std::lock_guard lock(queue().mutex);
        queue().handles.push_back(handle);
        post = !std::exchange(queue().drainPosted, true);
    }
    if (post) {
        QMetaObject::invokeMethod(application, &drain, Qt::QueuedConnection);
    }
}

std::size_t pendingResumptions() {
    std::lock_guard lock(queue().mutex);
    return queue().handles.size();
}

}  // namespace quorla::runtime
