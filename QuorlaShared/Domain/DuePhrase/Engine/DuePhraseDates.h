// Resolving due-phrase date specs against today into YYYY-MM-DD strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Domain/DuePhrase/Engine/DuePhraseToday.h"
#include "Domain/DuePhrase/Engine/DuePhraseValue.h"

namespace quorla::domain::DuePhraseDates {

// Today plus `days` on the proleptic Gregorian calendar. A today year of 0...99 counts as 1900
// plus it. Today's fields are taken as given (a day 0 is the last of the month before); none only
// when the resulting year does not fit 64 bits.
std::optional<std::string> addDays(const DuePhraseToday& today, std::int64_t days);

// The date `spec` names seen from `today`; none for a calendar date that does not exist (month
// 13, 31 April, 29 February of a given non-leap year, a year outside 1...9999). A calendar date
// without a year takes the first year from today on in which it exists, looking at most 8 years
// ahead.
std::optional<std::string> resolve(const DuePhraseDateSpec& spec, const DuePhraseToday& today);

}  // namespace quorla::domain::DuePhraseDates
