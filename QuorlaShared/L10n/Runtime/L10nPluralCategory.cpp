/*
 * Maps a count to its plural category: the count's magnitude is taken first, then the locale's
 * rule picks the branch.
 */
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
    using plural_category_internal::PluralRule;
    switch (plural_category_internal::pluralRule(locale)) {
        case PluralRule::otherOnly:
            return other;
        case PluralRule::oneForOne:
            return n == 1 ? one : other;
        case PluralRule::oneForZeroAndOne:
            return n <= 1 ? one : other;
        case PluralRule::manyFromTwo:
            if (n == 0) {
                return other;
            }
            // Zero has left already; as a multiple of a million it would otherwise count as many.
            // 2000000 is many, 2000001 other.
            return n == 1 ? one : n % kMillion == 0 ? many : other;
        case PluralRule::manyFromZeroAndOne:
            return n <= 1 ? one : n % kMillion == 0 ? many : other;
        case PluralRule::arabic: {
            if (n <= 2) {
                return n == 0 ? zero : n == 1 ? one : two;
            }
            // From 3 on only the last two digits matter: 103 is few, 111 is many, and 100 to 102
            // are other.
            const std::uint64_t lastTwo = n % 100;
            return lastTwo >= 3 && lastTwo <= 10 ? few : lastTwo >= 11 ? many : other;
        }
    }
    // Each rule returns above; this serves a value outside the enumeration.
    return other;
}

}  // namespace quorla::l10n
