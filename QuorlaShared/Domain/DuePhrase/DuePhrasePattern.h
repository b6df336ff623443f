// The one way due-phrase patterns reach the regex engine: a textual rewrite, compilation with
// fixed options into a process-wide cache, and the searches the recogniser runs with them.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unicode/regex.h>

namespace quorla::domain::DuePhrasePattern {

// A compiled pattern with its named groups; immutable, so shared freely across threads. Make one
// icu::RegexMatcher per use.
struct CompiledPattern {
    std::unique_ptr<const icu::RegexPattern> pattern;
    // (name, group number) of every named group of the pattern, in pattern order.
    std::vector<std::pair<std::string, int32_t>> namedGroups;
};

// "\d" becomes "[0-9]" and then "\s" becomes the due-phrase whitespace class, both as plain text
// substitution, so "[\s,、]" becomes a class nested in a class (a union). Then every unescaped "$"
// outside a class becomes "\z", because the engine's "$" also matches before a final line break.
// "\D" and "\S" stay as written.
std::string rewrite(std::string_view pattern);

// Rewrites and compiles with no options (scalar matching, no case folding, no multi-line "^"/"$",
// the engine's simple "\b"). The error names the pattern and the engine's reason.
[[nodiscard]] std::expected<CompiledPattern, std::string> compile(std::string_view pattern);

// The cached compilation of `pattern`. The tables hold only patterns that compile: one that does
// not stops the process with a diagnostic naming the due-phrase recogniser.
const CompiledPattern& compiled(std::string_view pattern);

// True when `pattern` matches anywhere in `text`; an engine error during the search is false.
bool test(std::string_view pattern, std::u16string_view text);

// The UTF-16 length of the match of `pattern` anchored at `from` (0...text length) in `text`;
// the pattern sees nothing before `from`. None when there is no match or the engine fails.
std::optional<int32_t> prefixMatchLength(std::string_view pattern, std::u16string_view text,
                                         int32_t from);

}  // namespace quorla::domain::DuePhrasePattern
