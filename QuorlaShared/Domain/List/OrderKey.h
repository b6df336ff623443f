// The sort key that places a list, task or subtask among its siblings.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorla::domain {

// Items show in ascending order of their keys, compared as UTF-16 code units
// (utf16CodeUnitsPrecede), never by UTF-8 bytes; the type itself declares no ordering. Equality is
// byte-exact with no normalisation. Construction and decoding accept any text; only keys made by
// ListLogic::createFractionalOrderKey are known to hold just "!" to "~".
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
