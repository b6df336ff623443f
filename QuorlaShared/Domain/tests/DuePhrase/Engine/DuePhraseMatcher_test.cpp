#include "Domain/DuePhrase/Engine/DuePhraseMatcher.h"

#include <gtest/gtest.h>
#include <unicode/regex.h>
#include <unicode/uniset.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseAlternations.h"
#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/DuePhrase/Engine/DuePhrasePatternSyntax.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DuePhraseCorpus.h"
#include "Domain/testing/DuePhraseEngine.h"
#include "Domain/testing/DuePhraseGuardPatterns.h"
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
        // The engine keeps the string it is reset to, not a copy, so the alias outlives the call.
        subject_ = icu::UnicodeString(false, subject.data(), static_cast<int32_t>(subject.size()));
        engine_->reset(subject_);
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
    mutable icu::UnicodeString subject_;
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

// A pattern the recogniser runs, and whether it is a rule (the grammars' suffixes, excluded-weekday
// patterns and the readers' guards are not).
struct RecogniserPattern {
    std::string pattern;
    bool rule = false;
};

// Every pattern the recogniser runs, each once.
std::vector<RecogniserPattern> everyRecogniserPattern() {
    std::set<std::string> seen;
    std::vector<RecogniserPattern> patterns;
    const auto add = [&](const std::string& pattern, bool rule) {
        if (seen.insert(pattern).second) {
            patterns.push_back({.pattern = pattern, .rule = rule});
        }
    };
    for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
        const auto& grammar = DuePhraseGrammar::grammar(locale);
        for (const auto& rule : grammar.rules) {
            add(rule.pattern, true);
        }
        for (const auto& pattern : {grammar.suffix, grammar.excludedCalendarWeekday}) {
            if (pattern) {
                add(*pattern, false);
            }
        }
    }
    for (const auto& pattern : duePhraseReaderGuardPatterns()) {
        add(pattern, false);
    }
    return patterns;
}

std::u16string utf16Of(char32_t scalar) {
    std::u16string text;
    if (scalar > 0xFFFF) {
        text = {U16_LEAD(scalar), U16_TRAIL(scalar)};
    } else {
        text.push_back(static_cast<char16_t>(scalar));
    }
    return text;
}

// Pieces that sit at the edges of words, numbers and scalars: spaces the recogniser counts and
// does not, punctuation, marks and zero-width characters, pairs and lone surrogates, digits of
// other scripts, and letters whose case maps or folds to others.
const std::vector<std::u16string>& edgePieces() {
    static const std::vector<std::u16string> pieces{
        u" ",      u"\u00A0", u"\u202F",     u"\t",     u"\u3000",     u",",      u".",
        u":",      u"-",      u"/",          u"'",      u"\u2019",     u"\u2010", u"\u0301",
        u"\u0E31", u"\u200D", u"\u200C",     u"\u200B", u"\u00AD",     u"\uFEFF", u"\U0001F600",
        u"\xD83D", u"\xDE00", u"\U0001D7D9", u"1",      u"23",         u"0",      u"\u0663",
        u"\u0967", u"\u0E53", u"\uFF13",     u"A",      u"\u00DF",     u"\u1E9E", u"\u0130",
        u"\u0131", u"\u017F", u"\u212A",     u"\u03C2", u"\U00020000", u"x",      u"_",
        u"\n",     u"e\u0301"};
    return pieces;
}

// The pieces texts for the rewritten `pattern` are made of: its literal runs, whole and as their
// first and last scalars, and a few members of each class and property.
std::vector<std::u16string> piecesOfPattern(std::string_view pattern, std::mt19937_64& random) {
    const std::u32string scalars = toScalars(pattern);
    std::vector<std::u16string> pieces;
    std::u32string run;
    const auto endRun = [&] {
        if (!run.empty()) {
            pieces.push_back(toUtf16(fromScalars(run)));
            pieces.push_back(utf16Of(run.front()));
            pieces.push_back(utf16Of(run.back()));
        }
        run.clear();
    };
    const auto addMembers = [&](std::u32string_view written) {
        icu::UnicodeSet set;
        if (!DuePhrasePatternSyntax::readClass(written, set) || set.isEmpty()) {
            return;
        }
        for (int turn = 0; turn < 3; ++turn) {
            const auto range = static_cast<int32_t>(random() % set.getRangeCount());
            const UChar32 first = set.getRangeStart(range);
            const auto span = static_cast<std::uint64_t>(set.getRangeEnd(range) - first) + 1;
            pieces.push_back(utf16Of(static_cast<char32_t>(first + random() % span)));
        }
    };
    for (std::size_t index = 0; index < scalars.size(); ++index) {
        const char32_t scalar = scalars[index];
        if (scalar == U'\\' && index + 1 < scalars.size()) {
            std::size_t position = index + 2;
            const auto escape = DuePhrasePatternSyntax::readEscape(scalars, position);
            if (escape.kind == DuePhrasePatternSyntax::Escape::Kind::scalar) {
                run += escape.scalar;
            } else {
                endRun();
                if (escape.kind == DuePhrasePatternSyntax::Escape::Kind::property) {
                    addMembers(escape.property);
                }
            }
            index = std::max(position, index + 2) - 1;
        } else if (scalar == U'[') {
            endRun();
            const auto end = DuePhrasePatternSyntax::classEnd(scalars, index + 1);
            if (!end) {
                break;
            }
            addMembers(std::u32string_view(scalars).substr(index, *end - index));
            index = *end - 1;
        } else if (std::u32string_view(U"()|?*+{}^$.<>=!:").find(scalar) !=
                   std::u32string_view::npos) {
            endRun();
        } else {
            run += scalar;
        }
    }
    endRun();
    return pieces;
}

// One text changed as titles differ from the pattern's words: in case, in the spaces and digits
// it uses, with a mark, a joiner or a context before it, cut short, or with a unit taken out
// (which may leave a surrogate unpaired).
std::u16string variantOf(std::u16string text, std::mt19937_64& random) {
    const auto at = [&] { return static_cast<std::size_t>(random() % (text.size() + 1)); };
    switch (random() % 9) {
        case 0:
        case 1: {
            char16_t mapped[256];
            UErrorCode status = U_ZERO_ERROR;
            const auto length = static_cast<int32_t>(text.size());
            const int32_t written =
                random() % 2 == 0
                    ? u_strToUpper(mapped, 256, text.data(), length, random() % 2 ? "tr" : "",
                                   &status)
                    : u_strFoldCase(mapped, 256, text.data(), length, U_FOLD_CASE_DEFAULT, &status);
            if (U_SUCCESS(status) && written <= 256) {
                text.assign(mapped, static_cast<std::size_t>(written));
            }
            break;
        }
        case 2:
            std::ranges::replace(text, u' ', random() % 2 ? u'\u00A0' : u'\u202F');
            break;
        case 3:
            for (char16_t& unit : text) {
                if (unit >= u'0' && unit <= u'9') {
                    unit = static_cast<char16_t>(unit - u'0' + (random() % 2 ? 0x0660 : 0xFF10));
                }
            }
            break;
        case 4:
            text.insert(at(), random() % 2 ? u"\u0301" : u"\u200D");
            break;
        case 5:
            text.resize(at());
            break;
        case 6:
            if (!text.empty()) {
                text.erase(at() % text.size(), 1);
            }
            break;
        default:
            text.insert(0, edgePieces()[random() % edgePieces().size()]);
            break;
    }
    return text;
}

// The engine running a pattern as the recogniser compiles it, with its bounds: a region only picks
// where a match starts, and "\b" and look-aheads see the whole subject.
class RecogniserEngine {
public:
    explicit RecogniserEngine(const std::string& rewritten) {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        pattern_.reset(icu::RegexPattern::compile(
            icu::UnicodeString::fromUTF8(DuePhraseAlternations::forEngine(rewritten)), 0,
            parseError, status));
        if (U_SUCCESS(status)) {
            matcher_.reset(pattern_->matcher(status));
            matcher_->useTransparentBounds(true);
            matcher_->useAnchoringBounds(false);
        }
    }

    bool compiles() const { return matcher_ != nullptr; }

    // The anchored match at `start` of `subject`, with every group's bounds.
    std::optional<Anchored> anchored(std::u16string_view subject, int32_t start) {
        reset(subject);
        UErrorCode status = U_ZERO_ERROR;
        matcher_->region(start, static_cast<int32_t>(subject.size()), status);
        if (!matcher_->lookingAt(status) || U_FAILURE(status)) {
            return std::nullopt;
        }
        return read();
    }

    // find over the whole of `subject`, with the match's start as the first bound.
    std::optional<Anchored> found(std::u16string_view subject) {
        reset(subject);
        UErrorCode status = U_ZERO_ERROR;
        if (!matcher_->find(status) || U_FAILURE(status)) {
            return std::nullopt;
        }
        Anchored match = read();
        match.bounds.insert(match.bounds.begin(), matcher_->start(status));
        return match;
    }

    // Whether a text that starts with `subject` may still match from its start.
    bool mayMatchFrom(std::u16string_view subject) {
        reset(subject);
        UErrorCode status = U_ZERO_ERROR;
        const bool matched = matcher_->lookingAt(status);
        return U_SUCCESS(status) &&
               ((matched && matcher_->end(status) == static_cast<int32_t>(subject.size())) ||
                matcher_->hitEnd());
    }

    int32_t groupNumber(const std::string& name) const {
        UErrorCode status = U_ZERO_ERROR;
        return pattern_->groupNumberFromName(icu::UnicodeString::fromUTF8(name), status);
    }

private:
    // The engine keeps the string it is reset to, not a copy, so the alias outlives the call.
    void reset(std::u16string_view subject) {
        subject_ = icu::UnicodeString(false, subject.data(), static_cast<int32_t>(subject.size()));
        matcher_->reset(subject_);
    }

    Anchored read() const {
        UErrorCode status = U_ZERO_ERROR;
        Anchored match{.end = matcher_->end(status), .bounds = {}};
        for (int32_t group = 1; group <= matcher_->groupCount(); ++group) {
            match.bounds.push_back(matcher_->start(group, status));
            match.bounds.push_back(matcher_->end(group, status));
        }
        return match;
    }

    std::unique_ptr<icu::RegexPattern> pattern_;
    std::unique_ptr<icu::RegexMatcher> matcher_;
    icu::UnicodeString subject_;
};

// Texts for `rewritten`: walks that add the pattern's pieces or edge pieces while the engine may
// still match from the start (so they run deep into it and end inside it), every step of each
// kept, and variants of them.
std::vector<std::u16string> textsFor(const std::string& rewritten, RecogniserEngine& engine,
                                     std::mt19937_64& random) {
    const std::vector<std::u16string> pieces = piecesOfPattern(rewritten, random);
    const auto& edges = edgePieces();
    std::vector<std::u16string> texts;
    for (int walk = 0; walk < 10; ++walk) {
        std::u16string text;
        for (int step = 0; step < 12; ++step) {
            bool grown = false;
            for (int attempt = 0; attempt < 8 && !grown; ++attempt) {
                const std::u16string& piece = random() % 4 != 0 && !pieces.empty()
                                                  ? pieces[random() % pieces.size()]
                                                  : edges[random() % edges.size()];
                grown = engine.mayMatchFrom(text + piece);
                if (grown || attempt == 7) {
                    text += piece;
                }
            }
            texts.push_back(text);
            texts.push_back(variantOf(text, random));
            texts.push_back(variantOf(texts.back(), random));
            if (!grown) {
                break;
            }
        }
    }
    return texts;
}

// Where a comparison on a generated text failed.
std::string generatedAt(const std::u16string& text, int32_t start) {
    return ::testing::PrintToString(text) + " at " + std::to_string(start);
}

bool insidePair(std::u16string_view text, int32_t start) {
    const auto index = static_cast<std::size_t>(start);
    return start > 0 && index < text.size() && U16_IS_TRAIL(text[index]) &&
           U16_IS_LEAD(text[index - 1]);
}

// For every pattern the recogniser runs, on texts walked from its own literals, classes and
// numbers and varied in case, spaces, digits, marks, joiners, surrogates and length: the matcher
// matches where the engine (in the form the recogniser compiles) matches, as far and with the same
// groups, anchored at every start with the text before it in view, and never leaves one undecided.
TEST(DuePhraseMatcherTest, GeneratedTextsMatchAsTheEngineMatchesThem) {
    std::mt19937_64 random(69);
    std::size_t matches = 0;
    for (const auto& [pattern, rule] : everyRecogniserPattern()) {
        SCOPED_TRACE(pattern);
        const std::string rewritten = DuePhrasePattern::rewrite(pattern);
        const auto matcher = DuePhraseMatcher::of(rewritten);
        RecogniserEngine engine(rewritten);
        ASSERT_TRUE(engine.compiles());
        ASSERT_TRUE(matcher.has_value());
        for (const std::u16string& text : textsFor(rewritten, engine, random)) {
            for (int32_t start = 0; start <= static_cast<int32_t>(text.size()); ++start) {
                if (insidePair(text, start)) {
                    continue;
                }
                Anchored ours;
                const auto outcome = matcher->matchAt(text, start, ours.end, ours.bounds);
                ASSERT_NE(outcome, DuePhraseMatcher::Outcome::undecided)
                    << generatedAt(text, start);
                const auto engines = engine.anchored(text, start);
                matches += engines ? 1 : 0;
                ASSERT_EQ(outcome == DuePhraseMatcher::Outcome::matched ? std::optional(ours)
                                                                        : std::nullopt,
                          engines)
                    << generatedAt(text, start);
            }
        }
    }
    // The walks reach matches, so both answers are checked.
    EXPECT_GT(matches, 5000U);
}

// The guards, suffixes and excluded-weekday patterns, which the recogniser runs through its
// prefix matches, searches and tests (now answered by the matcher where it decides), answer on the
// same generated texts as the engine's own lookingAt and find, from every start, the rest of the
// text being the whole subject.
TEST(DuePhraseMatcherTest, GuardsAndSuffixesAnswerAsTheEngineOnGeneratedTexts) {
    std::mt19937_64 random(15);
    std::size_t found = 0;
    for (const auto& [pattern, rule] : everyRecogniserPattern()) {
        if (rule) {
            continue;
        }
        SCOPED_TRACE(pattern);
        const std::string rewritten = DuePhrasePattern::rewrite(pattern);
        RecogniserEngine engine(rewritten);
        ASSERT_TRUE(engine.compiles());
        const auto matcher = DuePhraseMatcher::of(rewritten);
        ASSERT_TRUE(matcher.has_value());
        std::vector<std::pair<std::string, std::size_t>> groups;
        for (const auto& [name, number] : matcher->namedGroups()) {
            groups.emplace_back(name, static_cast<std::size_t>(engine.groupNumber(name)));
        }
        for (const std::u16string& text : textsFor(rewritten, engine, random)) {
            EXPECT_EQ(DuePhrasePattern::test(pattern, text), engine.found(text).has_value())
                << generatedAt(text, 0);
            for (int32_t start = 0; start <= static_cast<int32_t>(text.size()); ++start) {
                if (insidePair(text, start)) {
                    continue;
                }
                const std::u16string_view rest =
                    std::u16string_view(text).substr(static_cast<std::size_t>(start));
                const auto anchored = engine.anchored(rest, 0);
                EXPECT_EQ(DuePhrasePattern::prefixMatchLength(pattern, text, start),
                          anchored ? std::optional(anchored->end) : std::nullopt)
                    << generatedAt(text, start);
                const auto search = DuePhrasePattern::search(pattern, text, start);
                const auto first = engine.found(rest);
                ASSERT_EQ(search.has_value(), first.has_value()) << generatedAt(text, start);
                if (!first) {
                    continue;
                }
                found += 1;
                // The engine's bounds: the match's start, then each group's start and end.
                const auto& bounds = first->bounds;
                EXPECT_EQ(search->start - start, bounds.front()) << generatedAt(text, start);
                EXPECT_EQ(search->end - start, first->end) << generatedAt(text, start);
                for (const auto& [name, number] : groups) {
                    const auto group = search->groups.find(name);
                    const int32_t groupStart = bounds[2 * number - 1];
                    ASSERT_EQ(group != search->groups.end(), groupStart >= 0)
                        << name << " " << generatedAt(text, start);
                    if (groupStart >= 0) {
                        EXPECT_EQ(
                            group->second,
                            rest.substr(static_cast<std::size_t>(groupStart),
                                        static_cast<std::size_t>(bounds[2 * number] - groupStart)))
                            << name << " " << generatedAt(text, start);
                    }
                }
            }
        }
    }
    EXPECT_GT(found, 3000U);
}

// "\b" falls where the engine's falls beside every scalar of the first plane (and every 17th
// beyond): after it, before it with a letter after, and at the end, so that each scalar is seen
// as a word character or not and as looked past or not exactly as the engine sees it.
TEST(DuePhraseMatcherTest, WordBoundaryIsTheEnginesBesideEveryScalar) {
    const auto matcher = DuePhraseMatcher::of("\\b");
    RecogniserEngine engine("\\b");
    ASSERT_TRUE(matcher.has_value());
    ASSERT_TRUE(engine.compiles());
    std::vector<int32_t> bounds;
    for (char32_t scalar = 0; scalar <= 0x10FFFF; scalar += scalar < 0x10000 ? 1 : 17) {
        const std::u16string alone = utf16Of(scalar);
        const std::u16string beforeLetter = alone + u"a";
        const auto length = static_cast<int32_t>(alone.size());
        for (const auto& [text, start] :
             {std::pair{alone, 0}, std::pair{alone, length}, std::pair{beforeLetter, length}}) {
            int32_t end = 0;
            const bool ours =
                matcher->matchAt(text, start, end, bounds) == DuePhraseMatcher::Outcome::matched;
            ASSERT_EQ(ours, engine.anchored(text, start).has_value())
                << "scalar " << static_cast<std::uint32_t>(scalar) << " at " << start;
        }
    }
}

// A title has no length limit where it is typed, and normalising may lengthen it: a text whose
// repeats hold more branches than the matcher allows itself is left undecided, however long (no
// step of the matcher recurses over the text), and the recogniser's searches, tests and prefix
// matches then answer it as the engine does.
TEST(DuePhraseMatcherTest, LongTextsAreLeftToTheEngineWithTheEnginesAnswers) {
    const std::u16string letters(20000, u'a');
    const std::u16string spaces(20000, u' ');
    // `start` is where the matcher, anchored, runs into the repeat.
    const struct {
        std::string pattern;
        std::u16string text;
        int32_t start = 0;
    } rows[] = {
        {R"((?:^|[^\p{L}\p{M}\p{N}])(?:jed(?:en|em)(?:\s+[\p{L}\p{M}]+)?|alle)\s*$)",
         u"x jeden " + letters, 1},
        {R"((?:^|[^\p{L}\p{M}\p{N}])(?:jed(?:en|em)(?:\s+[\p{L}\p{M}]+)?|alle)\s*$)",
         u"x jeden " + letters + u"1", 1},
        {R"(^\s+(?:passad[oa]s?|anterior)(?![\p{L}\p{M}\p{N}]))", spaces + u"passado", 0},
        {R"(^\s+(?:passad[oa]s?|anterior)(?![\p{L}\p{M}\p{N}]))", spaces + u"passadox", 0},
        {R"((?<word>(?:[\p{L}\p{M}]|-)+)\s*(?:de|do)?)", letters + spaces, 0},
    };
    for (const auto& [pattern, text, start] : rows) {
        SCOPED_TRACE(pattern);
        const std::string rewritten = DuePhrasePattern::rewrite(pattern);
        const auto matcher = DuePhraseMatcher::of(rewritten);
        ASSERT_TRUE(matcher.has_value());
        int32_t end = 0;
        std::vector<int32_t> bounds;
        EXPECT_EQ(matcher->matchAt(text, start, end, bounds), DuePhraseMatcher::Outcome::undecided);
        RecogniserEngine engine(rewritten);
        ASSERT_TRUE(engine.compiles());
        const auto found = engine.found(text);
        EXPECT_EQ(DuePhrasePattern::test(pattern, text), found.has_value());
        const auto search = DuePhrasePattern::search(pattern, text, 0);
        ASSERT_EQ(search.has_value(), found.has_value());
        if (found) {
            EXPECT_EQ(search->start, found->bounds.front());
            EXPECT_EQ(search->end, found->end);
        }
        const auto anchored = engine.anchored(text, 0);
        EXPECT_EQ(DuePhrasePattern::prefixMatchLength(pattern, text, 0),
                  anchored ? std::optional(anchored->end) : std::nullopt);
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
