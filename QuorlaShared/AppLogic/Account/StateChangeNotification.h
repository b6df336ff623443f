// How the account controllers tell their owner about a new state.
#pragma once

#include <functional>

namespace quorla::app_logic {

// Calls `callback` with `state` unless it equals `before` (payloads compared) or there is no
// callback. Through a copy, so a callback that replaces itself is not destroyed while it runs.
template <class State>
void notifyStateChange(const std::function<void(const State&)>& callback, const State& before,
                       const State& state) {
    if (state == before || !callback) {
        return;
    }
    const auto copy = callback;
    copy(state);
}

}  // namespace quorla::app_logic
