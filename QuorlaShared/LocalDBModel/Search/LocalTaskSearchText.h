// The folding that every stored search column and every search query go through, and the escaping
// of a folded query for SQL LIKE.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorla::local_db {

// NFKD, then NFC, then the root locale's full lowercase mapping (the final sigma rule its only
// context rule), then trimWhitespace, then katakana U+30A1..U+30F6, U+30FD and U+30FE moved 0x60
// down to hiragana. So "  ＴＡＳＫ  " gives "task" and "ﾀｽｸ" gives "たすく". Never fails.
std::string normalizeLocalTaskSearchText(std::string_view text);

// Names the folding above: its own revision and the Unicode data it runs on, which both change
// what a stored folded text holds. Texts stored under another name are folded again.
std::string localTaskSearchFolding();

// A folded query of fewer than three characters (Unicode scalars) has no trigram for the search
// index to look up: its matches are read a page of `kLocalTaskSearchPageSize` at a time, as far as
// the screen needs. Longer queries are answered whole.
bool localTaskSearchReadsInPages(std::string_view normalizedQuery);
inline constexpr std::int64_t kLocalTaskSearchPageSize = 100;

// Escapes LIKE's wildcards for the escape character "\": every "\" doubled first, then "%" and "_"
// each preceded by "\". Adds no wildcard itself.
std::string escapeLocalTaskSearchPattern(std::string_view text);

}  // namespace quorla::local_db
