// A wall-clock time of day without a zone, always at second 0.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace quorla::domain {

// Hour and minute as doubles; RecurrenceLogic::isValidLocalTime checks them.
struct RecurrenceLocalTime {
    double hour = 0;
    double minute = 0;

    bool operator==(const RecurrenceLocalTime&) const = default;
};

// Coded as {"hour", "minute"}, numbers; decoding checks no ranges.
void to_json(nlohmann::json& json, const RecurrenceLocalTime& time);
void from_json(const nlohmann::json& json, RecurrenceLocalTime& time);

}  // namespace quorla::domain
