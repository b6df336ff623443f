/*
 * Converts between JsonValue and nlohmann::json, choosing by the variant's case when encoding and
 * by the JSON type when decoding. Arrays and objects recurse: the library calls these same two
 * functions for the elements inside them.
 */
#include "Domain/Core/JsonValue.h"

#include <type_traits>

#include "Domain/Core/Json.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const JsonValue& value) {
    std::visit(
        [&json](const auto& payload) {
            // Null is a plain struct with no JSON conversion of its own, so it is written as
            // nullptr here.
            if constexpr (std::is_same_v<std::decay_t<decltype(payload)>, JsonValue::Null>) {
                json = nullptr;
            } else {
                json = payload;
            }
        },
        value.value);
}

void from_json(const nlohmann::json& json, JsonValue& value) {
    if (json.is_null()) {
        value = {JsonValue::Null{}};
    } else if (json.is_boolean()) {
        value = {json.get<bool>()};
    } else if (json.is_number()) {
        value = {json.get<double>()};
    } else if (json.is_string()) {
        value = {json.get<std::string>()};
    } else if (json.is_array()) {
        value = {json.get<JsonValue::Array>()};
    } else {
        // The last attempt: anything but an object fails here with the library's type error.
        value = {json.get<JsonValue::Object>()};
    }
}

}  // namespace quorla::domain
