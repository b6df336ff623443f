/*
 * Stores a language choice as text, reads it back and resolves it to a locale. A held locale
 * ignores the preferred languages; system leaves the choice to l10n::match() at each call.
 */
#include "UI/DisplaySettings/DisplayLocalePreference.h"

#include "Domain/Core/Hashing.h"

namespace quorla::ui {
namespace {

constexpr std::string_view kSystemStoredValue = "system";

}  // namespace

std::string_view DisplayLocalePreference::storedValue() const {
    if (const auto* app = std::get_if<App>(&value)) {
        return domain::toRawValue(app->locale);
    }
    return kSystemStoredValue;
}

std::optional<DisplayLocalePreference> DisplayLocalePreference::fromStoredValue(
    std::string_view text) {
    if (text == kSystemStoredValue) {
        return system();
    }
    if (const auto locale = domain::fromRawValue<l10n::AppLocale>(text)) {
        return app(*locale);
    }
    // An unknown text is reported and not replaced, so the caller picks the default.
    return std::nullopt;
}

l10n::AppLocale DisplayLocalePreference::resolve(
    std::span<const std::string_view> preferredLanguages) const {
    if (const auto* app = std::get_if<App>(&value)) {
        return app->locale;
    }
    return l10n::match(preferredLanguages);
}

}  // namespace quorla::ui

std::size_t std::hash<quorla::ui::DisplayLocalePreference>::operator()(
    const quorla::ui::DisplayLocalePreference& preference) const noexcept {
    // System hashes with a value-initialised locale in place of the missing one; the variant
    // index, 0 or 1, still sets it apart from an app locale of that value.
    const auto* app = std::get_if<quorla::ui::DisplayLocalePreference::App>(&preference.value);
    return quorla::domain::hashFields(preference.value.index(),
                                      app == nullptr ? quorla::l10n::AppLocale{} : app->locale);
}
