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
std::string_view pluralCategoryName(L10nPluralCategory category);

// The category of the count's magnitude (taken as an unsigned 64-bit number, so INT64_MIN is
// 2^63) under the locale's rule. vi takes hi's rule: 0 and 1 are `one`.
L10nPluralCategory l10nPluralCategory(AppLocale locale, std::int64_t count);

// The categories the locale's rule can give, in category order: exactly those every inner plural
// map of the locale holds.
std::span<const L10nPluralCategory> pluralCategories(AppLocale locale);

}  // namespace quorla::l10n
