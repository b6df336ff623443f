// Makes the regex engine try only the branches of an alternation that can start where it is, and
// give up at once where none can, instead of saving its whole backtracking state for every branch
// it tries in turn.
#pragma once

#include <string>
#include <string_view>

namespace quorla::domain::DuePhraseAlternations {

// `pattern` (written as the engine compiles it) in a form the engine runs faster, matching where,
// what and with which named groups `pattern` does. Branches that start with the same literal
// scalar are regrouped under it ("ab|ac|d" as "a(?:b|c)|d"), unless the pattern refers back to a
// group, whose number that would change. Then every group of four or more branches that only
// groups or captures gets a look-ahead for the scalars it may start with, where those are known
// and no branch may match nothing; groups inside look-arounds are left as they are.
std::string forEngine(std::string_view pattern);

}  // namespace quorla::domain::DuePhraseAlternations
