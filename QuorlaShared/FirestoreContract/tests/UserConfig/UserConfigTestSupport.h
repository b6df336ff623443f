// The failure of a JSON decoding as text, for the user configuration tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Domain/Core/Json.h"

namespace quorla::firestore::testing {

// The what() text of the JSON library's error that decoding `text` as T throws, or "" (and a test
// failure) when it decodes. `Json` is the JSON type the form decodes from.
template <class T, class Json = nlohmann::json>
std::string decodingFailure(const std::string& text) {
    try {
        (void)Json::parse(text).template get<T>();
    } catch (const nlohmann::json::exception& error) {
        return error.what();
    }
    ADD_FAILURE() << "decoded without error: " << text;
    return "";
}

// decodingFailure for a form that decodes from ordered JSON.
template <class T>
std::string orderedDecodingFailure(const std::string& text) {
    return decodingFailure<T, nlohmann::ordered_json>(text);
}

}  // namespace quorla::firestore::testing
