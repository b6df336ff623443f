// What the bootstrap screen shows for a state.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorla::app_logic {

// `copy` names the screen's text set, `variant` its look; `retryable` offers a retry;
// `supportAction` is "NONE" or "EMAIL_FALLBACK" (contacting support, by e-mail when nothing else
// works).
struct BootstrapPresentation {
    std::string copy;
    bool retryable = false;
    std::string variant;
    std::string supportAction;

    bool operator==(const BootstrapPresentation&) const = default;
};

// Coded as {"copy", "retryable", "variant", "supportAction"} in that order; reading needs every
// key with its type and throws the JSON library's error otherwise.
void to_json(nlohmann::ordered_json& json, const BootstrapPresentation& presentation);
void from_json(const nlohmann::ordered_json& json, BootstrapPresentation& presentation);

}  // namespace quorla::app_logic
