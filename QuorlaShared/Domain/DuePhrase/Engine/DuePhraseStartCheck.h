// A cheap, conservative answer to "can a match of this pattern start here?", asked before the
// regex engine runs: an automaton read from the pattern that takes every look-around and anchor as
// passing, so it accepts every text a match can hold, and some more.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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

    // True when the pattern may match the empty text somewhere; every match is non-empty otherwise.
    bool matchesEmpty() const { return matchesEmpty_; }

    // The scalars a match of `pattern` (written as for `of`) may start with, as sorted, disjoint
    // ranges; none when a match may be empty or start with any scalar, or `of` gives no check.
    static std::optional<std::vector<std::pair<char32_t, char32_t>>> firstScalarRanges(
        std::string_view pattern);

    // One state of the automaton. A scalar, set or any-scalar state consumes one scalar and goes
    // to `out`; a split goes on to `out` and to `alternative`, an empty state to `out`, both
    // without consuming; a match state ends a match.
    struct Node {
        enum class Kind : std::uint8_t { scalar, set, any, split, empty, match };
        Kind kind = Kind::empty;
        char32_t scalar = 0;
        std::uint32_t set = 0;
        std::uint32_t out = 0;
        std::uint32_t alternative = 0;
    };
    struct Sets;
    struct Cache;

private:
    DuePhraseStartCheck() = default;

    // The automaton of `pattern` and its first step, without the steps past it or an id; none as
    // for `of`.
    static std::optional<DuePhraseStartCheck> read(std::string_view pattern);

    // The states that consume or end, reached from `node` without consuming.
    std::vector<std::uint32_t> closure(std::uint32_t node) const;
    bool passes(const Node& state, char32_t scalar) const;
    // The states after reading `scalar` in `current` (the start when `first`), into `following`,
    // unordered; true when one of them ends a match.
    bool step(const std::vector<std::uint32_t>& current, bool first, char32_t scalar,
              std::vector<std::uint32_t>& following) const;
    // Reads on from `index` with the automaton states `current`, without the cache.
    bool mayMatchFrom(std::u16string_view text, int32_t index,
                      std::vector<std::uint32_t> current) const;
    // The calling thread's cache of this automaton's steps.
    Cache& threadCache() const;

    std::vector<Node> nodes_;
    std::shared_ptr<const Sets> sets_;
    // For every consuming state, the closure of where it goes.
    std::vector<std::vector<std::uint32_t>> next_;
    // The closure of the start: its scalar states sorted by scalar, and the others.
    std::vector<std::pair<char32_t, std::uint32_t>> firstScalars_;
    std::vector<std::uint32_t> firstOthers_;
    bool matchesEmpty_ = false;
    // Names this automaton, and its copies, for the per-thread caches.
    std::uint32_t id_ = 0;
};

}  // namespace quorla::domain
