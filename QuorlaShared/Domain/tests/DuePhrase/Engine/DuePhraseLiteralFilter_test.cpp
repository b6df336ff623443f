/*
 * Tests the cheap checks that rule a text out before a regular expression has to run: required
 * literals, groups of literals, start units, start prefixes and a bound on non-space units. Each
 * is read from the pattern's source, and nullopt or an empty group list means that nothing could
 * be established, so the filter has to let the text through. The table tests fix what is read from
 * single patterns. The corpus test at the end then runs ICU without the filters and checks that
 * every match it finds satisfies what was read from its rule.
 */
#include "Domain/DuePhrase/Engine/DuePhraseLiteralFilter.h"

#include <gtest/gtest.h>

#include <unicode/regex.h>
#include <algorithm>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/Text/NameText.h"
#include "Domain/testing/DuePhraseCorpus.h"

namespace quorla::domain {
namespace {

using DuePhraseLiteralFilter::mayMatch;
using DuePhraseLiteralFilter::mayMatchAll;
using DuePhraseLiteralFilter::requiredLiteralGroups;
using DuePhraseLiteralFilter::requiredLiterals;
using DuePhraseLiteralFilter::startUnits;

// An expected set means that each match contains at least one of its texts; nullopt means the
// reading can promise none. A set is used because the order of the literals is not part of this
// check.
struct LiteralCase {
    const char* pattern;
    std::optional<std::set<std::u16string>> expected;
};

TEST(DuePhraseLiteralFilterTest, ReadsTheTextsEveryMatchContains) {
    // Literals grow across neighbouring pieces: "(?:ab|cd)e" gives "abe" and "cde". An optional
    // piece promises nothing, so "(?:na\\s+)?semana" gives "semana" alone. Where several pieces
    // qualify, the more selective one is kept: the time pattern gives ":" and not the ten digits.
    const LiteralCase cases[] = {
        {"monday", std::set<std::u16string>{u"monday"}},
        {"hoje|amanha", std::set<std::u16string>{u"hoje", u"amanha"}},
        {"(?:ab|cd)e", std::set<std::u16string>{u"abe", u"cde"}},
        {"[ab]c", std::set<std::u16string>{u"ac", u"bc"}},
        {"(?:na\\s+)?semana", std::set<std::u16string>{u"semana"}},
        {"[0-9]{1,2}:[0-9]{2}", std::set<std::u16string>{u":"}},
        {"[0-9]+",
         std::set<std::u16string>{u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"}},
        {"(?<![0-9])(?<day>tag)(?=\\s)(?!x)", std::set<std::u16string>{u"tag"}},
        {"^\\bjour\\z$", std::set<std::u16string>{u"jour"}},
        {"[^a]bc", std::set<std::u16string>{u"bc"}},
        {"\\p{L}+tag", std::set<std::u16string>{u"tag"}},
        {"\\x{41}bc|\\x41de", std::set<std::u16string>{u"bc", u"de"}},
        {"\\.5", std::set<std::u16string>{u".5"}},
        {"[[0-9]x]y", std::set<std::u16string>{u"y"}},
        {"[- ]feira", std::set<std::u16string>{u"feira"}},
        {"(?:ab){2,}", std::set<std::u16string>{u"ab"}},
        {"星期[一二]", std::set<std::u16string>{u"星期一", u"星期二"}},
        // Nothing every match must contain.
        {"a?", std::nullopt},
        {"a*b*", std::nullopt},
        {"(?:x|)", std::nullopt},
        {".+", std::nullopt},
        {"\\s", std::nullopt},
        {"[a-z]", std::nullopt},
        // Syntax the reading does not follow leaves the pattern unknown.
        {"(?i)monday", std::nullopt},
        {"\\Qa|b\\E", std::nullopt},
        {"[:alpha:]", std::nullopt},
        {"[:alpha:]x", std::set<std::u16string>{u"x"}},
        {"[:.,]x", std::set<std::u16string>{u"x"}},
        {"[0-9]{1,2}[.:,]", std::set<std::u16string>{u":", u".", u","}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.pattern);
        const auto literals = requiredLiterals(testCase.pattern);
        // Fatal, so that the expected value read below is known to be there whenever literals were
        // found.
        ASSERT_EQ(literals.has_value(), testCase.expected.has_value());
        if (literals) {
            EXPECT_EQ(std::set<std::u16string>(literals->begin(), literals->end()),
                      *testCase.expected);
        }
    }
}

// Pieces in sequence each add what they require, most selective first; a branch of an
// alternation adds only its most selective set to the union.
TEST(DuePhraseLiteralFilterTest, KeepsWhatEveryPieceInSequenceRequires) {
    using Groups = std::vector<std::vector<std::u16string>>;
    const std::vector<std::u16string> digits{u"0", u"1", u"2", u"3", u"4",
                                             u"5", u"6", u"7", u"8", u"9"};
    // Groups are listed by selectivity and not by place in the pattern, so "am" and "pm" come
    // before the digits that precede them. In the third case the branches give up their x and y,
    // while z stays a group of its own because it follows either branch. The run of four letters
    // shows the list ending at three groups.
    const struct {
        const char* pattern;
        Groups expected;
    } cases[] = {
        {"[0-9]{1,2}\\s*(?:a|p)m", Groups{{u"am", u"pm"}, digits}},
        {"[0-9]+\\s+horas?", Groups{{u"hora", u"horas"}, digits}},
        {"(?:x+hoje|y+amanha)z+", Groups{{u"amanha", u"hoje"}, {u"z"}}},
        {"a+b+c+d+", Groups{{u"a"}, {u"b"}, {u"c"}}},
        {"[0-9]+", Groups{digits}},
        {"a?", Groups{}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.pattern);
        EXPECT_EQ(requiredLiteralGroups(testCase.pattern), testCase.expected);
    }
    // A text must hold one literal from every group. "sem pmeta" contains "pm" but no digit, and
    // "sala 9" has a digit but neither "am" nor "pm". With no groups there is nothing to miss, so
    // even the empty text passes.
    const Groups groups{{u"am", u"pm"}, digits};
    EXPECT_TRUE(mayMatchAll(groups, u"as 9 pm"));
    EXPECT_FALSE(mayMatchAll(groups, u"sem pmeta"));
    EXPECT_FALSE(mayMatchAll(groups, u"sala 9"));
    EXPECT_TRUE(mayMatchAll({}, u""));
}

// Few literals are searched one by one, many in one pass; both ways give the same answers.
TEST(DuePhraseLiteralFilterTest, RulesOutOnlyTextsWithoutAnyLiteral) {
    const std::optional<std::vector<std::u16string>> few{{u"amanha", u"hoje"}};
    const std::optional<std::vector<std::u16string>> many{
        {u"amanha", u"hoje", u"quarta", u"quinta", u"sexta"}};
    for (const auto& literals : {few, many}) {
        SCOPED_TRACE(literals->size());
        EXPECT_TRUE(mayMatch(literals, u"ate amanha"));
        EXPECT_TRUE(mayMatch(literals, u"hoje"));
        // The accented word is not the literal "amanha"; it is "hoje" that lets this text through.
        EXPECT_TRUE(mayMatch(literals, u"a amanhã, hoje"));
        EXPECT_FALSE(mayMatch(literals, u"amanh"));
        EXPECT_FALSE(mayMatch(literals, u"hoj amanh"));
        EXPECT_FALSE(mayMatch(literals, u""));
    }
    // Literals are found inside longer words too, as "quinta" is in "quintal". Word boundaries are
    // left to the pattern itself.
    EXPECT_TRUE(mayMatch(many, u"na quintal sexta"));
    EXPECT_FALSE(mayMatch(many, u"quint sext quar"));
    EXPECT_TRUE(mayMatch(std::nullopt, u""));
}

TEST(DuePhraseLiteralFilterTest, StartUnitsFollowOptionalPiecesAndSkipLookArounds) {
    struct Case {
        const char* pattern;
        std::optional<std::u16string> expected;
    };
    // A piece that can be skipped adds its own start and passes on to the next: "x?[0-9]{1,2}h"
    // can start with x or a digit, but not with h, since one digit is required. A pattern that
    // matches without taking any unit gives an empty list, which differs from nullopt, where the
    // first unit could not be narrowed down.
    const Case cases[] = {
        {R"((?:ate\s+)?amanha)", u"a"},
        {R"(x?[0-9]{1,2}h)", u"0123456789x"},
        {R"((?=b)c|(?<!q)d)", u"cd"},
        {R"(a*b|c{0,2}(?:d|e+)f)", u"abcde"},
        {R"(^\b$)", u""},
        {R"((?:a|)?(?:)b)", u"ab"},
        {R"(\p{L}x)", std::nullopt},
        {R"(y?.)", std::nullopt},
        {R"((?i)a)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto units = startUnits(c.pattern);
        // The units are compared in order, so the expected strings are written in ascending order.
        // The corpus test searches the same list by bisection and needs it sorted.
        EXPECT_EQ(
            units ? std::optional(std::u16string(units->begin(), units->end())) : std::nullopt,
            c.expected);
    }
}

TEST(DuePhraseLiteralFilterTest, StartPrefixesJoinAOneUnitTextToWhatFollows) {
    using Prefixes = std::optional<std::vector<std::u16string>>;
    struct Case {
        const char* pattern;
        Prefixes expected;
    };
    // Prefixes are at most two units long. One stays at a single unit when the match may end there
    // or the next unit is open: "a\\p{L}" gives just "a". In the second case "e" stands alone
    // because either another e or f can follow it. Look-arounds are passed over, so the x in the
    // third case adds nothing.
    const Case cases[] = {
        {R"((?:ate\s+)?amanha)", Prefixes{{u"am", u"at"}}},
        {R"(a[bc]|d?e+f)", Prefixes{{u"ab", u"ac", u"de", u"e"}}},
        {R"(a(?:b|)(?=x)[0-9]{1,2})",
         Prefixes{{u"a0", u"a1", u"a2", u"a3", u"a4", u"a5", u"a6", u"a7", u"a8", u"a9", u"ab"}}},
        {R"(a(?:b|)\s*)", Prefixes{{u"a", u"ab"}}},
        {R"(a\p{L})", Prefixes{{u"a"}}},
        {R"((?:um|am)\s+\d)", Prefixes{{u"am", u"um"}}},
        {R"(x?\p{L})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The reading is given the rewritten pattern, the same form that filtersOf hands to the
        // readings and to ICU.
        EXPECT_EQ(DuePhraseLiteralFilter::startPrefixes(DuePhrasePattern::rewrite(c.pattern)),
                  c.expected);
    }
}

TEST(DuePhraseLiteralFilterTest, NonSpaceBoundCountsWhatAMatchHoldsBesideWhitespace) {
    struct Case {
        const char* pattern;
        std::optional<std::size_t> expected;
    };
    // A class that can match characters beyond 16 bits counts as two units, for a surrogate pair.
    // The third case is thus 2 for the negated class, 2 for "de" or "do" and 1 for the comma, 5 in
    // all. The fourth is three times "ab" plus "c", 7, with the look-ahead adding nothing.
    // Unlimited repeats of anything but whitespace, and back references, give no bound.
    const Case cases[] = {
        {R"(a b)", 2},
        {R"(a\s*b\s+$)", 2},
        {R"((?:^|[^\p{L}\p{M}\p{N}])(?:de|do)\s*,?\s*$)", 5},
        {R"((?:ab){0,3}(?=abc)c?)", 7},
        {R"([0-9]{1,2}\.?)", 3},
        {R"(\s+\p{L}.)", 4},
        {R"(a+)", std::nullopt},
        {R"((a)\1)", std::nullopt},
        {R"([\s,]*)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(DuePhraseLiteralFilter::maxNonSpaceUnits(DuePhrasePattern::rewrite(c.pattern)),
                  c.expected);
    }
}

// What the filters say of one rule, read once per locale rather than once per title.
struct RuleFilters {
    std::string pattern;
    std::optional<std::vector<std::u16string>> literals;
    std::vector<std::vector<std::u16string>> groups;
    std::optional<std::vector<char16_t>> starts;
    std::optional<std::size_t> nonSpace;
    std::optional<std::vector<std::u16string>> prefixes;
    // A matcher made from this pattern refers back to it, so the filters must outlive their
    // matchers. The pointer also makes the struct movable but not copyable.
    std::unique_ptr<icu::RegexPattern> compiled;
};

RuleFilters filtersOf(const std::string& rulePattern) {
    RuleFilters filters;
    filters.pattern = rulePattern;
    // The filters and the engine must read the same text, or the comparison would say nothing
    // about the rule.
    const std::string rewritten = DuePhrasePattern::rewrite(rulePattern);
    filters.literals = requiredLiterals(rewritten);
    filters.groups = requiredLiteralGroups(rewritten);
    filters.starts = startUnits(rewritten);
    filters.nonSpace = DuePhraseLiteralFilter::maxNonSpaceUnits(rewritten);
    filters.prefixes = DuePhraseLiteralFilter::startPrefixes(rewritten);
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    filters.compiled.reset(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(rewritten), 0, parseError, status));
    // A fatal assertion cannot be used in a function that returns a value, so the caller checks
    // the compiled pointer before going on.
    EXPECT_TRUE(U_SUCCESS(status)) << rulePattern;
    return filters;
}

// Every match any rule of any locale finds in a corpus title, from every start, contains one of
// the rule's literals and, when not empty, starts with one of its start units: the filters never
// hide a match from the engine. The engine runs here directly, without the filters.
TEST(DuePhraseLiteralFilterTest, EveryRuleMatchInTheCorpusHoldsARequiredLiteral) {
    for (const auto& corpus : duePhraseCorpus()) {
        const auto& grammar = DuePhraseGrammar::grammar(corpus.locale);
        std::vector<RuleFilters> rules;
        for (const auto& rule : grammar.rules) {
            rules.push_back(filtersOf(rule.pattern));
            ASSERT_NE(rules.back().compiled, nullptr) << rule.pattern;
        }
        for (const auto& title : corpus.titles) {
            const std::u16string text = normalizeDuePhraseText(title, corpus.locale).text;
            // This constructor borrows the buffer without copying it, so text must stay alive and
            // unchanged while the matchers run. Match offsets therefore also index text directly.
            const icu::UnicodeString subject(false, text.data(), static_cast<int32_t>(text.size()));
            for (const auto& rule : rules) {
                SCOPED_TRACE(rule.pattern);
                UErrorCode status = U_ZERO_ERROR;
                const std::unique_ptr<icu::RegexMatcher> matcher(
                    rule.compiled->matcher(subject, status));
                ASSERT_TRUE(U_SUCCESS(status));
                // Each search starts one unit after the previous match began, not where it ended,
                // so overlapping matches are seen too: after a match at 2 to 5 the next search
                // starts at 3. The start only moves forward, so the loop ends.
                for (int32_t from = 0; from < subject.length() && matcher->find(from, status);) {
                    const int32_t start = matcher->start(status);
                    const std::u16string_view matched = std::u16string_view(text).substr(
                        static_cast<std::size_t>(start),
                        static_cast<std::size_t>(matcher->end(status) - start));
                    // The check is given the match alone and not the whole title, where a literal
                    // elsewhere could hide a wrong reading.
                    EXPECT_TRUE(mayMatch(rule.literals, matched)) << "at " << start;
                    EXPECT_TRUE(mayMatchAll(rule.groups, matched)) << "at " << start;
                    // An empty match has no first unit to read, and a rule without start units
                    // makes no promise; both pass before front() is called.
                    EXPECT_TRUE(!rule.starts || matched.empty() ||
                                std::binary_search(rule.starts->begin(), rule.starts->end(),
                                                   matched.front()))
                        << "at " << start;
                    // Without a bound the length of the match stands in for it, which the count
                    // cannot exceed.
                    EXPECT_LE(
                        std::count_if(matched.begin(), matched.end(),
                                      [](char16_t unit) { return !isTrimmableWhitespace(unit); }),
                        rule.nonSpace.value_or(matched.size()))
                        << "at " << start;
                    EXPECT_TRUE(!rule.prefixes || matched.empty() ||
                                std::any_of(rule.prefixes->begin(), rule.prefixes->end(),
                                            [&](const auto& prefix) {
                                                return matched.starts_with(prefix);
                                            }))
                        << "at " << start;
                    from = start + 1;
                }
            }
        }
    }
}

}  // namespace
}  // namespace quorla::domain
