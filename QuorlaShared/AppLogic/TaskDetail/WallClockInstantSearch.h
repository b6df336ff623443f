// The correction passes that find the instant at which a zone shows a wall-clock reading, shared by
// the schedule's date-time rules and the task list's due calendar, each with its own way of
// reading an instant and of counting a reading as UTC.
#pragma once

#include <optional>

namespace quorla::app_logic {

// From the reading counted as UTC, at most four times: read the guess back in the zone
// (`readBack`), count that reading as UTC (`countAsUtc`) and move the guess by the difference,
// stopping once it is 0. The guess counts only when it reads back exactly as `reading`, so a time
// that a daylight-saving change skips has none. Either function's none gives none.
template <class Reading, class ReadBack, class CountAsUtc>
[[nodiscard]] std::optional<double> wallClockInstant(const Reading& reading, ReadBack readBack,
                                                     CountAsUtc countAsUtc) {
    constexpr int kMostCorrections = 4;
    const std::optional<double> target = countAsUtc(reading);
    if (!target) {
        return std::nullopt;
    }
    double guess = *target;
    for (int pass = 0; pass < kMostCorrections; ++pass) {
        const auto local = readBack(guess);
        if (!local) {
            return std::nullopt;
        }
        const std::optional<double> localAsUtc = countAsUtc(*local);
        if (!localAsUtc) {
            return std::nullopt;
        }
        const double difference = *target - *localAsUtc;
        guess += difference;
        if (difference == 0) {
            break;
        }
    }
    const auto settled = readBack(guess);
    if (!settled || *settled != reading) {
        return std::nullopt;
    }
    return guess;
}

}  // namespace quorla::app_logic
