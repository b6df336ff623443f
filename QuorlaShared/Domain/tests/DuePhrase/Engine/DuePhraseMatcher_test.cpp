#include "Domain/DuePhrase/Engine/DuePhraseMatcher.h"

#include <gtest/gtest.h>
#include <unicode/regex.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/testing/DuePhraseCorpus.h"
#include "Domain/testing/DuePhraseEngine.h"
#include "Domain/testing/DuePhraseTitles.h"

namespace quorla::domain {
namespace {

// An anchored match as the end and every capturing group's bounds, -1 for one that took no part.
struct Anchored {
    int32_t end = 0;
    std::vector<int32_t> bounds;

    bool operator==(const Anchored&) const = default;
};

// Runs `pattern` anchored at every start of texts, by the matcher and by the engine alone.
class MatcherAndEngine {
public:
    explicit MatcherAndEngine(std::string_view pattern)
        : matcher_(DuePhraseMatcher::of(DuePhrasePattern::rewrite(pattern))),
          compiled_(engineCompiled(pattern)) {
        UErrorCode status = U_ZERO_ERROR;
        if (compiled_) {
            engine_.reset(compiled_->matcher(status));
        }
    }

    bool follows() const { return matcher_.has_value(); }
    bool compiles() const { return engine_ != nullptr; }

    std::optional<Anchored> matcher(std::u16string_view subject) const {
        Anchored match;
        const auto outcome = matcher_->matchAt(subject, 0, match.end, match.bounds);
        EXPECT_NE(outcome, DuePhraseMatcher::Outcome::undecided);
        if (outcome != DuePhraseMatcher::Outcome::matched) {
            return std::nullopt;
        }
        return match;
    }

    std::optional<Anchored> engine(std::u16string_view subject) const {
        UErrorCode status = U_ZERO_ERROR;
        engine_->reset(
            icu::UnicodeString(false, subject.data(), static_cast<int32_t>(subject.size())));
        if (!engine_->lookingAt(status) || U_FAILURE(status)) {
            return std::nullopt;
        }
        Anchored match{.end = static_cast<int32_t>(engine_->end(status)), .bounds = {}};
        for (int32_t group = 1; group <= engine_->groupCount(); ++group) {
            match.bounds.push_back(engine_->start(group, status));
            match.bounds.push_back(engine_->end(group, status));
        }
        return match;
    }

    // Compares both at every start of `text`; false at the first difference.
    bool agreeOn(std::u16string_view text) const {
        for (std::size_t from = 0; from <= text.size(); ++from) {
            const std::u16string_view rest = text.substr(from);
            const auto ours = matcher(rest);
            const auto engines = engine(rest);
            EXPECT_EQ(ours, engines) << "at " << from;
            if (ours != engines) {
                return false;
            }
        }
        return true;
    }

private:
    std::optional<DuePhraseMatcher> matcher_;
    std::unique_ptr<icu::RegexPattern> compiled_;
    std::unique_ptr<icu::RegexMatcher> engine_;
};

void PrintTo(const Anchored& match, std::ostream* out) {
    *out << "end " << match.end << " bounds";
    for (const int32_t bound : match.bounds) {
        *out << ' ' << bound;
    }
}

// Every rule of every locale is followed, and where, how far and with which groups it matches, at
// every start of every title of the three corpora, is what the engine gives for the pattern as
// written.
TEST(DuePhraseMatcherTest, RuleMatchesAreTheEnginesOnEveryCorpusTitle) {
    std::vector<DuePhraseTitle> titles = readDuePhraseTitles(duePhraseTitlesPath());
    const auto varied = readDuePhraseTitles(duePhraseVariedTitlesPath());
    titles.insert(titles.end(), varied.begin(), varied.end());
    for (const auto& corpus : duePhraseCorpus()) {
        for (const auto& title : corpus.titles) {
            titles.push_back({.locale = corpus.locale, .title = title, .readings = {}});
        }
    }
    for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
        std::vector<std::u16string> texts;
        for (const auto& title : titles) {
            if (title.locale == locale) {
                texts.push_back(normalizeDuePhraseText(title.title, locale).text);
            }
        }
        ASSERT_FALSE(texts.empty());
        for (const auto& rule : DuePhraseGrammar::grammar(locale).rules) {
            SCOPED_TRACE(rule.pattern);
            const MatcherAndEngine both(rule.pattern);
            ASSERT_TRUE(both.compiles());
            ASSERT_TRUE(both.follows());
            for (const auto& text : texts) {
                if (!both.agreeOn(text)) {
                    break;
                }
            }
        }
    }
}

// The constructs it follows, on texts made to tell their readings apart: the engine's order of
// alternatives and repeats, groups kept from an earlier turn of a repeat, look-aheads inside
// look-aheads, "^" and "\z" at the subject's ends, "\b" past marks and format characters, classes
// with properties, and scalars beyond the Basic Multilingual Plane.
TEST(DuePhraseMatcherTest, ConstructsMatchAsTheEngineMatchesThem) {
    const std::vector<std::string> patterns{
        "(a|ab)(c|bcd)(d*)",
        "(?<x>a)?(?<y>a|b)+",
        "(?:(?<x>a)|b)+",
        "(?:(a)|(b))*c",
        "(a|b){1,3}?",
        "a{2,4}b|a{1,2}",
        "([0-9]{1,2})\\s*h(?:([0-9]{2}))?(?![:.,][0-9]|\\s+h(?:oras?)?(?![\\p{L}\\p{M}\\p{N}]))",
        "(?=a(b))ab",
        "(?=ab)a(b)",
        "\\bab\\b",
        "a\\b",
        "\\b",
        "^a|b\\z",
        "[^\\p{L}\\p{M}\\p{N}]+",
        "[\\x{1F600}-\\x{1F64F}]x|\\x{1F600}",
        "(?<weekday>seg|ter)(?:[- ]feira|(?![- ]feiras?\\b))(?!-\\p{L})",
    };
    const std::vector<std::u16string> texts{
        u"abcd",  u"abcdd",       u"aab",        u"ababc",    u"abba",      u"aaaab",
        u"14h",   u"14h30",       u"14 h",       u"14h:3",    u"14h horas", u"14 horasx",
        u"ab",    u"a\u0301b",    u"ab\u0301",   u"a\u200Db", u"ab\u00ADc", u"b",
        u"a b",   u"\U0001F600x", u"\U0001F600", u"\xD83D",   u"seg-feira", u"seg feiras",
        u"seg-a", u"ter-\u00e9",  u"terx",       u"",
    };
    for (const auto& pattern : patterns) {
        SCOPED_TRACE(pattern);
        const MatcherAndEngine both(pattern);
        ASSERT_TRUE(both.compiles());
        if (pattern == "(a|b){1,3}?" || pattern == "(?=a(b))ab") {
            EXPECT_FALSE(both.follows());
            continue;
        }
        ASSERT_TRUE(both.follows());
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(text.begin(), text.end()));
            both.agreeOn(text);
        }
    }
}

// The scalars classes and escapes are tried on: every one up to U+02FF, every 61st beyond it, lone
// surrogates, a pair and scalars beyond the Basic Multilingual Plane.
std::vector<std::u16string> scalarTexts() {
    std::vector<std::u16string> texts;
    for (char32_t scalar = 0; scalar <= 0xFFFF; scalar += scalar < 0x300 ? 1 : 61) {
        texts.emplace_back(1, static_cast<char16_t>(scalar));
    }
    for (const char16_t unit : {0xD800, 0xD83D, 0xDBFF, 0xDC00, 0xDE00, 0xDFFF}) {
        texts.emplace_back(1, unit);
    }
    for (const char16_t* text : {u"\U0001F600", u"\U0001F64F", u"\U00020000", u"\U000E0001",
                                 u"\U0010FFFF", u"\xD83D\xDE00\xDE00", u"\xDE00\xD83D"}) {
        texts.emplace_back(text);
    }
    return texts;
}

// Where the set parser reads a class or an escape as the engine does, the matcher follows it and
// holds the engine's scalars; where the two part (class escapes, "\b", "\Q" and octal escapes in a
// class, POSIX names, a "]" right after the "[", "-" and "&" beside a nested class or a property,
// surrogates written as escapes, which the engine joins into a pair), it leaves the pattern to
// the engine.
TEST(DuePhraseMatcherTest, FollowsClassesAndEscapesOnlyWhereTheyReadAsTheEnginesOwn) {
    struct Row {
        std::string_view pattern;
        bool follows;
    };
    const Row rows[] = {
        {R"([\p{L}\p{M}\p{N}])", true},
        {R"([^\P{L}\s])", true},
        {R"([\t-\r\-\]\[\\$:{}])", true},
        {R"([\x{1F600}-\x{1F64F}\u00e9\N{LATIN SMALL LETTER A}])", true},
        {R"([:.,/])", true},
        {R"([[A-Z]a-c-])", true},
        {R"(\P{N}\x41?\u00e9?\U0001F600?)", true},
        {R"([\w])", false},
        {R"([\W])", false},
        {R"([^\S\n])", false},
        {R"([\D])", false},
        {R"([\h])", false},
        {R"([\v])", false},
        {R"([\b])", false},
        {R"([\Qab\E])", false},
        {R"([\0101])", false},
        {R"([[:alpha:]])", false},
        {R"([x[:Letter:]])", false},
        {R"([]a])", false},
        {R"([^]a])", false},
        {R"([\p{L}\p{Lu}-\p{Ll}])", false},
        {R"([a-z&&[^b]])", false},
        {R"([\x{D83D}\x{DE00}])", false},
        {R"(\x{D83D}\x{DE00})", false},
        {R"(\uD83D\uDE00)", false},
    };
    const std::vector<std::u16string> texts = scalarTexts();
    for (const auto& [pattern, follows] : rows) {
        SCOPED_TRACE(pattern);
        const MatcherAndEngine both(pattern);
        ASSERT_TRUE(both.compiles());
        EXPECT_EQ(both.follows(), follows);
        if (!both.follows()) {
            continue;
        }
        for (const auto& text : texts) {
            if (!both.agreeOn(text)) {
                break;
            }
        }
    }
}

// What it does not follow it leaves to the engine.
TEST(DuePhraseMatcherTest, LeavesWhatItDoesNotFollowToTheEngine) {
    for (const std::string_view pattern :
         {"a.b", "a??", "a*+", "(?>ab)", "(?<=a)b", "(?<!a)b", "(?i)a", "(a)\\1", "(?!(a))b",
          "(?:a?)*", "(?:a|)+b", "\\w", "\\Aa", "a\\Z", "\\Ba", "\\Qa\\E", "a{40}", "a{2,"}) {
        EXPECT_FALSE(DuePhraseMatcher::of(DuePhrasePattern::rewrite(pattern)).has_value())
            << pattern;
    }
}

// A text that needs more backtracking than the matcher allows itself is left undecided, for the
// engine to answer.
TEST(DuePhraseMatcherTest, LeavesLongBacktrackingUndecided) {
    const auto matcher = DuePhraseMatcher::of(
        "(?:a|a)(?:a|a)(?:a|a)(?:a|a)(?:a|a)(?:a|a)(?:a|a)"
        "(?:a|a)(?:a|a)(?:a|a)(?:a|a)(?:a|a)(?:a|a)(?:a|a)"
        "(?:a|a)(?:a|a)(?:a|a)(?:a|a)(?:a|a)b");
    ASSERT_TRUE(matcher.has_value());
    int32_t end = 0;
    std::vector<int32_t> bounds;
    EXPECT_EQ(matcher->matchAt(u"aaaaaaaaaaaaaaaaaaaaaaaaa", 0, end, bounds),
              DuePhraseMatcher::Outcome::undecided);
    EXPECT_EQ(matcher->matchAt(u"aaaaaaaaaaaaaaaaaaab", 0, end, bounds),
              DuePhraseMatcher::Outcome::matched);
    EXPECT_EQ(end, 20);
}

}  // namespace
}  // namespace quorla::domain
