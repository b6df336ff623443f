/*
 * Converts a calendar date to and from JSON through the hooks nlohmann::json looks up by argument
 * type, so the date can nest in other coded values.
 */
#include "Domain/DuePhrase/Engine/DuePhraseToday.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const DuePhraseToday& today) {
    json = nlohmann::json{{"day", today.day},
                          {"isoWeekday", today.isoWeekday},
                          {"month", today.month},
                          {"year", today.year}};
}

void from_json(const nlohmann::json& json, DuePhraseToday& today) {
    // The new value is complete before it is assigned, so a failed field leaves `today` unchanged.
    today = DuePhraseToday{.day = requireInt64(json, "day"),
                           .isoWeekday = requireInt64(json, "isoWeekday"),
                           .month = requireInt64(json, "month"),
                           .year = requireInt64(json, "year")};
}

}  // namespace quorla::domain
