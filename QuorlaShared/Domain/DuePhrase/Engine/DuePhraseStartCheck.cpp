/*
 * Turns a pattern into a nondeterministic automaton and asks it, scalar by scalar, whether a match
 * may begin at a position or end at the end of a text. Builder writes the nodes, then closures and
 * reverse edges are worked out once, ahead of any question. Each thread lazily turns those into a
 * deterministic automaton in its own Cache, one per check and direction; when that fills up, the
 * text at hand is finished by uncached steps. Anchors, look-arounds and class escapes are loosened
 * rather than modelled, so a yes means only that the pattern itself is worth running.
 */
#include "Domain/DuePhrase/Engine/DuePhraseStartCheck.h"

#include <unicode/uniset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Domain/DuePhrase/Engine/DuePhrasePatternSyntax.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {

// A set node holds an index into this list, so entries must keep their places while nodes refer to
// them; ofAll cuts nodes and sets back together when a pattern is refused.
struct DuePhraseStartCheck::Sets {
    std::vector<icu::UnicodeSet> sets;
};

namespace {

using Node = DuePhraseStartCheck::Node;
using Kind = Node::Kind;

constexpr std::uint32_t kUnset = std::numeric_limits<std::uint32_t>::max();
// Counted repeats are built by copying their piece; past this the pattern is not followed.
constexpr std::size_t kMaxCopies = 32;

// A piece of the automaton under construction: where it starts, and the exits (a node's `out`,
// or its `alternative` when the flag is set) still to be joined to what follows.
struct Piece {
    std::uint32_t start = kUnset;
    std::vector<std::pair<std::uint32_t, bool>> exits;
};

// Recursive descent over the pattern: alternatives, sequenceUntilBar, quantified, atom, then group
// back to alternatives. Each level returns a Piece whose exits are still open, and the level above
// joins them. Nodes are appended to the caller's vector, which ofAll passes for several patterns
// in turn, so indices run on from the nodes already there.
class Builder : DuePhrasePatternSyntax::Cursor {
public:
    Builder(std::u32string pattern, std::vector<Node>& nodes, std::vector<icu::UnicodeSet>& sets)
        : Cursor(std::move(pattern)), nodes_(nodes), sets_(sets) {}

    // The whole pattern ending in a match state; none when it is not followed.
    std::optional<std::uint32_t> build() {
        Piece whole = alternatives();
        // alternatives stops at a closing parenthesis it did not open, so a pattern such as `a)`
        // leaves text unread and is refused here.
        if (failed_ || position_ != pattern_.size()) {
            return std::nullopt;
        }
        join(whole, add({.kind = Kind::match}));
        return whole.start;
    }

private:
    // Returns a real piece, with a start and an exit, so that callers can go on joining while the
    // failure unwinds; build drops the result once it sees `failed_`.
    Piece fail() {
        stop();
        return empty();
    }

    // Hands back an index, not a reference, because the next push may move the whole vector.
    std::uint32_t add(Node node) {
        nodes_.push_back(node);
        return static_cast<std::uint32_t>(nodes_.size() - 1);
    }

    void join(const Piece& piece, std::uint32_t target) {
        for (const auto& [node, alternative] : piece.exits) {
            (alternative ? nodes_[node].alternative : nodes_[node].out) = target;
        }
    }

    Piece single(Node node) {
        const std::uint32_t index = add(node);
        return {index, {{index, false}}};
    }

    Piece empty() { return single({.kind = Kind::empty}); }

    Piece sequence(Piece first, Piece second) {
        join(first, second.start);
        return {first.start, std::move(second.exits)};
    }

    // `piece` or nothing: a split tried in order, as a greedy repeat is.
    Piece optional(Piece piece) {
        const std::uint32_t split = add({.kind = Kind::split, .out = piece.start});
        piece.exits.emplace_back(split, true);
        return {split, std::move(piece.exits)};
    }

    // `piece` any number of times.
    Piece star(Piece piece) {
        // The split is both entry and exit: every pass through the piece comes back to it, and
        // only its alternative leaves. A piece that can itself be empty makes a loop that consumes
        // nothing, which closure survives by marking the nodes it has seen.
        const std::uint32_t split = add({.kind = Kind::split, .out = piece.start});
        join(piece, split);
        return {split, {{split, true}}};
    }

    Piece alternatives() {
        Piece result = sequenceUntilBar();
        while (!failed_ && take(U'|')) {
            Piece next = sequenceUntilBar();
            // Splits nest to the left: for `a|b|c` the first split leads to a and b, and the
            // second leads to that split and c. The exits of all branches stay open together, so
            // one join continues them all.
            const std::uint32_t split =
                add({.kind = Kind::split, .out = result.start, .alternative = next.start});
            result.exits.insert(result.exits.end(), next.exits.begin(), next.exits.end());
            result.start = split;
        }
        return result;
    }

    Piece sequenceUntilBar() {
        // The leading empty node gives a branch without atoms, as in `a|` or `()`, a start and an
        // exit to join.
        Piece result = empty();
        while (!failed_ && !atEnd() && peek() != U'|' && peek() != U')') {
            result = sequence(std::move(result), quantified());
        }
        return result;
    }

    // An atom and its repeat. The atom's text is read again for every copy a counted repeat
    // needs; lazy and possessive repeats match no text a greedy one cannot.
    Piece quantified() {
        const std::size_t atomStart = position_;
        Piece first = atom();
        const std::size_t atomEnd = position_;
        const auto repeat = DuePhrasePatternSyntax::readRepeat(pattern_, position_);
        if (!repeat) {
            return fail();
        }
        if (position_ == atomEnd) {
            return first;
        }
        const std::size_t minimum = repeat->minimum;
        const std::optional<std::size_t> maximum = repeat->maximum;
        const std::size_t after = position_;
        // An open repeat needs one copy more than its minimum, the one inside the star. So `a{32}`
        // is followed, while `a{32,}` would need 33 copies and is refused.
        if (std::max(minimum, maximum.value_or(minimum + 1)) > kMaxCopies) {
            return fail();
        }
        // Copies cannot share nodes, because each node has a single `out` and every copy leads
        // somewhere else. The atom is therefore parsed again from its first character, and the
        // position put back behind it.
        const auto copy = [&]() {
            position_ = atomStart;
            Piece again = atom();
            position_ = atomEnd;
            return again;
        };
        Piece result = empty();
        bool firstUsed = false;
        // The piece parsed to find the atom's end serves as the first copy; only later copies are
        // parsed anew.
        const auto next = [&]() {
            if (!firstUsed) {
                firstUsed = true;
                return std::move(first);
            }
            return copy();
        };
        for (std::size_t index = 0; index < minimum; ++index) {
            result = sequence(std::move(result), next());
        }
        if (!maximum) {
            result = sequence(std::move(result), star(next()));
        } else {
            // For `a{2,3}` the loop above has joined two copies and this one adds a third behind a
            // split, so both the third copy and the split's alternative lead on. With `{0}`
            // neither loop runs and the piece is just the empty node.
            for (std::size_t index = minimum; index < *maximum; ++index) {
                result = sequence(std::move(result), optional(next()));
            }
        }
        position_ = after;
        return result;
    }

    Piece atom() {
        const char32_t scalar = peek();
        ++position_;
        switch (scalar) {
            case U'(':
                return group();
            case U'[':
                return characterClass();
            case U'.':
                return single({.kind = Kind::any});
            case U'^':
                return single({.kind = Kind::start});
            case U'$':
                // The end anchor passes everywhere, so a match it would forbid is still reported
                // as possible. The start anchor keeps a node of its own because the backward
                // reading can tell whether it stands at the start of the text.
                return empty();
            case U'\\':
                return escape();
            case U'*':
            case U'+':
            case U'?':
            case U'{':
            case U')':
            case U'|':
                return fail();
            default:
                return single({.kind = Kind::scalar, .scalar = scalar});
        }
    }

    Piece group() {
        const auto opening = DuePhrasePatternSyntax::readGroupOpening(pattern_, position_);
        if (opening == DuePhrasePatternSyntax::GroupOpening::unreadable) {
            return fail();
        }
        // The inside of a look-around is parsed as well, to find its closing parenthesis and to
        // refuse what cannot be read; its nodes are then left unjoined.
        Piece inner = alternatives();
        if (!take(U')')) {
            return fail();
        }
        // A look-around consumes nothing and is taken as passing.
        return opening == DuePhrasePatternSyntax::GroupOpening::lookAround ? empty() : inner;
    }

    Piece set(std::u32string_view written) {
        // The set is appended before it is read, so a failed read leaves an entry behind. It goes
        // when read drops its list or ofAll shortens it.
        if (!DuePhrasePatternSyntax::readClass(written, sets_.emplace_back())) {
            return fail();
        }
        return single({.kind = Kind::set, .set = static_cast<std::uint32_t>(sets_.size() - 1)});
    }

    Piece characterClass() {
        const auto written = readClassText();
        return written ? set(*written) : fail();
    }

    Piece escape() {
        if (atEnd()) {
            return fail();
        }
        const char32_t letter = peek();
        ++position_;
        if (DuePhrasePatternSyntax::isZeroWidthEscape(letter)) {
            return empty();
        }
        switch (letter) {
            case U'd':
            case U'D':
            case U'w':
            case U'W':
            case U's':
            case U'S':
            case U'h':
            case U'H':
            case U'v':
            case U'V':
                // Each of these takes exactly one scalar, so letting any scalar pass keeps the
                // length right and only widens the answer.
                return single({.kind = Kind::any});
            case U'X':
                // A grapheme cluster spans one scalar or more, hence one and then any number.
                return sequence(single({.kind = Kind::any}), star(single({.kind = Kind::any})));
            case U'R':
                // A line break is one scalar or the pair CR LF, hence one and then perhaps
                // another.
                return sequence(single({.kind = Kind::any}), optional(single({.kind = Kind::any})));
            default:
                break;
        }
        const auto escape = DuePhrasePatternSyntax::readEscape(pattern_, position_);
        switch (escape.kind) {
            case DuePhrasePatternSyntax::Escape::Kind::scalar:
                return single({.kind = Kind::scalar, .scalar = escape.scalar});
            case DuePhrasePatternSyntax::Escape::Kind::property:
                return set(escape.property);
            case DuePhrasePatternSyntax::Escape::Kind::unreadable:
                break;
        }
        return fail();
    }

    std::vector<Node>& nodes_;
    std::vector<icu::UnicodeSet>& sets_;
};

// Per-thread marks of the states already in the list being built, by generation, so building a
// list never clears an array.
struct Marks {
    std::vector<std::uint32_t> stamps;
    std::uint32_t generation = 0;

    // Opens a new list: a state is in it only if its stamp equals the returned generation, so
    // older marks lapse by themselves, even those of another check on the same thread. Zero is
    // what fresh entries hold and is never handed out; when the counter wraps round to it, the
    // stamps are wiped and counting restarts at 1.
    std::uint32_t next(std::size_t nodes) {
        if (stamps.size() < nodes) {
            stamps.resize(nodes, 0);
        }
        if (++generation == 0) {
            std::fill(stamps.begin(), stamps.end(), 0);
            generation = 1;
        }
        return generation;
    }
};

}  // namespace

// Does only what every kind of check needs, the nodes and the first step. The result has no id and
// no closures, so the cached walks must not be run on it before prepareForward.
std::optional<DuePhraseStartCheck> DuePhraseStartCheck::read(std::string_view pattern) {
    DuePhraseStartCheck check;
    auto sets = std::make_shared<Sets>();
    const auto start = Builder(toScalars(pattern), check.nodes_, sets->sets).build();
    if (!start) {
        return std::nullopt;
    }
    check.sets_ = std::move(sets);
    check.start_ = *start;
    check.readFirstStep();
    return check;
}

// Sorts what can be met first into scalars, which step finds by binary search, and sets or `any`
// nodes, which it has to test one by one. Reaching a match state here means that the pattern can
// match without consuming anything.
void DuePhraseStartCheck::readFirstStep() {
    for (const std::uint32_t node : closure(start_)) {
        if (nodes_[node].kind == Kind::scalar) {
            firstScalars_.emplace_back(nodes_[node].scalar, node);
        } else if (nodes_[node].kind == Kind::match) {
            matchesEmpty_ = true;
            // Filled only by ofAll, which must do so before this call; for a single pattern
            // `matchesEmpty_` says enough.
            if (!matchBits_.empty()) {
                emptyMatches_ |= matchBits_[node];
            }
        } else {
            firstOthers_.push_back(node);
        }
    }
    std::sort(firstScalars_.begin(), firstScalars_.end());
}

void DuePhraseStartCheck::prepareForward() {
    static std::atomic<std::uint32_t> checks{0};
    // The id picks this check's slots in every thread's cache list, so two automata must never
    // share one; the atomic counter keeps them apart when checks are made on several threads.
    id_ = checks++;
    next_.resize(nodes_.size());
    for (std::uint32_t node = 0; node < nodes_.size(); ++node) {
        const Node& state = nodes_[node];
        if (state.kind == Kind::scalar || state.kind == Kind::set || state.kind == Kind::any) {
            // Worked out once per consuming node, so that a step only merges ready lists and never
            // walks splits.
            next_[node] = closure(state.out);
        }
    }
    std::map<std::vector<bool>, std::uint8_t> classes;
    for (char32_t scalar = 0; scalar < 128; ++scalar) {
        // Two ASCII scalars that pass exactly the same nodes always lead to the same place and can
        // share a column. For `ab` there are three classes: a, b, and everything else. At most 128
        // classes can arise, so a number fits in eight bits.
        std::vector<bool> passed;
        for (const Node& state : nodes_) {
            if (state.kind == Kind::scalar || state.kind == Kind::set || state.kind == Kind::any) {
                passed.push_back(passes(state, scalar));
            }
        }
        const auto next = static_cast<std::uint8_t>(classes.size());
        asciiClass_[scalar] = classes.try_emplace(std::move(passed), next).first->second;
    }
    // Rows are a power of two wide, so that state and row convert by a shift; three classes take
    // rows of four.
    while ((std::size_t{1} << asciiShift_) < classes.size()) {
        ++asciiShift_;
    }
}

// Makes a check of one pattern that can be read in both directions, or none when the pattern is
// not followed. The reverse edges built here are what mayMatchEndingAtEnd walks.
std::optional<DuePhraseStartCheck> DuePhraseStartCheck::of(std::string_view pattern) {
    auto check = read(pattern);
    if (!check) {
        return std::nullopt;
    }
    check->prepareForward();
    const std::size_t count = check->nodes_.size();
    check->consumedInto_.resize(count);
    check->passedInto_.resize(count);
    std::uint32_t matchNode = 0;
    for (std::uint32_t node = 0; node < count; ++node) {
        const Node& state = check->nodes_[node];
        switch (state.kind) {
            case Kind::scalar:
            case Kind::set:
            case Kind::any:
                // Reverse edges are kept apart by kind: these cost a scalar when walked back,
                // while those in `passedInto_` are free and are followed by closeBack.
                check->consumedInto_[state.out].push_back(node);
                break;
            case Kind::split:
                check->passedInto_[state.alternative].push_back(node);
                check->passedInto_[state.out].push_back(node);
                break;
            case Kind::empty:
            case Kind::start:
                check->passedInto_[state.out].push_back(node);
                break;
            case Kind::match:
                matchNode = node;
                break;
        }
    }
    Marks marks;
    check->lastStates_ = {matchNode};
    const std::uint32_t stamp = marks.next(count);
    marks.stamps[matchNode] = stamp;
    // Closes the match state backwards, giving the states from which nothing more need be read. A
    // start anchor is not crossed, since the end of the text is its start only when the text is
    // empty; that case is settled in mayMatchEndingAtEnd.
    check->endMatchesEmpty_ = check->closeBack(check->lastStates_, marks.stamps, stamp, false);
    std::sort(check->lastStates_.begin(), check->lastStates_.end());
    return check;
}

// Joins several patterns into one automaton whose match states carry the pattern's bit, so one
// walk answers for all. The bits sit in a 64-bit mask, so the list may hold at most 64 patterns. A
// pattern that is not followed is reported at every position through `anywhere_`. No reverse edges
// are built, so the result is for mayMatchWhichAt.
DuePhraseStartCheck DuePhraseStartCheck::ofAll(const std::vector<std::string>& patterns) {
    DuePhraseStartCheck check;
    auto sets = std::make_shared<Sets>();
    std::optional<std::uint32_t> start;
    for (std::size_t index = 0; index < patterns.size(); ++index) {
        const std::uint64_t bit = std::uint64_t{1} << index;
        const std::size_t nodes = check.nodes_.size();
        const std::size_t setCount = sets->sets.size();
        const auto begins = Builder(toScalars(patterns[index]), check.nodes_, sets->sets).build();
        if (!begins) {
            // What a refused pattern left behind is reached from nowhere.
            check.nodes_.resize(nodes);
            sets->sets.resize(setCount);
            check.anywhere_ |= bit;
            continue;
        }
        // The match state is the last one build adds.
        check.matchBits_.resize(check.nodes_.size(), 0);
        check.matchBits_.back() = bit;
        if (start) {
            check.nodes_.push_back({.kind = Kind::split, .out = *start, .alternative = *begins});
            start = static_cast<std::uint32_t>(check.nodes_.size() - 1);
        } else {
            start = *begins;
        }
    }
    check.sets_ = std::move(sets);
    if (!start) {
        // Nothing to read: an automaton that dies at once.
        check.nodes_.push_back({.kind = Kind::match});
        start = 0;
    }
    // The splits pushed after the last pattern have no entry yet; readFirstStep and newStep index
    // this by any node. Being non-empty also marks the check as one of several patterns.
    check.matchBits_.resize(check.nodes_.size(), 0);
    check.start_ = *start;
    check.readFirstStep();
    check.prepareForward();
    return check;
}

// Gives the scalars a match can begin with, as ascending, separate, inclusive ranges; for
// `[a-c]x|e` these are a to c and e to e. There is no answer when the pattern is not followed, can
// match nothing at all, or can begin with any scalar.
std::optional<std::vector<std::pair<char32_t, char32_t>>> DuePhraseStartCheck::firstScalarRanges(
    std::string_view pattern) {
    // Only the first step matters here: no id, and no closures past the start.
    const auto check = read(pattern);
    if (!check || check->matchesEmpty_) {
        return std::nullopt;
    }
    icu::UnicodeSet first;
    for (const auto& [scalar, node] : check->firstScalars_) {
        first.add(static_cast<UChar32>(scalar));
    }
    for (const std::uint32_t node : check->firstOthers_) {
        const Node& state = check->nodes_[node];
        if (state.kind != Kind::set) {
            return std::nullopt;
        }
        first.addAll(check->sets_->sets[state.set]);
    }
    std::vector<std::pair<char32_t, char32_t>> ranges;
    for (int32_t range = 0; range < first.getRangeCount(); ++range) {
        ranges.emplace_back(static_cast<char32_t>(first.getRangeStart(range)),
                            static_cast<char32_t>(first.getRangeEnd(range)));
    }
    return ranges;
}

// Collects the consuming and match states reachable from `node` without reading anything. Start
// anchors are crossed wherever the walk stands, so forward reading treats them as satisfied. The
// `seen` marks end loops made by repeats and keep a state from being listed twice.
std::vector<std::uint32_t> DuePhraseStartCheck::closure(std::uint32_t node) const {
    std::vector<std::uint32_t> states;
    std::vector<bool> seen(nodes_.size(), false);
    std::vector<std::uint32_t> pending{node};
    while (!pending.empty()) {
        const std::uint32_t each = pending.back();
        pending.pop_back();
        if (seen[each]) {
            continue;
        }
        seen[each] = true;
        const Node& state = nodes_[each];
        if (state.kind == Kind::split) {
            pending.push_back(state.alternative);
            pending.push_back(state.out);
        } else if (state.kind == Kind::empty || state.kind == Kind::start) {
            pending.push_back(state.out);
        } else {
            states.push_back(each);
        }
    }
    return states;
}

bool DuePhraseStartCheck::passes(const Node& state, char32_t scalar) const {
    switch (state.kind) {
        case Kind::any:
            return true;
        case Kind::scalar:
            return state.scalar == scalar;
        case Kind::set:
            return sets_->sets[state.set].contains(static_cast<UChar32>(scalar));
        default:
            return false;
    }
}

// The automaton read as a deterministic one, built by one thread as its texts need it: every
// state is the set of automaton states after some text, with the steps already taken from it.
// State 0 is the start.
struct DuePhraseStartCheck::Cache {
    // The special results are negative so that one test for zero or more tells a row from all of
    // them. `kFull` is only returned, never stored as a step.
    static constexpr int32_t kDead = -1;
    static constexpr int32_t kMatched = -2;
    static constexpr int32_t kFull = -4;
    // Past this many states the cache starts over, which bounds its memory; a state keeps at most
    // this many steps, which bounds the scan for one (texts in large scripts meet many scalars).
    static constexpr std::size_t kMaxStates = 2048;
    static constexpr std::size_t kMaxSteps = 32;

    static constexpr int32_t kUnknown = -3;

    // Steps on scalars past ASCII are found by a scan.
    struct State {
        std::vector<std::uint32_t> states;
        std::vector<std::pair<char32_t, int32_t>> steps;
    };

    explicit Cache(std::uint32_t shift) : shift(shift) { clear(); }

    void clear() {
        known.clear();
        // State 0 keeps an empty list, because the steps read the start from `firstScalars_` or
        // `lastStates_` instead. It is not entered in `known` either, so no step ever leads back
        // to row 0.
        reached.assign(1, State{});
        matched.assign(1, 0);
        asciiSteps = std::vector<int32_t>(std::size_t{1} << shift, kUnknown);
    }

    void add(const std::vector<std::uint32_t>& states, std::uint64_t matchedBits) {
        reached.push_back({.states = states, .steps = {}});
        matched.push_back(matchedBits);
        asciiSteps.resize(reached.size() << shift, kUnknown);
    }

    // Every state is known by its row: its number times 2^shift, where its steps on ASCII begin
    // in `asciiSteps`, one per class. Steps lead to rows, so that reading ASCII text takes one
    // lookup a unit.
    std::uint32_t shift;
    std::vector<State> reached;
    // For a check made by ofAll, the patterns of the match states among each state's, apart from
    // `reached` so that a walk reads them from a short row.
    std::vector<std::uint64_t> matched;
    std::vector<int32_t> asciiSteps;
    std::map<std::vector<std::uint32_t>, int32_t> known;
};

// Asked for at every start a rule is tried at, so always inlined.
[[gnu::always_inline]] inline DuePhraseStartCheck::Cache& DuePhraseStartCheck::threadCache(
    Direction direction) const {
    thread_local std::vector<std::unique_ptr<Cache>> caches;
    // Each check has two neighbouring slots: id 3 uses 6 forward and 7 backward. Caches are held
    // by pointer, so a reference handed out stays valid when the list grows, and no lock is needed
    // because no other thread sees them.
    const std::size_t slot = 2 * id_ + (direction == Direction::backward ? 1 : 0);
    if (slot >= caches.size()) {
        caches.resize(slot + 1);
    }
    auto& cache = caches[slot];
    if (!cache) {
        cache = std::make_unique<Cache>(asciiShift_);
    }
    return *cache;
}

// Moves the set of states over one scalar and tells whether a match state is now among them.
// `following` is cleared before `current` is read, so the two must be different vectors.
bool DuePhraseStartCheck::step(const std::vector<std::uint32_t>& current, bool first,
                               char32_t scalar, std::vector<std::uint32_t>& following) const {
    thread_local Marks marks;
    const std::uint32_t stamp = marks.next(nodes_.size());
    following.clear();
    bool matched = false;
    const auto take = [&](std::uint32_t state) {
        for (const std::uint32_t next : next_[state]) {
            if (marks.stamps[next] != stamp) {
                marks.stamps[next] = stamp;
                following.push_back(next);
                matched = matched || nodes_[next].kind == Kind::match;
            }
        }
    };
    if (first) {
        // The comparison looks at scalars alone, so the zero beside the searched scalar plays no
        // part and every node for that scalar is found.
        const auto [from, to] = std::equal_range(
            firstScalars_.begin(), firstScalars_.end(), std::pair(scalar, std::uint32_t{0}),
            [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto each = from; each != to; ++each) {
            take(each->second);
        }
        for (const std::uint32_t state : firstOthers_) {
            if (passes(nodes_[state], scalar)) {
                take(state);
            }
        }
    } else {
        for (const std::uint32_t state : current) {
            if (passes(nodes_[state], scalar)) {
                take(state);
            }
        }
    }
    return matched;
}

// The mirror of step: `current` holds the states from which the text already read leads to a
// match, and the result those from which the scalar before it does too. Returns true once the
// pattern's start is among them.
bool DuePhraseStartCheck::stepBack(const std::vector<std::uint32_t>& current, bool first,
                                   char32_t scalar, std::vector<std::uint32_t>& following) const {
    thread_local Marks marks;
    const std::uint32_t stamp = marks.next(nodes_.size());
    following.clear();
    for (const std::uint32_t state : first ? lastStates_ : current) {
        for (const std::uint32_t consuming : consumedInto_[state]) {
            if (marks.stamps[consuming] != stamp && passes(nodes_[consuming], scalar)) {
                marks.stamps[consuming] = stamp;
                following.push_back(consuming);
            }
        }
    }
    return closeBack(following, marks.stamps, stamp, false);
}

// Follows free edges backwards, using `states` as its own queue, which is why it runs by index
// while the vector grows. Every state passed in must already carry the stamp, or it would be added
// again and the final test could miss the start. A skipped anchor stays unmarked, so a later
// closure at the start of the text can still cross it.
bool DuePhraseStartCheck::closeBack(std::vector<std::uint32_t>& states,
                                    std::vector<std::uint32_t>& marks, std::uint32_t stamp,
                                    bool atTextStart) const {
    for (std::size_t index = 0; index < states.size(); ++index) {
        for (const std::uint32_t before : passedInto_[states[index]]) {
            if (marks[before] != stamp && (atTextStart || nodes_[before].kind != Kind::start)) {
                marks[before] = stamp;
                states.push_back(before);
            }
        }
    }
    return marks[start_] == stamp;
}

// Takes a copy because closing adds states, and the caller may pass a list that belongs to the
// cache.
bool DuePhraseStartCheck::reachesStartAtTextStart(std::vector<std::uint32_t> states) const {
    thread_local Marks marks;
    const std::uint32_t stamp = marks.next(nodes_.size());
    for (const std::uint32_t state : states) {
        marks.stamps[state] = stamp;
    }
    return closeBack(states, marks.stamps, stamp, true);
}

// Works out a step the cache lacks, stores it and returns its row or a special value. On `kFull`
// the cache has been emptied, so the old row means nothing any more and only `following` carries
// the walk on.
int32_t DuePhraseStartCheck::newStep(Cache& cache, Direction direction, int32_t row,
                                     char32_t scalar, std::vector<std::uint32_t>& following) const {
    const std::size_t state = static_cast<std::size_t>(row) >> asciiShift_;
    const bool first = state == 0;
    const bool matched = direction == Direction::forward
                             ? step(cache.reached[state].states, first, scalar, following)
                             : stepBack(cache.reached[state].states, first, scalar, following);
    int32_t target = Cache::kDead;
    // A check of several patterns reads on past a match, for the others.
    if (matched && matchBits_.empty()) {
        target = Cache::kMatched;
    } else if (!following.empty()) {
        // Sorted so that the same set reached in a different order finds the same entry.
        std::sort(following.begin(), following.end());
        const auto found = cache.known.find(following);
        if (found != cache.known.end()) {
            target = found->second;
        } else if (cache.reached.size() < Cache::kMaxStates) {
            // The row has to be taken before add, while the count is still the new state's number:
            // state 3 in rows of four begins at 12.
            target = static_cast<int32_t>(cache.reached.size() << asciiShift_);
            std::uint64_t matchedBits = 0;
            for (const std::uint32_t node : following) {
                matchedBits |= matchBits_.empty() ? 0 : matchBits_[node];
            }
            cache.known.emplace(following, target);
            cache.add(following, matchedBits);
        } else {
            // Full: start over; the caller finishes its text without the cache.
            cache.clear();
            return Cache::kFull;
        }
    }
    if (scalar < 128) {
        // Safe after add has grown the tables, because rows are offsets and keep their place. Past
        // ASCII a step beyond the limit is simply not kept and is worked out again next time.
        cache.asciiSteps[static_cast<std::size_t>(row) + asciiClass_[scalar]] = target;
    } else if (cache.reached[state].steps.size() < Cache::kMaxSteps) {
        cache.reached[state].steps.emplace_back(scalar, target);
    }
    return target;
}

// Inlined: as a call, its arguments cost about as much as the lookup.
[[gnu::always_inline]] inline int32_t DuePhraseStartCheck::cachedStep(
    Cache& cache, Direction direction, int32_t row, char32_t scalar,
    std::vector<std::uint32_t>& following) const {
    if (scalar < 128) {
        if (const int32_t known =
                cache.asciiSteps[static_cast<std::size_t>(row) + asciiClass_[scalar]];
            known != Cache::kUnknown) {
            return known;
        }
    } else {
        for (const auto& [read, target] :
             cache.reached[static_cast<std::size_t>(row) >> asciiShift_].steps) {
            if (read == scalar) {
                return target;
            }
        }
    }
    return newStep(cache, direction, row, scalar, following);
}

// Says whether some match may begin at `start`, a UTF-16 index. It stops at the first prefix that
// reaches a match state, without looking for the longest. It is for checks made by of, since those
// of ofAll never produce `kMatched`.
bool DuePhraseStartCheck::mayMatchAt(std::u16string_view text, std::size_t start) const {
    if (matchesEmpty_) {
        return true;
    }
    Cache& cache = threadCache(Direction::forward);
    const auto length = static_cast<int32_t>(text.size());
    auto index = static_cast<int32_t>(start);
    int32_t row = 0;
    while (index < length) {
        // An ASCII unit is its scalar, and most steps on one are known: those go on at once.
        if (const char16_t unit = text[static_cast<std::size_t>(index)]; unit < 128) {
            const int32_t known =
                cache.asciiSteps[static_cast<std::size_t>(row) + asciiClass_[unit]];
            if (known >= 0) {
                row = known;
                ++index;
                continue;
            }
            if (known == Cache::kMatched) {
                return true;
            }
            if (known == Cache::kDead) {
                return false;
            }
        }
        thread_local std::vector<std::uint32_t> following;
        UChar32 scalar = 0;
        U16_NEXT(text.data(), index, length, scalar);
        const int32_t target =
            cachedStep(cache, Direction::forward, row, static_cast<char32_t>(scalar), following);
        if (target == Cache::kMatched) {
            return true;
        }
        if (target == Cache::kDead) {
            return false;
        }
        if (target == Cache::kFull) {
            // `index` is already past the scalar just read and `following` is the set after it, so
            // the uncached walk takes over without reading anything twice.
            return mayMatchFrom(text, index, following);
        }
        row = target;
    }
    // The text ran out with states still waiting for more, and any shorter match would have
    // returned already.
    return false;
}

// Gathers the bits of every pattern that may match at `start`, reading on past each match until no
// state is left or the text ends. It needs a check made by ofAll: there `kMatched` never arises,
// so whatever gets past the dead test is a row.
std::uint64_t DuePhraseStartCheck::mayMatchWhichAt(std::u16string_view text,
                                                   std::size_t start) const {
    std::uint64_t found = anywhere_ | emptyMatches_;
    Cache& cache = threadCache(Direction::forward);
    const auto length = static_cast<int32_t>(text.size());
    auto index = static_cast<int32_t>(start);
    int32_t row = 0;
    while (index < length) {
        const char16_t unit = text[static_cast<std::size_t>(index)];
        int32_t target = unit < 128
                             ? cache.asciiSteps[static_cast<std::size_t>(row) + asciiClass_[unit]]
                             : Cache::kUnknown;
        if (target >= 0) {
            ++index;
        } else if (target == Cache::kUnknown) {
            thread_local std::vector<std::uint32_t> following;
            UChar32 scalar = 0;
            U16_NEXT(text.data(), index, length, scalar);
            target = cachedStep(cache, Direction::forward, row, static_cast<char32_t>(scalar),
                                following);
            if (target == Cache::kFull) {
                // Claiming every pattern is allowed, as the answer only says what may match, and
                // it avoids a second, uncached walk.
                return ~std::uint64_t{0};
            }
        }
        if (target == Cache::kDead) {
            break;
        }
        row = target;
        found |= cache.matched[static_cast<std::size_t>(row) >> asciiShift_];
    }
    return found;
}

// Reads from the end towards the start. With `^ab` on "ab", reading b and then a stops just behind
// the anchor, and the last line crosses it because the text is used up. On "xab" no state takes
// the x, so the walk dies and the answer is false.
bool DuePhraseStartCheck::mayMatchEndingAtEnd(std::u16string_view text) const {
    if (endMatchesEmpty_) {
        return true;
    }
    Cache& cache = threadCache(Direction::backward);
    thread_local std::vector<std::uint32_t> following;
    auto index = static_cast<int32_t>(text.size());
    int32_t row = 0;
    while (index > 0) {
        UChar32 scalar = 0;
        U16_PREV(text.data(), 0, index, scalar);
        const int32_t target =
            cachedStep(cache, Direction::backward, row, static_cast<char32_t>(scalar), following);
        if (target == Cache::kMatched) {
            return true;
        }
        if (target == Cache::kDead) {
            return false;
        }
        if (target == Cache::kFull) {
            return mayMatchBackFrom(text, index, following);
        }
        row = target;
    }
    // Row 0 here means that nothing was read, so the text is empty and the closed match states
    // stand in for the empty list of state 0.
    return reachesStartAtTextStart(
        row == 0 ? lastStates_
                 : cache.reached[static_cast<std::size_t>(row) >> asciiShift_].states);
}

// Finishes a backward walk without the cache. `current` comes by value because it is swapped with
// `following` at each step, and the caller's vector is shared by the whole thread.
bool DuePhraseStartCheck::mayMatchBackFrom(std::u16string_view text, int32_t index,
                                           std::vector<std::uint32_t> current) const {
    std::vector<std::uint32_t> following;
    while (index > 0) {
        UChar32 scalar = 0;
        U16_PREV(text.data(), 0, index, scalar);
        if (stepBack(current, false, static_cast<char32_t>(scalar), following)) {
            return true;
        }
        if (following.empty()) {
            return false;
        }
        std::swap(current, following);
    }
    return reachesStartAtTextStart(current);
}

// The forward counterpart, for a single pattern; `first` is false because at least one scalar was
// read before the cache filled up.
bool DuePhraseStartCheck::mayMatchFrom(std::u16string_view text, int32_t index,
                                       std::vector<std::uint32_t> current) const {
    std::vector<std::uint32_t> following;
    const auto length = static_cast<int32_t>(text.size());
    while (index < length) {
        UChar32 scalar = 0;
        U16_NEXT(text.data(), index, length, scalar);
        if (step(current, false, static_cast<char32_t>(scalar), following)) {
            return true;
        }
        if (following.empty()) {
            return false;
        }
        std::swap(current, following);
    }
    return false;
}

}  // namespace quorla::domain
