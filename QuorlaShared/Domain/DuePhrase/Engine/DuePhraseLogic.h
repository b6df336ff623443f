// Recognition of due-date phrases typed into a task title, and their removal from it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseCandidate.h"
#include "Domain/DuePhrase/Engine/DuePhraseLocale.h"
#include "Domain/DuePhrase/Engine/DuePhraseRange.h"
#include "Domain/DuePhrase/Engine/ParseDuePhrasesInput.h"

namespace quorla::domain::DuePhraseLogic {

// The 16 locales in their fixed order.
inline constexpr std::array duePhraseLocales = kAllDuePhraseLocales;

// The readings of `input.text` under its locale's rules, best first: a date and a time written
// together, then apart, then dates alone, then times alone, each group left to right, without
// duplicates. Empty when the title holds no phrase or would keep no content without its phrases.
// A time alone falls today when later than `nowMinutes`, else tomorrow. Never fails.
std::vector<DuePhraseCandidate> parseDuePhrases(const ParseDuePhrasesInput& input);

// Makes the locale's rules ready now, as its first parse would otherwise (tens of milliseconds):
// for a thread other than the one that parses titles as they are typed. Safe from any thread and
// at any time; a parse of the locale meanwhile waits for it.
void prepare(DuePhraseLocale locale);

// `title` without the given stretches (UTF-16 offsets, clipped to the title; overlapping and
// unordered ranges are fine). Whitespace left at each seam becomes one space, and the result is
// trimmed at both ends of whitespace and of the separators , 、 ， ، : ： 。 ．. Never fails.
std::string removeDuePhrase(std::string_view title, const std::vector<DuePhraseRange>& ranges);

// removeDuePhrase with the candidate's ranges.
std::string removeDuePhrase(std::string_view title, const DuePhraseCandidate& candidate);

}  // namespace quorla::domain::DuePhraseLogic
