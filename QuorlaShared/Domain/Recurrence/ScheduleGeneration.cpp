/*
 * Codes a generation as a bare number, so generation 7 is written as 7, not as an object.
 */
#include "Domain/Recurrence/ScheduleGeneration.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const ScheduleGeneration& generation) {
    json = generation.value;
}

void from_json(const nlohmann::json& json, ScheduleGeneration& generation) {
    generation.value = requireUInt32(json);
}

}  // namespace quorla::domain
