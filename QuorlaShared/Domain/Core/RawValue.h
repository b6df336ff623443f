// Enums with raw values: each enum has one table of its cases and their raw texts, from which its
// list of cases, the conversions to and from the raw text and its JSON coding all follow.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace quorla::domain {

// One case of `Enum` with the raw text that stands for it.
template <class Enum>
struct RawValueCase {
    Enum value;
    std::string_view rawValue;
};

// Specialised right after each raw-value enum. `static constexpr auto cases` holds every case
// with its raw text, in declaration order (`std::to_array<RawValueCase<Enum>>({...})`);
// `static constexpr bool codedInJson = true` gives the enum a JSON form, its raw text.
template <class Enum>
struct RawValues {};

template <class Enum>
concept RawValueEnum = std::is_enum_v<Enum> && requires {
    RawValues<Enum>::cases;
};

template <class Enum>
concept JsonCodedRawValueEnum = RawValueEnum<Enum> && RawValues<Enum>::codedInJson;

namespace raw_value_internal {

// Every case in declaration order (so a case's index is its value), no raw text twice.
template <class Enum>
consteval bool isWellFormed() {
    constexpr auto& cases = RawValues<Enum>::cases;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].value != static_cast<Enum>(i)) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (cases[j].rawValue == cases[i].rawValue) {
                return false;
            }
        }
    }
    return true;
}

template <class Enum>
constexpr const auto& checkedCases() {
    static_assert(isWellFormed<Enum>(),
                  "a raw-value table lists the cases in declaration order, each raw text once");
    return RawValues<Enum>::cases;
}

}  // namespace raw_value_internal

// Every case of `Enum`, in declaration order.
template <RawValueEnum Enum>
constexpr auto allCases() {
    constexpr auto& cases = raw_value_internal::checkedCases<Enum>();
    std::array<Enum, cases.size()> values{};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        values[i] = cases[i].value;
    }
    return values;
}

// The raw text of every case of `Enum`, in declaration order.
template <RawValueEnum Enum>
constexpr auto allRawValues() {
    constexpr auto& cases = raw_value_internal::checkedCases<Enum>();
    std::array<std::string_view, cases.size()> rawValues{};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        rawValues[i] = cases[i].rawValue;
    }
    return rawValues;
}

// The raw text of `value`; empty for a value that is none of the enum's cases.
template <RawValueEnum Enum>
constexpr std::string_view toRawValue(Enum value) {
    constexpr auto& cases = raw_value_internal::checkedCases<Enum>();
    const auto index = static_cast<std::size_t>(value);
    return index < cases.size() ? cases[index].rawValue : std::string_view{};
}

// The case whose raw text equals `rawValue` exactly, letter case included; none for any other
// text.
template <RawValueEnum Enum>
constexpr std::optional<Enum> fromRawValue(std::string_view rawValue) {
    for (const auto& each : raw_value_internal::checkedCases<Enum>()) {
        if (each.rawValue == rawValue) {
            return each.value;
        }
    }
    return std::nullopt;
}

// Decodes a JSON string into Enum by raw value; an unknown raw value throws the JSON library's
// type error, as any other decoding failure does.
template <RawValueEnum Enum, class Json>
Enum rawValueFromJson(const Json& json) {
    const auto rawValue = json.template get<std::string>();
    if (auto value = fromRawValue<Enum>(rawValue)) {
        return *value;
    }
    throw Json::type_error::create(302, "unknown raw value \"" + rawValue + "\"", &json);
}

}  // namespace quorla::domain

// The JSON form of a raw-value enum that has one: its raw text, in sorted and ordered JSON alike.
template <quorla::domain::JsonCodedRawValueEnum Enum>
struct nlohmann::adl_serializer<Enum, void> {
    template <class Json>
    static void to_json(Json& json, Enum value) {
        json = quorla::domain::toRawValue(value);
    }

    template <class Json>
    static void from_json(const Json& json, Enum& value) {
        value = quorla::domain::rawValueFromJson<Enum>(json);
    }
};
