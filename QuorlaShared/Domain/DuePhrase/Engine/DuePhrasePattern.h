// The one way due-phrase patterns reach the regex engine: a textual rewrite, compilation with
// fixed options into a process-wide cache, and the searches the recogniser runs with them.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseMatchGroups.h"

namespace quorla::domain::DuePhrasePattern {

// One match: UTF-16 offsets into the searched text and the text of every named group that took
// part in it.
struct Match {
    int32_t start = 0;
    int32_t end = 0;
    DuePhraseMatchGroups groups;

    bool operator==(const Match&) const = default;
};

// "\d" becomes "[0-9]" and then "\s" becomes the due-phrase whitespace class, both as plain text
// substitution, so "[\s,、]" becomes a class nested in a class (a union). Then every unescaped "$"
// outside a class becomes "\z", because the engine's "$" also matches before a final line break.
// "\D" and "\S" stay as written.
std::string rewrite(std::string_view pattern);

// Rewrites and compiles with no options (scalar matching, no case folding, no multi-line "^"/"$",
// the engine's simple "\b") into the process-wide cache. The error names the pattern and the
// engine's reason.
[[nodiscard]] std::expected<void, std::string> compile(std::string_view pattern);

// The searches below compile through the cache. The tables hold only patterns that compile: one
// that does not stops the process with a diagnostic naming the recogniser and its source folder
// (Domain/DuePhrase).

// True when `pattern` matches anywhere in `text`; an engine error during the search is false.
bool test(std::string_view pattern, std::u16string_view text);

// The leftmost match of `pattern` in `text` from `from` (0...text length) to the end, which is the
// whole subject: "^" matches at `from` and nothing before it is visible. None when there is no
// match or the engine fails.
std::optional<Match> search(std::string_view pattern, std::u16string_view text, int32_t from);

// The match of `pattern` anchored at `from` (0...text length), the rest of `text` being the whole
// subject, with its groups; for a pattern that ignoresTextBefore it is the match `search` finds
// when it finds one starting at `from`. None when there is no such match or the engine fails.
std::optional<Match> matchAt(std::string_view pattern, std::u16string_view text, int32_t from);

struct CompiledPattern;

// A pattern compiled through the cache once, for a caller that runs it again and again: the calls
// taking one skip the cache's lookup. Valid for the life of the process.
class Prepared {
public:
    explicit Prepared(std::string_view pattern);

    const CompiledPattern& compiled() const { return *compiled_; }

private:
    const CompiledPattern* compiled_;
};

// matchAt of a prepared pattern.
std::optional<Match> matchAt(const Prepared& pattern, std::u16string_view text, int32_t from);

// matchAt of a prepared pattern into `match`, whose storage it reuses; false, leaving `match` as
// it is or emptied, when there is no match.
bool matchAt(const Prepared& pattern, std::u16string_view text, int32_t from, Match& match);

// matchAt into `match` for a caller that has found, by the pattern's start check or one that
// answers as it does, that a match may start at `from`: the check is not asked again.
bool matchAtChecked(const Prepared& pattern, std::u16string_view text, int32_t from, Match& match);

// search for a caller that has checked `literalGroups(pattern)` against the text from `from` on
// and has no use for an empty match: the literal test is left out, and starts where no non-empty
// match may begin are passed over. The result, filled into `match` whose storage it reuses, is
// search's, unless search finds an empty match before it; false, leaving `match` as it is or
// emptied, when there is none. A caller that knows no match starts after `lastStart` (by the
// literals it checked) spares the starts past it being looked at.
bool searchNonEmpty(const Prepared& pattern, std::u16string_view text, int32_t from, Match& match,
                    int32_t lastStart = std::numeric_limits<int32_t>::max());

// Groups of texts such that every match of `pattern` contains one text of every group (none known
// when empty), as DuePhraseLiteralFilter reads them from the rewritten pattern.
const std::vector<std::vector<std::u16string>>& literalGroups(const Prepared& pattern);

// Every unit a non-empty match of `pattern` may start with, by its low byte; none when not known.
const std::optional<std::bitset<256>>& startUnits(const Prepared& pattern);

// The texts of one or two units every non-empty match of a pattern begins with, hashed: one-unit
// texts by their low byte, two-unit ones by pairIndex.
struct StartPrefixes {
    std::bitset<256> single;
    std::bitset<4096> pairs;
};

// Where two units starting a text stand in StartPrefixes::pairs: the low six bits of each.
inline std::size_t pairIndex(char16_t first, char16_t second) {
    return static_cast<std::size_t>(((first & 0x3F) << 6) | (second & 0x3F));
}

// The start prefixes of `pattern`, none when not known: a non-empty match starts with a one-unit
// prefix or with the two units of a two-unit one.
const std::optional<StartPrefixes>& startPrefixes(const Prepared& pattern);

// True when whether and how `pattern` matches at a position never depends on the text before it:
// it has no look-behind, "^", "\b", "\B", "\A" nor "\G".
bool ignoresTextBefore(const Prepared& pattern);

// The UTF-16 length of the match of `pattern` anchored at `from` (0...text length) in `text`;
// the pattern sees nothing before `from`. None when there is no match or the engine fails.
std::optional<int32_t> prefixMatchLength(std::string_view pattern, std::u16string_view text,
                                         int32_t from);

}  // namespace quorla::domain::DuePhrasePattern
