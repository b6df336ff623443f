// The due of each appearance of a recurring task, relative to the appearance.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "Domain/Recurrence/RecurrenceLocalTime.h"

namespace quorla::domain {

// Due `daysAfterAppearance` local days after the appearance, at `localTime`. Unchecked;
// RecurrenceLogic::createRecurrenceRelativeDue checks it against its rule.
struct RecurrenceRelativeDue {
    double daysAfterAppearance = 0;
    RecurrenceLocalTime localTime;

    bool operator==(const RecurrenceRelativeDue&) const = default;
};

// Coded as {"daysAfterAppearance": number, "localTime": {"hour", "minute"}}; no range checks.
void to_json(nlohmann::json& json, const RecurrenceRelativeDue& due);
void from_json(const nlohmann::json& json, RecurrenceRelativeDue& due);

}  // namespace quorla::domain
