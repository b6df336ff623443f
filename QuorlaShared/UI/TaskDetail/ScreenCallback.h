// A callback of the task detail screen that does nothing until its host gives one.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace quorla::ui {

template <class... Args>
class ScreenCallback {
public:
    ScreenCallback() = default;
    // Implicit, so a host assigns a lambda as it would a std::function.
    template <class F>
    requires std::is_invocable_v<F&, Args...> ScreenCallback(F function)
        : function_(std::move(function)) {}

    // Calls the host's function, if any.
    void operator()(Args... args) const {
        if (function_) {
            function_(std::forward<Args>(args)...);
        }
    }

    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(function_); }

private:
    std::function<void(Args...)> function_;
};

}  // namespace quorla::ui
