// Every end pattern a locale's readers test the text before a match with, checked against the
// regex search over the whole text the readers ran before: same answer for the prefixes of every
// corpus title and for many texts built from the pattern's own words.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/DuePhrase/Locales/DuePhraseGermanRules.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DuePhraseCorpus.h"

namespace quorla::domain {
namespace {

using DuePhraseReaders::EndPattern;

struct EndPatternCase {
    const char* name;
    DuePhraseLocale locale;
    const EndPattern& (*end)();
    // The regex as the reader ran it over the whole text before.
    std::string_view formerPattern;
    // Words of the pattern and near misses, joined at random into texts.
    std::vector<std::string_view> words;
    // A text a match of as many words as the bound allows ends.
    std::string_view longest;
};

// Joins between words: spaces of every kind, commas, other scripts, marks, format characters and
// a pair of surrogates; the empty join glues two words into one.
constexpr std::string_view kJoins[] = {" ",      " ",      " ",      "  ",     ", ",     ",", "",
                                       "\u00A0", "\t",     "-",      ".",      "\u0301", "é", "日",
                                       "😀",      "\u200B", "\uFEFF", "\u3000", "x",      "5", "\n"};

// Texts of zero to eleven words with random joins, some ending in whitespace, and as many that
// end in the longest match.
std::vector<std::u16string> generatedTexts(const EndPatternCase& endCase) {
    const auto& words = endCase.words;
    std::mt19937 random(56);
    std::vector<std::u16string> texts;
    for (int count = 0; count < 40000; ++count) {
        std::string text;
        const auto length = std::uniform_int_distribution<int>(0, 11)(random);
        for (int index = 0; index < length; ++index) {
            if (index > 0 || random() % 4 == 0) {
                text += kJoins[random() % std::size(kJoins)];
            }
            text += words[random() % words.size()];
        }
        if (count % 2 == 1) {
            text += kJoins[random() % std::size(kJoins)];
            text += endCase.longest;
        }
        if (random() % 2 == 0) {
            text += kJoins[random() % 6];
        }
        texts.push_back(toUtf16(text));
    }
    return texts;
}

// Every prefix, by code unit, of every normalised corpus title.
std::vector<std::u16string> corpusPrefixes(DuePhraseLocale locale) {
    std::vector<std::u16string> texts;
    for (const auto& corpus : duePhraseCorpus()) {
        for (const auto& title : corpus.titles) {
            const std::u16string text = normalizeDuePhraseText(title, locale).text;
            for (std::size_t length = 0; length <= text.size(); ++length) {
                texts.push_back(text.substr(0, length));
            }
        }
    }
    return texts;
}

const std::vector<EndPatternCase>& endPatternCases() {
    using namespace DuePhraseGermanRules;
    static const std::vector<EndPatternCase> cases{
        {"German time veto",
         DuePhraseLocale::de,
         timeVeto,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:jed(?:en|em)(?:\s+[\p{L}\p{M}]+)?|letzt(?:en|em|er)|)"
         R"(vorig(?:en|em|er)|vergangen(?:en|em|er)|alle)\s+(?:montag|dienstag|mittwoch|)"
         R"(donnerstag|freitag|samstag|sonnabend|sonntag|morgen)|(?:montag|dienstag|mittwoch|)"
         R"(donnerstag|freitag|samstag|sonnabend|sonntag)(?:s|\s+(?:letzter|voriger|)"
         R"(vergangener)\s+woche)|(?:gestern|vorgestern)(?:\s+(?:morgen|abend))?)\s*,?\s*)"
         R"((?:(?:morgens|am\s+morgen|früh|vormittags|am\s+vormittag|mittags|am\s+mittag|)"
         R"(nachmittags|am\s+nachmittag|abends|am\s+abend|nachts|in\s+der\s+nacht|)"
         R"(a\.\s?m\.?|am(?!\s+[\p{L}\p{M}\p{N}])|p\.?\s?m\.?)\s+)?)"
         R"((?:(?:um|gegen|bis(?:\s+um)?)\s+)?$)",
         {"jeden",       "jedem",  "jed",     "letzten",  "letzter",   "vorigem",    "vergangenen",
          "alle",        "montag", "montags", "mittwoch", "mittwochs", "sonnabend",  "sonntags",
          "freitag",     "morgen", "morgens", "früh",     "vormittag", "vormittags", "mittag",
          "nachmittags", "abend",  "abends",  "nacht",    "nachts",    "in",         "der",
          "am",          "a.",     "m.",      "a",        "m",         "p.m.",       "pm",
          "um",          "gegen",  "bis",     "woche",    "voriger",   "gestern",    "vorgestern",
          "sport",       "15",     "x"},
         "jeden neuen montag, in der nacht bis um "},
        {"German day word refused",
         DuePhraseLocale::de,
         dayWordRefused,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:am|im|vom|zum|beim|jeden|jedem|der|den|dem|das|des|ein|)"
         R"(einem|einen|eines|dieser|diesen|diesem|guten|frühen|späten|nächsten|kommenden|)"
         R"(folgenden|heutigen|gestrigen|morgigen|gestern|vorgestern|jed(?:en|em)(?:\s+)"
         R"([\p{L}\p{M}]+)?|letzt(?:en|em|er)|vorig(?:en|em|er)|vergangen(?:en|em|er)|alle)\s*$)",
         {"am", "im", "jeden", "jedem", "der", "guten", "frühen", "gestern", "vorgestern",
          "letzten", "letzte", "alle", "vergangener", "sport", "15", "x", "ü", "heute"},
         "jeden neuen"},
        {"German recurring before a weekday",
         DuePhraseLocale::de,
         recurringBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:jed(?:en|em)(?:\s+[\p{L}\p{M}]+)?|letzt(?:en|em|er)|)"
         R"(vorig(?:en|em|er)|vergangen(?:en|em|er)|alle)\s*$)",
         {"jeden", "jedem", "jede", "letzten", "letztes", "vorigen", "vergangenem", "alle", "allen",
          "sport", "15", "x", "ü"},
         "jedem zweiten "},
    };
    return cases;
}

TEST(DuePhraseEndPatternsTest, RunTheFormerPatterns) {
    for (const auto& endCase : endPatternCases()) {
        SCOPED_TRACE(endCase.name);
        EXPECT_EQ(endCase.end().pattern, endCase.formerPattern);
    }
}

// The longest match needs every word of the bound, so a bound too small shows.
TEST(DuePhraseEndPatternsTest, BoundWordsAreAllNeeded) {
    for (const auto& endCase : endPatternCases()) {
        SCOPED_TRACE(endCase.name);
        const EndPattern& end = endCase.end();
        const std::u16string longest = toUtf16(endCase.longest);
        EXPECT_TRUE(DuePhraseReaders::endMatches(end, longest));
        if (end.maxWords) {
            EXPECT_FALSE(DuePhraseReaders::endMatches(
                {.pattern = end.pattern, .endings = end.endings, .maxWords = *end.maxWords - 1},
                longest));
        }
    }
}

TEST(DuePhraseEndPatternsTest, AnswerAsTheFormerSearchOverTheWholeText) {
    for (const auto& endCase : endPatternCases()) {
        SCOPED_TRACE(endCase.name);
        std::vector<std::u16string> texts = corpusPrefixes(endCase.locale);
        for (auto& text : generatedTexts(endCase)) {
            texts.push_back(std::move(text));
        }
        std::size_t found = 0;
        for (const auto& text : texts) {
            const bool former = DuePhrasePattern::test(endCase.formerPattern, text);
            found += former ? 1 : 0;
            if (DuePhraseReaders::endMatches(endCase.end(), text) != former) {
                ADD_FAILURE() << "differs on \"" << fromUtf16(text) << "\"";
                break;
            }
        }
        // Enough texts on both sides for the comparison to mean something.
        EXPECT_GE(found, 200U);
        EXPECT_GE(texts.size() - found, 200U);
    }
}

}  // namespace
}  // namespace quorla::domain
