// The Indonesian due-phrase table: hari ini, besok, lusa, "n hari lagi", weekdays, clock times
// with jam or pukul (lewat, kurang, setengah), times of day and siang/tengah hari/tengah malam.
// Guards keep minggu as "week", counts, prices and versions, and times after a recurring or past
// weekday out.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseIndonesianRules {

// Twelve rules, no suffix, word boundaries required. The shared calendar rules come before them
// in the assembled grammar.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseIndonesianRules
