// Strict member readers for the keyed JSON forms. Include from .cpp files only: it pulls in the
// whole JSON library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Domain/Core/Json.h"

namespace quorla::domain {

// `value` as a signed 64-bit integer when it is a whole number that fits (12.0 is one, 12.5 and
// 2^63 are not); none for any other value, a string of digits included.
std::optional<std::int64_t> wholeInt64(const nlohmann::json& value);

// The member `key` of `object` as a signed 64-bit integer. Throws the JSON library's error when the
// member is missing, is not a whole number (12.0 is one, 12.5 is not), or does not fit.
std::int64_t requireInt64(const nlohmann::json& object, std::string_view key);
std::int64_t requireInt64(const nlohmann::ordered_json& object, std::string_view key);

// `value` as an unsigned 32-bit integer. Throws when it is not a whole number (600.0 is one) or
// does not fit.
std::uint32_t requireUInt32(const nlohmann::json& value);

// The member `key` of `object` as a number (integer or not). Throws when missing or not a number.
double requireNumber(const nlohmann::json& object, std::string_view key);
double requireNumber(const nlohmann::ordered_json& object, std::string_view key);

// Fails decoding because `member` holds a value the form does not allow (an unknown kind, say):
// throws the JSON library's other_error whose message ends with `description`.
[[noreturn]] void throwDataCorrupted(const nlohmann::json& member, std::string_view description);

// `value` in the keyed form of its own coding, carried into a member of an ordered form: through
// its ordered coding where it has one, so objects inside keep their form's key order, else through
// its plain coding, whose objects have sorted keys.
template <class T>
nlohmann::ordered_json toOrderedJson(const T& value) {
    if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>) {
        return nlohmann::ordered_json(value);
    } else {
        return nlohmann::ordered_json(nlohmann::json(value));
    }
}

// Reads a member of an ordered form with T's own coding (its ordered one where it has one);
// throws as that coding does.
template <class T>
T fromOrderedJson(const nlohmann::ordered_json& member) {
    if constexpr (requires(T & value) { from_json(member, value); }) {
        return member.template get<T>();
    } else {
        return nlohmann::json(member).template get<T>();
    }
}

// The values in order, each as `toOrderedJson` writes it.
template <class T>
nlohmann::ordered_json toOrderedJsonArray(const std::vector<T>& values) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const T& value : values) {
        array.push_back(toOrderedJson(value));
    }
    return array;
}

// Reads an array of an ordered form element by element with `fromOrderedJson`; throws when
// `array` is no array or an element does not read.
template <class T>
std::vector<T> fromOrderedJsonArray(const nlohmann::ordered_json& array) {
    if (!array.is_array()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("type must be array, but is ") + array.type_name(), &array);
    }
    std::vector<T> values;
    values.reserve(array.size());
    for (const nlohmann::ordered_json& element : array) {
        values.push_back(fromOrderedJson<T>(element));
    }
    return values;
}

// The member `key` of `object` read with T's own coding, or none when the member is missing or
// null. Throws as T's coding does for any other value.
template <class T, class Json>
std::optional<T> optionalMember(const Json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || member->is_null()) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<Json, nlohmann::ordered_json>) {
        return fromOrderedJson<T>(*member);
    } else {
        return member->template get<T>();
    }
}

}  // namespace quorla::domain
