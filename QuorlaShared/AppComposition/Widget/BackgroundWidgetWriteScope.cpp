/*
 * Guards one flag with a mutex, so a cleared flag is seen by later checks on any thread.
 */
#include "AppComposition/Widget/BackgroundWidgetWriteScope.h"

#include "Runtime/CancellationError.h"

namespace quorla::app_composition {

void BackgroundWidgetWriteScope::invalidate() {
    const std::lock_guard guard(lock_);
    valid_ = false;
}

void BackgroundWidgetWriteScope::check() const {
    // Copied out so the throw happens unlocked.
    bool valid = false;
    {
        const std::lock_guard guard(lock_);
        valid = valid_;
    }
    if (!valid) {
        throw runtime::CancellationError();
    }
}

}  // namespace quorla::app_composition
