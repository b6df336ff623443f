// What a program runs after its event loop has ended, before main returns.
#pragma once

#include <chrono>

namespace quorla::runtime {

// Waits for the work offloaded to the thread pool, then runs the resumptions still queued
// (cancelled tasks ending, offloaded work reporting back) and the deferred deletions they make,
// until none is left, so nothing wakes the loop once the application is gone. Main thread, with
// the QCoreApplication still alive.
void finishQueuedWorkAtExit();

// The same, waiting for the pool's work `limit` at most in all: false when work still ran then
// (a call blocked on a service that never answers), whose resumptions stay queued.
[[nodiscard]] bool finishQueuedWorkAtExit(std::chrono::milliseconds limit);

}  // namespace quorla::runtime
