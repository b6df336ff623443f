// What the server demands when it no longer serves this client's version.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorla::app_logic {

// The lowest version the server serves and the page that offers the update.
struct ClientUpdatePolicy {
    std::string minimumSupportedAppVersion;
    std::string storeUrl;

    bool operator==(const ClientUpdatePolicy&) const = default;
};

// Coded as {"minimumSupportedAppVersion": ..., "storeUrl": ...}; reading needs both as strings and
// throws the JSON library's error otherwise.
void to_json(nlohmann::json& json, const ClientUpdatePolicy& policy);
void from_json(const nlohmann::json& json, ClientUpdatePolicy& policy);

}  // namespace quorla::app_logic
