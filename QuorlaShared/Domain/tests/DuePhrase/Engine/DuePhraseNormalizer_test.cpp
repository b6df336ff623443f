#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

using Map = std::vector<std::int64_t>;

TEST(DuePhraseNormalizerTest, FullwidthLettersBecomeLowercaseAsciiMappedOneToOne) {
    const auto normalized = normalizeDuePhraseText("ＴＯＭＯＲＲＯＷ ９", DuePhraseLocale::en);

    EXPECT_EQ(normalized.text, u"tomorrow 9");
    EXPECT_EQ(normalized.startMap, (Map{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(normalized.endMap, (Map{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(DuePhraseNormalizerTest, TurkishLowercasesCapitalIToDotless) {
    EXPECT_EQ(normalizeDuePhraseText("KIŞ İZMİR", DuePhraseLocale::tr).text, u"kış izmir");
    EXPECT_EQ(normalizeDuePhraseText("KIŞ", DuePhraseLocale::en).text, u"kiş");
    // The root mapping keeps the dot of İ as a combining mark, inside the same cluster.
    const auto dotted = normalizeDuePhraseText("İ", DuePhraseLocale::de);
    EXPECT_EQ(dotted.text, u"i\u0307");
    EXPECT_EQ(dotted.startMap, (Map{0, 0}));
    EXPECT_EQ(dotted.endMap, (Map{1, 1}));
}

TEST(DuePhraseNormalizerTest, SpanishStripsMarksWithinTheirCluster) {
    // "mañana" precomposed, then "miércoles" with a combining acute after the e.
    const auto normalized = normalizeDuePhraseText("Mañana MIe\u0301rcoles", DuePhraseLocale::es);

    EXPECT_EQ(normalized.text, u"manana miercoles");
    EXPECT_EQ(normalized.startMap[2], 2);
    EXPECT_EQ(normalized.endMap[2], 3);
    EXPECT_EQ(normalized.startMap[9], 9);
    EXPECT_EQ(normalized.endMap[9], 11);
    EXPECT_EQ(normalized.startMap[10], 11);
    EXPECT_EQ(normalizeDuePhraseText("mañana", DuePhraseLocale::en).text, u"mañana");
}

TEST(DuePhraseNormalizerTest, ArabicDropsHarakatAndFoldsAlefs) {
    // غَدًا (tomorrow, with fatha and tanween) and أحد.
    const auto voweled = normalizeDuePhraseText("غَدًا أحد", DuePhraseLocale::ar);

    EXPECT_EQ(voweled.text, normalizeDuePhraseText("غدا احد", DuePhraseLocale::ar).text);
    EXPECT_EQ(voweled.text, u"غدا احد");
    EXPECT_EQ(voweled.startMap, (Map{0, 2, 4, 5, 6, 7, 8}));
    EXPECT_EQ(voweled.endMap, (Map{2, 4, 5, 6, 7, 8, 9}));
}

TEST(DuePhraseNormalizerTest, FoldsDigitsForEveryLocaleAndThaiDigitsOnlyForThai) {
    EXPECT_EQ(normalizeDuePhraseText("٣ ۴ ५", DuePhraseLocale::ja).text, u"3 4 5");
    EXPECT_EQ(normalizeDuePhraseText("๕", DuePhraseLocale::th).text, u"5");
    EXPECT_EQ(normalizeDuePhraseText("๕", DuePhraseLocale::en).text, u"๕");
}

TEST(DuePhraseNormalizerTest, MapsEveryUnitOfAClusterToTheWholeCluster) {
    const auto emoji = normalizeDuePhraseText("👍a", DuePhraseLocale::en);
    EXPECT_EQ(emoji.text, u"👍a");
    EXPECT_EQ(emoji.startMap, (Map{0, 0, 2}));
    EXPECT_EQ(emoji.endMap, (Map{2, 2, 3}));

    const auto expanded = normalizeDuePhraseText("x\uFB01㍿", DuePhraseLocale::en);
    EXPECT_EQ(expanded.text, u"xfi株式会社");
    EXPECT_EQ(expanded.startMap, (Map{0, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(expanded.endMap, (Map{1, 2, 2, 3, 3, 3, 3}));
}

TEST(DuePhraseNormalizerTest, EmptyTitleGivesEmptyTextAndMaps) {
    EXPECT_EQ(normalizeDuePhraseText("", DuePhraseLocale::en), NormalizedDuePhraseText{});
}

}  // namespace
}  // namespace quorla::domain
