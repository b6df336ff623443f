// What an operation hands down its call chain in place of values that travel with a task.
#pragma once

#include "Runtime/Cancellation.h"
#include "Runtime/RPCErrorNotificationPolicy.h"

namespace quorla::runtime {

// Passed by value to every awaiting function that needs it, and forwarded unchanged (or with one
// field replaced) to the functions it calls. A default context is never cancelled and lets every
// failure of a server call become a notice.
struct CallContext {
    CancellationToken cancellation{};
    RPCErrorNotificationPolicy notificationPolicy = RPCErrorNotificationPolicy::allFailures;
};

}  // namespace quorla::runtime
