// The rule a zone file ends with: a POSIX TZ string such as "CET-1CEST,M3.5.0,M10.5.0/3" that
// governs every instant after the file's last listed transition.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorla::domain {

// The day a daylight-saving change happens, in one of the three POSIX forms.
struct PosixTransitionDay {
    enum class Form { julianWithoutLeapDay, zeroBasedDayOfYear, monthWeekWeekday };

    Form form = Form::monthWeekWeekday;
    int day = 0;    // Jn: 1...365; n: 0...365; Mm.w.d: weekday 0 (Sunday)...6
    int month = 0;  // Mm.w.d only: 1...12
    int week = 0;   // Mm.w.d only: 1...5, 5 meaning the last
    std::int32_t secondsAfterMidnight = 7200;  // local wall time, -167h...+167h

    bool operator==(const PosixTransitionDay&) const = default;
};

// Offsets are seconds east of UTC (the opposite sign of the POSIX text).
struct PosixTimeZoneRule {
    std::int32_t standardOffsetSeconds = 0;
    std::optional<std::int32_t> daylightOffsetSeconds;
    PosixTransitionDay daylightStart;
    PosixTransitionDay daylightEnd;

    bool operator==(const PosixTimeZoneRule&) const = default;
};

// None for text that is not a POSIX TZ string, or has daylight time without a rule.
[[nodiscard]] std::optional<PosixTimeZoneRule> parsePosixTimeZoneRule(std::string_view text);

// The offset the rule gives at `instantSeconds` (seconds since 1970, any year a 64-bit day count
// reaches).
[[nodiscard]] std::int32_t posixRuleOffsetSeconds(const PosixTimeZoneRule& rule,
                                                  std::int64_t instantSeconds);

}  // namespace quorla::domain
