// One appearance of a recurring task.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "Domain/Time/IanaTimeZone.h"
#include "Domain/Time/Instant.h"

namespace quorla::domain {

// The task appears at `at` (whole seconds), in its rule's zone.
struct RecurrenceAppearance {
    Instant at;
    IanaTimeZone timeZone;

    bool operator==(const RecurrenceAppearance&) const = default;
};

// Coded as {"at": <instant>, "timeZone": <string>}.
void to_json(nlohmann::json& json, const RecurrenceAppearance& appearance);
void from_json(const nlohmann::json& json, RecurrenceAppearance& appearance);

}  // namespace quorla::domain
