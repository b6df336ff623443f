// Shorthands for building document values and for reading the failure of a JSON decoding, shared
// by the user configuration tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/UserConfig/UserConfig.h"

namespace quorla::firestore::testing {

inline FirestoreValue integerValue(std::int64_t number) {
    return FirestoreValue{number};
}

inline FirestoreTimestampValue timestampAt(std::int64_t seconds, std::int64_t nanoseconds = 0) {
    return FirestoreTimestampValue::create(seconds, nanoseconds).value();
}

// A configuration with every member set to a value that both strict forms accept back.
inline UserConfig fullUserConfig() {
    return UserConfig{
        .userId = domain::UserId{"user-1"},
        .version = 1,
        .completedTaskVisibility = domain::CompletedTaskVisibility::day14,
        .display = {.surfacePalette = "lavender", .accent = UserConfigAccent::srgb("#12abEF")},
        .workspaceDisplay = {{"w2", {.surfacePalette = "brown"}},
                             {"w1", {.accent = UserConfigAccent::preset("indigo")}}},
        .taskRowDisplay = TaskRowDisplayConfig::fromRawNames(std::vector<std::string>{"comments"},
                                                             std::vector<std::string>{"subtask"}),
        .announcementsConfirmedAt = domain::Instant{.seconds = 1700000000, .nanoseconds = 5},
    };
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

// decodingFailure for a form that decodes from ordered JSON.
template <class T>
std::string orderedDecodingFailure(const std::string& text) {
    return decodingFailure<T, nlohmann::ordered_json>(text);
}

}  // namespace quorla::firestore::testing
