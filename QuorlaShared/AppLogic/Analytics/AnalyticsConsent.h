// The analytics consent values: the region's mode, where the consent came from, the user's stored
// choice and the consent in force.
#pragma once

#include <array>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// optIn: collection stays off until the user allows it; optOut: it is on until the user refuses.
enum class AnalyticsConsentMode { optIn, optOut };
// regionDefault: no usable choice exists; userChoice: the value is the user's choice.
enum class AnalyticsConsentSource { regionDefault, userChoice };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::AnalyticsConsentMode> {
    using enum quorla::app_logic::AnalyticsConsentMode;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AnalyticsConsentMode>>({
            {optIn, "OPT_IN"},
            {optOut, "OPT_OUT"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::AnalyticsConsentSource> {
    using enum quorla::app_logic::AnalyticsConsentSource;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AnalyticsConsentSource>>({
            {regionDefault, "REGION_DEFAULT"},
            {userChoice, "USER_CHOICE"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// The version of the consent question asked today; a stored choice of another version counts as
// no choice.
inline constexpr std::int64_t kAnalyticsConsentVersion = 1;

// The user's answer as it is stored.
struct AnalyticsConsentChoice {
    bool enabled = false;
    std::int64_t version = kAnalyticsConsentVersion;

    bool operator==(const AnalyticsConsentChoice&) const = default;
};

// The consent in force: whether events may be collected, the mode of the user's region, and where
// the value came from.
struct ResolvedAnalyticsConsent {
    bool enabled = false;
    AnalyticsConsentMode mode = AnalyticsConsentMode::optIn;
    AnalyticsConsentSource source = AnalyticsConsentSource::regionDefault;

    bool operator==(const ResolvedAnalyticsConsent&) const = default;
};

// Exactly {"enabled": <bool>, "version": <integer>}. Reading needs both, a boolean and an integer
// number that fits 64 bits (1.0 is no integer); other keys are ignored. Failures throw the JSON
// library's errors.
void to_json(nlohmann::json& json, const AnalyticsConsentChoice& choice);
void from_json(const nlohmann::json& json, AnalyticsConsentChoice& choice);

// Exactly {"enabled": <bool>, "mode": "OPT_IN" | "OPT_OUT", "source": "REGION_DEFAULT" |
// "USER_CHOICE"}; reading needs the three, as above.
void to_json(nlohmann::json& json, const ResolvedAnalyticsConsent& consent);
void from_json(const nlohmann::json& json, ResolvedAnalyticsConsent& consent);

}  // namespace quorla::app_logic
