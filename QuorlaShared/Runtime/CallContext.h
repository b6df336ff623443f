// What an operation hands down its call chain in place of values that travel with a task.
#pragma once

#include "Runtime/Cancellation.h"

namespace quorla::runtime {

// Passed by value to every awaiting function that needs it, and forwarded unchanged (or with one
// field replaced) to the functions it calls. A default context is never cancelled.
struct CallContext {
    CancellationToken cancellation;
};

}  // namespace quorla::runtime
