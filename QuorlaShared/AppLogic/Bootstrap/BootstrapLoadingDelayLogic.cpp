/*
 * Works out when the loading indicator may appear, as pure functions that take a state and return
 * a new one. They read no clock, so the caller must pass times from the same clock to `start` and
 * `reveal`.
 */
#include "AppLogic/Bootstrap/BootstrapLoadingDelayLogic.h"

namespace quorla::app_logic::BootstrapLoadingDelayLogic {
namespace {

constexpr double kLoadingIndicatorDelayMilliseconds = 1000;

}  // namespace

BootstrapLoadingDelayState start(const BootstrapLoadingDelayState& state, double nowMilliseconds) {
    if (state.startedAtMilliseconds) {
        return state;
    }
    return {.startedAtMilliseconds = nowMilliseconds, .isVisible = false};
}

std::optional<double> deadline(const BootstrapLoadingDelayState& state) {
    if (!state.startedAtMilliseconds) {
        return std::nullopt;
    }
    return *state.startedAtMilliseconds + kLoadingIndicatorDelayMilliseconds;
}

// Started at 5000, the indicator is due at 6000: 5999 leaves it hidden, 6000 shows it.
BootstrapLoadingDelayState reveal(const BootstrapLoadingDelayState& state, double nowMilliseconds) {
    const auto due = deadline(state);
    return {.startedAtMilliseconds = state.startedAtMilliseconds,
            .isVisible = state.isVisible || (due && nowMilliseconds >= *due)};
}

}  // namespace quorla::app_logic::BootstrapLoadingDelayLogic
