// Today's calendar date in the user's time zone, as the due-phrase recogniser receives it.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace quorla::domain {

// Unchecked: the caller passes a real date and its true ISO weekday (1 = Monday ... 7 = Sunday).
struct DuePhraseToday {
    std::int64_t day = 1;
    std::int64_t isoWeekday = 1;
    std::int64_t month = 1;
    std::int64_t year = 1970;

    bool operator==(const DuePhraseToday&) const = default;
};

// Coded as {"day", "isoWeekday", "month", "year"}, all integers; decoding fails when one is
// missing or not a 64-bit integer.
void to_json(nlohmann::json& json, const DuePhraseToday& today);
void from_json(const nlohmann::json& json, DuePhraseToday& today);

}  // namespace quorla::domain
