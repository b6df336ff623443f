// The values that can fill a placeholder, and the text each contributes.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "L10n/Runtime/L10nNumber.h"

namespace quorla::l10n {

namespace l10n_value_internal {

template <class T>
concept Text = std::same_as<T, std::string> || std::same_as<T, std::string_view> ||
    std::same_as<T, const char*> || std::same_as<T, char*>;

// The signed and unsigned 8- to 64-bit integers; bool and the character types are no numbers.
template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                  !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                  !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && sizeof(T) <= 8;

}  // namespace l10n_value_internal

// Text (std::string, std::string_view, C strings), the 8- to 64-bit integers, float and double.
// long double, bool and char do not qualify.
template <class T>
concept L10nValue =
    l10n_value_internal::Text<std::decay_t<T>> ||
    l10n_value_internal::Integer<std::remove_cvref_t<T>> || std::same_as < std::remove_cvref_t<T>,
float > || std::same_as<std::remove_cvref_t<T>, double>;

// Text as it is; a number as formatL10nNumber writes it after its conversion to double (the
// nearest double for 64-bit integers beyond 2^53, the exact widening for float).
template <L10nValue T>
std::string l10nString(const T& value) {
    using Value = std::decay_t<T>;
    if constexpr (l10n_value_internal::Text<Value>) {
        return std::string(value);
    } else {
        return formatL10nNumber(static_cast<double>(value));
    }
}

}  // namespace quorla::l10n
