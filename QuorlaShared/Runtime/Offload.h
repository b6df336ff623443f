// Blocking work awaited from a coroutine: it runs on a worker thread, the coroutine goes on on the
// main thread.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include <QThreadPool>

#include "Runtime/MainQueue.h"

namespace quorla::runtime {

namespace detail {
// Makes the calling worker thread one that a wake-up never lets preempt the running thread.
void neverPreemptOnWake() noexcept;
}  // namespace detail

template <class F>
class OffloadAwaiter {
public:
    using Result = std::invoke_result_t<F&>;

    explicit OffloadAwaiter(F work) : work_(std::move(work)) {}
    // Moved only before it is awaited (the coroutine machinery may move it into the frame).
    OffloadAwaiter(OffloadAwaiter&&) noexcept = default;
    OffloadAwaiter& operator=(OffloadAwaiter&&) = delete;

    [[nodiscard]] bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> handle) {
        QThreadPool::globalInstance()->start([this, handle] {
            detail::neverPreemptOnWake();
            try {
                if constexpr (std::is_void_v<Result>) {
                    work_();
                } else {
                    result_.emplace(work_());
                }
            } catch (...) {
                error_ = std::current_exception();
            }
            resumeOnMainThread(handle);
        });
    }

    Result await_resume() {
        if (error_) {
            std::rethrow_exception(error_);
        }
        if constexpr (!std::is_void_v<Result>) {
            return std::move(*result_);
        }
    }

private:
    F work_;
    std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> result_;
    std::exception_ptr error_;
};

// Runs `work` on the global thread pool when awaited and resumes the awaiting coroutine on the main
// thread with its result, or rethrows what it threw. The work cannot be interrupted: the awaiter
// waits for it even when cancelled, so `work` must touch nothing that the main thread changes.
template <class F>
[[nodiscard]] OffloadAwaiter<F> offload(F work) {
    return OffloadAwaiter<F>(std::move(work));
}

}  // namespace quorla::runtime
