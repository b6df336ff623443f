// A cheap, conservative answer to "can a match of this pattern start here?", asked before the
// regex engine runs: an automaton read from the pattern that takes every look-around and anchor as
// passing, so it accepts every text a match can hold, and some more.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorla::domain {

class DuePhraseStartCheck {
public:
    // The check of `pattern`, written as the engine compiles it (after DuePhrasePattern::rewrite);
    // none when it uses what the automaton does not follow (inline options, back-references,
    // quoting, a set the set parser refuses).
    static std::optional<DuePhraseStartCheck> of(std::string_view pattern);

    // False only when no match of the pattern, empty or not, can start at `start` (not inside a
    // surrogate pair) of `text`.
    bool mayMatchAt(std::u16string_view text, std::size_t start) const;

    // False only when no match of the pattern, `text` being the whole subject, can end at its end:
    // the automaton read back from there, where a "^" holds only at the text's start.
    bool mayMatchEndingAtEnd(std::u16string_view text) const;

    // True when the pattern may match the empty text somewhere; every match is non-empty otherwise.
    bool matchesEmpty() const { return matchesEmpty_; }

    // The checks of `patterns` (64 at most, written as for `of`) read as one automaton, so that
    // one walk from a start answers for all of them; a pattern the automaton does not follow may
    // match anywhere.
    static DuePhraseStartCheck ofAll(const std::vector<std::string>& patterns);

    // For a check made by ofAll: bit i set when pattern i's own check (mayMatchAt) is true at
    // `start` (not inside a surrogate pair) of `text`, or the automaton does not follow it. Every
    // bit is set when the walk's cache has to start over on the way.
    std::uint64_t mayMatchWhichAt(std::u16string_view text, std::size_t start) const;

    // The scalars a match of `pattern` (written as for `of`) may start with, as sorted, disjoint
    // ranges; none when a match may be empty or start with any scalar, or `of` gives no check.
    static std::optional<std::vector<std::pair<char32_t, char32_t>>> firstScalarRanges(
        std::string_view pattern);

    // One state of the automaton. A scalar, set or any-scalar state consumes one scalar and goes
    // to `out`; a split goes on to `out` and to `alternative`, an empty state to `out`, both
    // without consuming, and so does a start state, which stands for "^"; a match state ends a
    // match.
    struct Node {
        enum class Kind : std::uint8_t { scalar, set, any, split, empty, start, match };
        Kind kind = Kind::empty;
        char32_t scalar = 0;
        std::uint32_t set = 0;
        std::uint32_t out = 0;
        std::uint32_t alternative = 0;
    };
    struct Sets;
    struct Cache;

private:
    // Which way a walk reads a text: on from a start, or back from the end.
    enum class Direction : std::uint8_t { forward, backward };

    DuePhraseStartCheck() = default;

    // The automaton of `pattern` and its first step, without the steps past it or an id; none as
    // for `of`.
    static std::optional<DuePhraseStartCheck> read(std::string_view pattern);
    // The first step from `start_`, read from its closure.
    void readFirstStep();
    // The id, the steps on from every consuming state and the ASCII classes, which reading on
    // needs.
    void prepareForward();

    // The states that consume or end, reached from `node` without consuming.
    std::vector<std::uint32_t> closure(std::uint32_t node) const;
    bool passes(const Node& state, char32_t scalar) const;
    // The states after reading `scalar` in `current` (the start when `first`), into `following`,
    // unordered; true when one of them ends a match.
    bool step(const std::vector<std::uint32_t>& current, bool first, char32_t scalar,
              std::vector<std::uint32_t>& following) const;
    // The same read back: the states before `scalar` from those after it in `current` (the end
    // when `first`) with every state that reaches one without consuming but through a start
    // state; true when the start of the automaton is among them.
    bool stepBack(const std::vector<std::uint32_t>& current, bool first, char32_t scalar,
                  std::vector<std::uint32_t>& following) const;
    // Adds to `states` (whose members `marks` holds) every state that reaches one of them without
    // consuming, through start states only with `atTextStart`; true when the start of the
    // automaton is among them.
    bool closeBack(std::vector<std::uint32_t>& states, std::vector<std::uint32_t>& marks,
                   std::uint32_t stamp, bool atTextStart) const;
    // True when the start of the automaton reaches one of `states` without consuming, at the
    // text's start, where "^" holds.
    bool reachesStartAtTextStart(std::vector<std::uint32_t> states) const;
    // The state `cache` reaches from the state of row `row` by `scalar` read in `direction`: the
    // row of a state, kMatched, kDead, or kFull when the cache had no room left, which then
    // starts over and leaves in `following` the automaton states to go on from.
    int32_t cachedStep(Cache& cache, Direction direction, int32_t row, char32_t scalar,
                       std::vector<std::uint32_t>& following) const;
    // cachedStep for a step the cache has not taken yet.
    int32_t newStep(Cache& cache, Direction direction, int32_t row, char32_t scalar,
                    std::vector<std::uint32_t>& following) const;
    // Reads on from `index` with the automaton states `current`, without the cache.
    bool mayMatchFrom(std::u16string_view text, int32_t index,
                      std::vector<std::uint32_t> current) const;
    // Reads back from `index` with the automaton states `current`, without the cache.
    bool mayMatchBackFrom(std::u16string_view text, int32_t index,
                          std::vector<std::uint32_t> current) const;
    // The calling thread's cache of this automaton's steps in `direction`.
    Cache& threadCache(Direction direction) const;

    std::vector<Node> nodes_;
    std::shared_ptr<const Sets> sets_;
    // For every consuming state, the closure of where it goes.
    std::vector<std::vector<std::uint32_t>> next_;
    // The closure of the start: its scalar states sorted by scalar, and the others.
    std::vector<std::pair<char32_t, std::uint32_t>> firstScalars_;
    std::vector<std::uint32_t> firstOthers_;
    bool matchesEmpty_ = false;
    // Read back: for every state, the consuming states that go to it and the others that go to
    // it without consuming; the start, and the states before the end of a match.
    std::vector<std::vector<std::uint32_t>> consumedInto_;
    std::vector<std::vector<std::uint32_t>> passedInto_;
    std::uint32_t start_ = 0;
    std::vector<std::uint32_t> lastStates_;
    bool endMatchesEmpty_ = false;
    // Of a check made by ofAll: the pattern bit of every match state (0 for the other states),
    // the patterns that match the empty text, and those the automaton does not follow.
    std::vector<std::uint64_t> matchBits_;
    std::uint64_t emptyMatches_ = 0;
    std::uint64_t anywhere_ = 0;
    // Names this automaton, and its copies, for the per-thread caches.
    std::uint32_t id_ = 0;
    // The ASCII scalars in classes that every consuming state passes or fails alike, and so steps
    // on alike: a cached state keeps one step per class, in a row of 2^asciiShift_, so that a
    // pattern's states take a fraction of the memory a step per scalar took, and stay nearer.
    std::array<std::uint8_t, 128> asciiClass_{};
    std::uint32_t asciiShift_ = 0;
};

}  // namespace quorla::domain
