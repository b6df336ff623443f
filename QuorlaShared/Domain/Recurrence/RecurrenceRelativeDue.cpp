/*
 * Writes a relative due to JSON and reads it back, leaving the nested time to the functions of
 * RecurrenceLocalTime; the target changes only after both members are read.
 */
#include "Domain/Recurrence/RecurrenceRelativeDue.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const RecurrenceRelativeDue& due) {
    json = nlohmann::json{{"daysAfterAppearance", due.daysAfterAppearance},
                          {"localTime", due.localTime}};
}

void from_json(const nlohmann::json& json, RecurrenceRelativeDue& due) {
    due = RecurrenceRelativeDue{requireNumber(json, "daysAfterAppearance"),
                                json.at("localTime").get<RecurrenceLocalTime>()};
}

}  // namespace quorla::domain
