// Shorthands for building document values and for reading the failure of a JSON decoding, shared
// by the user configuration tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore::testing {

inline FirestoreValue integerValue(std::int64_t number) {
    return FirestoreValue{number};
}

inline FirestoreTimestampValue timestampAt(std::int64_t seconds, std::int64_t nanoseconds = 0) {
    return FirestoreTimestampValue::create(seconds, nanoseconds).value();
}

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

}  // namespace quorla::firestore::testing
