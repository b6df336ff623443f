/*
 * Converts the screen description to and from JSON through the two functions that nlohmann/json
 * finds by argument-dependent lookup.
 */
#include "AppLogic/Bootstrap/BootstrapPresentation.h"

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

// ordered_json keeps insertion order, so the order of this list is the order of the output.
void to_json(nlohmann::ordered_json& json, const BootstrapPresentation& presentation) {
    json = nlohmann::ordered_json{{"copy", presentation.copy},
                                  {"retryable", presentation.retryable},
                                  {"variant", presentation.variant},
                                  {"supportAction", presentation.supportAction}};
}

// The new value is complete before it is assigned, so a missing key leaves `presentation`
// untouched.
void from_json(const nlohmann::ordered_json& json, BootstrapPresentation& presentation) {
    presentation = BootstrapPresentation{
        .copy = json.at("copy").get<std::string>(),
        .retryable = json.at("retryable").get<bool>(),
        .variant = json.at("variant").get<std::string>(),
        .supportAction = json.at("supportAction").get<std::string>(),
    };
}

}  // namespace quorla::app_logic
