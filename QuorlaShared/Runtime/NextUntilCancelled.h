#pragma once

#include <optional>

#include <QCoro/QCoroTask>

#include "Runtime/AsyncStream.h"
#include "Runtime/Cancellation.h"
#include "Runtime/CancellationError.h"

namespace quorla::runtime {

// The stream's next value; nothing once it has ended or `token` is cancelled, before, during or
// right after the wait. For a consumer whose loop simply ends on cancellation.
template <class T>
QCoro::Task<std::optional<T>> nextUntilCancelled(AsyncStream<T>& stream, CancellationToken token) {
    std::optional<T> element;
    try {
        element = co_await stream.next(token);
    } catch (const CancellationError&) {
        co_return std::nullopt;
    }
    if (token.isCancelled()) {
        co_return std::nullopt;
    }
    co_return element;
}

}  // namespace quorla::runtime
