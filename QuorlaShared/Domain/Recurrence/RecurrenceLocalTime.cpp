/*
 * Writes a time of day to JSON and reads it back; a read that throws changes nothing, because the
 * assignment comes last.
 */
#include "Domain/Recurrence/RecurrenceLocalTime.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const RecurrenceLocalTime& time) {
    json = nlohmann::json{{"hour", time.hour}, {"minute", time.minute}};
}

void from_json(const nlohmann::json& json, RecurrenceLocalTime& time) {
    time = RecurrenceLocalTime{requireNumber(json, "hour"), requireNumber(json, "minute")};
}

}  // namespace quorla::domain
