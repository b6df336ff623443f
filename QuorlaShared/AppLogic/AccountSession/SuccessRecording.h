// Recording after a store operation that answers a result: the step both sync store decorators
// share.
#pragma once

#include <utility>

#include <QCoro/QCoroTask>

namespace quorla::app_logic {

// Awaits `operation`, calls `onSuccess()` when its result holds a value and hands the result back
// unchanged. `onSuccess` lives in the coroutine's frame, so it must hold what it uses itself
// rather than through the caller.
template <class Result, class OnSuccess>
QCoro::Task<Result> recordedOnSuccess(QCoro::Task<Result> operation, OnSuccess onSuccess) {
    auto result = co_await std::move(operation);
    if (result) {
        onSuccess();
    }
    co_return result;
}

}  // namespace quorla::app_logic
