// Runs the main thread's event loop from tests, so coroutine tests end without real waiting.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <QCoro/QCoroTask>

namespace quorla::runtime {

// Runs queued coroutine resumptions (and the Qt events posted with them) until none is left, and
// frees the objects given to deleteLater() meanwhile, as a running loop would. Never waits for
// anything that has not been queued yet.
void runUntilIdle();

// Waits for the work offloaded to the thread pool and runs what it resumes, until neither is left;
// a test calls it before it destroys what that work reports to. Aborts when offloaded work is
// still running after a real-time limit, which only a hung test reaches.
void finishOffloadedWork();

// Runs the event loop, waiting for events as needed, until `done` answers true or `limit` of real
// time has passed; answers whether `done` was reached, which every caller asserts. It returns by
// the limit even when no event comes; the limit only guards against a hung test, so it is long
// enough for a sanitized build on a machine busy enough to run it seven times slower. `done` is
// checked after each event, so work on another thread that changes what it reads calls
// wakeMainLoop().
[[nodiscard]] bool runUntil(const std::function<bool()>& done,
                            std::chrono::milliseconds limit = std::chrono::seconds(30));

// Makes the main thread's event loop check a waiting runUntil's condition again. Safe to call from
// any thread; for fakes whose state moves on worker threads.
void wakeMainLoop();

namespace detail {

template <class T>
QCoro::Task<void> collect(QCoro::Task<T>& task,
                          std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>& value,
                          std::exception_ptr& error) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            value = true;
        } else {
            value = co_await task;
        }
    } catch (...) {
        error = std::current_exception();
    }
}

[[noreturn]] void failUnfinished();

}  // namespace detail

// Runs the event loop until `task` ends and returns its value or rethrows its error. A task that
// has not ended after `limit` of real time aborts the test run.
template <class T>
T runToCompletion(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    if (!runUntil([&task] { return task.isReady(); }, limit)) {
        detail::failUnfinished();
    }
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    detail::collect(task, value, error);
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*value);
    }
}

}  // namespace quorla::runtime
