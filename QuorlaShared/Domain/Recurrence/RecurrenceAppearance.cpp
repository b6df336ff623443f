/*
 * Codes an appearance as a JSON object, leaving each member to its own type's conversion.
 */
#include "Domain/Recurrence/RecurrenceAppearance.h"

#include "Domain/Core/Json.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const RecurrenceAppearance& appearance) {
    json = nlohmann::json{{"at", appearance.at}, {"timeZone", appearance.timeZone}};
}

void from_json(const nlohmann::json& json, RecurrenceAppearance& appearance) {
    // Both members are read before the assignment, so a failed read leaves `appearance` as it was.
    appearance =
        RecurrenceAppearance{json.at("at").get<Instant>(), json.at("timeZone").get<IanaTimeZone>()};
}

}  // namespace quorla::domain
