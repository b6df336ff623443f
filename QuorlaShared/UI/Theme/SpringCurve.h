// A spring's motion as animations follow it: the way from 0 to 1 of a spring given by its
// response and damping fraction, released at rest. Pure.
#pragma once

namespace quorla::ui {

// The position at `seconds` after release, with ω = 2π / `response` and `damping` the damping
// fraction: critically damped at 1, overshooting below it. Requires a response above 0 and a
// damping fraction in (0, 1]; 0 at or before the release.
[[nodiscard]] double springProgress(double response, double damping, double seconds);

// The time after which the spring stays within 0.001 of its end for good: the first moment the
// critically damped spring comes that close, the moment the under-damped one's envelope does.
[[nodiscard]] double springSettleTime(double response, double damping);

}  // namespace quorla::ui
