// The logic's view of the application lifecycle: the phase now and a stream of its changes.
#pragma once

#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "Runtime/AsyncStream.h"

namespace quorla::app_logic {

// Read on the main thread. Callers take the stream before reading the current phase, so no change
// falls between the two.
class AppLifecycleSource {
public:
    virtual ~AppLifecycleSource() = default;

    [[nodiscard]] virtual AppLifecyclePhase currentPhase() const = 0;

    // A new, independent, unbounded stream of later changes: it does not start with the current
    // phase and never repeats a phase; it is removed from the source when its consumer drops it.
    [[nodiscard]] virtual runtime::AsyncStream<AppLifecyclePhase> phases() = 0;
};

}  // namespace quorla::app_logic
