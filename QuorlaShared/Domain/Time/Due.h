// When a task is due: nothing, or an instant with the zone it was set and is shown in.
#pragma once

#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Time/IanaTimeZone.h"
#include "Domain/Time/Instant.h"

namespace quorla::domain {

// Due at `at`, shown in `timeZone`.
struct ScheduledDue {
    static constexpr std::string_view kind = "SCHEDULED";

    Instant at;
    IanaTimeZone timeZone;

    bool operator==(const ScheduledDue&) const = default;
};

// No due; all values are equal.
struct NoDue {
    static constexpr std::string_view kind = "NONE";

    bool operator==(const NoDue&) const = default;
};

// A task's due. Default-constructed it is no due.
using Due = std::variant<NoDue, ScheduledDue>;

// Keyed forms: {"kind": "NONE"} and {"at": <instant>, "kind": "SCHEDULED", "timeZone": <string>},
// in that key order in ordered JSON. Decoding checks the kind and the JSON types only, never the
// instant or the zone. An unknown kind fails with "Unknown Due kind"; a ScheduledDue or NoDue of
// the other kind fails with "Expected SCHEDULED Due" or "Expected NONE Due".
void to_json(nlohmann::json& json, const ScheduledDue& due);
void to_json(nlohmann::ordered_json& json, const ScheduledDue& due);
void from_json(const nlohmann::json& json, ScheduledDue& due);
void to_json(nlohmann::json& json, const NoDue& due);
void to_json(nlohmann::ordered_json& json, const NoDue& due);
void from_json(const nlohmann::json& json, NoDue& due);
void to_json(nlohmann::json& json, const Due& due);
void to_json(nlohmann::ordered_json& json, const Due& due);
void from_json(const nlohmann::json& json, Due& due);

}  // namespace quorla::domain
