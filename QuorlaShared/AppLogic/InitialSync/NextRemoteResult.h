// Reading a remote channel from a task that ends once it is cancelled.
#pragma once

#include <optional>

#include <QCoro/QCoroTask>

#include "AppLogic/InitialSync/InitialSyncRemoteChannel.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_logic {

// The channel's next result; none once the stream has ended or `token` is cancelled, also when the
// cancellation came after a result arrived (that result is dropped). The stream must outlive the
// awaited call.
template <class T>
QCoro::Task<std::optional<InitialSyncRemoteResult<T>>> nextRemoteResult(
    runtime::AsyncStream<InitialSyncRemoteResult<T>>& stream, runtime::CancellationToken token) {
    std::optional<InitialSyncRemoteResult<T>> result;
    try {
        result = co_await stream.next(token);
    } catch (const runtime::CancellationError&) {
        co_return std::nullopt;
    }
    if (token.isCancelled()) {
        co_return std::nullopt;
    }
    co_return result;
}

}  // namespace quorla::app_logic
