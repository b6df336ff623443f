#include "Domain/DuePhrase/Engine/DuePhraseStartCheck.h"

#include <gtest/gtest.h>
#include <unicode/regex.h>
#include <unicode/utf16.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DuePhraseCorpus.h"
#include "Domain/testing/DuePhraseTitles.h"

namespace quorla::domain {
namespace {

// 6,000 pseudo-random units of a and b, then c: long enough to make a cache of a few states start
// over on the way.
std::u16string longTextOfAsAndBsThenC() {
    std::u16string text;
    std::uint32_t seed = 12345;
    for (int index = 0; index < 6000; ++index) {
        seed = seed * 1103515245 + 12345;
        text.push_back((seed >> 16) & 1 ? u'a' : u'b');
    }
    text += u'c';
    return text;
}

// The engine's own matcher for a pattern, to hold the automaton to.
std::unique_ptr<icu::RegexMatcher> engineOf(const std::string& rewritten) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(
        new icu::RegexMatcher(icu::UnicodeString::fromUTF8(rewritten), 0, status));
    EXPECT_TRUE(U_SUCCESS(status)) << rewritten;
    return matcher;
}

// Every title of the corpus, normalised in its locale.
std::vector<std::u16string> normalizedCorpusTitles() {
    std::vector<std::u16string> texts;
    for (const auto& corpus : duePhraseCorpus()) {
        for (const auto& title : corpus.titles) {
            texts.push_back(normalizeDuePhraseText(title, corpus.locale).text);
        }
    }
    return texts;
}

TEST(DuePhraseStartCheckTest, ReadsThePatternAndTakesLookAroundsAndAnchorsAsPassing) {
    struct Case {
        const char* pattern;
        std::u16string text;
        std::size_t start;
        bool expected;
    };
    const Case cases[] = {
        {"ab|cd", u"xcd", 1, true},
        {"ab|cd", u"xcd", 0, false},
        {"ab|cd", u"ac", 0, false},
        {"(?:na\\s+)?amanha", u"na amanha", 0, true},
        {"(?:na\\s+)?amanha", u"na tarde", 0, false},
        {"a{2,3}b", u"aab", 0, true},
        {"a{2,3}b", u"ab", 0, false},
        {"a{2,3}b", u"aaaab", 0, false},
        {"x[0-9]+", u"x12", 0, true},
        {"x[0-9]+", u"xy", 0, false},
        {"(?<hour>\\d{1,2})h", u"15h", 0, true},
        {"(?<!a)b(?!c)", u"abc", 1, true},
        {"^b\\b$", u"ab", 1, true},
        {"[^\\p{L}]x", u"1x", 0, true},
        {"[^\\p{L}]x", u"ax", 0, false},
        {"[- ]feira", u" feira", 0, true},
        {"[- ]feira", u"_feira", 0, false},
        {"\\x{1F600}!", u"😀!", 0, true},
        {"\\.", u"a", 0, false},
        {"a?", u"b", 0, true},
        {"ab", u"a", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto check = DuePhraseStartCheck::of(DuePhrasePattern::rewrite(c.pattern));
        ASSERT_TRUE(check);
        EXPECT_EQ(check->mayMatchAt(c.text, c.start), c.expected);
    }
    for (const char* unfollowed : {"(?i)a", "(a)\\1", "(?<x>a)\\k<x>", "\\Qa\\E", "a{99}"}) {
        EXPECT_FALSE(DuePhraseStartCheck::of(unfollowed)) << unfollowed;
    }
}

// A pattern whose deterministic reading needs more states than one thread keeps: over a long
// text the cache starts over on the way and still answers as the automaton does.
TEST(DuePhraseStartCheckTest, AnswersAlikeWhenItsCacheStartsOver) {
    const auto check = DuePhraseStartCheck::of("[ab]*a[ab]{11}c");
    ASSERT_TRUE(check);
    std::u16string text = longTextOfAsAndBsThenC();
    const std::size_t decisive = text.size() - 13;
    for (const char16_t unit : {u'a', u'b', u'a'}) {
        text[decisive] = unit;
        EXPECT_EQ(check->mayMatchAt(text, 0), unit == u'a');
        EXPECT_EQ(check->mayMatchAt(text, 1), unit == u'a');
    }
    EXPECT_FALSE(check->mayMatchAt(text, text.size() - 1));
}

// Without look-arounds or anchors the automaton is the pattern: on and back, it answers as the
// engine does for every short text of letters, digits, spaces and points, asked in turn so that
// each step it caches on one unit serves the units that step alike and none other.
TEST(DuePhraseStartCheckTest, AnswersAsTheEngineForEveryShortAsciiText) {
    const std::u16string alphabet = u"abcdx1 .";
    std::vector<std::u16string> texts{u""};
    for (std::size_t from = 0; texts.size() < 1 + 8 + 64 + 512 + 4096; ++from) {
        for (const char16_t unit : alphabet) {
            texts.push_back(texts[from] + unit);
        }
    }
    for (const char* pattern :
         {"ab|cd", "a[bc]d|[a-c]x", "[^a]b+", "(?:x|1)\\s?[.a]", "[0-9]{2}a|b\\.?c", "d*"}) {
        SCOPED_TRACE(pattern);
        const std::string rewritten = DuePhrasePattern::rewrite(pattern);
        const auto check = DuePhraseStartCheck::of(rewritten);
        ASSERT_TRUE(check);
        const auto engine = engineOf(rewritten);
        for (const auto& text : texts) {
            const icu::UnicodeString subject(false, text.data(), static_cast<int32_t>(text.size()));
            engine->reset(subject);
            bool endsAtEnd = false;
            for (std::size_t start = 0; start <= text.size(); ++start) {
                UErrorCode status = U_ZERO_ERROR;
                engine->region(static_cast<int64_t>(start), static_cast<int64_t>(text.size()),
                               status);
                const bool startsHere = engine->lookingAt(status);
                endsAtEnd = endsAtEnd || engine->matches(status);
                ASSERT_TRUE(U_SUCCESS(status));
                EXPECT_EQ(check->mayMatchAt(text, start), startsHere)
                    << fromUtf16(text) << " from " << start;
            }
            EXPECT_EQ(check->mayMatchEndingAtEnd(text), endsAtEnd) << fromUtf16(text);
        }
    }
}

// Read back from the end, the automaton takes look-arounds as passing as it does read on, but
// "^" only where the text starts.
TEST(DuePhraseStartCheckTest, ReadsBackFromTheEndWithTheStartAnchorOnlyAtTheStart) {
    struct Case {
        const char* pattern;
        std::u16string text;
        bool expected;
    };
    const Case cases[] = {
        {R"((?:^|[^\p{L}])as\s*$)", u"as ", true},
        {R"((?:^|[^\p{L}])as\s*$)", u"atlas ", false},
        {R"((?:^|[^\p{L}])as\s*$)", u"at, as", true},
        {R"((?:^|[^\p{L}])as\s*$)", u"as x", false},
        {R"(^as$)", u"xas", false},
        {R"(^as$)", u"as", true},
        {R"((?:cada|todas?)\s+(?:segunda|sexta)\s*$)", u"todas as sextas", false},
        {R"((?:cada|todas?)\s+(?:segunda|sexta)\s*$)", u"x toda sexta ", true},
        {R"(\d{1,2}h(?![a-z])\s*$)", u"15hx", false},
        {R"(\d{1,2}h(?![a-z])\s*$)", u"15h", true},
        {R"((?<=x)y$)", u"zy", true},
        {R"(\x{1F600}+$)", u"a😀😀", true},
        {R"(\x{1F600}+$)", u"😀a", false},
        {R"(x?$)", u"abc", true},
        {R"(^\s*$)", u"  ", true},
        {R"(^\s*$)", u" a ", false},
        {R"(^\s*$)", u"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto check = DuePhraseStartCheck::of(DuePhrasePattern::rewrite(c.pattern));
        ASSERT_TRUE(check);
        EXPECT_EQ(check->mayMatchEndingAtEnd(c.text), c.expected);
    }
}

// Wherever the engine finds a match of a pattern that ends at the end, read back the automaton
// allows it, on every prefix of every title of both corpora; and it refuses others, so the
// reading back spares the engine.
TEST(DuePhraseStartCheckTest, ReadingBackAllowsEveryMatchThatEndsAtTheEnd) {
    const std::string boundary(DuePhraseReaders::kBoundaryStart);
    const std::string patterns[] = {
        boundary + R"((?:de|do|a|um|am|o|os|as)\s*$)",
        boundary + R"((?:(?:cada|tod[oa]s?)(?:\s+[oa]s?)?|pel[oa]s)\s+(?:segunda|sexta)s?)"
                   R"((?:[- ]feiras?)?\s*,?\s*$)",
        boundary + R"([0-9]{1,2}\s*(?:giờ\s+(?:(?:lẻ|kém)\s+)?|h\s+)$)",
        R"((?:ทุก(?:\s*ๆ)?\s*(?:วัน\s*)?(?:จันทร์|ศุกร์)|เมื่อวาน)\s*(?:(?:ตอน|เวลา)\s*)?$)",
        R"((?:每(?:週|周)|上週)[一二三四五六日]\s*(?:的\s*)?$)",
        R"([^\p{L}\p{M}\p{N}]\s*$)",
    };
    std::vector<std::u16string> texts = normalizedCorpusTitles();
    for (const auto& title : readDuePhraseTitles(duePhraseTitlesPath())) {
        texts.push_back(normalizeDuePhraseText(title.title, title.locale).text);
    }
    for (const auto& pattern : patterns) {
        SCOPED_TRACE(pattern);
        const std::string rewritten = DuePhrasePattern::rewrite(pattern);
        const auto check = DuePhraseStartCheck::of(rewritten);
        ASSERT_TRUE(check);
        const auto matcher = engineOf(rewritten);
        UErrorCode status = U_ZERO_ERROR;
        std::size_t found = 0;
        std::size_t refused = 0;
        for (const auto& text : texts) {
            for (std::size_t end = 0; end <= text.size(); ++end) {
                const std::u16string_view before = std::u16string_view(text).substr(0, end);
                // The engine keeps the string it is reset to, not a copy.
                const icu::UnicodeString subject(false, before.data(),
                                                 static_cast<int32_t>(before.size()));
                matcher->reset(subject);
                const bool allowed = check->mayMatchEndingAtEnd(before);
                if (matcher->find(status)) {
                    ++found;
                    EXPECT_TRUE(allowed) << "up to " << end << " of " << fromUtf16(text);
                } else {
                    refused += allowed ? 0 : 1;
                }
            }
        }
        EXPECT_GT(found, 0U);
        EXPECT_GT(refused, 0U);
    }
}

// Read back over a text whose reading needs more states than one thread keeps, the cache starts
// over on the way and the answer stays the automaton's.
TEST(DuePhraseStartCheckTest, ReadsBackAlikeWhenItsCacheStartsOver) {
    const auto check = DuePhraseStartCheck::of("c[ab]{11}a[ab]*\\z");
    ASSERT_TRUE(check);
    std::u16string text = u"c";
    std::uint32_t seed = 54321;
    for (int index = 0; index < 6000; ++index) {
        seed = seed * 1103515245 + 12345;
        text.push_back((seed >> 16) & 1 ? u'a' : u'b');
    }
    for (const char16_t unit : {u'a', u'b', u'a'}) {
        text[12] = unit;
        EXPECT_EQ(check->mayMatchEndingAtEnd(text), unit == u'a');
    }
}

// The bracketed classes of a rewritten pattern, nested ones inside their outer class.
std::vector<std::string> classesOf(const std::string& pattern) {
    std::vector<std::string> classes;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        if (pattern[index] == '\\') {
            ++index;
            continue;
        }
        if (pattern[index] != '[') {
            continue;
        }
        int depth = 0;
        for (std::size_t end = index + 1; end < pattern.size(); ++end) {
            if (pattern[end] == '\\') {
                ++end;
            } else if (pattern[end] == '[') {
                ++depth;
            } else if (pattern[end] == ']' && depth-- == 0) {
                classes.push_back(pattern.substr(index, end - index + 1));
                index = end;
                break;
            }
        }
    }
    return classes;
}

std::vector<std::string> everyRulePattern() {
    std::vector<std::string> patterns;
    for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
        for (const auto& rule : DuePhraseGrammar::grammar(locale).rules) {
            patterns.push_back(rule.pattern);
        }
    }
    return patterns;
}

// Every class the rules use holds exactly the scalars the engine's own class holds, over the
// whole Basic Multilingual Plane (lone surrogates included) and a few scalars beyond it.
TEST(DuePhraseStartCheckTest, RuleClassesHoldWhatTheEnginesClassesHold) {
    std::set<std::string> classes;
    for (const auto& pattern : everyRulePattern()) {
        for (auto& each : classesOf(DuePhrasePattern::rewrite(pattern))) {
            classes.insert(std::move(each));
        }
    }
    ASSERT_GT(classes.size(), 10U);
    std::vector<UChar32> scalars;
    for (UChar32 scalar = 0; scalar <= 0xFFFF; ++scalar) {
        scalars.push_back(scalar);
    }
    for (const UChar32 scalar : {0x10000, 0x1F600, 0x20000, 0xE0001, 0x10FFFF}) {
        scalars.push_back(scalar);
    }
    for (const auto& each : classes) {
        SCOPED_TRACE(each);
        const auto check = DuePhraseStartCheck::of(each);
        ASSERT_TRUE(check);
        const auto matcher = engineOf(each);
        UErrorCode status = U_ZERO_ERROR;
        for (const UChar32 scalar : scalars) {
            std::u16string text;
            if (U_IS_BMP(scalar)) {
                text.push_back(static_cast<char16_t>(scalar));
            } else {
                text = {U16_LEAD(scalar), U16_TRAIL(scalar)};
            }
            const icu::UnicodeString subject(false, text.data(), static_cast<int32_t>(text.size()));
            matcher->reset(subject);
            ASSERT_EQ(check->mayMatchAt(text, 0), matcher->lookingAt(status))
                << "scalar " << scalar;
        }
    }
}

// Wherever a rule's pattern matches in a corpus title, the automaton allows a match to start:
// it never hides a match from the engine. Every rule pattern is followed by the automaton.
TEST(DuePhraseStartCheckTest, AllowsEveryStartWhereARuleMatchesInTheCorpus) {
    const std::vector<std::u16string> texts = normalizedCorpusTitles();
    for (const auto& pattern : everyRulePattern()) {
        SCOPED_TRACE(pattern);
        const std::string rewritten = DuePhrasePattern::rewrite(pattern);
        const auto check = DuePhraseStartCheck::of(rewritten);
        ASSERT_TRUE(check);
        const auto matcher = engineOf(rewritten);
        UErrorCode status = U_ZERO_ERROR;
        for (const auto& text : texts) {
            for (std::size_t start = 0; start < text.size(); ++start) {
                if (U16_IS_TRAIL(text[start]) && start > 0 && U16_IS_LEAD(text[start - 1])) {
                    continue;
                }
                const icu::UnicodeString subject(false, text.data() + start,
                                                 static_cast<int32_t>(text.size() - start));
                matcher->reset(subject);
                if (matcher->lookingAt(status)) {
                    EXPECT_TRUE(check->mayMatchAt(text, start)) << "at " << start;
                }
            }
        }
    }
}

// Holds a check of several patterns to each pattern's own check at every start of `texts`; a
// pattern without one may match anywhere.
void expectEveryBitAsItsOwnCheck(const std::vector<std::string>& patterns,
                                 const std::vector<std::u16string>& texts) {
    std::vector<std::string> rewritten;
    std::vector<std::optional<DuePhraseStartCheck>> own;
    for (const auto& pattern : patterns) {
        rewritten.push_back(DuePhrasePattern::rewrite(pattern));
        own.push_back(DuePhraseStartCheck::of(rewritten.back()));
    }
    const DuePhraseStartCheck all = DuePhraseStartCheck::ofAll(rewritten);
    for (const auto& text : texts) {
        for (std::size_t start = 0; start < text.size(); ++start) {
            if (U16_IS_TRAIL(text[start]) && start > 0 && U16_IS_LEAD(text[start - 1])) {
                continue;
            }
            const std::uint64_t which = all.mayMatchWhichAt(text, start);
            for (std::size_t index = 0; index < patterns.size(); ++index) {
                const bool set = ((which >> index) & 1U) != 0;
                EXPECT_EQ(set, !own[index] || own[index]->mayMatchAt(text, start))
                    << patterns[index] << " in " << fromUtf16(text) << " from " << start;
            }
        }
    }
}

// One walk answers for every pattern as its own check does: an optional first word, a pattern
// matching the empty text, one the automaton does not follow, classes, accented and
// astral scalars, and patterns sharing their first units.
TEST(DuePhraseStartCheckTest, ChecksReadTogetherAnswerAsEachPatternsOwnCheck) {
    const std::vector<std::string> patterns{"(?:ate\\s+)?hoje",
                                            "(?:na\\s+)?proxima\\s+semana",
                                            "a?",
                                            "(?i)a",
                                            "[^\\p{L}]x",
                                            "thứ\\s+(?:hai|ba)",
                                            "\\x{1F600}!",
                                            "(?<hour>\\d{1,2})h(?![0-9])",
                                            "ab|cd",
                                            "hoje|hora",
                                            "(a)\\1"};
    const std::vector<std::u16string> texts{
        u"ate hoje",        u"na proxima semana", u"na semana", u"hora de hoje",
        u"thứ hai, thứ ba", u"thu hai",           u"😀! 😀?",     u"15h e 15h30",
        u"1x ax _x",        u"abcd acbd",         u"",          u"a",
        u"ÀÉ hoje"};
    expectEveryBitAsItsOwnCheck(patterns, texts);
    expectEveryBitAsItsOwnCheck({"(?i)a"}, texts);
}

// Every locale's rules read together answer as each rule's own check over the corpus.
TEST(DuePhraseStartCheckTest, ALocalesRulesReadTogetherAnswerAsTheirOwnChecks) {
    const std::vector<std::u16string> texts = normalizedCorpusTitles();
    for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        std::vector<std::string> patterns;
        for (const auto& rule : DuePhraseGrammar::grammar(locale).rules) {
            patterns.push_back(rule.pattern);
        }
        if (patterns.size() <= 64) {
            expectEveryBitAsItsOwnCheck(patterns, texts);
        }
    }
}

// Where the walk needs more states than one thread keeps, its cache starts over and every
// pattern may match, so none is hidden from the engine.
TEST(DuePhraseStartCheckTest, ChecksReadTogetherHideNoPatternWhenTheCacheStartsOver) {
    const std::vector<std::string> patterns{"[ab]*a[ab]{11}c", "b"};
    const DuePhraseStartCheck all = DuePhraseStartCheck::ofAll(patterns);
    std::u16string text = longTextOfAsAndBsThenC();
    text[text.size() - 13] = u'a';

    const std::uint64_t which = all.mayMatchWhichAt(text, 0);

    EXPECT_EQ(which & 3U, 3U);
    EXPECT_EQ(all.mayMatchWhichAt(u"c", 0) & 3U, 0U);
}

}  // namespace
}  // namespace quorla::domain
