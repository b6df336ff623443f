// Where the processing header's scan line stands: it sweeps down the thumbnail in 3 seconds and
// jumps back, in step with every other header on screen.
#pragma once

namespace quorla::ui {

// Seconds of 2001-01-01 00:00:00 UTC since 1970, the reference the sweep counts from.
inline constexpr double kScanLineReferenceSeconds = 978307200;
inline constexpr double kScanLineSweepSeconds = 3;

// ((t - reference) mod 3) / 3 for `t` in seconds since 1970: from 0 up to, not including, 1, also
// before the reference; 0 for a time that is not finite.
[[nodiscard]] double scanLinePhase(double secondsSince1970);

}  // namespace quorla::ui
