// The error a promise's waiters throw when the promise can no longer be settled.
#pragma once

#include <exception>

namespace quorla::runtime {

// Thrown by every wait on a Promise whose last copy was destroyed before it was settled, so a
// producer that ends without answering never leaves its waiters suspended for ever.
class BrokenPromiseError : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override {
        return "promise destroyed before it was settled";
    }
};

}  // namespace quorla::runtime
