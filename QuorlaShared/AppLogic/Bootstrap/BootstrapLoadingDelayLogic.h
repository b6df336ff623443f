// The loading indicator of the bootstrap screen, shown only once loading has lasted 1000 ms.
#pragma once

#include <optional>

namespace quorla::app_logic {

// Milliseconds since 1970; none until the loading view starts.
struct BootstrapLoadingDelayState {
    std::optional<double> startedAtMilliseconds{};
    bool isVisible = false;

    bool operator==(const BootstrapLoadingDelayState&) const = default;
};

namespace BootstrapLoadingDelayLogic {

// Started now, hidden; a state already started is returned unchanged, so a second start never
// restarts the delay.
[[nodiscard]] BootstrapLoadingDelayState start(const BootstrapLoadingDelayState& state,
                                               double nowMilliseconds);

// When the indicator becomes due: the start plus 1000 ms; none before the start.
[[nodiscard]] std::optional<double> deadline(const BootstrapLoadingDelayState& state);

// Visible once started and at least 1000 ms have passed (the boundary counts); a visible
// indicator stays visible, and one never started stays hidden.
[[nodiscard]] BootstrapLoadingDelayState reveal(const BootstrapLoadingDelayState& state,
                                                double nowMilliseconds);

}  // namespace BootstrapLoadingDelayLogic
}  // namespace quorla::app_logic
