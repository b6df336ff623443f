#include "Domain/DuePhrase/Engine/DuePhraseLiteralFilter.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <set>
#include <utility>

#include "Domain/DuePhrase/Engine/DuePhrasePatternSyntax.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseLiteralFilter {
namespace {

// Bounds that keep the reading cheap; past them a piece is only known by its required texts, or
// not at all.
constexpr std::size_t kMaxExactTexts = 64;
constexpr std::size_t kMaxClassScalars = 16;
constexpr std::size_t kMaxRequiredTexts = 256;
// Sets of required texts kept for one piece; more would cost a pass over the text each.
constexpr std::size_t kMaxRequiredSets = 3;

using Texts = std::set<std::u16string>;
using Units = std::set<char16_t>;

// What is known of the texts one piece of a pattern matches: all of them when they are few
// (`exact`), else sets of texts such that every match contains one text of each set, the most
// selective first (`required`); neither when nothing is. Apart from those, the units a non-empty
// match may start with (`starts`, any when none) and whether a match may be empty.
// `nonSpace` bounds how many units other than whitespace a match holds (unbounded when none).
// Every non-empty match begins with one of `prefixes` (any when none), each of one or two units.
struct Knowledge {
    std::optional<Texts> exact;
    std::vector<Texts> required;
    std::optional<Units> starts;
    bool mayBeEmpty = true;
    std::optional<std::size_t> nonSpace;
    std::optional<Texts> prefixes;
};

// A scalar of a class or class escape takes at most two units.
constexpr std::size_t kScalarUnits = 2;

std::size_t nonSpaceUnits(const std::u16string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char16_t unit) { return !isTrimmableWhitespace(unit); }));
}

Knowledge exactly(Texts texts) {
    Units starts;
    for (const auto& text : texts) {
        if (!text.empty()) {
            starts.insert(text.front());
        }
    }
    const bool mayBeEmpty = texts.contains(u"");
    std::size_t nonSpace = 0;
    Texts prefixes;
    for (const auto& text : texts) {
        nonSpace = std::max(nonSpace, nonSpaceUnits(text));
        if (!text.empty()) {
            prefixes.insert(text.substr(0, 2));
        }
    }
    return {std::move(texts), {}, std::move(starts), mayBeEmpty, nonSpace, std::move(prefixes)};
}

Knowledge emptyText() {
    return exactly({u""});
}

Knowledge unknown() {
    return {};
}

std::u16string utf16Of(char32_t scalar) {
    std::string utf8;
    appendScalar(utf8, scalar);
    return toUtf16(utf8);
}

// An empty text occurs everywhere, so a set holding one requires nothing.
std::vector<Texts> requiredOf(const Knowledge& knowledge) {
    if (!knowledge.exact) {
        return knowledge.required;
    }
    if (knowledge.exact->contains(u"")) {
        return {};
    }
    return {*knowledge.exact};
}

// Whether `a` is likelier than `b` to rule a text out: the longer shortest text, then fewer texts.
bool moreSelective(const Texts& a, const Texts& b) {
    const auto shortest = [](const Texts& texts) {
        std::size_t length = std::u16string::npos;
        for (const auto& text : texts) {
            length = std::min(length, text.size());
        }
        return length;
    };
    if (shortest(a) != shortest(b)) {
        return shortest(a) > shortest(b);
    }
    return a.size() < b.size();
}

// Both pieces' sets, most selective first (on a tie `a`'s first), without repeats.
std::vector<Texts> bothRequired(std::vector<Texts> a, const std::vector<Texts>& b) {
    for (const auto& texts : b) {
        if (std::find(a.begin(), a.end(), texts) == a.end()) {
            a.push_back(texts);
        }
    }
    std::stable_sort(a.begin(), a.end(), moreSelective);
    if (a.size() > kMaxRequiredSets) {
        a.resize(kMaxRequiredSets);
    }
    return a;
}

// Both sets of start units; any when either is.
std::optional<Units> unitsOfEither(const std::optional<Units>& a, const std::optional<Units>& b) {
    if (!a || !b) {
        return std::nullopt;
    }
    Units all = *a;
    all.insert(b->begin(), b->end());
    return all;
}

std::optional<Texts> prefixesOfEither(const std::optional<Texts>& a,
                                      const std::optional<Texts>& b) {
    if (!a || !b) {
        return std::nullopt;
    }
    Texts all = *a;
    all.insert(b->begin(), b->end());
    return all;
}

// Prefixes of `a` followed by `b`: a one-unit text of `a` known exactly is joined to each unit
// `b` starts with; past an empty text of `a`, those of `b`.
std::optional<Texts> prefixesOfSequence(const Knowledge& a, const Knowledge& b) {
    if (!a.exact) {
        return a.mayBeEmpty ? prefixesOfEither(a.prefixes, b.prefixes) : a.prefixes;
    }
    Texts prefixes;
    for (const auto& text : *a.exact) {
        if (text.empty()) {
            if (!b.prefixes) {
                return std::nullopt;
            }
            prefixes.insert(b.prefixes->begin(), b.prefixes->end());
        } else if (text.size() >= 2 || !b.starts || b.mayBeEmpty) {
            prefixes.insert(text.substr(0, 2));
        }
        if (text.size() == 1 && b.starts) {
            for (const char16_t unit : *b.starts) {
                prefixes.insert(text + unit);
            }
        }
    }
    return prefixes;
}

// `knowledge` with the start units, emptiness and bound of `a` followed by `b`.
Knowledge withSequenceStarts(Knowledge knowledge, const Knowledge& a, const Knowledge& b) {
    if (!knowledge.exact) {
        knowledge.prefixes = prefixesOfSequence(a, b);
    }
    knowledge.starts = a.mayBeEmpty ? unitsOfEither(a.starts, b.starts) : a.starts;
    knowledge.mayBeEmpty = a.mayBeEmpty && b.mayBeEmpty;
    knowledge.nonSpace =
        a.nonSpace && b.nonSpace ? std::optional(*a.nonSpace + *b.nonSpace) : std::nullopt;
    return knowledge;
}

// `knowledge` with the start units, emptiness and bound of `a` or `b`.
Knowledge withEitherStarts(Knowledge knowledge, const Knowledge& a, const Knowledge& b) {
    if (!knowledge.exact) {
        knowledge.prefixes = prefixesOfEither(a.prefixes, b.prefixes);
    }
    knowledge.starts = unitsOfEither(a.starts, b.starts);
    knowledge.mayBeEmpty = a.mayBeEmpty || b.mayBeEmpty;
    knowledge.nonSpace =
        a.nonSpace && b.nonSpace ? std::optional(std::max(*a.nonSpace, *b.nonSpace)) : std::nullopt;
    return knowledge;
}

// `knowledge` read as one scalar: at most two units, none of them whitespace outside `space`.
Knowledge oneScalar(Knowledge knowledge, bool space) {
    knowledge.nonSpace = space ? 0 : kScalarUnits;
    return knowledge;
}

Knowledge sequence(const Knowledge& a, const Knowledge& b) {
    if (a.exact && b.exact && a.exact->size() * b.exact->size() <= kMaxExactTexts) {
        Texts joined;
        for (const auto& first : *a.exact) {
            for (const auto& second : *b.exact) {
                joined.insert(first + second);
            }
        }
        return withSequenceStarts(exactly(std::move(joined)), a, b);
    }
    return withSequenceStarts({std::nullopt,
                               bothRequired(requiredOf(a), requiredOf(b)),
                               {},
                               true,
                               std::nullopt,
                               std::nullopt},
                              a, b);
}

Knowledge either(const Knowledge& a, const Knowledge& b) {
    if (a.exact && b.exact && a.exact->size() + b.exact->size() <= kMaxExactTexts) {
        Texts all = *a.exact;
        all.insert(b.exact->begin(), b.exact->end());
        return withEitherStarts(exactly(std::move(all)), a, b);
    }
    const auto requiredA = requiredOf(a);
    const auto requiredB = requiredOf(b);
    if (requiredA.empty() || requiredB.empty() ||
        requiredA.front().size() + requiredB.front().size() > kMaxRequiredTexts) {
        return withEitherStarts(unknown(), a, b);
    }
    Texts all = requiredA.front();
    all.insert(requiredB.front().begin(), requiredB.front().end());
    return withEitherStarts({std::nullopt, {std::move(all)}, {}, true, std::nullopt, std::nullopt},
                            a, b);
}

// A recursive-descent reading of the engine's syntax. Anything it does not follow exactly makes
// the whole pattern unknown rather than risk requiring a text a match may lack.
class Reader {
public:
    explicit Reader(std::string_view pattern) : pattern_(toScalars(pattern)) {}

    std::vector<Texts> required() {
        const Knowledge knowledge = alternatives();
        if (failed_ || position_ != pattern_.size()) {
            return {};
        }
        return requiredOf(knowledge);
    }

    std::optional<std::size_t> nonSpace() {
        const Knowledge knowledge = alternatives();
        if (failed_ || position_ != pattern_.size()) {
            return std::nullopt;
        }
        return knowledge.nonSpace;
    }

    std::optional<Texts> prefixes() {
        const Knowledge knowledge = alternatives();
        if (failed_ || position_ != pattern_.size()) {
            return std::nullopt;
        }
        return knowledge.prefixes;
    }

    std::optional<Units> starts() {
        const Knowledge knowledge = alternatives();
        if (failed_ || position_ != pattern_.size()) {
            return std::nullopt;
        }
        return knowledge.starts;
    }

private:
    bool atEnd() const { return position_ >= pattern_.size(); }

    char32_t peek(std::size_t ahead = 0) const {
        return position_ + ahead < pattern_.size() ? pattern_[position_ + ahead] : U'\0';
    }

    bool take(char32_t scalar) {
        if (!atEnd() && pattern_[position_] == scalar) {
            ++position_;
            return true;
        }
        return false;
    }

    Knowledge fail() {
        failed_ = true;
        position_ = pattern_.size();
        return unknown();
    }

    Knowledge alternatives() {
        Knowledge result = branch();
        while (take(U'|')) {
            result = either(result, branch());
        }
        return result;
    }

    // Pieces known exactly are joined into runs first, so a run after a piece known only in part
    // ("\\p{L}+tag") still requires its whole text.
    Knowledge branch() {
        Knowledge result = emptyText();
        Knowledge run = emptyText();
        while (!atEnd() && peek() != U'|' && peek() != U')') {
            Knowledge piece = quantified(atom());
            if (piece.exact) {
                run = sequence(run, piece);
                if (run.exact) {
                    continue;
                }
                piece = std::move(run);
            } else {
                result = sequence(result, run);
            }
            result = sequence(result, piece);
            run = emptyText();
        }
        return sequence(result, run);
    }

    // A repeat starts as its atom does, and may be empty when the atom may or when it may
    // repeat no times.
    Knowledge quantified(Knowledge atom) {
        const std::optional<std::size_t> atomNonSpace = atom.nonSpace;
        const std::optional<Texts> atomPrefixes = atom.prefixes;
        std::optional<std::size_t> maximum;
        Knowledge repeat = repeated(std::move(atom), maximum);
        if (!repeat.exact) {
            repeat.prefixes = atomPrefixes;
        }
        if (atomNonSpace == 0) {
            repeat.nonSpace = 0;
        } else if (atomNonSpace && maximum) {
            repeat.nonSpace = *atomNonSpace * *maximum;
        } else {
            repeat.nonSpace = std::nullopt;
        }
        return repeat;
    }

    // The repeat after `atom`, if any, with the most times it may repeat (none: unbounded).
    Knowledge repeated(Knowledge atom, std::optional<std::size_t>& maximum) {
        const std::size_t before = position_;
        const auto parsed = DuePhrasePatternSyntax::readRepeat(pattern_, position_);
        if (!parsed) {
            return fail();
        }
        maximum = parsed->maximum;
        if (position_ == before) {
            return atom;
        }
        const std::size_t minimum = parsed->minimum;
        if (minimum == 0) {
            if (maximum == 1 && atom.exact && atom.exact->size() < kMaxExactTexts) {
                atom.exact->insert(u"");
                atom.mayBeEmpty = true;
                return atom;
            }
            Knowledge repeat = unknown();
            repeat.starts = atom.starts;
            return repeat;
        }
        if (minimum == 1 && maximum == 1) {
            return atom;
        }
        return {std::nullopt,    requiredOf(atom), atom.starts,
                atom.mayBeEmpty, std::nullopt,     std::nullopt};
    }

    Knowledge atom() {
        const char32_t scalar = peek();
        ++position_;
        switch (scalar) {
            case U'(':
                return group();
            case U'[':
                return characterClass();
            case U'.':
                return oneScalar(unknown(), false);
            case U'^':
            case U'$':
                return emptyText();
            case U'\\':
                return escape();
            case U'*':
            case U'+':
            case U'?':
            case U'{':
                return fail();
            default:
                return exactly({utf16Of(scalar)});
        }
    }

    Knowledge group() {
        const auto opening = DuePhrasePatternSyntax::readGroupOpening(pattern_, position_);
        if (opening == DuePhrasePatternSyntax::GroupOpening::unreadable) {
            return fail();
        }
        Knowledge inner = alternatives();
        if (!take(U')')) {
            return fail();
        }
        // A look-around consumes nothing of the match.
        return opening == DuePhrasePatternSyntax::GroupOpening::lookAround ? emptyText() : inner;
    }

    // Skips what follows an escape letter that takes more: "{...}" or "<...>", else up to
    // `count` scalars, hex digits only when `hex`.
    void skipOperand(std::size_t count, bool hex) {
        const auto skipTo = [this](char32_t close) {
            while (!atEnd() && peek() != close) {
                ++position_;
            }
            take(close);
        };
        if (take(U'{')) {
            skipTo(U'}');
        } else if (take(U'<')) {
            skipTo(U'>');
        } else {
            for (; count > 0 && !atEnd() &&
                   (!hex || DuePhrasePatternSyntax::hexDigitValue(peek()) >= 0);
                 --count) {
                ++position_;
            }
        }
    }

    // Skips an escape's operand; true when it was a letter or digit escape (a class, control,
    // code point, boundary or back-reference) rather than an escaped literal.
    bool skipEscape(char32_t letter) {
        switch (letter) {
            case U'x':
            case U'p':
            case U'P':
            case U'N':
            case U'k':
            case U'c':
                skipOperand(letter == U'x' ? 2 : 1, letter == U'x');
                return true;
            case U'u':
                skipOperand(4, true);
                return true;
            case U'U':
                skipOperand(8, true);
                return true;
            default:
                break;
        }
        if (letter >= U'0' && letter <= U'9') {
            while (peek() >= U'0' && peek() <= U'9') {
                ++position_;
            }
            return true;
        }
        return (letter >= U'a' && letter <= U'z') || (letter >= U'A' && letter <= U'Z');
    }

    Knowledge escape() {
        if (atEnd()) {
            return fail();
        }
        const char32_t letter = peek();
        ++position_;
        if (DuePhrasePatternSyntax::isZeroWidthEscape(letter)) {
            return emptyText();
        }
        switch (letter) {
            case U'Q':
            case U'E':
                return fail();
            default:
                // Classes, controls and code points are read as anything: their text is not
                // followed here. Back-references and clusters may be long.
                if (!skipEscape(letter)) {
                    return exactly({utf16Of(letter)});
                }
                if (letter == U'k' || letter == U'X' || (letter >= U'0' && letter <= U'9')) {
                    return unknown();
                }
                return oneScalar(unknown(), false);
        }
    }

    // A class of a few plain scalars and ranges is known exactly; negation, nesting, escapes,
    // operators, spaces and POSIX names are skipped over whole and known as anything.
    Knowledge characterClass() {
        const std::size_t body = position_;
        Knowledge read = classBody();
        if (failed_ || read.exact) {
            return read;
        }
        const std::u32string_view text = std::u32string_view(pattern_).substr(body);
        return oneScalar(std::move(read), isSpaceClass(text.substr(0, text.find(U']'))));
    }

    // True for a class body of "\x{...}" code points and ranges of them, all whitespace.
    static bool isSpaceClass(std::u32string_view body) {
        std::optional<char32_t> rangeStart;
        bool range = false;
        while (!body.empty()) {
            if (body.front() == U'-' && rangeStart && !range) {
                range = true;
                body.remove_prefix(1);
                continue;
            }
            if (!body.starts_with(U"\\x{")) {
                return false;
            }
            const std::size_t close = body.find(U'}');
            if (close == std::u32string_view::npos || close == 3) {
                return false;
            }
            char32_t scalar = 0;
            for (const char32_t digit : body.substr(3, close - 3)) {
                const int value = DuePhrasePatternSyntax::hexDigitValue(digit);
                if (value < 0 || scalar > 0x10FFFF) {
                    return false;
                }
                scalar = scalar * 16 + static_cast<char32_t>(value);
            }
            body.remove_prefix(close + 1);
            for (char32_t each = range ? *rangeStart : scalar; each <= scalar; ++each) {
                if (!isTrimmableWhitespace(each)) {
                    return false;
                }
            }
            rangeStart = range ? std::nullopt : std::optional(scalar);
            range = false;
        }
        return !range;
    }

    Knowledge classBody() {
        const bool negated = take(U'^');
        if (peek() == U']') {
            return fail();
        }
        // "[:name:]" names a POSIX class, and ends at the same "]".
        bool plain = !negated && peek() != U':';
        std::u32string members;
        int depth = 0;
        while (!atEnd()) {
            const char32_t scalar = peek();
            ++position_;
            if (scalar == U'\\') {
                plain = false;
                if (!atEnd()) {
                    const char32_t escaped = peek();
                    ++position_;
                    skipEscape(escaped);
                }
            } else if (scalar == U'[') {
                plain = false;
                ++depth;
            } else if (scalar == U']') {
                if (depth == 0) {
                    return plain ? classMembers(members) : unknown();
                }
                --depth;
            } else if (scalar == U'&' || scalar == U' ' || scalar == U'\t' || scalar == U'\n' ||
                       scalar == U'\r' || scalar == U'\f' || scalar == U'\v') {
                plain = false;
            } else {
                members += scalar;
            }
        }
        return fail();
    }

    // Expands "a-b" ranges between members; a "-" first or last is itself a member.
    Knowledge classMembers(const std::u32string& members) {
        Texts texts;
        for (std::size_t index = 0; index < members.size(); ++index) {
            const bool range = index + 2 < members.size() && members[index + 1] == U'-';
            if (range && members[index + 2] == U'-') {
                return unknown();
            }
            const char32_t last = range ? members[index + 2] : members[index];
            if (last < members[index] || last - members[index] > kMaxClassScalars) {
                return unknown();
            }
            for (char32_t scalar = members[index]; scalar <= last; ++scalar) {
                texts.insert(utf16Of(scalar));
            }
            if (range) {
                index += 2;
            }
            if (texts.size() > kMaxClassScalars) {
                return unknown();
            }
        }
        return texts.empty() ? unknown() : exactly(std::move(texts));
    }

    std::u32string pattern_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

std::bitset<256> lowBytesStarting(const std::vector<std::u16string>& literals) {
    std::bitset<256> lowBytes;
    for (const auto& literal : literals) {
        lowBytes.set(literal.front() & 0xFF);
    }
    return lowBytes;
}

// Whether `text` holds one of `literals` (sorted, none empty), whose first units' low bytes are
// `firstLowBytes`.
bool containsAny(const std::vector<std::u16string>& literals, const std::bitset<256>& firstLowBytes,
                 std::u16string_view text) {
    // One pass over the text: a unit whose low byte no literal starts with is passed at once, and
    // at any other only the literals that start with that unit are tried.
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (!firstLowBytes[text[index] & 0xFF]) {
            continue;
        }
        const std::u16string_view rest = text.substr(index);
        auto candidate = std::lower_bound(
            literals.begin(), literals.end(), rest.front(),
            [](const std::u16string& literal, char16_t unit) { return literal.front() < unit; });
        for (; candidate != literals.end() && candidate->front() == rest.front(); ++candidate) {
            if (rest.starts_with(*candidate)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::optional<std::vector<std::u16string>> requiredLiterals(std::string_view pattern) {
    const auto groups = requiredLiteralGroups(pattern);
    if (groups.empty()) {
        return std::nullopt;
    }
    return groups.front();
}

std::vector<std::vector<std::u16string>> requiredLiteralGroups(std::string_view pattern) {
    std::vector<std::vector<std::u16string>> groups;
    for (const auto& texts : Reader(pattern).required()) {
        groups.emplace_back(texts.begin(), texts.end());
    }
    return groups;
}

std::optional<std::size_t> maxNonSpaceUnits(std::string_view pattern) {
    return Reader(pattern).nonSpace();
}

std::optional<std::vector<std::u16string>> startPrefixes(std::string_view pattern) {
    const auto prefixes = Reader(pattern).prefixes();
    if (!prefixes) {
        return std::nullopt;
    }
    return std::vector<std::u16string>(prefixes->begin(), prefixes->end());
}

std::optional<std::vector<char16_t>> startUnits(std::string_view pattern) {
    const auto units = Reader(pattern).starts();
    if (!units) {
        return std::nullopt;
    }
    return std::vector<char16_t>(units->begin(), units->end());
}

std::vector<std::bitset<256>> firstLowBytes(
    const std::vector<std::vector<std::u16string>>& groups) {
    std::vector<std::bitset<256>> lowBytes;
    lowBytes.reserve(groups.size());
    for (const auto& literals : groups) {
        lowBytes.push_back(lowBytesStarting(literals));
    }
    return lowBytes;
}

bool mayMatchAll(const std::vector<std::vector<std::u16string>>& groups,
                 const std::vector<std::bitset<256>>& firstLowBytes, std::u16string_view text) {
    for (std::size_t group = 0; group < groups.size(); ++group) {
        if (!containsAny(groups[group], firstLowBytes[group], text)) {
            return false;
        }
    }
    return true;
}

bool mayMatchAll(const std::vector<std::vector<std::u16string>>& groups, std::u16string_view text) {
    return mayMatchAll(groups, firstLowBytes(groups), text);
}

bool mayMatch(const std::optional<std::vector<std::u16string>>& literals,
              std::u16string_view text) {
    return !literals || containsAny(*literals, lowBytesStarting(*literals), text);
}

}  // namespace quorla::domain::DuePhraseLiteralFilter
