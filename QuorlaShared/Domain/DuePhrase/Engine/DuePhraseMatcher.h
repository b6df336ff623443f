// Anchored matches of due-phrase patterns without the regex engine, for the patterns it follows:
// a backtracking matcher over the pattern as written that tries alternatives and repeats in the
// engine's order, so that it matches where and with the groups the engine does, without the
// engine's cost of setting up each match and copying every group's bounds at every branch.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorla::domain {

class DuePhraseMatcher {
public:
    // The matcher of `pattern`, written as the engine compiles it (after
    // DuePhrasePattern::rewrite); none when it uses what this matcher does not follow: "." and the
    // class escapes (\w, \D, \S...), look-behinds, atomic groups, lazy and possessive repeats,
    // inline options, back-references, a group captured inside a look-ahead, a repeat of more than
    // once over what may match nothing, "\A", "\Z", "\G", "\B".
    static std::optional<DuePhraseMatcher> of(std::string_view pattern);

    enum class Outcome : std::uint8_t { matched, failed, undecided };

    // The match anchored at `start` (0...subject length) of `subject`, which is the whole text the
    // pattern sees ("^" holds at its start, "\b" looks back into it): `end` is where it ends, and
    // `bounds` holds, for capturing group n (from 1, in order of their opening), its start and end
    // at 2n - 2 and 2n - 1, -1 for a group that took no part; all offsets into `subject`.
    // Undecided when the match took more backtracking than this matcher allows itself; the engine
    // then answers.
    Outcome matchAt(std::u16string_view subject, int32_t start, int32_t& end,
                    std::vector<int32_t>& bounds) const;

    // The named groups by name, in order of name, with their numbers as `bounds` counts them.
    const std::vector<std::pair<std::string, std::uint32_t>>& namedGroups() const { return names_; }

    // One step of the matcher's program. A scalar or set step consumes one scalar, a literal step
    // a run of them (`other` units of the matcher's literal units from `target`, scalars of the
    // Basic Multilingual Plane, none a surrogate, so compared unit by unit); a split goes
    // on to `target` and, when that fails, to `other`, unless the scalar there has a low byte
    // `target`'s way cannot start with (the split's mask); a look-ahead runs the program from the
    // next step to its look-ahead end and goes on at `other`, but one of a single scalar or set
    // is a followedBy or notFollowedBy step, which reads the next scalar against its set.
    struct Step {
        enum class Kind : std::uint8_t {
            scalar,
            literal,
            set,
            split,
            jump,
            save,
            textStart,
            textEnd,
            wordBoundary,
            followedBy,
            notFollowedBy,
            lookAhead,
            negativeLookAhead,
            lookAheadEnd,
            match
        };
        Kind kind = Kind::match;
        char32_t scalar = 0;
        // A set, a slot of `bounds`, or the step a split or jump goes to.
        std::uint32_t target = 0;
        std::uint32_t other = 0;
        std::uint32_t mask = 0;
    };
    struct Sets;

private:
    DuePhraseMatcher() = default;

    struct Run;
    bool run(Run& state, std::uint32_t step, int32_t position) const;

    std::vector<Step> steps_;
    std::u16string literalUnits_;
    std::vector<std::bitset<256>> masks_;
    std::shared_ptr<const Sets> sets_;
    std::uint32_t groups_ = 0;
    std::vector<std::pair<std::string, std::uint32_t>> names_;
};

}  // namespace quorla::domain
