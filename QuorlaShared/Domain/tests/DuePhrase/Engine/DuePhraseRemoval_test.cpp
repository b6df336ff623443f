#include "Domain/DuePhrase/Engine/DuePhraseRemoval.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DuePhraseCorpus.h"

namespace quorla::domain {
namespace {

bool contentOfRemoved(std::string_view title, const std::vector<DuePhraseRange>& ranges) {
    return DuePhraseRemoval::hasContent(DuePhraseRemoval::removed(toUtf16(title), ranges));
}

void expectAsTheRemovedText(std::string_view title, const std::vector<DuePhraseRange>& ranges) {
    std::string shown;
    for (const auto& range : ranges) {
        shown += " [" + std::to_string(range.start) + "," + std::to_string(range.end) + ")";
    }
    ASSERT_EQ(DuePhraseRemoval::keepsContent(title, ranges), contentOfRemoved(title, ranges))
        << '"' << title << '"' << shown;
}

TEST(DuePhraseRemovalContentTest, KeepsContentReadsTheTitleAroundTheStretches) {
    struct Case {
        const char* name;
        const char* title;
        std::vector<DuePhraseRange> ranges;
        bool expected;
    };
    const Case cases[] = {
        {"word left", "buy milk tomorrow", {{.end = 17, .start = 9}}, true},
        {"only punctuation left",
         "tomorrow, at 9am!",
         {{.end = 8, .start = 0}, {.end = 16, .start = 10}},
         false},
        {"emoji left", "👍 tomorrow", {{.end = 11, .start = 3}}, true},
        {"everything cut", "tomorrow", {{.end = 8, .start = 0}}, false},
        // An empty stretch inside 𐄀 (U+10100, punctuation) leaves its halves as two pieces that
        // join again into the punctuation scalar: no content.
        {"halves of one scalar rejoin", "\U00010100", {{.end = 1, .start = 1}}, false},
        // Cutting the first half of 𐄀 leaves the second alone, which counts as content.
        {"half of a scalar left", "\U00010100", {{.end = 1, .start = 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DuePhraseRemoval::keepsContent(c.title, c.ranges), c.expected);
        expectAsTheRemovedText(c.title, c.ranges);
    }
}

// Random stretches over `title`: none to four, mostly inside it, some empty, reversed, before its
// start or past its end.
std::vector<DuePhraseRange> randomRanges(std::mt19937_64& random, std::int64_t length) {
    std::vector<DuePhraseRange> ranges;
    for (std::size_t count = random() % 5; count > 0; --count) {
        const auto position = [&] {
            return static_cast<std::int64_t>(random() % (length + 5)) - 2;
        };
        DuePhraseRange range{.end = position(), .start = position()};
        if (range.end < range.start && random() % 4 != 0) {
            std::swap(range.end, range.start);
        }
        ranges.push_back(range);
    }
    return ranges;
}

TEST(DuePhraseRemovalContentTest, CorpusTitlesKeepContentAsTheirRemovedTextDoes) {
    std::mt19937_64 random(5604);
    for (const auto& locale : duePhraseCorpus()) {
        for (const auto& title : locale.titles) {
            const auto length = static_cast<std::int64_t>(toUtf16(title).size());
            // Every single stretch of the short titles, random ones over the long titles.
            if (length <= 48) {
                for (std::int64_t start = -1; start <= length + 1; ++start) {
                    for (std::int64_t end = start - 1; end <= length + 1; ++end) {
                        expectAsTheRemovedText(title, {{.end = end, .start = start}});
                    }
                }
            }
            for (int round = 0; round < 300; ++round) {
                expectAsTheRemovedText(title, randomRanges(random, length));
            }
            const auto readings =
                DuePhraseLogic::parseDuePhrases({.locale = locale.locale,
                                                 .nowMinutes = kDuePhraseCorpusNow,
                                                 .text = title,
                                                 .today = kDuePhraseCorpusToday});
            for (const auto& reading : readings) {
                expectAsTheRemovedText(title, reading.ranges);
            }
        }
    }
}

// Titles of letters, digits, symbols, punctuation inside and outside the Basic Multilingual
// Plane, every kind of whitespace and ill-formed UTF-8, cut by random stretches.
TEST(DuePhraseRemovalContentTest, GeneratedTitlesKeepContentAsTheirRemovedTextDoes) {
    const std::vector<std::string> contentPieces{
        "a",          "Z",          "7",      "$",      "+",           "明",
        "ا",          "\u0301",     "\u0085", "\u200B", "👍",           "\U0001F3FD",
        "\U00020000", "\U00010000", "\x80",   "\xC3",   "\xED\xA0\x80"};
    const std::vector<std::string> otherPieces{
        "!",  ".",  ",", ":",  "-",  "(",      ")",      "。",     "、",     "，",        "،",
        "：", "．", " ", "\t", "\n", "\u00A0", "\u3000", "\u2028", "\uFEFF", "\U00010100"};
    std::mt19937_64 random(5605);
    for (int round = 0; round < 200'000; ++round) {
        std::string title;
        // Mostly whitespace and punctuation, so that content is often only where a stretch cuts.
        for (std::size_t count = random() % 8; count > 0; --count) {
            const auto& from = random() % 4 == 0 ? contentPieces : otherPieces;
            title += from[random() % from.size()];
        }
        const auto length = static_cast<std::int64_t>(toUtf16(title).size());
        expectAsTheRemovedText(title, randomRanges(random, length));
    }
}

}  // namespace
}  // namespace quorla::domain
