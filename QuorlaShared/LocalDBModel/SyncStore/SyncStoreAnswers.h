// How the sync store's synchronous bodies become answers: whatever a body throws becomes the
// operation's fixed failure, the cause dropped.
#pragma once

#include <expected>
#include <type_traits>
#include <utility>

namespace quorla::local_db {

// Runs `body` and maps anything it throws to `Error`.
template <class Error, class Body>
auto answerOrFail(Body&& body) -> std::expected<decltype(body()), Error> {
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            return {};
        } else {
            return body();
        }
    } catch (...) {
        return std::unexpected(Error{});
    }
}

// The value of `result`, or its error thrown as it is, for a body that answers through a throw.
template <class T, class E>
T valueOrThrow(std::expected<T, E> result) {
    if (!result) {
        throw std::move(result.error());
    }
    return std::move(*result);
}

}  // namespace quorla::local_db
