// How owners drive a push worker.
#pragma once

#include <QCoro/QCoroTask>

namespace quorla::app_logic {

// None of the operations throws; all are called on the main thread.
class MutationPushWorking {
public:
    virtual ~MutationPushWorking() = default;

    // Starts a stopped worker; a flush follows one debounce later.
    virtual QCoro::Task<void> start() = 0;
    // Asks for a debounced flush; nothing while stopped.
    virtual QCoro::Task<void> requestPush() = 0;
    // Flushes at once and ends when no flush run is left.
    virtual QCoro::Task<void> flushNow() = 0;
    // Stops the worker, its timers and its run, and hands the held batch back.
    virtual QCoro::Task<void> stop() = 0;
};

}  // namespace quorla::app_logic
