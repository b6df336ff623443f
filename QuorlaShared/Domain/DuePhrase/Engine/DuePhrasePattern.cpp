#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseAlternations.h"
#include "Domain/DuePhrase/Engine/DuePhraseLiteralFilter.h"
#include "Domain/DuePhrase/Engine/DuePhraseMatcher.h"
#include "Domain/DuePhrase/Engine/DuePhrasePatternSyntax.h"
#include "Domain/DuePhrase/Engine/DuePhraseStartCheck.h"
#include "Domain/Text/IcuStatus.h"
#include "Domain/Text/NameText.h"

namespace quorla::domain::DuePhrasePattern {
namespace {

// Creating a matcher fails only without memory; running one can fail on the text itself (ICU's
// backtracking limit), which counts as no match.
constexpr const char* kMatcherCreation = "a due-phrase matcher";

// The whitespace set of trimWhitespace, written with \x{...} since the engine rejects \u{...}.
constexpr std::string_view kWhitespaceClass =
    R"([\x{0009}-\x{000D}\x{0020}\x{00A0}\x{1680}\x{2000}\x{2001}\x{2002}-\x{200A}\x{2028})"
    R"(\x{2029}\x{202F}\x{205F}\x{3000}\x{FEFF}])";

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t offset = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos;
         found = text.find(from, offset)) {
        result.append(text.substr(offset, found - offset)).append(to);
        offset = found + from.size();
    }
    return result.append(text.substr(offset));
}

// Escapes are skipped whole and "[" ... "]" nest as the engine's sets do, so only an anchor "$"
// is replaced.
std::string anchorDollarAtEnd(std::string_view pattern) {
    std::string result;
    DuePhrasePatternSyntax::forEachPiece(
        pattern, [&](std::string_view piece, std::size_t, int classDepth) {
            result += piece == "$" && classDepth == 0 ? std::string_view("\\z") : piece;
        });
    return result;
}

// Where the group whose body starts at `body` ends, just past its ")"; the pattern's end when it is
// not closed.
std::size_t groupEnd(std::string_view pattern, std::size_t body) {
    int depth = 1;
    std::size_t end = pattern.size();
    DuePhrasePatternSyntax::forEachPiece(
        pattern.substr(body), [&](std::string_view piece, std::size_t index, int classDepth) {
            if (end != pattern.size() || classDepth > 0 || piece == "[") {
                return;
            }
            if (piece == "(") {
                ++depth;
            } else if (piece == ")" && --depth == 0) {
                end = body + index + 1;
            }
        });
    return end;
}

// True when a look-ahead's `body`, on every way through it, first consumes one ASCII character
// (neither a mark nor a format character): it has no "|" of its own and opens with an ASCII
// character, or a class of plain ASCII characters, that is not optional. A "\b" or "\B" inside
// it then looks back no further than that character, at or after where the look-ahead stands.
bool consumesAsciiFirst(std::string_view body) {
    int depth = 0;
    bool bar = false;
    DuePhrasePatternSyntax::forEachPiece(body,
                                         [&](std::string_view piece, std::size_t, int classDepth) {
                                             if (classDepth > 0 || piece == "[") {
                                                 return;
                                             }
                                             depth += piece == "(" ? 1 : (piece == ")" ? -1 : 0);
                                             bar = bar || (piece == "|" && depth == 0);
                                         });
    if (bar || body.empty()) {
        return false;
    }
    const auto plainAscii = [](char c) {
        return static_cast<unsigned char>(c) < 0x80 &&
               std::string_view(R"(\()[].^$|*+?{})").find(c) == std::string_view::npos;
    };
    std::size_t after = 1;
    if (body.front() == '[') {
        const std::size_t close = body.find(']');
        if (close == std::string_view::npos || close == 1 || body[1] == '^' ||
            !std::all_of(body.begin() + 1, body.begin() + static_cast<std::ptrdiff_t>(close),
                         [&](char c) { return plainAscii(c) || c == '.'; })) {
            return false;
        }
        after = close + 1;
    } else if (!plainAscii(body.front())) {
        return false;
    }
    return after == body.size() ||
           std::string_view("?*{").find(body[after]) == std::string_view::npos;
}

// Conservative: any "^" outside a class counts, any "(?<=" or "(?<!", and any "\b" or "\B" but
// inside a look-ahead that consumesAsciiFirst.
bool readsTextBefore(std::string_view pattern) {
    int classDepth = 0;
    // The ends of the look-aheads around the current piece inside which "\b" cannot look before
    // the match, innermost last.
    std::vector<std::size_t> boundariesStayInside;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        while (!boundariesStayInside.empty() && index >= boundariesStayInside.back()) {
            boundariesStayInside.pop_back();
        }
        const char c = pattern[index];
        if (c == '\\' && index + 1 < pattern.size()) {
            const char escaped = pattern[++index];
            if (((escaped == 'b' || escaped == 'B') && boundariesStayInside.empty()) ||
                escaped == 'A' || escaped == 'G') {
                return true;
            }
        } else if (c == '[') {
            ++classDepth;
            // A "^" right after "[" negates the class.
            if (index + 1 < pattern.size() && pattern[index + 1] == '^') {
                ++index;
            }
        } else if (c == ']' && classDepth > 0) {
            --classDepth;
        } else if (classDepth == 0 && (c == '^' || pattern.substr(index, 4) == "(?<=" ||
                                       pattern.substr(index, 4) == "(?<!")) {
            return true;
        } else if (classDepth == 0 &&
                   (pattern.substr(index, 3) == "(?=" || pattern.substr(index, 3) == "(?!")) {
            const std::size_t end = groupEnd(pattern, index + 3);
            if (consumesAsciiFirst(pattern.substr(index + 3, end - (index + 3) - 1))) {
                boundariesStayInside.push_back(end);
            }
        }
    }
    return false;
}

// The pattern with every capturing group, named or not, made non-capturing. Captures never change
// whether or where a pattern without back-references matches, but the engine saves every group's
// bounds at each branch it may come back to, so it tries alternatives far faster without them.
std::string withoutCaptures(std::string_view pattern) {
    std::string result;
    // A group's name runs up to its ">" and holds neither escapes nor brackets.
    std::size_t nameEnd = 0;
    DuePhrasePatternSyntax::forEachPiece(
        pattern, [&](std::string_view piece, std::size_t index, int classDepth) {
            if (index < nameEnd) {
                return;
            }
            if (piece != "(" || classDepth > 0) {
                result += piece;
                return;
            }
            const std::string_view rest = pattern.substr(index);
            if (rest.starts_with("(?<") && !rest.starts_with("(?<=") && !rest.starts_with("(?<!")) {
                result += "(?:";
                nameEnd = std::min(pattern.find('>', index), pattern.size() - 1) + 1;
            } else if (rest.starts_with("(?")) {
                result += piece;
            } else {
                result += "(?:";
            }
        });
    return result;
}

// Names of "(?<name>" groups; "(?<=" and "(?<!" are look-behinds and escaped parentheses are text.
std::vector<std::string> groupNames(std::string_view pattern) {
    std::vector<std::string> names;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        if (pattern[index] == '\\') {
            ++index;
            continue;
        }
        if (pattern.substr(index, 3) != "(?<") {
            continue;
        }
        std::size_t end = index + 3;
        while (end < pattern.size() && std::isalnum(static_cast<unsigned char>(pattern[end]))) {
            ++end;
        }
        if (end > index + 3 && end < pattern.size() && pattern[end] == '>') {
            names.emplace_back(pattern.substr(index + 3, end - index - 3));
        }
    }
    return names;
}

}  // namespace

// Immutable once built, so shared across threads; each thread keeps its own RegexMatcher.
// `probe`, when the pattern captures, is the same pattern without captures: it decides cheaply
// whether and where there is a match, and `pattern` runs only to read the groups of one. Where
// `startCheck` has already ruled out most starts, the full pattern runs at once.
// `literals` rules out, without running the engine, a text no match can lie in;
// `literalFirstLowBytes` are the low bytes each group's literals start with.
// `startUnits` holds, by its low byte, every unit a non-empty match may start with, and
// `startPrefixes` the texts of one or two units every one begins with; none when those are not
// known. `automatonExact` holds when the pattern has no anchor, word boundary, look-around,
// atomic group or possessive repeat, none of which the automaton follows, so that what it says
// of the pattern holds exactly. `matcher`, where it follows the pattern, finds anchored matches
// without the engine. `index` numbers the compiled patterns in order of compilation, from 0.
struct CompiledPattern {
    std::unique_ptr<const icu::RegexPattern> pattern;
    std::unique_ptr<const icu::RegexPattern> probe;
    std::vector<std::pair<std::string, int32_t>> namedGroups;
    std::vector<std::vector<std::u16string>> literals;
    std::vector<std::bitset<256>> literalFirstLowBytes;
    bool ignoresTextBefore = false;
    std::optional<std::bitset<256>> startUnits;
    std::optional<StartPrefixes> startPrefixes;
    std::optional<DuePhraseStartCheck> startCheck;
    bool endsAtSubjectEnd = false;
    std::optional<std::size_t> endMatchNonSpace;
    bool startsAtSubjectStart = false;
    bool automatonExact = false;
    std::optional<DuePhraseMatcher> matcher;
    std::size_t index = 0;
};

namespace {

std::optional<StartPrefixes> startPrefixesOf(std::string_view pattern) {
    const auto prefixes = DuePhraseLiteralFilter::startPrefixes(pattern);
    if (!prefixes) {
        return std::nullopt;
    }
    StartPrefixes hashed;
    for (const auto& prefix : *prefixes) {
        if (prefix.size() == 1) {
            hashed.single.set(prefix.front() & 0xFF);
        } else {
            hashed.pairs.set(pairIndex(prefix[0], prefix[1]));
        }
    }
    return hashed;
}

// False only when `text` lacks every literal of one of the pattern's groups.
bool mayMatchAllLiterals(const CompiledPattern& compiledPattern, std::u16string_view text) {
    return DuePhraseLiteralFilter::mayMatchAll(compiledPattern.literals,
                                               compiledPattern.literalFirstLowBytes, text);
}

// False only when no non-empty match of `compiledPattern` can start at `position` of `text`, by
// its first units' low bits.
bool mayStartAt(const CompiledPattern& compiledPattern, std::u16string_view text,
                std::size_t position) {
    const char16_t unit = text[position];
    if (compiledPattern.startUnits && !(*compiledPattern.startUnits)[unit & 0xFF]) {
        return false;
    }
    const auto& prefixes = compiledPattern.startPrefixes;
    return !prefixes || prefixes->single[unit & 0xFF] ||
           (position + 1 < text.size() && prefixes->pairs[pairIndex(unit, text[position + 1])]);
}

// False only when no match of `compiledPattern` can start at `position` of `text`, as far as the
// automaton read from it can tell.
bool automatonAllows(const CompiledPattern& compiledPattern, std::u16string_view text,
                     std::size_t position) {
    return !compiledPattern.startCheck || compiledPattern.startCheck->mayMatchAt(text, position);
}

// What the pattern holds outside every group and class.
struct TopLevel {
    bool alternation = false;
    bool endsInEndAnchor = false;
};

TopLevel topLevelOf(std::string_view rewritten) {
    TopLevel result;
    int classDepth = 0;
    int groupDepth = 0;
    for (std::size_t index = 0; index < rewritten.size(); ++index) {
        const char c = rewritten[index];
        result.endsInEndAnchor = false;
        if (c == '\\' && index + 1 < rewritten.size()) {
            result.endsInEndAnchor =
                classDepth == 0 && groupDepth == 0 && rewritten[++index] == 'z';
        } else if (c == '[') {
            ++classDepth;
        } else if (c == ']' && classDepth > 0) {
            --classDepth;
        } else if (classDepth == 0 && c == '(') {
            ++groupDepth;
        } else if (classDepth == 0 && c == ')') {
            --groupDepth;
        } else if (classDepth == 0 && groupDepth == 0 && c == '|') {
            result.alternation = true;
        }
    }
    return result;
}

// True when every match ends at the end of the subject: the pattern, outside any group or class,
// has no "|" and ends in "\z".
bool endsAtSubjectEnd(std::string_view rewritten) {
    const TopLevel topLevel = topLevelOf(rewritten);
    return !topLevel.alternation && topLevel.endsInEndAnchor;
}

// True when every match starts at the start of the subject: the pattern starts with "^" and has no
// "|" outside every group and class.
bool startsAtSubjectStart(std::string_view rewritten) {
    return rewritten.starts_with('^') && !topLevelOf(rewritten).alternation;
}

// True when the pattern holds, outside its classes, an anchor, a word boundary, a look-around, an
// atomic group or a possessive repeat.
bool hasWhatAutomataSkip(std::string_view rewritten) {
    bool found = false;
    char previous = 0;
    DuePhrasePatternSyntax::forEachPiece(rewritten, [&](std::string_view piece, std::size_t index,
                                                        int classDepth) {
        const char before = std::exchange(previous, piece.size() == 1 ? piece[0] : 0);
        if (classDepth > 0) {
            return;
        }
        const std::string_view rest = rewritten.substr(index);
        found = found || piece == "^" || piece == "$" ||
                (piece.size() == 2 &&
                 DuePhrasePatternSyntax::isZeroWidthEscape(static_cast<char32_t>(piece[1]))) ||
                rest.starts_with("(?=") || rest.starts_with("(?!") || rest.starts_with("(?<=") ||
                rest.starts_with("(?<!") || rest.starts_with("(?>") ||
                (piece == "+" && std::string_view("*+?}").find(before) != std::string_view::npos);
    });
    return found;
}

std::optional<std::bitset<256>> startUnitsOf(std::string_view pattern) {
    const auto units = DuePhraseLiteralFilter::startUnits(pattern);
    if (!units) {
        return std::nullopt;
    }
    std::bitset<256> lowBytes;
    for (const char16_t unit : *units) {
        lowBytes.set(unit & 0xFF);
    }
    return lowBytes;
}

icu::UnicodeString aliasOf(std::u16string_view text) {
    return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

// Which of a compilation's two patterns a matcher runs.
enum class Run { full, probe };

// The calling thread's matcher for `compiled` (its probe with Run::probe, when it has one), reset
// to `subject`; made on first use, then kept, since making one allocates its backtracking stack.
// Nothing holds a matcher across calls, so one per pattern and thread is enough.
icu::RegexMatcher& matcherFor(const CompiledPattern& compiled, const icu::UnicodeString& subject,
                              Run run = Run::full) {
    thread_local std::vector<std::unique_ptr<icu::RegexMatcher>> matchers;
    const bool probe = run == Run::probe && compiled.probe;
    const std::size_t slot = compiled.index * 2 + (probe ? 1 : 0);
    if (slot >= matchers.size()) {
        matchers.resize(slot + 1);
    }
    std::unique_ptr<icu::RegexMatcher>& matcher = matchers[slot];
    if (matcher) {
        matcher->reset(subject);
    } else {
        UErrorCode status = U_ZERO_ERROR;
        matcher.reset((probe ? compiled.probe : compiled.pattern)->matcher(subject, status));
        requireIcuSuccess(status, kMatcherCreation);
        // A region then only picks where matching may start: look-arounds see the whole subject
        // and "^" stays at its start. Over the whole subject the bounds change nothing.
        matcher->useTransparentBounds(true);
        matcher->useAnchoringBounds(false);
    }
    return *matcher;
}

// `rewritten` compiled in the form the engine runs faster. A pattern the engine refuses is compiled
// again as written, so that the error's offset is one in the pattern.
std::unique_ptr<icu::RegexPattern> compiledGuarded(const std::string& rewritten,
                                                   UParseError& parseError, UErrorCode& status) {
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(DuePhraseAlternations::forEngine(rewritten)), 0, parseError,
        status));
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        compiled.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(rewritten), 0,
                                                  parseError, status));
    }
    return compiled;
}

// The pattern in double quotes, as compile errors name it.
std::string quoted(std::string_view pattern) {
    std::string text(1, '"');
    return text.append(pattern).append(1, '"');
}

std::expected<CompiledPattern, std::string> compilePattern(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    const std::string rewritten = rewrite(pattern);
    std::unique_ptr<icu::RegexPattern> compiled = compiledGuarded(rewritten, parseError, status);
    if (U_FAILURE(status)) {
        return std::unexpected(quoted(pattern) + " does not compile (" + u_errorName(status) +
                               " at offset " + std::to_string(parseError.offset) + ")");
    }
    auto literals = DuePhraseLiteralFilter::requiredLiteralGroups(rewritten);
    auto literalFirstLowBytes = DuePhraseLiteralFilter::firstLowBytes(literals);
    CompiledPattern result{
        .pattern = nullptr,
        .probe = nullptr,
        .namedGroups = {},
        .literals = std::move(literals),
        .literalFirstLowBytes = std::move(literalFirstLowBytes),
        .ignoresTextBefore = !readsTextBefore(rewritten),
        .startUnits = startUnitsOf(rewritten),
        .startPrefixes = startPrefixesOf(rewritten),
        .startCheck = DuePhraseStartCheck::of(rewritten),
        .endsAtSubjectEnd = endsAtSubjectEnd(rewritten),
        .endMatchNonSpace = endsAtSubjectEnd(rewritten)
                                ? DuePhraseLiteralFilter::maxNonSpaceUnits(rewritten)
                                : std::nullopt,
        .startsAtSubjectStart = startsAtSubjectStart(rewritten),
        .automatonExact = !hasWhatAutomataSkip(rewritten),
        .matcher = DuePhraseMatcher::of(rewritten)};
    for (auto& name : groupNames(pattern)) {
        status = U_ZERO_ERROR;
        const int32_t number =
            compiled->groupNumberFromName(icu::UnicodeString::fromUTF8(name), status);
        if (U_SUCCESS(status)) {
            result.namedGroups.emplace_back(std::move(name), number);
        }
    }
    // In order of name, as a match lists them.
    std::ranges::sort(result.namedGroups);
    if (!result.namedGroups.empty() && !DuePhrasePatternSyntax::refersToGroups(rewritten)) {
        status = U_ZERO_ERROR;
        result.probe = compiledGuarded(withoutCaptures(rewritten), parseError, status);
        if (U_FAILURE(status)) {
            return std::unexpected(quoted(pattern) + " does not compile without captures (" +
                                   u_errorName(status) + ")");
        }
    }
    result.pattern = std::move(compiled);
    return result;
}

// A compilation and the cache's own copy of its pattern text, which lives as long as it does.
struct CachedPattern {
    std::string_view text;
    const CompiledPattern* compiled = nullptr;
};

// Compiles once per pattern text; a pattern that fails is not cached and fails again.
std::expected<CachedPattern, std::string> cachedCompilation(std::string_view pattern) {
    static std::mutex mutex;
    static std::map<std::string, CompiledPattern, std::less<>> cache;
    const std::lock_guard lock(mutex);
    if (const auto found = cache.find(pattern); found != cache.end()) {
        return {{found->first, &found->second}};
    }
    auto compiledPattern = compilePattern(pattern);
    if (!compiledPattern) {
        return std::unexpected(std::move(compiledPattern.error()));
    }
    compiledPattern->index = cache.size();
    const auto stored = cache.emplace(std::string(pattern), std::move(*compiledPattern)).first;
    return {{stored->first, &stored->second}};
}

// Patterns are passed again and again from the same few strings, so each thread remembers the
// last compilation it found per slot, picked by where the text lies and checked against the text
// itself: most calls skip the shared cache's lock and ordered lookup.
const CompiledPattern& compiled(std::string_view pattern) {
    constexpr std::size_t kRecentSlots = 512;
    thread_local std::array<CachedPattern, kRecentSlots> recent{};
    // Strings rarely share a 16-byte block, so the address without its low bits picks the slot.
    CachedPattern& slot =
        recent[(reinterpret_cast<std::uintptr_t>(pattern.data()) >> 4) % kRecentSlots];
    if (slot.compiled != nullptr && slot.text == pattern) {
        return *slot.compiled;
    }
    const auto compiledPattern = cachedCompilation(pattern);
    if (!compiledPattern) {
        std::fprintf(stderr, "due-phrase recogniser (Domain/DuePhrase): rule pattern %s\n",
                     compiledPattern.error().c_str());
        std::abort();
    }
    slot = *compiledPattern;
    return *slot.compiled;
}

// Fills `match` with the match `matcher` just found in the subject `text` from `from`, with its
// named groups (in order of name, and distinct: the engine refuses a repeated name); false when
// the engine fails.
bool fillMatch(const CompiledPattern& compiledPattern, icu::RegexMatcher& matcher,
               std::u16string_view text, int32_t from, Match& match) {
    UErrorCode status = U_ZERO_ERROR;
    match.start = matcher.start(status) + from;
    match.end = matcher.end(status) + from;
    match.groups.clear();
    for (const auto& [name, number] : compiledPattern.namedGroups) {
        const int32_t start = matcher.start(number, status);
        const int32_t end = matcher.end(number, status);
        if (U_SUCCESS(status) && start >= 0) {
            match.groups.append(name, text.substr(static_cast<std::size_t>(start + from),
                                                  static_cast<std::size_t>(end - start)));
        }
    }
    return U_SUCCESS(status);
}

// Fills `match` with the match `matcher` found from `start` to `end` of the subject `text` from
// `from`, with its named groups by their `bounds`.
void fillMatch(const DuePhraseMatcher& matcher, const std::vector<int32_t>& bounds,
               std::u16string_view text, int32_t from, int32_t start, int32_t end, Match& match) {
    match.start = from + start;
    match.end = from + end;
    match.groups.clear();
    for (const auto& [name, number] : matcher.namedGroups()) {
        const int32_t groupStart = bounds[2 * number - 2];
        if (groupStart >= 0) {
            match.groups.append(
                name, text.substr(static_cast<std::size_t>(groupStart + from),
                                  static_cast<std::size_t>(bounds[2 * number - 1] - groupStart)));
        }
    }
}

// The first position of `subject` at which a match may start: for a pattern whose matches end at
// the subject's end and hold at most `endMatchNonSpace` units other than whitespace, none starts
// where more than that many lie before the end. Never inside a surrogate pair.
int32_t earliestStart(const CompiledPattern& compiledPattern, std::u16string_view subject) {
    if (!compiledPattern.endMatchNonSpace) {
        return 0;
    }
    std::size_t nonSpace = 0;
    for (std::size_t index = subject.size(); index > 0; --index) {
        if (!isTrimmableWhitespace(subject[index - 1]) &&
            ++nonSpace > *compiledPattern.endMatchNonSpace) {
            const bool pairTrail = index < subject.size() && U16_IS_TRAIL(subject[index]) &&
                                   U16_IS_LEAD(subject[index - 1]);
            return static_cast<int32_t>(pairTrail ? index + 1 : index);
        }
    }
    return 0;
}

// find() over the whole subject, started at `firstStart`, where a match may first start.
bool findFirst(icu::RegexMatcher& matcher, std::u16string_view subject, int32_t firstStart) {
    UErrorCode status = U_ZERO_ERROR;
    if (firstStart > 0) {
        matcher.region(firstStart, static_cast<int32_t>(subject.size()), status);
    }
    return U_SUCCESS(status) && matcher.find(status) && U_SUCCESS(status);
}

// True when `position` of `text` is not inside a surrogate pair and a non-empty match may start
// there, by its first units and the automaton.
bool mayStartNonEmptyAt(const CompiledPattern& compiledPattern, std::u16string_view text,
                        std::size_t position) {
    // The first-unit test fails at most positions, so it goes first.
    return mayStartAt(compiledPattern, text, position) &&
           !(position > 0 && U16_IS_TRAIL(text[position]) && U16_IS_LEAD(text[position - 1])) &&
           automatonAllows(compiledPattern, text, position);
}

// The first position of `text` from `from` on, and up to `last`, where mayStartNonEmptyAt; the
// text's length when there is none.
int32_t firstPossibleStart(const CompiledPattern& compiledPattern, std::u16string_view text,
                           int32_t from, int32_t last = std::numeric_limits<int32_t>::max()) {
    if (!compiledPattern.startUnits && !compiledPattern.startPrefixes &&
        !compiledPattern.startCheck) {
        return from;
    }
    const auto length = static_cast<int32_t>(text.size());
    const int32_t end = last < length ? last + 1 : length;
    for (int32_t position = from; position < end; ++position) {
        if (mayStartNonEmptyAt(compiledPattern, text, static_cast<std::size_t>(position))) {
            return position;
        }
    }
    return length;
}

// The first position of `text` from `from` on where a match, empty or not, may start, as far as
// the first units and the automaton can tell; past the text's end when there is none.
int32_t firstMatchStart(const CompiledPattern& compiledPattern, std::u16string_view text,
                        int32_t from) {
    if (!compiledPattern.startCheck || compiledPattern.startCheck->matchesEmpty()) {
        return from;
    }
    // With every match non-empty, none starts at the text's end.
    const auto length = static_cast<int32_t>(text.size());
    if (compiledPattern.startsAtSubjectStart) {
        return from == 0 && length > 0 && mayStartNonEmptyAt(compiledPattern, text, 0) ? 0
                                                                                       : length + 1;
    }
    const int32_t start = firstPossibleStart(compiledPattern, text, from);
    return start < length ? start : length + 1;
}

// The leftmost match of the pattern's matcher in `subject` from `first` on, as the engine's find
// from there gives it: `start` and `end` where it lies, its groups' `bounds`. Every start is
// tried, as the engine tries them, but past `first` a start where no non-empty match may begin
// is passed over when the pattern never matches empty, and only the subject's start is tried
// when every match starts there.
DuePhraseMatcher::Outcome findByMatcher(const CompiledPattern& compiledPattern,
                                        std::u16string_view subject, int32_t first, int32_t& start,
                                        int32_t& end, std::vector<int32_t>& bounds) {
    const bool mayMatchEmpty =
        !compiledPattern.startCheck || compiledPattern.startCheck->matchesEmpty();
    const auto length = static_cast<int32_t>(subject.size());
    for (int32_t position = first; position <= length; ++position) {
        if (compiledPattern.startsAtSubjectStart && position > 0) {
            break;
        }
        const auto index = static_cast<std::size_t>(position);
        if (position > first &&
            ((position < length && U16_IS_TRAIL(subject[index]) &&
              U16_IS_LEAD(subject[index - 1])) ||
             (!mayMatchEmpty &&
              (position == length || !mayStartNonEmptyAt(compiledPattern, subject, index))))) {
            continue;
        }
        const auto outcome = compiledPattern.matcher->matchAt(subject, position, end, bounds);
        if (outcome != DuePhraseMatcher::Outcome::failed) {
            start = position;
            return outcome;
        }
    }
    return DuePhraseMatcher::Outcome::failed;
}

// The matcher's leftmost match in `text` from `from` on, the rest being the whole subject, that
// starts at `first` of that subject or, unless `anchored`, later, filled into `match`: whether
// there is one; none when the pattern has no matcher or the matcher leaves the text undecided.
std::optional<bool> matchByMatcher(const CompiledPattern& compiledPattern, std::u16string_view text,
                                   int32_t from, int32_t first, bool anchored, Match& match) {
    if (!compiledPattern.matcher) {
        return std::nullopt;
    }
    thread_local std::vector<int32_t> bounds;
    const std::u16string_view rest = text.substr(static_cast<std::size_t>(from));
    int32_t start = first;
    int32_t end = 0;
    const auto outcome = anchored ? compiledPattern.matcher->matchAt(rest, first, end, bounds)
                                  : findByMatcher(compiledPattern, rest, first, start, end, bounds);
    if (outcome == DuePhraseMatcher::Outcome::undecided) {
        return std::nullopt;
    }
    if (outcome == DuePhraseMatcher::Outcome::matched) {
        fillMatch(*compiledPattern.matcher, bounds, text, from, start, end, match);
    }
    return outcome == DuePhraseMatcher::Outcome::matched;
}

// Fills `match` with the leftmost match in `text` from `from` on, as search gives it, without the
// literal test; with `firstStart` (from `from` on), starts before it are not tried. False when
// there is none.
bool searchFrom(const CompiledPattern& compiledPattern, std::u16string_view text, int32_t from,
                int32_t firstStart, Match& match) {
    const std::u16string_view rest = text.substr(static_cast<std::size_t>(from));
    const int32_t first = std::max(earliestStart(compiledPattern, rest), firstStart - from);
    if (const auto found = matchByMatcher(compiledPattern, text, from, first, false, match)) {
        return *found;
    }
    const icu::UnicodeString subject = aliasOf(rest);
    // Past the automaton a match is likely, and the probe would only run the search twice.
    const bool probing = compiledPattern.probe && !compiledPattern.startCheck;
    icu::RegexMatcher& probe =
        matcherFor(compiledPattern, subject, probing ? Run::probe : Run::full);
    if (!findFirst(probe, rest, first)) {
        return false;
    }
    if (!probing) {
        return fillMatch(compiledPattern, probe, text, from, match);
    }
    // The full pattern matches where the probe did, the same stretch; a region starting there
    // with transparent, non-anchoring bounds sees the subject as find would.
    UErrorCode status = U_ZERO_ERROR;
    const int32_t start = probe.start(status);
    icu::RegexMatcher& matcher = matcherFor(compiledPattern, subject);
    matcher.region(start, static_cast<int32_t>(rest.size()), status);
    if (U_FAILURE(status) || !matcher.lookingAt(status) || U_FAILURE(status)) {
        return false;
    }
    return fillMatch(compiledPattern, matcher, text, from, match);
}

// matchAt by the engine, where the matcher does not answer. Out of line: the matcher answers
// nearly every anchored match, whose call would otherwise set up the engine's frame as well.
[[gnu::noinline]] bool engineMatchAt(const CompiledPattern& compiledPattern,
                                     std::u16string_view text, int32_t from, Match& match) {
    const icu::UnicodeString subject = aliasOf(text.substr(static_cast<std::size_t>(from)));
    UErrorCode status = U_ZERO_ERROR;
    if (compiledPattern.probe && !compiledPattern.startCheck &&
        (!matcherFor(compiledPattern, subject, Run::probe).lookingAt(status) ||
         U_FAILURE(status))) {
        return false;
    }
    icu::RegexMatcher& matcher = matcherFor(compiledPattern, subject);
    if (!matcher.lookingAt(status) || U_FAILURE(status)) {
        return false;
    }
    return fillMatch(compiledPattern, matcher, text, from, match);
}

}  // namespace

std::string rewrite(std::string_view pattern) {
    return anchorDollarAtEnd(
        replaceAll(replaceAll(pattern, R"(\d)", "[0-9]"), R"(\s)", kWhitespaceClass));
}

std::expected<void, std::string> compile(std::string_view pattern) {
    if (auto compiledPattern = cachedCompilation(pattern); !compiledPattern) {
        return std::unexpected(std::move(compiledPattern.error()));
    }
    return {};
}

bool test(std::string_view pattern, std::u16string_view text) {
    const CompiledPattern& compiledPattern = compiled(pattern);
    // A pattern whose matches end at the end is read back from there first.
    if (compiledPattern.endsAtSubjectEnd && compiledPattern.startCheck &&
        !compiledPattern.startCheck->mayMatchEndingAtEnd(text)) {
        return false;
    }
    // Every match lies in the text from its earliest start on. A pattern tied to the start is
    // tried by its first units there before its literals are looked for in the whole text.
    const int32_t earliest = earliestStart(compiledPattern, text);
    const auto literalsFound = [&] {
        return mayMatchAllLiterals(compiledPattern,
                                   text.substr(static_cast<std::size_t>(earliest)));
    };
    if (!compiledPattern.startsAtSubjectStart && !literalsFound()) {
        return false;
    }
    const int32_t start = firstMatchStart(compiledPattern, text, earliest);
    if (start > static_cast<int32_t>(text.size()) ||
        (compiledPattern.startsAtSubjectStart && !literalsFound())) {
        return false;
    }
    if (compiledPattern.matcher) {
        thread_local std::vector<int32_t> bounds;
        int32_t matchStart = 0;
        int32_t end = 0;
        const auto outcome = findByMatcher(compiledPattern, text, start, matchStart, end, bounds);
        if (outcome != DuePhraseMatcher::Outcome::undecided) {
            return outcome == DuePhraseMatcher::Outcome::matched;
        }
    }
    const icu::UnicodeString subject = aliasOf(text);
    return findFirst(matcherFor(compiledPattern, subject, Run::probe), text, start);
}

std::optional<int32_t> prefixMatchLength(std::string_view pattern, std::u16string_view text,
                                         int32_t from) {
    // The rest of the text is the whole subject: a region would still let look-behinds see
    // what lies before it.
    const std::u16string_view rest = text.substr(static_cast<std::size_t>(from));
    const CompiledPattern& compiledPattern = compiled(pattern);
    if (!mayMatchAllLiterals(compiledPattern, rest)) {
        return std::nullopt;
    }
    // Where no non-empty match can start, a pattern its automaton follows exactly matches the empty
    // text or nothing, as the automaton tells.
    if (compiledPattern.automatonExact && compiledPattern.startCheck &&
        (rest.empty() || !mayStartNonEmptyAt(compiledPattern, rest, 0))) {
        return compiledPattern.startCheck->matchesEmpty() ? std::optional<int32_t>(0)
                                                          : std::nullopt;
    }
    if (compiledPattern.matcher) {
        thread_local std::vector<int32_t> bounds;
        int32_t end = 0;
        switch (compiledPattern.matcher->matchAt(rest, 0, end, bounds)) {
            case DuePhraseMatcher::Outcome::matched:
                return end;
            case DuePhraseMatcher::Outcome::failed:
                return std::nullopt;
            case DuePhraseMatcher::Outcome::undecided:
                break;
        }
    }
    const icu::UnicodeString subject = aliasOf(rest);
    icu::RegexMatcher& matcher = matcherFor(compiledPattern, subject, Run::probe);
    UErrorCode status = U_ZERO_ERROR;
    if (!matcher.lookingAt(status) || U_FAILURE(status)) {
        return std::nullopt;
    }
    const int32_t end = matcher.end(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return end;
}

std::optional<Match> search(std::string_view pattern, std::u16string_view text, int32_t from) {
    const CompiledPattern& compiledPattern = compiled(pattern);
    Match match;
    if (!mayMatchAllLiterals(compiledPattern, text.substr(static_cast<std::size_t>(from))) ||
        !searchFrom(compiledPattern, text, from, from, match)) {
        return std::nullopt;
    }
    return match;
}

std::optional<Match> matchAt(std::string_view pattern, std::u16string_view text, int32_t from) {
    return matchAt(Prepared(pattern), text, from);
}

Prepared::Prepared(std::string_view pattern) : compiled_(&DuePhrasePattern::compiled(pattern)) {}

std::optional<Match> matchAt(const Prepared& pattern, std::u16string_view text, int32_t from) {
    Match match;
    if (!matchAt(pattern, text, from, match)) {
        return std::nullopt;
    }
    return match;
}

bool matchAt(const Prepared& pattern, std::u16string_view text, int32_t from, Match& match) {
    return automatonAllows(pattern.compiled(), text, static_cast<std::size_t>(from)) &&
           matchAtChecked(pattern, text, from, match);
}

bool matchAtChecked(const Prepared& pattern, std::u16string_view text, int32_t from, Match& match) {
    const CompiledPattern& compiledPattern = pattern.compiled();
    if (const auto found = matchByMatcher(compiledPattern, text, from, 0, true, match)) {
        return *found;
    }
    return engineMatchAt(compiledPattern, text, from, match);
}

bool searchNonEmpty(const Prepared& pattern, std::u16string_view text, int32_t from, Match& match,
                    int32_t lastStart) {
    const CompiledPattern& compiledPattern = pattern.compiled();
    const int32_t firstStart = firstPossibleStart(compiledPattern, text, from, lastStart);
    return firstStart != static_cast<int32_t>(text.size()) &&
           searchFrom(compiledPattern, text, from, firstStart, match);
}

const std::vector<std::vector<std::u16string>>& literalGroups(const Prepared& pattern) {
    return pattern.compiled().literals;
}

const std::optional<std::bitset<256>>& startUnits(const Prepared& pattern) {
    return pattern.compiled().startUnits;
}

const std::optional<StartPrefixes>& startPrefixes(const Prepared& pattern) {
    return pattern.compiled().startPrefixes;
}

bool ignoresTextBefore(const Prepared& pattern) {
    return pattern.compiled().ignoresTextBefore;
}

}  // namespace quorla::domain::DuePhrasePattern
