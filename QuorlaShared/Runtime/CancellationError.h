// The error every cancellable wait throws when its cancellation token fires first.
#pragma once

#include <exception>

namespace quorla::runtime {

// Thrown by a sleep, a stream's next(), a mutex lock or a promise wait whose token was cancelled
// before the wait ended, and by CancellationToken::throwIfCancelled().
class CancellationError : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "cancelled"; }
};

}  // namespace quorla::runtime
