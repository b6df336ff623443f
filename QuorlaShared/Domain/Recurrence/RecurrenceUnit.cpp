/*
 * Turns a unit into its text and back, and codes it in JSON as that same text.
 */
#include "Domain/Recurrence/RecurrenceUnit.h"

#include <nlohmann/json.hpp>

namespace quorla::domain {

std::string_view toRawValue(RecurrenceUnit unit) {
    switch (unit) {
        case RecurrenceUnit::days:
            return "DAYS";
        case RecurrenceUnit::weeks:
            return "WEEKS";
        case RecurrenceUnit::months:
            return "MONTHS";
    }
    // Reached only by a value cast from outside the three cases, which gives an empty view instead
    // of running off the end.
    return {};
}

template <>
std::optional<RecurrenceUnit> fromRawValue<RecurrenceUnit>(std::string_view rawValue) {
    return findByRawValue<RecurrenceUnit>(kAllRecurrenceUnits, rawValue);
}

void to_json(nlohmann::json& json, RecurrenceUnit unit) {
    json = toRawValue(unit);
}

void from_json(const nlohmann::json& json, RecurrenceUnit& unit) {
    unit = rawValueFromJson<RecurrenceUnit>(json);
}

}  // namespace quorla::domain
