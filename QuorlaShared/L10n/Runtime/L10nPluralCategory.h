// Plural categories and the integer cardinal rule of each locale.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::l10n {

// In this order; the keys of the inner maps of every plural table.
enum class L10nPluralCategory { zero, one, two, few, many, other };

inline constexpr std::array kAllPluralCategories{
    L10nPluralCategory::zero, L10nPluralCategory::one,  L10nPluralCategory::two,
    L10nPluralCategory::few,  L10nPluralCategory::many, L10nPluralCategory::other,
};

// The category's name as the catalogs and their sources write it ("zero" ... "other").
constexpr std::string_view pluralCategoryName(L10nPluralCategory category) {
    constexpr std::array<std::string_view, 6> names{"zero", "one", "two", "few", "many", "other"};
    return names[static_cast<std::size_t>(category)];
}

// The category of the count's magnitude (taken as an unsigned 64-bit number, so INT64_MIN is
// 2^63) under the locale's rule. vi takes hi's rule: 0 and 1 are `one`.
L10nPluralCategory l10nPluralCategory(AppLocale locale, std::int64_t count);

namespace plural_category_internal {

// The locales that share one rule.
enum class PluralRule {
    otherOnly,           // ja, zh-Hans, zh-Hant, id, ko, th
    oneForOne,           // en, de, tr, en-XA
    oneForZeroAndOne,    // hi, vi
    manyFromTwo,         // es, it: 0 is "other"
    manyFromZeroAndOne,  // fr, pt-BR: 0 is "one"
    arabic,
};

constexpr PluralRule pluralRule(AppLocale locale) {
    switch (locale) {
        case AppLocale::en:
        case AppLocale::de:
        case AppLocale::tr:
        case AppLocale::enXA:
            return PluralRule::oneForOne;
        case AppLocale::hi:
        case AppLocale::vi:
            return PluralRule::oneForZeroAndOne;
        case AppLocale::es:
        case AppLocale::it:
            return PluralRule::manyFromTwo;
        case AppLocale::fr:
        case AppLocale::ptBR:
            return PluralRule::manyFromZeroAndOne;
        case AppLocale::ar:
            return PluralRule::arabic;
        case AppLocale::ja:
        case AppLocale::zhHans:
        case AppLocale::zhHant:
        case AppLocale::id:
        case AppLocale::ko:
        case AppLocale::th:
            return PluralRule::otherOnly;
    }
    return PluralRule::otherOnly;
}

inline constexpr std::array kOtherOnly{L10nPluralCategory::other};
inline constexpr std::array kOneOther{L10nPluralCategory::one, L10nPluralCategory::other};
inline constexpr std::array kOneManyOther{L10nPluralCategory::one, L10nPluralCategory::many,
                                          L10nPluralCategory::other};

}  // namespace plural_category_internal

// The categories the locale's rule can give, in category order: exactly those every inner plural
// map of the locale holds. Inline, so the catalog compiler needs no runtime library.
constexpr std::span<const L10nPluralCategory> pluralCategories(AppLocale locale) {
    using namespace plural_category_internal;
    switch (pluralRule(locale)) {
        case PluralRule::otherOnly:
            return kOtherOnly;
        case PluralRule::oneForOne:
        case PluralRule::oneForZeroAndOne:
            return kOneOther;
        case PluralRule::manyFromTwo:
        case PluralRule::manyFromZeroAndOne:
            return kOneManyOther;
        case PluralRule::arabic:
            return kAllPluralCategories;
    }
    return kOtherOnly;
}

}  // namespace quorla::l10n
