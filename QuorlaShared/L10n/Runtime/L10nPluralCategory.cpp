#include "L10n/Runtime/L10nPluralCategory.h"

namespace quorla::l10n {

namespace {

constexpr std::uint64_t kMillion = 1'000'000;

}  // namespace

L10nPluralCategory l10nPluralCategory(AppLocale locale, std::int64_t count) {
    using enum L10nPluralCategory;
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

}  // namespace quorla::l10n
