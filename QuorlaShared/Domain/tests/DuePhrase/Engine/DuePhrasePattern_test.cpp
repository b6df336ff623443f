#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"

#include <gtest/gtest.h>
#include <unicode/regex.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/testing/DuePhraseCorpus.h"
#include "Domain/testing/DuePhraseEngine.h"

namespace quorla::domain {
namespace {

const std::string kWhitespaceClass =
    R"([\x{0009}-\x{000D}\x{0020}\x{00A0}\x{1680}\x{2000}\x{2001}\x{2002}-\x{200A}\x{2028})"
    R"(\x{2029}\x{202F}\x{205F}\x{3000}\x{FEFF}])";

TEST(DuePhrasePatternTest, RewritesDigitAndSpaceClassesAndTheEndAnchor) {
    struct Case {
        const char* pattern;
        std::string expected;
    };
    const Case cases[] = {
        {R"(\d{1,2})", "[0-9]{1,2}"},
        {R"([\s,、])", "[" + kWhitespaceClass + ",、]"},
        {R"(\D\S)", R"(\D\S)"},
        {R"(^a$)", R"(^a\z)"},
        {R"([$][^[$]]\$)", R"([$][^[$]]\$)"},
        {R"(\\$)", R"(\\\z)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(DuePhrasePattern::rewrite(c.pattern), c.expected);
    }
}

TEST(DuePhrasePatternTest, NestedSpaceClassReadsAsTheUnion) {
    const char* pattern = R"(^[\s,、]*$)";

    EXPECT_TRUE(DuePhrasePattern::test(pattern, u""));
    EXPECT_TRUE(DuePhrasePattern::test(pattern, u"\u3000,、 \uFEFF"));
    EXPECT_FALSE(DuePhrasePattern::test(pattern, u"a"));
    EXPECT_FALSE(DuePhrasePattern::test(pattern, u" \u0085"));
}

TEST(DuePhrasePatternTest, EndAnchorDoesNotMatchBeforeATrailingLineBreak) {
    EXPECT_TRUE(DuePhrasePattern::test("a$", u"a"));
    EXPECT_FALSE(DuePhrasePattern::test("a$", u"a\n"));
    EXPECT_FALSE(DuePhrasePattern::test("a$", u"a\r\n"));
    EXPECT_FALSE(DuePhrasePattern::test("^b", u"a\nb"));
}

TEST(DuePhrasePatternTest, DigitClassIsAsciiOnly) {
    EXPECT_TRUE(DuePhrasePattern::test(R"(^\d$)", u"7"));
    EXPECT_FALSE(DuePhrasePattern::test(R"(^\d$)", u"٧"));
}

TEST(DuePhrasePatternTest, CompileReportsTheBrokenPattern) {
    const auto broken = DuePhrasePattern::compile("(?<hour>");

    ASSERT_FALSE(broken.has_value());
    EXPECT_NE(broken.error().find("(?<hour>"), std::string::npos);
    EXPECT_TRUE(DuePhrasePattern::compile(R"(at\s+(?<hour>\d{1,2}))").has_value());
}

TEST(DuePhrasePatternDeathTest, BrokenTablePatternStopsWithADiagnostic) {
    EXPECT_DEATH(DuePhrasePattern::test("[unclosed", u""),
                 "due-phrase recogniser \\(Domain/DuePhrase\\): .*\\[unclosed");
}

TEST(DuePhrasePatternTest, SearchReportsTheNamedGroupsThatTookPart) {
    const char* pattern = R"(\((?<weekday>[a-z]+)\)(?<=\))(?:\s*(?<hour>\d+))?)";

    const auto withHour = DuePhrasePattern::search(pattern, u"x (mon) 9", 0);
    const auto withoutHour = DuePhrasePattern::search(pattern, u"(mon)(tue)", 1);

    ASSERT_TRUE(withHour.has_value());
    EXPECT_EQ(*withHour, (DuePhrasePattern::Match{2, 9, {{"weekday", u"mon"}, {"hour", u"9"}}}));
    ASSERT_TRUE(withoutHour.has_value());
    EXPECT_EQ(*withoutHour, (DuePhrasePattern::Match{5, 10, {{"weekday", u"tue"}}}));
}

TEST(DuePhrasePatternTest, SearchSubjectStartsAtTheSearchPosition) {
    EXPECT_EQ(DuePhrasePattern::search("^b", u"ab", 1), (DuePhrasePattern::Match{1, 2, {}}));
    EXPECT_EQ(DuePhrasePattern::search(R"(\bb)", u"ab", 1), (DuePhrasePattern::Match{1, 2, {}}));
    EXPECT_EQ(DuePhrasePattern::search("c", u"abc", 3), std::nullopt);
}

// A search bounded by a last start finds a hit starting there, and none starting later, though
// the text goes on.
TEST(DuePhrasePatternTest, SearchWithALastStartFindsNoHitStartingAfterIt) {
    struct Case {
        const char* name;
        int32_t from;
        int32_t lastStart;
        std::optional<DuePhrasePattern::Match> expected;
    };
    const std::vector<Case> cases{
        {"hit at the last start", 0, 3, DuePhrasePattern::Match{3, 5, {}}},
        {"hit just after it", 0, 2, std::nullopt},
        {"later hit after it", 5, 8, std::nullopt},
        {"later hit at it", 5, 9, DuePhrasePattern::Match{9, 11, {}}},
    };
    const DuePhrasePattern::Prepared pattern(R"(\d+)");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        DuePhrasePattern::Match match;

        const bool found = DuePhrasePattern::searchNonEmpty(pattern, u"ab 12 cd 34", row.from,
                                                            match, row.lastStart);

        EXPECT_EQ(found ? std::optional(match) : std::nullopt, row.expected);
    }
}

// The engine's simple \b: a boundary between any word and non-word character, so an apostrophe
// separates words (l'a), where word-break rules would keep them together.
TEST(DuePhrasePatternTest, WordBoundaryFallsAtEveryApostrophe) {
    EXPECT_TRUE(DuePhrasePattern::test(R"(l\b'a)", u"l'a"));
    EXPECT_TRUE(DuePhrasePattern::test(R"(\bpartir)", u"l’partir"));
    EXPECT_TRUE(DuePhrasePattern::test(R"(feiras?\b)", u"feiras'x"));
    EXPECT_FALSE(DuePhrasePattern::test(R"(\bdix)", u"quatredix"));
}

// A word boundary looks at the unit before it, so a pattern with one is tried where it starts only
// when that unit is certainly one the match took in: inside a look-ahead that, on every way
// through it, first takes an ASCII unit (never a mark or format character the engine looks past).
TEST(DuePhrasePatternTest, IgnoresTextBeforeOnlyWhereNoBoundaryCanSeeIt) {
    struct Case {
        const char* pattern;
        bool ignores;
    };
    const Case cases[] = {
        {"x(?!y)", true},
        {R"(x(?!y\b))", true},
        {R"(x(?![- ]feiras?\b))", true},
        {R"(x(?!y(?=z\b)))", true},
        {R"(x(?=y+\b))", true},
        {R"(x\b)", false},
        {R"(x(?!\b))", false},
        {R"(x(?!y|\b))", false},
        {R"(x(?!y?\b))", false},
        {R"(x(?!y{0,2}\b))", false},
        {R"(x(?![^y]\b))", false},
        {R"(x(?!é\b))", false},
        {R"(x(?![\p{M}]\b))", false},
        {R"(x(?!(?:y)\b))", false},
        {R"(x(?!y\B))", true},
        {R"(x(?!y)\B)", false},
        {"^x", false},
        {"(?<!y)x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(DuePhrasePattern::ignoresTextBefore(DuePhrasePattern::Prepared(c.pattern)),
                  c.ignores);
    }
}

TEST(DuePhrasePatternTest, PrefixMatchSeesNothingBeforeItsStart) {
    EXPECT_EQ(DuePhrasePattern::prefixMatchLength(R"(\s*\))", u"x  )y", 1), 3);
    EXPECT_EQ(DuePhrasePattern::prefixMatchLength(R"(\s*\))", u"x  y", 1), std::nullopt);
    EXPECT_EQ(DuePhrasePattern::prefixMatchLength("^b", u"ab", 1), 1);
    EXPECT_EQ(DuePhrasePattern::prefixMatchLength("(?<!a)b", u"ab", 1), 1);
    EXPECT_EQ(DuePhrasePattern::prefixMatchLength("x?", u"ab", 2), 0);
}

// A suffix that cannot start a non-empty match where it is tried is answered without the engine
// when nothing in it escapes its automaton: the same lengths as the engine's own anchored match, at
// every position of texts where it does and does not start.
TEST(DuePhrasePatternTest, PrefixMatchesAnswerAsTheEngineDoes) {
    const std::string_view patterns[] = {
        "(?:までに|まで|中に|中|頃に|頃|ごろに|ごろ|に|の)?[、,]?",
        R"((?:的)?[，,、]?)",
        R"(\s*\))",
        "x+y?",
        "(?:ab|c)*",
        R"((?>a?)b?)",
        "a?+",
        R"(\s*(?:to|x)(?![a-z]))",
        "x?(?!b)",
        R"(y?\b)",
    };
    const std::u16string_view texts[] = {u"明日までに、提出", u"的,x", u"  ) ab",
                                         u"xxy ccab",         u"aab",  u"中頃にの",
                                         u"to ton",           u"bb",   u""};
    for (const auto pattern : patterns) {
        SCOPED_TRACE(std::string(pattern));
        const std::unique_ptr<icu::RegexPattern> compiled = engineCompiled(pattern);
        ASSERT_NE(compiled, nullptr);
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(status));
        for (const auto text : texts) {
            for (std::size_t from = 0; from <= text.size(); ++from) {
                SCOPED_TRACE(from);
                const std::u16string_view rest = text.substr(from);
                // The engine keeps the string it is reset to, not a copy.
                const icu::UnicodeString subject(false, rest.data(),
                                                 static_cast<int32_t>(rest.size()));
                matcher->reset(subject);
                const std::optional<int32_t> engine =
                    matcher->lookingAt(status) ? std::optional(matcher->end(status)) : std::nullopt;
                EXPECT_EQ(
                    DuePhrasePattern::prefixMatchLength(pattern, text, static_cast<int32_t>(from)),
                    engine);
            }
        }
        EXPECT_TRUE(U_SUCCESS(status));
    }
}

}  // namespace
}  // namespace quorla::domain

namespace quorla::domain {
namespace {

// Tests and searches that start where a match ending at the text's end may first start find
// what the engine's own search finds: on every prefix of every corpus title (the text before a
// match, as readers see it), for patterns that end at the end.
TEST(DuePhrasePatternTest, MatchesEndingAtTheEndAreFoundAsTheEngineFindsThem) {
    const std::string patterns[] = {
        std::string(DuePhraseReaders::kBoundaryStart) + R"((?:de|do|a|um|am)\s*$)",
        std::string(DuePhraseReaders::kBoundaryStart) +
            R"((?:(?:cada|tod[oa]s?|jeden)(?:\s+[oa]s?)?|pel[oa]s)\s*,?\s*$)",
        R"((?<word>[0-9]{1,2})[\s,、]*$)",
        R"(\d{4}/$)",
        R"(de\s*$)",
        R"([^\p{L}\p{M}\p{N}]\s*$)",
        R"(^\s*$)",
    };
    for (const auto& pattern : patterns) {
        SCOPED_TRACE(pattern);
        const std::unique_ptr<icu::RegexPattern> compiled = engineCompiled(pattern);
        ASSERT_NE(compiled, nullptr);
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(status));
        for (const auto& corpus : duePhraseCorpus()) {
            for (const auto& title : corpus.titles) {
                SCOPED_TRACE(title);
                const std::u16string text = normalizeDuePhraseText(title, corpus.locale).text;
                for (std::size_t end = 0; end <= text.size(); ++end) {
                    const std::u16string_view before = std::u16string_view(text).substr(0, end);
                    const icu::UnicodeString subject(false, before.data(),
                                                     static_cast<int32_t>(before.size()));
                    matcher->reset(subject);
                    const bool found = matcher->find(status);
                    EXPECT_EQ(DuePhrasePattern::test(pattern, before), found) << "end " << end;
                    const auto match = DuePhrasePattern::search(pattern, before, 0);
                    ASSERT_EQ(match.has_value(), found) << "end " << end;
                    if (found) {
                        EXPECT_EQ(match->start, matcher->start(status));
                        EXPECT_EQ(match->end, matcher->end(status));
                    }
                }
            }
        }
    }
}

// Tests skip starts where no match can begin, yet answer as the engine's own search does: on
// every prefix and every suffix of every corpus title (the text before and after a match, as
// readers see them), for patterns tied to the start, with and without "|" beside the anchor.
TEST(DuePhrasePatternTest, TestsAnswerAsTheEngineSearches) {
    const std::string patterns[] = {
        R"(^\s+(?:passad[oa]s?|academia|de)(?![\p{L}\p{M}\p{N}]))",
        R"(^[\s,]+(?:thu|hai|ba))",
        R"(^\s*(?:[0-9]|uhr))",
        R"(^\s+de|am)",
        R"((?:^|x)\s*(?:de|um))",
        R"(^(?:[a-z_]|\s*月))",
    };
    for (const auto& pattern : patterns) {
        SCOPED_TRACE(pattern);
        const std::unique_ptr<icu::RegexPattern> compiled = engineCompiled(pattern);
        ASSERT_NE(compiled, nullptr);
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(status));
        std::size_t found = 0;
        for (const auto& corpus : duePhraseCorpus()) {
            for (const auto& title : corpus.titles) {
                SCOPED_TRACE(title);
                const std::u16string text = normalizeDuePhraseText(title, corpus.locale).text;
                for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                    for (const std::u16string_view piece :
                         {std::u16string_view(text).substr(0, cut),
                          std::u16string_view(text).substr(cut)}) {
                        // The engine keeps the string it is reset to, not a copy.
                        const icu::UnicodeString subject(false, piece.data(),
                                                         static_cast<int32_t>(piece.size()));
                        matcher->reset(subject);
                        const bool engine = matcher->find(status);
                        found += engine ? 1 : 0;
                        EXPECT_EQ(DuePhrasePattern::test(pattern, piece), engine) << "cut " << cut;
                    }
                }
            }
        }
        // The corpus holds matches of every pattern, so both answers are checked.
        EXPECT_GT(found, 0U);
    }
}

}  // namespace
}  // namespace quorla::domain

namespace quorla::domain {
namespace {

// The "(?<name>" groups of a pattern, read the plain way: the rules escape no "(" inside a class.
std::vector<std::string> namedGroupsOf(const std::string& pattern) {
    std::vector<std::string> names;
    for (std::size_t at = pattern.find("(?<"); at != std::string::npos;
         at = pattern.find("(?<", at + 1)) {
        const std::size_t close = pattern.find('>', at);
        const std::string name = pattern.substr(at + 3, close - at - 3);
        if (!name.empty() && name != "=" && name != "!" && name.front() != '=' &&
            name.front() != '!') {
            names.push_back(name);
        }
    }
    return names;
}

// Whether and where every rule of every locale matches, and what its groups hold, is what the
// engine itself gives for the pattern as written, at every start of every corpus title: running
// a pattern without its captures first never changes a result.
TEST(DuePhrasePatternTest, RuleMatchesAreTheEnginesOwnWithTheirGroups) {
    for (const auto& corpus : duePhraseCorpus()) {
        for (const auto& rule : DuePhraseGrammar::grammar(corpus.locale).rules) {
            SCOPED_TRACE(rule.pattern);
            const std::unique_ptr<icu::RegexPattern> compiled = engineCompiled(rule.pattern);
            ASSERT_NE(compiled, nullptr);
            UErrorCode status = U_ZERO_ERROR;
            const std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(status));
            const auto names = namedGroupsOf(rule.pattern);
            // The engine's match on `rest` (lookingAt or find) as DuePhrasePattern reports one.
            const auto engineMatch = [&](std::u16string_view rest, int32_t offset, bool anchored) {
                const icu::UnicodeString subject(false, rest.data(),
                                                 static_cast<int32_t>(rest.size()));
                matcher->reset(subject);
                std::optional<DuePhrasePattern::Match> match;
                if (anchored ? matcher->lookingAt(status) : matcher->find(status)) {
                    match.emplace(DuePhrasePattern::Match{
                        matcher->start(status) + offset, matcher->end(status) + offset, {}});
                    for (const auto& name : names) {
                        const int32_t group = compiled->groupNumberFromName(
                            icu::UnicodeString::fromUTF8(name), status);
                        const int32_t start = matcher->start(group, status);
                        if (start >= 0) {
                            match->groups.emplace(
                                name, std::u16string(rest.substr(
                                          static_cast<std::size_t>(start),
                                          static_cast<std::size_t>(matcher->end(group, status) -
                                                                   start))));
                        }
                    }
                }
                EXPECT_TRUE(U_SUCCESS(status));
                return match;
            };
            for (const auto& title : corpus.titles) {
                SCOPED_TRACE(title);
                const std::u16string text = normalizeDuePhraseText(title, corpus.locale).text;
                for (int32_t from = 0; from <= static_cast<int32_t>(text.size()); ++from) {
                    const std::u16string_view rest =
                        std::u16string_view(text).substr(static_cast<std::size_t>(from));
                    EXPECT_EQ(DuePhrasePattern::matchAt(rule.pattern, text, from),
                              engineMatch(rest, from, true))
                        << "at " << from;
                    const auto found = engineMatch(rest, from, false);
                    EXPECT_EQ(DuePhrasePattern::search(rule.pattern, text, from), found)
                        << "from " << from;
                    EXPECT_EQ(DuePhrasePattern::test(rule.pattern, rest), found.has_value())
                        << "from " << from;
                }
            }
        }
    }
}

}  // namespace
}  // namespace quorla::domain
