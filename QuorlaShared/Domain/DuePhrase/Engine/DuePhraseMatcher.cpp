/*
 * Reads a pattern into a tree, writes the tree out as a flat list of steps, and runs those steps
 * over UTF-16 text by backtracking. of() does the preparation in a fixed order: Parser, Writer,
 * the masks of the splits, then the ASCII tables, each needing what came before to be complete.
 * matchAt() tries one start position through run(), which takes the first way of a split and holds
 * the other to come back to. A pattern Parser does not follow gives no matcher, and a text that
 * needs too many branches gives undecided rather than failed.
 */
#include "Domain/DuePhrase/Engine/DuePhraseMatcher.h"

#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstddef>

#include "Domain/DuePhrase/Engine/DuePhrasePatternSyntax.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {

struct DuePhraseMatcher::Sets {
    std::vector<icu::UnicodeSet> sets;
    // Each set's ASCII members, which most texts are mostly made of, read without a call.
    std::vector<std::bitset<128>> ascii;

    bool contains(std::uint32_t set, char32_t scalar) const {
        return scalar < 128 ? ascii[set][scalar] : sets[set].contains(static_cast<UChar32>(scalar));
    }
};

namespace {

using Step = DuePhraseMatcher::Step;
using StepKind = Step::Kind;

// Counted repeats are built by copying their piece; past this the pattern is not followed.
constexpr std::size_t kMaxMatcherCopies = 32;
// Past this many branches taken, or this many held to come back to, the engine answers: it has
// limits of its own, and a text that needs this much is not worth following here. Every loop of
// the steps goes through a split, so the branches taken bound the steps.
constexpr std::size_t kMaxMatcherSplits = 100000;
constexpr std::size_t kMaxMatcherBranches = 4096;

// A pattern read into a tree, then written out as steps.
struct Tree {
    enum class Kind : std::uint8_t {
        empty,
        scalar,
        set,
        sequence,
        alternation,
        repeat,
        capture,
        lookAhead,
        negativeLookAhead,
        textStart,
        textEnd,
        wordBoundary
    };
    Kind kind = Kind::empty;
    char32_t scalar = 0;
    // A set, or a capture's group number.
    std::uint32_t index = 0;
    std::size_t minimum = 1;
    // No value means no upper limit. For a repeat, minimum and maximum come from its sign, so 2
    // and 3 for {2,3}.
    std::optional<std::size_t> maximum = 1;
    std::vector<Tree> children{};
};

// True when the tree may match without consuming.
bool mayMatchEmpty(const Tree& tree) {
    switch (tree.kind) {
        case Tree::Kind::scalar:
        case Tree::Kind::set:
            return false;
        case Tree::Kind::sequence:
            // An empty sequence counts as one that may match empty, since all_of holds for no
            // children; an empty group or branch is such a sequence.
            return std::ranges::all_of(tree.children, mayMatchEmpty);
        case Tree::Kind::alternation:
            return std::ranges::any_of(tree.children, mayMatchEmpty);
        case Tree::Kind::repeat:
            // A minimum of 0 allows no copy at all; otherwise the copies consume nothing only if
            // the body can do so.
            return tree.minimum == 0 || mayMatchEmpty(tree.children.front());
        case Tree::Kind::capture:
            return mayMatchEmpty(tree.children.front());
        default:
            return true;
    }
}

// Recursive descent: alternatives() reads sequences, sequence() reads quantified atoms, and atom()
// comes back to alternatives() through group(). What it cannot follow exactly makes parse() return
// nothing, rather than a tree that matches something else. The sets it reads go to the caller's
// list, and the tree refers to them by index.
class Parser : DuePhrasePatternSyntax::Cursor {
public:
    Parser(std::u32string pattern, std::vector<icu::UnicodeSet>& sets)
        : Cursor(std::move(pattern)), sets_(sets) {}

    std::optional<Tree> parse() {
        Tree whole = alternatives();
        // The whole pattern must have been read. In "a)" the sequence stops at the parenthesis
        // with no group open, leaving position_ at 1 of 2, so the pattern is refused.
        if (failed_ || position_ != pattern_.size()) {
            return std::nullopt;
        }
        return whole;
    }

    std::uint32_t groups() const { return groups_; }
    std::vector<std::pair<std::string, std::uint32_t>>& names() { return names_; }

private:
    Tree fail() {
        stop();
        return {};
    }

    Tree alternatives() {
        Tree first = sequence();
        if (failed_ || peek() != U'|' || atEnd()) {
            return first;
        }
        Tree result{.kind = Tree::Kind::alternation};
        result.children.push_back(std::move(first));
        while (!failed_ && take(U'|')) {
            result.children.push_back(sequence());
        }
        return result;
    }

    Tree sequence() {
        Tree result{.kind = Tree::Kind::sequence};
        while (!failed_ && !atEnd() && peek() != U'|' && peek() != U')') {
            result.children.push_back(quantified());
        }
        return result;
    }

    // An atom and its greedy repeat; a lazy or possessive one is not followed.
    Tree quantified() {
        Tree atom = this->atom();
        if (failed_) {
            return atom;
        }
        const std::size_t before = position_;
        const auto repeat = DuePhrasePatternSyntax::readRepeat(pattern_, position_);
        if (!repeat) {
            return fail();
        }
        if (position_ == before) {
            return atom;
        }
        // The length of the repeat sign alone: 1 for a single character such as +, 5 for {2,3}. If
        // readRepeat moved position_ further than that, it read something after the sign, such as
        // the ? of a lazy repeat, and the test below refuses it.
        const std::size_t written =
            pattern_[before] == U'{' ? pattern_.find(U'}', before) + 1 - before : 1;
        const bool consumes =
            atom.kind != Tree::Kind::lookAhead && atom.kind != Tree::Kind::negativeLookAhead &&
            atom.kind != Tree::Kind::textStart && atom.kind != Tree::Kind::textEnd &&
            atom.kind != Tree::Kind::wordBoundary;
        // A loop over what may match nothing ends as the engine decides; not followed.
        const bool loops = repeat->maximum.value_or(2) > 1;
        // An open repeat counts as one copy more than its minimum, for the body of its loop: {31,}
        // needs 32 copies and passes, {32,} needs 33 and is refused, as is {0,33}.
        if (position_ - before != written || !consumes || (loops && mayMatchEmpty(atom)) ||
            std::max(repeat->minimum, repeat->maximum.value_or(repeat->minimum + 1)) >
                kMaxMatcherCopies) {
            return fail();
        }
        Tree result{
            .kind = Tree::Kind::repeat, .minimum = repeat->minimum, .maximum = repeat->maximum};
        result.children.push_back(std::move(atom));
        return result;
    }

    Tree atom() {
        const char32_t scalar = peek();
        ++position_;
        switch (scalar) {
            case U'(':
                return group();
            case U'[':
                return characterClass();
            case U'^':
                return {.kind = Tree::Kind::textStart};
            // The dot and $ are not followed, nor is a repeat sign with no atom before it.
            // sequence() stops ahead of a parenthesis or bar that ends it, so those two do not get
            // here from it.
            case U'.':
            case U'$':
            case U'*':
            case U'+':
            case U'?':
            case U'{':
            case U')':
            case U'|':
                return fail();
            case U'\\':
                return escape();
            default:
                return {.kind = Tree::Kind::scalar, .scalar = scalar};
        }
    }

    Tree group() {
        Tree result{.kind = Tree::Kind::sequence};
        if (take(U'?')) {
            if (take(U'=')) {
                result.kind = Tree::Kind::lookAhead;
            } else if (take(U'!')) {
                result.kind = Tree::Kind::negativeLookAhead;
            } else if (take(U'<')) {
                const std::size_t nameStart = position_;
                while (!atEnd() &&
                       ((peek() >= U'a' && peek() <= U'z') || (peek() >= U'A' && peek() <= U'Z') ||
                        (peek() >= U'0' && peek() <= U'9'))) {
                    ++position_;
                }
                // A look-behind ends here as well: after (?< the = or ! is no name character, so
                // the name is empty and the pattern is refused.
                if (position_ == nameStart || !take(U'>')) {
                    return fail();
                }
                std::string name;
                // position_ is already past the >, so the loop stops one short of it. The cast
                // loses nothing, as the name holds ASCII letters and digits alone.
                for (std::size_t index = nameStart; index + 1 < position_; ++index) {
                    name += static_cast<char>(pattern_[index]);
                }
                result.kind = Tree::Kind::capture;
                result.index = ++groups_;
                names_.emplace_back(std::move(name), result.index);
            } else if (!take(U':')) {
                return fail();
            }
        } else {
            result.kind = Tree::Kind::capture;
            // Numbered before the inside is read, so groups count by their opening parenthesis: in
            // ((a)b) the outer group is 1 and the inner one 2.
            result.index = ++groups_;
        }
        const bool look =
            result.kind == Tree::Kind::lookAhead || result.kind == Tree::Kind::negativeLookAhead;
        // run() returns from a failed look-ahead body without undoing its saves. In (?!(a)b) over
        // "ac" the look-ahead passes, yet group 1 would keep the bounds of the a. Refusing
        // captures at any depth inside a look-ahead means its body changes no bounds.
        if (result.kind == Tree::Kind::capture && looks_ > 0) {
            return fail();
        }
        looks_ += look ? 1 : 0;
        Tree inner = alternatives();
        looks_ -= look ? 1 : 0;
        if (!take(U')')) {
            return fail();
        }
        // A plain (?:…) group needs no node of its own: its inside takes its place in the tree.
        if (result.kind == Tree::Kind::sequence) {
            return inner;
        }
        result.children.push_back(std::move(inner));
        return result;
    }

    Tree set(std::u32string_view written) {
        // The new set is filled in place and known by its index from then on, since a later set
        // may move the list's elements.
        if (!DuePhrasePatternSyntax::readClass(written, sets_.emplace_back())) {
            return fail();
        }
        return {.kind = Tree::Kind::set, .index = static_cast<std::uint32_t>(sets_.size() - 1)};
    }

    Tree characterClass() {
        const auto written = readClassText();
        return written ? set(*written) : fail();
    }

    Tree escape() {
        if (atEnd()) {
            return fail();
        }
        const char32_t letter = peek();
        ++position_;
        switch (letter) {
            // These two match a position rather than a scalar, so they are taken out before
            // readEscape, whose results stand for a scalar or a set.
            case U'b':
                return {.kind = Tree::Kind::wordBoundary};
            case U'z':
                return {.kind = Tree::Kind::textEnd};
            default:
                break;
        }
        const auto escape = DuePhrasePatternSyntax::readEscape(pattern_, position_);
        switch (escape.kind) {
            case DuePhrasePatternSyntax::Escape::Kind::scalar:
                return {.kind = Tree::Kind::scalar, .scalar = escape.scalar};
            case DuePhrasePatternSyntax::Escape::Kind::property:
                return set(escape.property);
            case DuePhrasePatternSyntax::Escape::Kind::unreadable:
                break;
        }
        return fail();
    }

    std::vector<icu::UnicodeSet>& sets_;
    std::uint32_t groups_ = 0;
    int looks_ = 0;
    std::vector<std::pair<std::string, std::uint32_t>> names_;
};

// Writes a tree out as steps, a branch tried first where the engine tries it first.
class Writer {
public:
    // Steps refer to each other by index. A way forward is not known until what lies between has
    // been written, so it is filled in afterwards through steps_[index]; a reference held across
    // add() could dangle when the vector grows.
    Writer(std::vector<Step>& steps, std::u16string& literalUnits,
           std::vector<icu::UnicodeSet>& sets)
        : steps_(steps), literalUnits_(literalUnits), sets_(sets) {}

    void write(const Tree& tree) {
        switch (tree.kind) {
            case Tree::Kind::empty:
                return;
            case Tree::Kind::scalar:
                add({.kind = StepKind::scalar, .scalar = tree.scalar});
                return;
            case Tree::Kind::set:
                add({.kind = StepKind::set, .target = tree.index});
                return;
            case Tree::Kind::sequence:
                sequence(tree.children);
                return;
            case Tree::Kind::alternation:
                alternation(tree.children);
                return;
            case Tree::Kind::repeat:
                repeat(tree);
                return;
            case Tree::Kind::capture:
                // Group n keeps its start in slot 2n-2 and its end in slot 2n-1, so group 1 uses
                // slots 0 and 1, and group 3 uses 4 and 5. matchAt() sizes the bounds to suit.
                add({.kind = StepKind::save, .target = 2 * tree.index - 2});
                write(tree.children.front());
                add({.kind = StepKind::save, .target = 2 * tree.index - 1});
                return;
            case Tree::Kind::lookAhead:
            case Tree::Kind::negativeLookAhead: {
                const bool ahead = tree.kind == Tree::Kind::lookAhead;
                // A look-ahead at one scalar becomes a single test of the next scalar, without a
                // nested run. Any other body is written between the look-ahead and lookAheadEnd,
                // and `other` is where the steps go on after it.
                if (const auto set = oneScalarSet(tree.children.front())) {
                    add({.kind = ahead ? StepKind::followedBy : StepKind::notFollowedBy,
                         .target = *set});
                    return;
                }
                const std::uint32_t look =
                    add({.kind = ahead ? StepKind::lookAhead : StepKind::negativeLookAhead});
                write(tree.children.front());
                add({.kind = StepKind::lookAheadEnd});
                steps_[look].other = here();
                return;
            }
            case Tree::Kind::textStart:
                add({.kind = StepKind::textStart});
                return;
            case Tree::Kind::textEnd:
                add({.kind = StepKind::textEnd});
                return;
            case Tree::Kind::wordBoundary:
                add({.kind = StepKind::wordBoundary});
                return;
        }
    }

private:
    std::uint32_t here() const { return static_cast<std::uint32_t>(steps_.size()); }

    // The set of a tree that matches exactly one scalar of a set, or one scalar (made a set);
    // none for any other.
    std::optional<std::uint32_t> oneScalarSet(const Tree& tree) {
        // The parser wraps even a lone atom in a sequence, so (?=a) arrives here as a sequence of
        // one and is unwrapped first.
        if (tree.kind == Tree::Kind::sequence && tree.children.size() == 1) {
            return oneScalarSet(tree.children.front());
        }
        if (tree.kind == Tree::Kind::set) {
            return tree.index;
        }
        if (tree.kind != Tree::Kind::scalar) {
            return std::nullopt;
        }
        icu::UnicodeSet& set = sets_.emplace_back(static_cast<UChar32>(tree.scalar),
                                                  static_cast<UChar32>(tree.scalar));
        set.freeze();
        return static_cast<std::uint32_t>(sets_.size() - 1);
    }

    // A scalar a literal step may hold: one unit, and no surrogate, so that comparing units
    // compares scalars (a text's pair or lone surrogate differs from it either way).
    static bool isLiteralUnit(const Tree& tree) {
        return tree.kind == Tree::Kind::scalar && tree.scalar <= 0xFFFF &&
               !U16_IS_SURROGATE(tree.scalar);
    }

    // Runs of two or more scalars become one literal step, which compares them without a step
    // each; the branches tried and their order stay as they were.
    void sequence(const std::vector<Tree>& children) {
        for (std::size_t index = 0; index < children.size();) {
            std::size_t end = index;
            while (end < children.size() && isLiteralUnit(children[end])) {
                ++end;
            }
            // A lone scalar, or a child that is no plain scalar, is written as its own step. For
            // abc followed by a set, with 4 units already stored, the run becomes one literal with
            // target 4 and other 3, and the set follows.
            if (end - index < 2) {
                write(children[index]);
                ++index;
                continue;
            }
            const auto offset = static_cast<std::uint32_t>(literalUnits_.size());
            for (; index < end; ++index) {
                literalUnits_.push_back(static_cast<char16_t>(children[index].scalar));
            }
            add({.kind = StepKind::literal,
                 .target = offset,
                 .other = static_cast<std::uint32_t>(literalUnits_.size()) - offset});
        }
    }

    std::uint32_t add(Step step) {
        steps_.push_back(step);
        return here() - 1;
    }

    void alternation(const std::vector<Tree>& branches) {
        std::vector<std::uint32_t> jumps;
        // For a|b|c the steps are 0 split (1, else 3), 1 a, 2 jump 7, 3 split (4, else 6), 4 b, 5
        // jump 7, 6 c. The last branch needs no split, as nothing is left to try after it.
        for (std::size_t index = 0; index + 1 < branches.size(); ++index) {
            const std::uint32_t split = add({.kind = StepKind::split});
            steps_[split].target = here();
            write(branches[index]);
            jumps.push_back(add({.kind = StepKind::jump}));
            steps_[split].other = here();
        }
        write(branches.back());
        for (const std::uint32_t jump : jumps) {
            steps_[jump].target = here();
        }
    }

    // Greedy: one more time is tried first. A bounded repeat's optional copies nest, so once one
    // is left out so are the rest.
    void repeat(const Tree& tree) {
        const Tree& body = tree.children.front();
        for (std::size_t index = 0; index < tree.minimum; ++index) {
            write(body);
        }
        // For x+ this gives 0 x, 1 split (2, else 4), 2 x, 3 jump 1. Each round passes the split
        // again, which counts towards the limit, and consumes something, as the parser refused
        // loops over what may match empty.
        if (!tree.maximum) {
            const std::uint32_t loop = add({.kind = StepKind::split});
            steps_[loop].target = here();
            write(body);
            add({.kind = StepKind::jump, .target = loop});
            steps_[loop].other = here();
            return;
        }
        std::vector<std::uint32_t> splits;
        for (std::size_t index = tree.minimum; index < *tree.maximum; ++index) {
            const std::uint32_t split = add({.kind = StepKind::split});
            steps_[split].target = here();
            splits.push_back(split);
            write(body);
        }
        // All the splits leave to the same place. For x{1,3} the steps are 0 x, 1 split (2, else
        // 5), 2 x, 3 split (4, else 5), 4 x.
        for (const std::uint32_t split : splits) {
            steps_[split].other = here();
        }
    }

    std::vector<Step>& steps_;
    std::u16string& literalUnits_;
    std::vector<icu::UnicodeSet>& sets_;
};

// The low byte of the first UTF-16 unit of `scalar`.
std::size_t firstUnitLowByte(char32_t scalar) {
    // A scalar above U+FFFF is met in the text as its lead surrogate first: U+1F600 begins with
    // D83D, which gives 3D.
    return (scalar <= 0xFFFF ? scalar : U16_LEAD(scalar)) & 0xFFU;
}

// The low bytes of the first UTF-16 units of the members of `set`.
std::bitset<256> firstUnitLowBytes(const icu::UnicodeSet& set) {
    std::bitset<256> bytes;
    for (int32_t range = 0; range < set.getRangeCount(); ++range) {
        const auto first = static_cast<char32_t>(set.getRangeStart(range));
        const auto last = static_cast<char32_t>(set.getRangeEnd(range));
        // A range of 256 scalars or more sets every byte without being walked. That may allow more
        // than the set holds, which costs a wasted try, while a byte left out would lose a match.
        if (last - first >= 0xFF) {
            bytes.set();
            return bytes;
        }
        for (char32_t scalar = first; scalar <= last; ++scalar) {
            bytes.set(firstUnitLowByte(scalar));
        }
    }
    return bytes;
}

// The low bytes of the units a way through the steps from `start` may first consume; all of them
// where it may get through without consuming.
std::bitset<256> firstUnits(const std::vector<Step>& steps, std::u16string_view literalUnits,
                            const DuePhraseMatcher::Sets& sets, std::uint32_t start) {
    std::bitset<256> bytes;
    std::vector<bool> seen(steps.size(), false);
    std::vector<std::uint32_t> pending{start};
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        // Loops lead back to steps already seen, and branches meet again after an alternation;
        // visiting each step once makes the walk end.
        if (seen[index]) {
            continue;
        }
        seen[index] = true;
        const Step& step = steps[index];
        switch (step.kind) {
            case StepKind::scalar:
                bytes.set(firstUnitLowByte(step.scalar));
                break;
            case StepKind::literal:
                bytes.set(literalUnits[step.target] & 0xFFU);
                break;
            case StepKind::set:
                bytes |= firstUnitLowBytes(sets.sets[step.target]);
                break;
            case StepKind::split:
                pending.push_back(step.target);
                pending.push_back(step.other);
                break;
            case StepKind::jump:
                pending.push_back(step.target);
                break;
            case StepKind::lookAhead:
            case StepKind::negativeLookAhead:
                // The body of a look-ahead consumes nothing, so what counts is the steps after it.
                // Passing over its condition, like those of the tests below, can make the mask too
                // wide but not too narrow.
                pending.push_back(step.other);
                break;
            case StepKind::save:
            case StepKind::followedBy:
            case StepKind::notFollowedBy:
            case StepKind::textStart:
            case StepKind::textEnd:
            case StepKind::wordBoundary:
                pending.push_back(index + 1);
                break;
            case StepKind::lookAheadEnd:
            case StepKind::match:
                // The end is reached with nothing consumed, so the next unit cannot rule this way
                // out, whatever it is.
                bytes.set();
                return bytes;
        }
    }
    return bytes;
}

// The scalar at `position` of `text`, a lone surrogate as itself, and where the next one starts.
// Read at nearly every step of a match, so always inlined: a call costs more than the read.
[[gnu::always_inline]] inline char32_t scalarAt(std::u16string_view text, int32_t& position) {
    // The position must lie before the end of the text. It moves on by two units for a surrogate
    // pair and by one otherwise.
    char32_t scalar = text[static_cast<std::size_t>(position++)];
    if (U16_IS_LEAD(scalar) && position < static_cast<int32_t>(text.size()) &&
        U16_IS_TRAIL(text[static_cast<std::size_t>(position)])) {
        scalar = U16_GET_SUPPLEMENTARY(scalar, text[static_cast<std::size_t>(position++)]);
    }
    return scalar;
}

// The engine's word characters for its simple "\b".
const icu::UnicodeSet& wordCharacters() {
    static const icu::UnicodeSet word = [] {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeSet set(
            icu::UnicodeString(u"[\\p{Alphabetic}\\p{M}\\p{Nd}\\p{Pc}\\u200c\\u200d]"), status);
        // Built once, on first use, and frozen, after which ICU lets several threads read it at
        // the same time.
        set.freeze();
        return set;
    }();
    return word;
}

// A mark or format character, which the engine's "\b" looks past.
bool isLookedPast(char32_t scalar) {
    const auto value = static_cast<UChar32>(scalar);
    return u_hasBinaryProperty(value, UCHAR_GRAPHEME_EXTEND) || u_charType(value) == U_FORMAT_CHAR;
}

// As the engine's simple "\b": marks and format characters are looked past, before and after.
bool isWordBoundary(std::u16string_view subject, int32_t position) {
    bool wordAfter = false;
    if (position < static_cast<int32_t>(subject.size())) {
        int32_t next = position;
        const char32_t scalar = scalarAt(subject, next);
        // No boundary lies before a mark: in an e followed by U+0301 and a space, position 1 is
        // none, while position 2 is one, as the search backwards passes the mark and finds the e.
        if (isLookedPast(scalar)) {
            return false;
        }
        wordAfter = wordCharacters().contains(static_cast<UChar32>(scalar));
    }
    bool wordBefore = false;
    int32_t index = position;
    while (index > 0) {
        UChar32 scalar = 0;
        U16_PREV(subject.data(), 0, index, scalar);
        if (!isLookedPast(static_cast<char32_t>(scalar))) {
            wordBefore = wordCharacters().contains(scalar);
            break;
        }
    }
    // The outside of the text counts as no word character, so "ab" has boundaries at 0 and 2 but
    // not at 1, and an empty text has none.
    return wordAfter != wordBefore;
}

// A way held to come back to: the step and position to go on from, and how long the undo list was
// when the way was put aside.
struct Backtrack {
    std::uint32_t step;
    int32_t position;
    std::uint32_t undo;
};

// The value a slot of the bounds had before a save overwrote it.
struct Undo {
    std::uint32_t slot;
    int32_t value;
};

}  // namespace

// The state of one matchAt() call, shared by run() and the nested runs of look-aheads. The split
// count thus covers them all, and each nested run works on the branches above those it found.
struct DuePhraseMatcher::Run {
    std::u16string_view subject;
    std::vector<int32_t>& bounds;
    std::vector<Backtrack>& branches;
    std::vector<Undo>& undo;
    std::size_t splits = 0;
    bool undecided = false;
    int32_t end = 0;
};

std::optional<DuePhraseMatcher> DuePhraseMatcher::of(std::string_view pattern) {
    auto sets = std::make_shared<Sets>();
    Parser parser(toScalars(pattern), sets->sets);
    const auto tree = parser.parse();
    if (!tree) {
        return std::nullopt;
    }
    DuePhraseMatcher matcher;
    Writer(matcher.steps_, matcher.literalUnits_, sets->sets).write(*tree);
    matcher.steps_.push_back({.kind = StepKind::match});
    // Mask 0 passes every unit.
    matcher.masks_.emplace_back().set();
    // Waits until all steps are written, since firstUnits follows targets that are filled in late.
    // Only the first way of a split gets a mask; where every byte is possible the step keeps the
    // mask it has, and no entry is added.
    for (std::uint32_t index = 0; index < matcher.steps_.size(); ++index) {
        Step& step = matcher.steps_[index];
        if (step.kind != StepKind::split) {
            continue;
        }
        const std::bitset<256> bytes =
            firstUnits(matcher.steps_, matcher.literalUnits_, *sets, step.target);
        if (!bytes.all()) {
            step.mask = static_cast<std::uint32_t>(matcher.masks_.size());
            matcher.masks_.push_back(bytes);
        }
    }
    // Comes after Writer, which may have added sets of its own for look-aheads at a single scalar.
    for (const icu::UnicodeSet& set : sets->sets) {
        std::bitset<128>& members = sets->ascii.emplace_back();
        for (UChar32 scalar = 0; scalar < 128; ++scalar) {
            members[static_cast<std::size_t>(scalar)] = set.contains(scalar);
        }
    }
    matcher.sets_ = std::move(sets);
    matcher.groups_ = parser.groups();
    matcher.names_ = std::move(parser.names());
    // Sorted by name, the order in which DuePhraseMatchGroups::append takes groups.
    std::ranges::sort(matcher.names_);
    return matcher;
}

DuePhraseMatcher::Outcome DuePhraseMatcher::matchAt(std::u16string_view subject, int32_t start,
                                                    int32_t& end,
                                                    std::vector<int32_t>& bounds) const {
    thread_local std::vector<Backtrack> branches;
    thread_local std::vector<Undo> undo;
    branches.clear();
    undo.clear();
    // -1 marks a group that took no part. A failed attempt may leave some slots set, so the bounds
    // mean something only after Outcome::matched, and `end` is written only then.
    bounds.assign(2 * static_cast<std::size_t>(groups_), -1);
    Run state{.subject = subject, .bounds = bounds, .branches = branches, .undo = undo};
    const bool matched = run(state, 0, start);
    // Asked first, because run() also returns false when it gives up, which must not pass for a
    // failed match.
    if (state.undecided) {
        return Outcome::undecided;
    }
    if (!matched) {
        return Outcome::failed;
    }
    end = state.end;
    return Outcome::matched;
}

// Runs from `step` at `position` until a match (or a look-ahead's end) or until every branch held
// since the start has failed; a look-ahead runs its body the same way, nested, and keeps none of
// its branches.
bool DuePhraseMatcher::run(Run& state, std::uint32_t step, int32_t position) const {
    // Branches below this mark belong to the run that called this one. They are neither tried nor
    // dropped here.
    const std::size_t base = state.branches.size();
    const auto size = static_cast<int32_t>(state.subject.size());
    for (;;) {
        const Step& current = steps_[step];
        bool passed = false;
        switch (current.kind) {
            case StepKind::scalar:
                if (position < size) {
                    int32_t next = position;
                    if (scalarAt(state.subject, next) == current.scalar) {
                        position = next;
                        ++step;
                        passed = true;
                    }
                }
                break;
            case StepKind::literal: {
                const auto length = static_cast<int32_t>(current.other);
                // Tested before any unit is read, so the comparison below stays within the
                // subject.
                if (size - position >= length) {
                    const char16_t* text = state.subject.data() + position;
                    const char16_t* literal = literalUnits_.data() + current.target;
                    int32_t index = 0;
                    while (index < length && text[index] == literal[index]) {
                        ++index;
                    }
                    if (index == length) {
                        position += length;
                        ++step;
                        passed = true;
                    }
                }
                break;
            }
            case StepKind::set:
                if (position < size) {
                    int32_t next = position;
                    if (sets_->contains(current.target, scalarAt(state.subject, next))) {
                        position = next;
                        ++step;
                        passed = true;
                    }
                }
                break;
            case StepKind::split: {
                // Splits whose first way cannot start here lead straight on to their other.
                const Step* split = &current;
                // At the end of the text there is no unit to test, so the split is taken as usual.
                // Elsewhere a mask can rule out a first way at once: a|b|c at a c passes over both
                // splits and lands on the last branch with nothing held or counted. A š (U+0161)
                // shares its low byte with a, passes that mask, and fails at the scalar step
                // instead.
                if (position < size) {
                    const std::size_t low =
                        state.subject[static_cast<std::size_t>(position)] & 0xFFU;
                    while (split->kind == StepKind::split && !masks_[split->mask][low]) {
                        step = split->other;
                        split = &steps_[step];
                    }
                }
                passed = true;
                if (split->kind != StepKind::split) {
                    break;
                }
                // The limits apply to branches really taken, not to splits skipped above. Giving
                // up leaves branches and saves as they are; the next matchAt() clears them.
                if (++state.splits > kMaxMatcherSplits ||
                    state.branches.size() >= kMaxMatcherBranches) {
                    state.undecided = true;
                    return false;
                }
                state.branches.push_back(
                    {split->other, position, static_cast<std::uint32_t>(state.undo.size())});
                step = split->target;
                break;
            }
            case StepKind::followedBy:
            case StepKind::notFollowedBy: {
                int32_t next = position;
                // At the end of the text nothing is in the set, so followedBy fails there and
                // notFollowedBy passes. The scalar is read through a copy, leaving the position
                // alone.
                const bool in = position < size &&
                                sets_->contains(current.target, scalarAt(state.subject, next));
                passed = in == (current.kind == StepKind::followedBy);
                step += passed ? 1 : 0;
                break;
            }
            case StepKind::jump:
                step = current.target;
                passed = true;
                break;
            case StepKind::save:
                // The old value is noted before it is overwritten, so that going back to an
                // earlier branch can restore it.
                state.undo.push_back({current.target, state.bounds[current.target]});
                state.bounds[current.target] = position;
                ++step;
                passed = true;
                break;
            case StepKind::textStart:
                // The start of the whole subject, not of this attempt: an attempt from position 3
                // does not pass here at its first step.
                passed = position == 0;
                step += passed ? 1 : 0;
                break;
            case StepKind::textEnd:
                passed = position == size;
                step += passed ? 1 : 0;
                break;
            case StepKind::wordBoundary:
                passed = isWordBoundary(state.subject, position);
                step += passed ? 1 : 0;
                break;
            case StepKind::lookAhead:
            case StepKind::negativeLookAhead: {
                const bool found = run(state, step + 1, position);
                // Comes before the result is used: a body that gave up returns false, which a
                // negative look-ahead would otherwise take as passing.
                if (state.undecided) {
                    return false;
                }
                passed = found == (current.kind == StepKind::lookAhead);
                // The nested run moved its own copy of the position, so matching goes on from
                // where the look-ahead stands. If the look-ahead failed, this step is replaced by
                // that of a held branch, or the run ends.
                step = current.other;
                break;
            }
            case StepKind::lookAheadEnd:
                // Other ways through the body are dropped, so a look-ahead that has held is not
                // tried again differently when a later step fails.
                state.branches.resize(base);
                return true;
            case StepKind::match:
                state.end = position;
                state.branches.resize(base);
                return true;
        }
        if (passed) {
            continue;
        }
        // Nothing of this run is left to try. Popping further would resume a branch of the calling
        // run inside a look-ahead's body.
        if (state.branches.size() == base) {
            return false;
        }
        const Backtrack back = state.branches.back();
        state.branches.pop_back();
        // Undone newest first, so a slot saved several times since the branch was held, as by a
        // capture inside a repeat, ends with the value it had at that moment. For saves of 2, then
        // 5, over -1, the slot goes back to 2 and then to -1.
        while (state.undo.size() > back.undo) {
            state.bounds[state.undo.back().slot] = state.undo.back().value;
            state.undo.pop_back();
        }
        step = back.step;
        position = back.position;
    }
}

}  // namespace quorla::domain
