// Makes the regex engine give up on an alternation at once where none of its branches can start,
// instead of saving its whole backtracking state for every branch it tries in turn.
#pragma once

#include <string>
#include <string_view>

namespace quorla::domain::DuePhraseAlternationGuard {

// `pattern` (written as the engine compiles it) with every group that holds a "|" and only groups
// or captures prefixed, inside, by a look-ahead for the scalars a match of the group may start
// with, when those are known and the group never matches the empty text. Groups inside a
// look-around are left as they are. It matches where, what and with which groups `pattern` does.
std::string guarded(std::string_view pattern);

}  // namespace quorla::domain::DuePhraseAlternationGuard
