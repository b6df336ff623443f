// The raw-value convention of enums: `toRawValue(e)` overloads per enum, and
// `fromRawValue<Enum>(text)` specialised per enum, returning none for unknown text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::domain {

template <class Enum>
std::optional<Enum> fromRawValue(std::string_view rawValue);

// Finds the case of `allCases` whose toRawValue equals `rawValue` exactly.
template <class Enum, class Cases>
std::optional<Enum> findByRawValue(const Cases& allCases, std::string_view rawValue) {
    for (Enum value : allCases) {
        if (toRawValue(value) == rawValue) {
            return value;
        }
    }
    return std::nullopt;
}

// Decodes a JSON string into Enum by raw value; an unknown raw value throws the JSON library's
// type error, as any other decoding failure does.
template <class Enum, class Json>
Enum rawValueFromJson(const Json& json) {
    const auto rawValue = json.template get<std::string>();
    if (auto value = fromRawValue<Enum>(rawValue)) {
        return *value;
    }
    throw Json::type_error::create(302, "unknown raw value \"" + rawValue + "\"", &json);
}

}  // namespace quorla::domain
