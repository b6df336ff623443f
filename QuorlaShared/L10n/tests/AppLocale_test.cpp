/*
 * Checks three things about locales: how a list of language tags resolves to one AppLocale, how
 * raw values convert both ways, and which locales the lists and the right-to-left rule cover. Tag
 * matching is driven by a table of named cases, while the other tests loop over allCases, so a
 * locale added there is tested without a new row.
 */
#include "L10n/Runtime/AppLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::l10n {
namespace {

struct MatchCase {
    std::string name;
    // In order of preference. The views point at string literals, which last for the whole
    // program.
    std::vector<std::string_view> tags;
    AppLocale expected;
};

// A tag that names no locale is skipped, and en comes back when none is left. With {"xx", "fr-CA",
// "ja"}, "xx" is skipped, "fr-CA" gives fr, and "ja" has no say.
TEST(AppLocaleTest, MatchResolvesTheFirstTagThatNamesALocale) {
    const std::vector<MatchCase> cases = {
        {"empty list", {}, AppLocale::en},
        {"nothing resolves", {"fil", "xx"}, AppLocale::en},
        {"first resolvable wins", {"xx", "fr-CA", "ja"}, AppLocale::fr},
        {"pseudo-locale", {"en-XA"}, AppLocale::enXA},
        {"pseudo-locale in upper case with underscore", {"EN_xa"}, AppLocale::enXA},
        {"pseudo-locale trimmed of space and tab", {" en_XA\t"}, AppLocale::enXA},
        {"pseudo-locale trimmed of no-break space and BOM", {"\u00A0en-XA\uFEFF"}, AppLocale::enXA},
        {"pseudo-locale trimmed of U+3000 and U+2028", {"\u3000en-XA\u2028"}, AppLocale::enXA},
        {"U+0085 is no white space", {"\u0085en-XA"}, AppLocale::en},
        {"white space inside stays", {"en -XA"}, AppLocale::en},
        {"pseudo-locale with a further subtag", {"en-XA-x"}, AppLocale::en},
        {"zh alone", {"zh"}, AppLocale::zhHans},
        {"zh-CN", {"zh-CN"}, AppLocale::zhHans},
        {"zh-SG", {"zh-SG"}, AppLocale::zhHans},
        {"zh-Hans", {"zh-Hans"}, AppLocale::zhHans},
        {"zh-TW", {"zh-TW"}, AppLocale::zhHant},
        {"zh_TW", {"zh_TW"}, AppLocale::zhHant},
        {"zh-HK", {"zh-HK"}, AppLocale::zhHant},
        {"zh-MO", {"zh-MO"}, AppLocale::zhHant},
        {"zh-Hant", {"zh-Hant"}, AppLocale::zhHant},
        {"only the second zh subtag counts", {"zh-Hans-TW"}, AppLocale::zhHans},
        {"a third zh subtag has no effect", {"zh-Hant-CN"}, AppLocale::zhHant},
        {"zh with an empty second subtag", {"zh-"}, AppLocale::zhHans},
        {"pt", {"pt"}, AppLocale::ptBR},
        {"pt-PT", {"pt-PT"}, AppLocale::ptBR},
        {"pt_BR", {"pt_BR"}, AppLocale::ptBR},
        {"in", {"in"}, AppLocale::id},
        {"in-ID", {"in-ID"}, AppLocale::id},
        {"ja-JP", {"ja-JP"}, AppLocale::ja},
        {"es-419", {"es-419"}, AppLocale::es},
        {"upper-case language", {"DE-de"}, AppLocale::de},
        {"empty first subtag", {"-ja"}, AppLocale::en},
        {"empty tag", {""}, AppLocale::en},
        {"raw value of a script locale needs zh", {"Hant"}, AppLocale::en},
        // Full lower-casing of İ gives "i" and a combining dot, which names no language.
        {"dotted capital I is not folded to i", {"\u0130T"}, AppLocale::en},
        {"Kelvin sign lower-cases to k", {"\u212Ao"}, AppLocale::ko},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(match(each.tags), each.expected);
    }
}

// Raw values get none of the leniency of match: "EN_xa" matches enXA as a tag, but "zh-hant" in
// the wrong case is no raw value.
TEST(AppLocaleTest, RawValuesAreExactAndCaseSensitive) {
    EXPECT_EQ(domain::fromRawValue<AppLocale>("en-XA"), AppLocale::enXA);
    EXPECT_EQ(domain::fromRawValue<AppLocale>("pt-BR"), AppLocale::ptBR);
    EXPECT_EQ(domain::fromRawValue<AppLocale>("zh-hant"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<AppLocale>("pt-br"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<AppLocale>("EN"), std::nullopt);
    // Round trip: each raw value, passed as the only tag, must resolve to its own locale, the
    // pseudo-locale included.
    for (const AppLocale locale : allCases) {
        EXPECT_EQ(match(std::vector{domain::toRawValue(locale)}), locale)
            << domain::toRawValue(locale);
    }
}

TEST(AppLocaleTest, SupportedLocalesLeaveOutThePseudoLocaleOnly) {
    EXPECT_EQ(allCases.size(), 17U);
    EXPECT_EQ(allCases.back(), AppLocale::enXA);
    EXPECT_EQ(supportedLocales.size(), 16U);
    // Compares as many elements as supportedLocales has, so it must be the start of allCases in
    // the same order. With enXA last, the one element left over is the pseudo-locale.
    EXPECT_TRUE(std::equal(supportedLocales.begin(), supportedLocales.end(), allCases.begin()));
    EXPECT_EQ(fallback, AppLocale::en);
    for (const AppLocale locale : allCases) {
        EXPECT_EQ(isRTL(locale), locale == AppLocale::ar) << domain::toRawValue(locale);
    }
}

}  // namespace
}  // namespace quorla::l10n
