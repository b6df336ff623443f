#include "Runtime/Offload.h"

#include <pthread.h>
#include <sched.h>

namespace quorla::runtime::detail {

void neverPreemptOnWake() noexcept {
    // Qt's pool wakes its thread while holding its own locks: on a shared core the woken thread
    // would run at once, find them held and switch back, three times a work. A batch thread runs
    // once the waker pauses instead, with the same share of the processor. Best effort: a refusal
    // only costs those switches.
    thread_local bool batch = false;
    if (!batch) {
        const sched_param priority{.sched_priority = 0};
        (void)pthread_setschedparam(pthread_self(), SCHED_BATCH, &priority);
        batch = true;
    }
}

}  // namespace quorla::runtime::detail
