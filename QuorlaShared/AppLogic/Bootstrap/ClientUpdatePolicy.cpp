/*
 * Converts the update requirement to and from JSON for nlohmann/json.
 */
#include "AppLogic/Bootstrap/ClientUpdatePolicy.h"

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

// nlohmann::json sorts its keys by default, so the order written here does not matter.
void to_json(nlohmann::json& json, const ClientUpdatePolicy& policy) {
    json = nlohmann::json{{"minimumSupportedAppVersion", policy.minimumSupportedAppVersion},
                          {"storeUrl", policy.storeUrl}};
}

// `policy` is assigned only after both values were read.
void from_json(const nlohmann::json& json, ClientUpdatePolicy& policy) {
    policy = ClientUpdatePolicy{
        .minimumSupportedAppVersion = json.at("minimumSupportedAppVersion").get<std::string>(),
        .storeUrl = json.at("storeUrl").get<std::string>()};
}

}  // namespace quorla::app_logic
