// The user's interface language: one of the app's locales, or the system's preference.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

struct DisplayLocalePreference {
    struct App {
        l10n::AppLocale locale;
        bool operator==(const App&) const = default;
    };
    struct System {
        bool operator==(const System&) const = default;
    };

    std::variant<App, System> value;

    static DisplayLocalePreference app(l10n::AppLocale locale) { return {App{locale}}; }
    static DisplayLocalePreference system() { return {System{}}; }

    // "system", or the locale's raw value.
    [[nodiscard]] std::string_view storedValue() const;
    // The preference of a stored text, matched exactly (letter case included); none for any
    // other text.
    [[nodiscard]] static std::optional<DisplayLocalePreference> fromStoredValue(
        std::string_view text);

    // The held locale, or for system the match of the preferred language tags (most preferred
    // first; the fallback locale when none matches).
    [[nodiscard]] l10n::AppLocale resolve(
        std::span<const std::string_view> preferredLanguages) const;

    bool operator==(const DisplayLocalePreference&) const = default;
};

}  // namespace quorla::ui

template <>
struct std::hash<quorla::ui::DisplayLocalePreference> {
    std::size_t operator()(const quorla::ui::DisplayLocalePreference& preference) const noexcept;
};
