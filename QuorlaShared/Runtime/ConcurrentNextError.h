// The error a stream's next() throws when another next() on the same stream is still waiting.
#pragma once

#include <exception>

namespace quorla::runtime {

// Thrown at once by a next() awaited while an earlier next() of the same stream is suspended; the
// earlier wait and the stream are left as they were.
class ConcurrentNextError : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override {
        return "another next() is already waiting on this stream";
    }
};

}  // namespace quorla::runtime
