/*
 * Writes a calendar date to JSON and reads it back, building the whole value before assigning it,
 * so a read that throws leaves the target untouched.
 */
#include "Domain/Recurrence/RecurrenceLocalDate.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const RecurrenceLocalDate& date) {
    json = nlohmann::json{{"day", date.day}, {"month", date.month}, {"year", date.year}};
}

void from_json(const nlohmann::json& json, RecurrenceLocalDate& date) {
    date = RecurrenceLocalDate{requireNumber(json, "day"), requireNumber(json, "month"),
                               requireNumber(json, "year")};
}

}  // namespace quorla::domain
