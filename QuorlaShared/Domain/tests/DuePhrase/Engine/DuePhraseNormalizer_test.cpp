#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Domain/Text/CharacterBreaks.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DuePhraseCorpus.h"
#include "Domain/testing/DuePhraseTitles.h"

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

// NFKC leaves these composed, NFD takes them apart before the marks go.
TEST(DuePhraseNormalizerTest, StripsMarksOfWhatCompatibilityCompositionKeepsComposed) {
    for (const DuePhraseLocale locale :
         {DuePhraseLocale::es, DuePhraseLocale::it, DuePhraseLocale::ptBR}) {
        SCOPED_TRACE(toRawValue(locale));
        const auto normalized = normalizeDuePhraseText("\uAC01\u30AC\u01A1", locale);
        EXPECT_EQ(normalized.text, u"\u1100\u1161\u11A8\u30ABo");
        EXPECT_EQ(normalized.startMap, (Map{0, 0, 0, 1, 2}));
        EXPECT_EQ(normalized.endMap, (Map{1, 1, 1, 2, 3}));
    }
    EXPECT_EQ(normalizeDuePhraseText("\uAC01\u30AC\u01A1", DuePhraseLocale::fr).text,
              u"\uAC01\u30AC\u01A1");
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

// The clusters the maps name are those of the break iterator run over the whole title, also where
// ASCII meets what extends or joins it: every corpus title, read under a locale that drops no
// cluster, and titles with CR LF, marks, joiners, spacing marks, jamo, prepended marks, flags
// and emoji, after ASCII and after other scripts.
TEST(DuePhraseNormalizerTest, MapsNameTheClustersOfTheBreakIterator) {
    std::vector<std::string> titles{"a\r\nb\r\r\n",
                                    "\r",
                                    "\u304B\u3099\u6F22\u5B57",
                                    "\u0915\u093F\u0915",
                                    "\uD55C\u11A8\uAE00\u1161\u1100\u1161",
                                    "\u0600\u0661",
                                    "\u0E01\u0E33\u0E01",
                                    "\u6F22\u200D\U0001F600",
                                    "\u6F22\U0001F3FD",
                                    "e\u0301x",
                                    "a\u200D\u200Db",
                                    "a\u0903b",
                                    "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EAa",
                                    "\U0001F44D\U0001F3FDa",
                                    "\u1100\u1161a",
                                    "x\U0001F600",
                                    "a\xED"
                                    "b",
                                    "ab\u0308",
                                    "Ma\u00F1ana 9\u0303h"};
    for (const auto& corpus : duePhraseCorpus()) {
        titles.insert(titles.end(), corpus.titles.begin(), corpus.titles.end());
    }
    for (const auto& title : titles) {
        SCOPED_TRACE(title);
        const std::u16string utf16 = toUtf16(title);
        const icu::UnicodeString typed(false, utf16.data(), static_cast<int32_t>(utf16.size()));
        icu::BreakIterator& breaks = threadCharacterBreaks();
        breaks.setText(typed);
        std::vector<std::pair<std::int64_t, std::int64_t>> expected;
        int32_t start = breaks.first();
        for (int32_t end = breaks.next(); end != icu::BreakIterator::DONE; end = breaks.next()) {
            expected.emplace_back(start, end);
            start = end;
        }
        const auto normalized = normalizeDuePhraseText(title, DuePhraseLocale::en);
        std::vector<std::pair<std::int64_t, std::int64_t>> clusters;
        for (std::size_t unit = 0; unit < normalized.text.size(); ++unit) {
            const std::pair cluster{normalized.startMap[unit], normalized.endMap[unit]};
            if (clusters.empty() || clusters.back() != cluster) {
                clusters.push_back(cluster);
            }
        }
        EXPECT_EQ(clusters, expected);
    }
}

TEST(DuePhraseNormalizerTest, EmptyTitleGivesEmptyTextAndMaps) {
    EXPECT_EQ(normalizeDuePhraseText("", DuePhraseLocale::en), NormalizedDuePhraseText{});
    EXPECT_EQ(normalizeDuePhraseTextWithoutShortcuts("", DuePhraseLocale::en),
              NormalizedDuePhraseText{});
}

// A result filled again holds the new title's units and maps alone, whether the earlier title was
// longer or shorter, and where a unit grows into several or vanishes at a title's start, middle or
// end.
TEST(DuePhraseNormalizerTest, FillingAnEarlierResultGivesWhatTheLongWayGives) {
    const std::vector<std::string> titles{
        "a title far longer than those after it, whose units must not linger",
        "\uFDFA",
        "ab\uFB01",
        "",
        "\u0640a\u0640",
        "x\u3300y",
        "e\u0301",
        "short"};
    NormalizedDuePhraseText result;
    for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        for (const auto& title : titles) {
            SCOPED_TRACE(title);
            normalizeDuePhraseText(title, locale, result);
            EXPECT_EQ(result, normalizeDuePhraseTextWithoutShortcuts(title, locale));
        }
    }
}

void expectSameAsWithoutShortcuts(const std::string& title, DuePhraseLocale locale) {
    SCOPED_TRACE(toRawValue(locale));
    EXPECT_EQ(normalizeDuePhraseText(title, locale),
              normalizeDuePhraseTextWithoutShortcuts(title, locale));
}

std::string utf8Of(char32_t scalar) {
    std::string utf8;
    appendScalar(utf8, scalar);
    return utf8;
}

// The BMP scalars whose top byte is `page`, each as a cluster of its own: a line feed breaks
// before and after anything but a carriage return.
std::string pageAlone(std::uint32_t page) {
    std::string title;
    for (char32_t scalar = page << 8; scalar < (page + 1) << 8; ++scalar) {
        title += "\n" + utf8Of(scalar);
    }
    return title;
}

constexpr bool isSurrogatePage(std::uint32_t page) {
    return page >= 0xD8 && page <= 0xDF;
}

TEST(DuePhraseNormalizerTest, EveryBmpScalarAloneGivesWhatTheLongWayGivesInEveryLocale) {
    for (std::uint32_t page = 0; page <= 0xFF; ++page) {
        if (isSurrogatePage(page)) {
            continue;
        }
        SCOPED_TRACE(page);
        const std::string title = pageAlone(page);
        for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
            expectSameAsWithoutShortcuts(title, locale);
        }
    }
}

// Where each BMP scalar meets the units that decide whether a cluster goes on: after a plain
// base, Hangul syllables that take jamo and a control; before a letter, marks, a spacing mark,
// jamo, a joiner and a supplementary modifier. The clusters do not depend on the locale.
TEST(DuePhraseNormalizerTest, EveryBmpScalarBesideOthersGivesWhatTheLongWayGives) {
    const std::vector<std::string> before{"a", "\uAC00", "\uAC01", "\t"};
    const std::vector<std::string> after{"a",      "\u0301", "\u0903",    "\u1161",
                                         "\u11A8", "\u200D", "\U0001F3FD"};
    for (std::uint32_t page = 0; page <= 0xFF; ++page) {
        if (isSurrogatePage(page)) {
            continue;
        }
        SCOPED_TRACE(page);
        std::string title;
        for (char32_t scalar = page << 8; scalar < (page + 1) << 8; ++scalar) {
            const std::string unit = utf8Of(scalar);
            for (const auto& base : before) {
                title += "\n" + base + unit;
            }
            for (const auto& next : after) {
                title += "\n" + unit + next;
            }
        }
        expectSameAsWithoutShortcuts(title, DuePhraseLocale::en);
    }
}

TEST(DuePhraseNormalizerTest, SupplementaryScalarsAndSequencesGiveWhatTheLongWayGives) {
    std::vector<std::string> titles{"e\u0301",
                                    "E\u0301\u0323x",
                                    "A\u0308\u0301",
                                    "I\u0307 \u0130 I",
                                    "\u1EC7\u1EC6 ngay mai",
                                    "ngay\u0300 mai\u0301",
                                    "\u0E1E\u0E23\u0E38\u0E48\u0E07\u0E19\u0E35\u0E49 \u0E53",
                                    "\u0915\u094D\u0937\u093F \u0967\u0968",
                                    "\u063A\u064E\u062F\u064B\u0627 \u0623\u0661",
                                    "\u1100\u1161\u11A8\uAC00\u11A8",
                                    "\U0001F468\u200D\U0001F469\u200D\U0001F467",
                                    "\u2764\uFE0F\u200D\U0001F525",
                                    "\U0001F1EB\U0001F1F7\U0001F1E9",
                                    "\U0001F3F4\U000E0067\U000E0062\U000E007F",
                                    "\U0001D400\U0001D7CE \U0001F44D\U0001F3FD",
                                    "\uFDFA \u3300 \uFB01\u0301"};
    for (const auto& title : titles) {
        SCOPED_TRACE(title);
        for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
            expectSameAsWithoutShortcuts(title, locale);
        }
    }
    // A sample of the supplementary scalars, dense where the letters, symbols and ideographs are.
    for (std::uint32_t block = 0x10000; block <= 0x10FFFF; block += 0x1000) {
        SCOPED_TRACE(block);
        std::string title;
        for (char32_t scalar = block; scalar < block + 0x1000;
             scalar += block < 0x30000 ? 7 : 251) {
            title += "\n" + utf8Of(scalar);
        }
        for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
            expectSameAsWithoutShortcuts(title, locale);
        }
    }
}

TEST(DuePhraseNormalizerTest, CorpusAndMixedScriptTitlesGiveWhatTheLongWayGivesInEveryLocale) {
    std::vector<std::string> titles{
        "Meeting \u660E\u65E5 10\u6642 with \u0110\u1ED3ng at \u0E1E\u0E23\u0E38\u0E48\u0E07",
        "\uFF34\uFF2F\uFF2D \u00DCbermorgen \u0130stanbul \uC624\uB298 \u0645\u064E\u0639",
        "a\r\nb\r\r\n\u0600\u0661 \u0915\u093F\u0915 x\U0001F600"};
    for (const auto& corpus : duePhraseCorpus()) {
        titles.insert(titles.end(), corpus.titles.begin(), corpus.titles.end());
    }
    for (const auto& title : titles) {
        SCOPED_TRACE(title);
        for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
            expectSameAsWithoutShortcuts(title, locale);
        }
    }
}

// The titles of the larger corpus, in scripts whose words are made of clusters of several units
// (Devanagari, Thai, Vietnamese), normalise as the long way normalises them, each in its own
// locale and in Hindi and Thai, whose marks stay.
TEST(DuePhraseNormalizerTest, LargerCorpusTitlesGiveWhatTheLongWayGives) {
    for (const auto& title : readDuePhraseTitles(duePhraseTitlesPath())) {
        SCOPED_TRACE(title.title);
        for (const DuePhraseLocale locale :
             {title.locale, DuePhraseLocale::hi, DuePhraseLocale::th}) {
            expectSameAsWithoutShortcuts(title.title, locale);
        }
    }
}

}  // namespace
}  // namespace quorla::domain
