// The worker threads that offloaded work runs on.
//
// Ours rather than Qt's global pool: that one wakes its thread while it still holds its lock, so
// on a busy or single core every hand-off costs the woken thread a switch in and straight back
// out. Here a worker is woken only after the queue's lock is released.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace quorla::runtime {

// Queues `work` (which must not throw) to run on a worker: an idle one, a new one while fewer
// threads than the limit exist, else the first to finish, in the order works were started. Any
// thread. Once the application's destruction has begun, it still runs: the destruction waits
// for every queued and running work.
void startOffloadedWork(std::function<void()> work);

// Waits until no offloaded work is queued or running, or `limit` has passed (a negative limit
// never passes); answers whether none is.
[[nodiscard]] bool waitForOffloadedWork(std::chrono::milliseconds limit);

// How many offloaded works run now or are about to: what waits behind the thread limit does not
// count until a running work ends.
[[nodiscard]] std::size_t activeOffloadedWork();

// How many works run at once, at most; Qt's ideal thread count (the cores this process may use)
// until set. Lowering it stops no
// running work, a worker only takes no new one until fewer run. Any thread; at least 1 is kept.
[[nodiscard]] int offloadThreadLimit();
void setOffloadThreadLimit(int limit);

}  // namespace quorla::runtime
