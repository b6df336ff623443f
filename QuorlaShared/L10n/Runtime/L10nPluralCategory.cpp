#include "L10n/Runtime/L10nPluralCategory.h"

namespace quorla::l10n {

namespace {

using enum L10nPluralCategory;

constexpr std::array kOtherOnly{other};
constexpr std::array kOneOther{one, other};
constexpr std::array kOneManyOther{one, many, other};
constexpr std::array kAllSix{zero, one, two, few, many, other};

constexpr std::uint64_t kMillion = 1'000'000;

}  // namespace

std::string_view pluralCategoryName(L10nPluralCategory category) {
    constexpr std::array<std::string_view, 6> names{"zero", "one", "two", "few", "many", "other"};
    return names[static_cast<std::size_t>(category)];
}

L10nPluralCategory l10nPluralCategory(AppLocale locale, std::int64_t count) {
    // Negating through the unsigned type cannot overflow, unlike std::abs of INT64_MIN.
    const auto n = count < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(count)
                             : static_cast<std::uint64_t>(count);
    switch (locale) {
        case AppLocale::ja:
        case AppLocale::zhHans:
        case AppLocale::zhHant:
        case AppLocale::id:
        case AppLocale::ko:
        case AppLocale::th:
            return other;
        case AppLocale::en:
        case AppLocale::de:
        case AppLocale::tr:
        case AppLocale::enXA:
            return n == 1 ? one : other;
        case AppLocale::hi:
        case AppLocale::vi:
            return n <= 1 ? one : other;
        case AppLocale::es:
        case AppLocale::it:
            if (n == 0) {
                return other;
            }
            return n == 1 ? one : n % kMillion == 0 ? many : other;
        case AppLocale::fr:
        case AppLocale::ptBR:
            return n <= 1 ? one : n % kMillion == 0 ? many : other;
        case AppLocale::ar: {
            if (n <= 2) {
                return n == 0 ? zero : n == 1 ? one : two;
            }
            const std::uint64_t lastTwo = n % 100;
            return lastTwo >= 3 && lastTwo <= 10 ? few : lastTwo >= 11 ? many : other;
        }
    }
    return other;
}

std::span<const L10nPluralCategory> pluralCategories(AppLocale locale) {
    switch (locale) {
        case AppLocale::ja:
        case AppLocale::zhHans:
        case AppLocale::zhHant:
        case AppLocale::id:
        case AppLocale::ko:
        case AppLocale::th:
            return kOtherOnly;
        case AppLocale::en:
        case AppLocale::de:
        case AppLocale::tr:
        case AppLocale::enXA:
        case AppLocale::hi:
        case AppLocale::vi:
            return kOneOther;
        case AppLocale::es:
        case AppLocale::it:
        case AppLocale::fr:
        case AppLocale::ptBR:
            return kOneManyOther;
        case AppLocale::ar:
            return kAllSix;
    }
    return kOtherOnly;
}

}  // namespace quorla::l10n
