// The display locales every catalog has tables for, and the resolution of the system's preferred
// language tags to one of them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::l10n {

// Declaration order is the order in which every catalog builds its per-locale tables.
enum class AppLocale {
    ja,
    en,
    zhHans,
    hi,
    es,
    ar,
    it,
    zhHant,
    fr,
    ptBR,
    id,
    de,
    vi,
    tr,
    ko,
    th,
    // Pseudo-locale for layout testing: the en texts accented and bracketed.
    enXA,
};

}  // namespace quorla::l10n

template <>
struct quorla::domain::RawValues<quorla::l10n::AppLocale> {
    using enum quorla::l10n::AppLocale;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::l10n::AppLocale>>({
        {ja, "ja"},
        {en, "en"},
        {zhHans, "zh-Hans"},
        {hi, "hi"},
        {es, "es"},
        {ar, "ar"},
        {it, "it"},
        {zhHant, "zh-Hant"},
        {fr, "fr"},
        {ptBR, "pt-BR"},
        {id, "id"},
        {de, "de"},
        {vi, "vi"},
        {tr, "tr"},
        {ko, "ko"},
        {th, "th"},
        {enXA, "en-XA"},
    });
};

namespace quorla::l10n {

inline constexpr auto allCases = domain::allCases<AppLocale>();

// Every locale but the pseudo-locale, in declaration order.
inline constexpr auto supportedLocales = [] {
    std::array<AppLocale, allCases.size() - 1> locales{};
    for (std::size_t i = 0; i < locales.size(); ++i) {
        locales[i] = allCases[i];
    }
    return locales;
}();

inline constexpr AppLocale fallback = AppLocale::en;

// True for the locales whose texts run right to left: ar only.
constexpr bool isRTL(AppLocale locale) {
    return locale == AppLocale::ar;
}

// The locale of the first tag, most preferred first, that resolves to one; `fallback` when none
// does. A tag is trimmed of ECMAScript white space, "_" read as "-" and lower-cased; only its
// language subtag counts, except for "en-xa" (the only way to the pseudo-locale), zh (the second
// subtag chooses the script), pt (always pt-BR) and the older "in" (id).
AppLocale match(std::span<const std::string_view> languageTags);

}  // namespace quorla::l10n
