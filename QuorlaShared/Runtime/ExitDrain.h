// What a program runs after its event loop has ended, before main returns.
#pragma once

namespace quorla::runtime {

// Waits for the work offloaded to the thread pool, then runs the resumptions still queued
// (cancelled tasks ending, offloaded work reporting back) and the deferred deletions they make,
// until none is left, so nothing wakes the loop once the application is gone. Main thread, with
// the QCoreApplication still alive.
void finishQueuedWorkAtExit();

}  // namespace quorla::runtime
