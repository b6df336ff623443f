// What ICU itself writes for a wall-clock time, so tests compare formatted dues with ICU's output
// for the expected pattern instead of typed text (locale data changes between ICU versions).
#pragma once

#include <string>
#include <string_view>

namespace quorla::app_logic::testing {

// The wall-clock time `wallClockMilliseconds` (a local reading counted as UTC) written with the
// locale's Gregorian pattern for `skeleton` ("jmm", "MMdd", ...).
[[nodiscard]] std::string icuTemplateText(std::string_view locale, std::string_view skeleton,
                                          double wallClockMilliseconds);

// The same wall-clock time in the locale's short date and short time styles, Gregorian back to
// the year 1.
[[nodiscard]] std::string icuShortDateTimeText(std::string_view locale,
                                               double wallClockMilliseconds);

}  // namespace quorla::app_logic::testing
