// The key that places an item among its siblings.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorla::domain {

// A printable key; items show in ascending UTF-16 order of their keys (utf16CodeUnitsPrecede),
// which the type itself does not declare. Equality is byte-exact, with no normalisation;
// construction and decoding accept any string.
struct OrderKey {
    std::string value;

    bool operator==(const OrderKey&) const = default;
};

// Coded as a bare JSON string.
void to_json(nlohmann::json& json, const OrderKey& key);
void from_json(const nlohmann::json& json, OrderKey& key);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::OrderKey> {
    std::size_t operator()(const quorla::domain::OrderKey& key) const noexcept {
        return std::hash<std::string>{}(key.value);
    }
};
