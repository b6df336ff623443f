/*
 * Runs DuePhraseRuleSearch::search on small hand-built grammars and on the locales' own, and
 * compares the matches it returns. A rule pairs a pattern with a reader that turns a match into a
 * value, so readers with fixed values show which rule won. Ranges are half-open and count UTF-16
 * units, as the emoji case shows. The two tests at the end compare the search with itself, with
 * anchorAtWordStarts on and off, so they prove agreement between the two ways rather than
 * particular results.
 */
#include "Domain/DuePhrase/Engine/DuePhraseRuleSearch.h"

#include <gtest/gtest.h>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DuePhraseCorpus.h"
#include "Domain/testing/DuePhraseGeneratedTexts.h"

namespace quorla::domain {
namespace {

using namespace DuePhraseReaders;

const DuePhraseValue kTomorrow = DuePhraseDate{DuePhraseOffset{1}, false};

// Ignores the context, so the outcome depends only on where the pattern matches and which match is
// kept. The value is captured by copy because the reader outlives the argument.
DuePhraseReader constant(DuePhraseValue value) {
    return [value](const DuePhraseRuleContext&) -> std::optional<DuePhraseValue> { return value; };
}

// Reads "d<month>" as a calendar date of that month, day 1.
DuePhraseReader calendarReader() {
    return [](const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        // A missing group gives an empty string to parse, and a failed parse ends as month 0
        // rather than as no reading. "d3" gives month 3.
        const auto month = decimalParse(groupText(context, "month").value_or(u""));
        return DuePhraseDate{DuePhraseCalendar{std::nullopt, month.value_or(0), 1}, false};
    };
}

// Keeps the order of the matches, so comparing ranges also checks that they come out from left to
// right.
std::vector<DuePhraseRange> rangesOf(const std::vector<DuePhraseMatch>& matches) {
    std::vector<DuePhraseRange> ranges;
    for (const auto& match : matches) {
        ranges.push_back(match.range);
    }
    return ranges;
}

// "tom" is listed first and fits the first three units, yet the single match must span all eight
// and carry the second rule's date.
TEST(DuePhraseRuleSearchTest, LongestOverlappingMatchWinsWhateverTheRuleOrder) {
    const DuePhraseGrammar grammar{
        .rules = {{"tom", constant(DuePhraseTime{1, 0})}, {"tomorrow", constant(kTomorrow)}},
        .suffix = {},
        .wordBoundary = true,
        .excludedCalendarWeekday = {}};

    const auto matches = DuePhraseRuleSearch::search(u"tomorrow", grammar);

    EXPECT_EQ(matches, (std::vector<DuePhraseMatch>{{{.end = 8, .start = 0}, kTomorrow}}));
}

// Both patterns cover units 0 to 2 of "ab", so length cannot decide. The differing times reveal
// the winner: 1 from the first rule, 2 from the second.
TEST(DuePhraseRuleSearchTest, EqualMatchesAtOneStartGoToTheEarlierRule) {
    const DuePhraseGrammar grammar{
        .rules = {{"ab", constant(DuePhraseTime{1, 0})}, {"a.", constant(DuePhraseTime{2, 0})}},
        .suffix = {},
        .wordBoundary = false,
        .excludedCalendarWeekday = {}};

    EXPECT_EQ(DuePhraseRuleSearch::search(u"ab", grammar),
              (std::vector<DuePhraseMatch>{{{.end = 2, .start = 0}, DuePhraseTime{1, 0}}}));
}

TEST(DuePhraseRuleSearchTest, RejectsPhrasesInsideNumbersAndClockTimes) {
    const DuePhraseGrammar grammar{.rules = {{R"(\d{1,2})", constant(DuePhraseTime{1, 0})}},
                                   .suffix = {},
                                   .wordBoundary = false,
                                   .excludedCalendarWeekday = {}};
    struct Case {
        const char16_t* text;
        std::vector<DuePhraseRange> expected;
    };
    // A point or colon joins digits only when a digit stands on its far side. In "1.5" the 5 is
    // refused because "1." precedes it, but the 1 is kept; in "at 10:x" no digit follows the
    // colon, so 10 is found at 3 to 5. Letters may touch, as in "a5b", because wordBoundary is
    // off.
    const Case cases[] = {
        {u"1.5", {{.end = 1, .start = 0}}},     {u"12:30", {}},
        {u"at 10:x", {{.end = 5, .start = 3}}}, {u"123", {}},
        {u"a5b", {{.end = 2, .start = 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(rangesOf(DuePhraseRuleSearch::search(c.text, grammar)), c.expected);
    }
}

TEST(DuePhraseRuleSearchTest, WordBoundaryRejectsTouchingLettersAndPossessives) {
    DuePhraseGrammar grammar{.rules = {{"mon", constant(kTomorrow)}},
                             .suffix = {},
                             .wordBoundary = true,
                             .excludedCalendarWeekday = {}};
    struct Case {
        const char16_t* text;
        bool found;
    };
    // An apostrophe, straight or curly, extends a word only with a letter beyond it: "mon's" and
    // "x'mon" fail, while "mon', x" and "'mon" pass. A combining mark or a digit at the edge also
    // rejects the phrase; an emoji does not.
    const Case cases[] = {
        {u"mons", false},   {u"lemon", false}, {u"mon's", false}, {u"mon’s", false},
        {u"mon', x", true}, {u"(mon)", true},  {u"mon, x", true}, {u"mon\u0301", false},
        {u"😀mon😀", true},   {u"'mon", true},   {u"x'mon", false}, {u"2mon", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(DuePhraseRuleSearch::search(c.text, grammar).size(), c.found ? 1U : 0U);
    }
    // The same rule and text that failed above now match, which pins the rejection of "mons" on
    // this flag alone.
    grammar.wordBoundary = false;
    EXPECT_EQ(rangesOf(DuePhraseRuleSearch::search(u"mons", grammar)),
              (std::vector<DuePhraseRange>{{.end = 3, .start = 0}}));
}

// The blocked "13 pm" covers units 12 to 17 and lies inside the longer "at 13 pm" from 9 to 17.
// Length does not save the longer match: both go, and only "tomorrow" at 0 to 8, which overlaps
// neither, remains.
TEST(DuePhraseRuleSearchTest, BlockedReadingDropsEveryOverlappingMatch) {
    const DuePhraseGrammar grammar{.rules = {{"at 13 pm", constant(DuePhraseTime{1, 0})},
                                             {"13 pm", constant(DuePhraseBlocked{})},
                                             {"tomorrow", constant(kTomorrow)}},
                                   .suffix = {},
                                   .wordBoundary = true,
                                   .excludedCalendarWeekday = {}};

    EXPECT_EQ(DuePhraseRuleSearch::search(u"tomorrow at 13 pm", grammar),
              (std::vector<DuePhraseMatch>{{{.end = 8, .start = 0}, kTomorrow}}));
}

TEST(DuePhraseRuleSearchTest, SuffixGrowsAcceptedMatchesOnly) {
    // Every part of the suffix is optional, so it can match nothing. The two units of 明日 grow to
    // six over までに and the comma, but stay two when 買う follows directly.
    const DuePhraseGrammar grammar{.rules = {{"明日", constant(kTomorrow)}},
                                   .suffix = "(?:までに|に)?[、,]?",
                                   .wordBoundary = false,
                                   .excludedCalendarWeekday = {}};

    EXPECT_EQ(rangesOf(DuePhraseRuleSearch::search(u"明日までに、買う", grammar)),
              (std::vector<DuePhraseRange>{{.end = 6, .start = 0}}));
    EXPECT_EQ(rangesOf(DuePhraseRuleSearch::search(u"明日買う", grammar)),
              (std::vector<DuePhraseRange>{{.end = 2, .start = 0}}));
}

TEST(DuePhraseRuleSearchTest, MatchStartingWithAnEmojiEndsTheSearchNormally) {
    const DuePhraseGrammar grammar{.rules = {{".x", constant(kTomorrow)}},
                                   .suffix = {},
                                   .wordBoundary = false,
                                   .excludedCalendarWeekday = {}};

    // The point takes the whole surrogate pair, units 1 and 2, and x is unit 3, so the match ends
    // at 4, the length of the text.
    EXPECT_EQ(rangesOf(DuePhraseRuleSearch::search(u"a😀x", grammar)),
              (std::vector<DuePhraseRange>{{.end = 4, .start = 1}}));
}

// The three rules give a date, a weekday and a time, the kinds the exclusion pass tells apart. The
// pattern passed in describes the text before a date; std::nullopt leaves the pass out.
DuePhraseGrammar weekdayAndCalendarGrammar(std::optional<std::string> excluded) {
    return {.rules = {{R"(d(?<month>\d+))", calendarReader()},
                      {"(?<weekday>mon)", weekdayReader({{"mon", 1}}, {}, acceptAll(), {})},
                      {R"((?<hour>\d+)h)", timeReader(acceptAll(), noNumber, {})}},
            .suffix = {},
            .wordBoundary = true,
            .excludedCalendarWeekday = std::move(excluded)};
}

TEST(DuePhraseRuleSearchTest, ExclusionPassDropsDatesAfterARecurringWeekdayWithTheirTime) {
    // The closing $ ties the pattern to the spot just before a date, and the class ahead of it
    // lets spaces, commas and an opening parenthesis stand between. The first group keeps "every"
    // from starting inside a longer word.
    const auto grammar =
        weekdayAndCalendarGrammar(R"((?:^|[^\p{L}\p{M}\p{N}])(?:every\s+mon)[\s,、(]*$)");

    // "d3" and the 9h after its comma are dropped, while "mon" itself stays. The text before "d4"
    // ends in "and ", which the pattern does not fit, so d4 and its own 9h survive.
    EXPECT_EQ(rangesOf(DuePhraseRuleSearch::search(u"every mon, d3, 9h and d4 9h", grammar)),
              (std::vector<DuePhraseRange>{
                  {.end = 9, .start = 6}, {.end = 24, .start = 22}, {.end = 27, .start = 25}}));
    EXPECT_EQ(rangesOf(DuePhraseRuleSearch::search(u"every mon (d3) 9h", grammar)),
              (std::vector<DuePhraseRange>{{.end = 9, .start = 6}}));
    // Only a closing parenthesis may stand between a dropped date and its time.
    EXPECT_EQ(rangesOf(DuePhraseRuleSearch::search(u"every mon d3 (9h)", grammar)),
              (std::vector<DuePhraseRange>{{.end = 9, .start = 6}, {.end = 16, .start = 14}}));
}

TEST(DuePhraseRuleSearchTest, ExclusionPassMergesAWeekdayWithTheDateAfterIt) {
    // The texts below contain no "never", so nothing is excluded and only the merging shows.
    const auto grammar = weekdayAndCalendarGrammar("(?:never)[\\s,、(]*$");
    const DuePhraseValue march = DuePhraseDate{DuePhraseCalendar{std::nullopt, 3, 1}, false};

    EXPECT_EQ(DuePhraseRuleSearch::search(u"x mon, d3 y", grammar),
              (std::vector<DuePhraseMatch>{{{.end = 9, .start = 2}, march}}));
    // The merged range takes in the closing parenthesis and the space before it, ending at 11
    // instead of 9. Without that parenthesis, as in the next case, the weekday and the date stay
    // apart.
    EXPECT_EQ(DuePhraseRuleSearch::search(u"x mon (d3 ) y", grammar),
              (std::vector<DuePhraseMatch>{{{.end = 11, .start = 2}, march}}));
    EXPECT_EQ(rangesOf(DuePhraseRuleSearch::search(u"x mon (d3 y", grammar)),
              (std::vector<DuePhraseRange>{{.end = 5, .start = 2}, {.end = 9, .start = 7}}));
    // With no exclusion pattern even the comma form that merged above stays two matches.
    EXPECT_EQ(rangesOf(DuePhraseRuleSearch::search(u"x mon, d3 y",
                                                   weekdayAndCalendarGrammar(std::nullopt))),
              (std::vector<DuePhraseRange>{{.end = 5, .start = 2}, {.end = 9, .start = 7}}));
}

// Anchoring at word starts finds exactly what searching finds, in every locale with word
// boundaries, on every corpus title and on the title run together with itself (hits that touch).
TEST(DuePhraseRuleSearchTest, AnchoringAtWordStartsFindsWhatSearchingFinds) {
    for (const auto& corpus : duePhraseCorpus()) {
        DuePhraseGrammar grammar = DuePhraseGrammar::grammar(corpus.locale);
        if (!grammar.wordBoundary) {
            continue;
        }
        DuePhraseGrammar anchored = grammar;
        // Both flags are set outright, so the comparison holds whatever the locale's own setting
        // is.
        grammar.anchorAtWordStarts = false;
        anchored.anchorAtWordStarts = true;
        for (const auto& title : corpus.titles) {
            SCOPED_TRACE(title);
            const std::u16string text = normalizeDuePhraseText(title, corpus.locale).text;
            for (const std::u16string& subject : {text, text + text}) {
                EXPECT_EQ(DuePhraseRuleSearch::search(subject, anchored),
                          DuePhraseRuleSearch::search(subject, grammar));
            }
        }
    }
}

// The same on texts made of the locale's rule literals, corpus words and pieces at word and number
// edges, where phrases touch letters, digits, apostrophes and surrogate pairs.
TEST(DuePhraseRuleSearchTest, AnchoringAtWordStartsFindsWhatSearchingFindsInGeneratedTexts) {
    for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        // Held by reference so that the anchored side is the locale's own grammar object. The
        // searching side has to be a copy to change its flag, and DuePhraseRulePlan::stored
        // returns null for a copy.
        const DuePhraseGrammar& anchored = DuePhraseGrammar::grammar(locale);
        if (!anchored.anchorAtWordStarts) {
            continue;
        }
        DuePhraseGrammar searching = anchored;
        searching.anchorAtWordStarts = false;
        for (const auto& text : generatedDuePhraseTexts(locale, 200)) {
            SCOPED_TRACE(fromUtf16(text));
            EXPECT_EQ(DuePhraseRuleSearch::search(text, anchored),
                      DuePhraseRuleSearch::search(text, searching));
            // EXPECT_EQ lets the loop go on, so this stops at the first text that differs instead
            // of reporting many more.
            if (HasFailure()) {
                return;
            }
        }
    }
}

}  // namespace
}  // namespace quorla::domain
