// Whether a failure of the attachment services is a cancellation, which ends quietly.
#pragma once

#include <exception>

#include "Runtime/CancellationError.h"

namespace quorla::app_composition {

// True for runtime::CancellationError; false for any other failure.
[[nodiscard]] inline bool isCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const runtime::CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace quorla::app_composition
