/*
 * Converts the consent values to and from JSON, with the member checks kept in two helpers so that
 * a wrong type or an oversized number throws instead of being converted. The enum members go
 * through their raw-value text.
 */
#include "AppLogic/Analytics/AnalyticsConsent.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace quorla::app_logic {
namespace {

bool booleanMember(const nlohmann::json& json, const char* key) {
    return json.at(key).get<bool>();
}

// The JSON library would convert a float, or an unsigned number past the range, without a word.
std::int64_t integerMember(const nlohmann::json& json, const char* key) {
    const auto& value = json.at(key);
    // Tested before the conversion, because an unsigned number also counts as an integer:
    // 9223372036854775808 would pass the type test below and wrap to a negative value.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        throw nlohmann::json::out_of_range::create(406, std::string(key) + " is out of range",
                                                   &value);
    }
    if (!value.is_number_integer()) {
        throw nlohmann::json::type_error::create(302, std::string(key) + " is no integer", &value);
    }
    return value.get<std::int64_t>();
}

}  // namespace

void to_json(nlohmann::json& json, const AnalyticsConsentChoice& choice) {
    json = nlohmann::json{{"enabled", choice.enabled}, {"version", choice.version}};
}

void from_json(const nlohmann::json& json, AnalyticsConsentChoice& choice) {
    // The new value is complete before it is assigned, so a missing or wrong member throws and
    // leaves `choice` as it was.
    choice = {.enabled = booleanMember(json, "enabled"), .version = integerMember(json, "version")};
}

void to_json(nlohmann::json& json, const ResolvedAnalyticsConsent& consent) {
    json = nlohmann::json{
        {"enabled", consent.enabled}, {"mode", consent.mode}, {"source", consent.source}};
}

void from_json(const nlohmann::json& json, ResolvedAnalyticsConsent& consent) {
    consent = {.enabled = booleanMember(json, "enabled"),
               .mode = json.at("mode").get<AnalyticsConsentMode>(),
               .source = json.at("source").get<AnalyticsConsentSource>()};
}

}  // namespace quorla::app_logic
