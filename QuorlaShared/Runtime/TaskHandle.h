// Unstructured tasks: spawn() starts a coroutine body and returns a handle that can cancel it and
// that any number of coroutines can await.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"
#include "Runtime/MainQueue.h"
#include "Runtime/Promise.h"

namespace quorla::runtime {

// A started task. Copies share it. Dropping every copy neither cancels nor stops the task.
template <class T = void>
class TaskHandle {
public:
    TaskHandle(CancellationSource source, Promise<T> completion)
        : source_(std::move(source)), completion_(std::move(completion)) {}

    // Marks the task cancelled and wakes its cancellable waits; the body decides how to end.
    void cancel() const { source_.cancel(); }

    [[nodiscard]] bool isCancelled() const { return source_.isCancelled(); }

    // True once the body has returned or thrown.
    [[nodiscard]] bool isFinished() const { return completion_.isSettled(); }

    // Awaits the end of the body: each awaiter gets a copy of its value or rethrows its error.
    // The awaiter's own cancellation does not end this wait.
    [[nodiscard]] auto value() const { return completion_.wait(); }

private:
    CancellationSource source_;
    Promise<T> completion_;
};

namespace detail {

template <class F>
decltype(auto) invokeBody(F& body, const CancellationToken& token) {
    if constexpr (std::is_invocable_v<F&, CancellationToken>) {
        return body(token);
    } else {
        return body();
    }
}

template <class F>
using SpawnedTask = std::remove_cvref_t<decltype(invokeBody(std::declval<F&>(),
                                                            std::declval<CancellationToken>()))>;

// Owns the body (a lambda's captures live here while its coroutine runs) and reports its end.
template <class T, class F>
QCoro::Task<void> runSpawned(F body, CancellationToken token, Promise<T> completion) {
    co_await yieldToLoop();
    try {
        if constexpr (std::is_void_v<T>) {
            co_await invokeBody(body, token);
            completion.resolve();
        } else {
            completion.resolve(co_await invokeBody(body, token));
        }
    } catch (...) {
        completion.fail(std::current_exception());
    }
}

}  // namespace detail

// Starts `body`, a callable returning a QCoro::Task and taking either nothing or the task's
// CancellationToken. The body begins on the next turn of the loop, after the caller's current step,
// so the caller can store the handle before the body can look for it.
template <class F>
auto spawn(F body) {
    using Value = typename detail::SpawnedTask<F>::value_type;
    CancellationSource source;
    Promise<Value> completion;
    // The coroutine frees itself when it ends; its QCoro::Task is not kept.
    detail::runSpawned<Value>(std::move(body), source.token(), completion);
    return TaskHandle<Value>(std::move(source), std::move(completion));
}

}  // namespace quorla::runtime
