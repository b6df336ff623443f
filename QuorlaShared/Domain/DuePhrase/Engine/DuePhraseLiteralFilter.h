// A cheap test that rules a pattern out before the regex engine runs on a text: literal texts of
// which every match of the pattern contains at least one.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::domain::DuePhraseLiteralFilter {

// UTF-16 texts of which every match of `pattern` (written as the engine compiles it, without
// options) contains at least one; none when nothing is known of every match (a pattern that may
// match the empty text, or one this reading does not follow, such as inline options).
std::optional<std::vector<std::u16string>> requiredLiterals(std::string_view pattern);

// False only when `literals` (as requiredLiterals gives them: sorted, none empty) is known and
// none of them occurs in `text`, so no match of the pattern can lie in `text`.
bool mayMatch(const std::optional<std::vector<std::u16string>>& literals, std::u16string_view text);

// Groups of literals (each as requiredLiterals gives them) such that every match of `pattern`
// contains one literal of every group; the first group is requiredLiterals' answer, and none are
// known when the list is empty.
std::vector<std::vector<std::u16string>> requiredLiteralGroups(std::string_view pattern);

// The UTF-16 units a non-empty match of `pattern` (written as for requiredLiterals) may start
// with, sorted; none when they are not known.
std::optional<std::vector<char16_t>> startUnits(std::string_view pattern);

// At most how many UTF-16 units other than whitespace (trimWhitespace's set) a match of `pattern`
// (written as for requiredLiterals) holds; none when that is unbounded or not known.
std::optional<std::size_t> maxNonSpaceUnits(std::string_view pattern);

// Texts of one or two UTF-16 units, sorted, of which every non-empty match of `pattern` (written
// as for requiredLiterals) begins with one; none when they are not known.
std::optional<std::vector<std::u16string>> startPrefixes(std::string_view pattern);

// False only when `text` lacks every literal of one of `groups`.
bool mayMatchAll(const std::vector<std::vector<std::u16string>>& groups, std::u16string_view text);

// The low bytes the literals of each of `groups` start with, for a caller that tests many texts.
std::vector<std::bitset<256>> firstLowBytes(const std::vector<std::vector<std::u16string>>& groups);

// mayMatchAll given the groups' firstLowBytes.
bool mayMatchAll(const std::vector<std::vector<std::u16string>>& groups,
                 const std::vector<std::bitset<256>>& firstLowBytes, std::u16string_view text);

}  // namespace quorla::domain::DuePhraseLiteralFilter
