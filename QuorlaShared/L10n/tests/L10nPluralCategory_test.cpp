/*
 * Checks the choice of plural category in three ways: a fixed table of locales and counts, a sweep
 * that compares the categories the rule gives with those listed for the locale, and a comparison
 * with ICU's plural rules. Only the table goes past 2^53, where a double no longer holds every
 * whole number. The sweep and the ICU test walk the same locale list.
 */
#include "L10n/Runtime/L10nPluralCategory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

namespace quorla::l10n {
namespace {

using enum L10nPluralCategory;

struct PluralCase {
    AppLocale locale;
    std::int64_t count;
    L10nPluralCategory expected;
};

// The magnitude, 9223372036854775808, is one more than int64 can hold, so negating this value as
// int64 would overflow. It ends in 08, hence few in ar, and is no multiple of a million, hence
// other in es and fr.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kQuintillion = 1'000'000'000'000'000'000;

TEST(L10nPluralCategoryTest, ChoosesByTheLocaleRuleOnTheMagnitude) {
    // Past the exact counts 0, 1 and 2, ar goes by the last two digits: 103 ends in 03 and is few,
    // 111 ends in 11 and is many, but 102 is other, not two. The sign plays no part, so -3 reads
    // as 3.
    const std::vector<PluralCase> cases = {
        {AppLocale::ar, 0, zero},
        {AppLocale::ar, 1, one},
        {AppLocale::ar, 2, two},
        {AppLocale::ar, 3, few},
        {AppLocale::ar, 10, few},
        {AppLocale::ar, 11, many},
        {AppLocale::ar, 99, many},
        {AppLocale::ar, 100, other},
        {AppLocale::ar, 102, other},
        {AppLocale::ar, 103, few},
        {AppLocale::ar, 111, many},
        {AppLocale::ar, 1000000, other},
        {AppLocale::ar, -3, few},
        {AppLocale::fr, 0, one},
        {AppLocale::fr, 1, one},
        {AppLocale::fr, 2, other},
        {AppLocale::fr, 1000000, many},
        {AppLocale::fr, 2000000, many},
        {AppLocale::fr, 1000001, other},
        {AppLocale::ptBR, 0, one},
        {AppLocale::es, 0, other},
        {AppLocale::es, 1, one},
        {AppLocale::es, 1000000, many},
        {AppLocale::it, 0, other},
        {AppLocale::vi, 0, one},
        {AppLocale::hi, 0, one},
        {AppLocale::en, 0, other},
        {AppLocale::en, 1, one},
        {AppLocale::en, -1, one},
        {AppLocale::enXA, 1, one},
        {AppLocale::ja, 1, other},
        {AppLocale::en, kInt64Min, other},
        {AppLocale::es, kInt64Min, other},
        {AppLocale::fr, kInt64Min, other},
        {AppLocale::ar, kInt64Min, few},
        {AppLocale::es, kQuintillion, many},
        {AppLocale::it, kQuintillion, many},
        {AppLocale::fr, kQuintillion, many},
        {AppLocale::ptBR, kQuintillion, many},
        {AppLocale::ar, kQuintillion, other},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(domain::toRawValue(each.locale)) + " " +
                     std::to_string(each.count));
        EXPECT_EQ(l10nPluralCategory(each.locale, each.count), each.expected);
    }
}

TEST(L10nPluralCategoryTest, EveryCategoryARuleGivesIsListedForItsLocale) {
    for (const AppLocale locale : allCases) {
        const auto listed = pluralCategories(locale);
        std::vector<L10nPluralCategory> given;
        // Steps of 1 up to 1000 pass every pair of last digits; steps of 1000 from there still
        // land on 1000000 and 2000000, which give many in fr.
        for (std::int64_t count = 0; count <= 2000000; count += count < 1000 ? 1 : 1000) {
            const L10nPluralCategory category = l10nPluralCategory(locale, count);
            if (std::find(given.begin(), given.end(), category) == given.end()) {
                given.push_back(category);
            }
        }
        // Gathered in order of first appearance, so sorted into enumerator order; the listed
        // categories must have that order too, without duplicates.
        std::sort(given.begin(), given.end());
        EXPECT_EQ(given, std::vector(listed.begin(), listed.end())) << domain::toRawValue(locale);
    }
}

L10nPluralCategory categoryNamed(const icu::UnicodeString& keyword) {
    std::string name;
    keyword.toUTF8String(name);
    for (const L10nPluralCategory category : kAllPluralCategories) {
        if (pluralCategoryName(category) == name) {
            return category;
        }
    }
    // A non-fatal failure: the caller still gets a category and the comparison goes on.
    ADD_FAILURE() << "ICU keyword " << name;
    return other;
}

// ICU's rules (which work on doubles, so exactly only up to 2^53) agree with ours; vi follows hi
// on purpose.
TEST(L10nPluralCategoryTest, AgreesWithIcuUpTo2To53) {
    std::vector<std::int64_t> counts;
    for (std::int64_t count = 0; count <= 10000; ++count) {
        counts.push_back(count);
    }
    constexpr std::int64_t kMillion = 1000000;
    constexpr std::int64_t k2To53 = std::int64_t{1} << 53;
    // Multiples of a million: the first ten thousand, then each power of ten, then the last one
    // below 2^53.
    for (std::int64_t k = 1; k <= 10000; ++k) {
        counts.push_back(k * kMillion);
    }
    for (std::int64_t power = 10 * kMillion; power <= k2To53; power *= 10) {
        counts.push_back(power);
        counts.push_back(power + kMillion);
    }
    // Integer division drops the remainder, so 9007199254740992 becomes 9007199254000000.
    counts.push_back(k2To53 / kMillion * kMillion);
    for (const AppLocale locale : allCases) {
        const std::string icuLocale = locale == AppLocale::vi     ? "hi"
                                      : locale == AppLocale::enXA ? "en"
                                                                  : "";
        const std::string tag =
            icuLocale.empty() ? std::string(domain::toRawValue(locale)) : icuLocale;
        UErrorCode status = U_ZERO_ERROR;
        // ICU calls return early once status holds an error, so one check covers both the tag and
        // the rules. The caller owns the returned rules.
        const std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(
            icu::Locale::forLanguageTag(tag, status), UPLURAL_TYPE_CARDINAL, status));
        ASSERT_TRUE(U_SUCCESS(status)) << tag;
        int disagreements = 0;
        for (const std::int64_t count : counts) {
            const L10nPluralCategory expected =
                categoryNamed(rules->select(static_cast<double>(count)));
            // The counter moves only on a mismatch, because && stops early, and the negated check
            // shares it, so a locale reports at most five.
            if (l10nPluralCategory(locale, count) != expected && ++disagreements <= 5) {
                ADD_FAILURE() << tag << " " << count;
            }
            if (l10nPluralCategory(locale, -count) != expected && ++disagreements <= 5) {
                ADD_FAILURE() << tag << " " << -count;
            }
        }
    }
}

}  // namespace
}  // namespace quorla::l10n
