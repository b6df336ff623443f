// A calendar date without a zone, as recurrence rules count from it.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace quorla::domain {

// A proleptic Gregorian date. The fields are doubles as they arrive from outside; the constructor
// checks nothing, RecurrenceLogic::isValidLocalDate does.
struct RecurrenceLocalDate {
    double day = 0;
    double month = 0;
    double year = 0;

    bool operator==(const RecurrenceLocalDate&) const = default;
};

// Coded as {"day", "month", "year"}, numbers; decoding checks no ranges.
void to_json(nlohmann::json& json, const RecurrenceLocalDate& date);
void from_json(const nlohmann::json& json, RecurrenceLocalDate& date);

}  // namespace quorla::domain
