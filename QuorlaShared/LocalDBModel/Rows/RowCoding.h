// Equality and keyed-form helpers shared by the row types. Include from .cpp files only: it pulls
// in the whole JSON library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "Domain/Core/JsonCoding.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::local_db::row_coding {

// Texts under canonical equivalence, everything else by its own ==.
inline bool rowFieldEqual(const std::string& a, const std::string& b) {
    return domain::canonicallyEquivalent(a, b);
}

inline bool rowFieldEqual(const std::optional<std::string>& a,
                          const std::optional<std::string>& b) {
    return a.has_value() == b.has_value() && (!a || domain::canonicallyEquivalent(*a, *b));
}

template <class T>
bool rowFieldEqual(const T& a, const T& b) {
    return a == b;
}

// Pairwise rowFieldEqual over two std::tie of the same fields.
template <class... Fields>
bool rowFieldsEqual(const std::tuple<const Fields&...>& a, const std::tuple<const Fields&...>& b) {
    return [&]<std::size_t... index>(std::index_sequence<index...>) {
        return (rowFieldEqual(std::get<index>(a), std::get<index>(b)) && ...);
    }
    (std::index_sequence_for<Fields...>{});
}

template <class T>
nlohmann::ordered_json valueOrNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

inline std::string requireText(const nlohmann::json& json, const char* key) {
    return json.at(key).get<std::string>();
}

inline std::int64_t requireInteger(const nlohmann::json& json, const char* key) {
    return domain::requireInt64(json, key);
}

inline bool requireFlag(const nlohmann::json& json, const char* key) {
    return json.at(key).get<bool>();
}

inline std::optional<std::string> optionalText(const nlohmann::json& json, const char* key) {
    return domain::optionalMember<std::string>(json, key);
}

inline std::optional<std::int64_t> optionalInteger(const nlohmann::json& json, const char* key) {
    const auto member = json.find(key);
    if (member == json.end() || member->is_null()) {
        return std::nullopt;
    }
    return domain::requireInt64(json, key);
}

}  // namespace quorla::local_db::row_coding
