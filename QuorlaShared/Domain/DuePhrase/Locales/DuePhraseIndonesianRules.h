// The Indonesian due-phrase table: hari ini, besok, lusa, "n hari lagi", weekdays, clock times
// with jam or pukul (lewat, kurang, setengah), times of day and siang/tengah hari/tengah malam.
// Guards keep minggu as "week", counts, prices and versions, and times after a recurring or past
// weekday out.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseIndonesianRules {

// Twelve rules, no suffix, word boundaries required. The shared calendar rules come before them
// in the assembled grammar.
DuePhraseGrammar table();

// The text before a clock time ends in a recurring or past weekday, then separators and any run of
// pada, jam, pukul, setengah or numbers: the time names no due and claims its text.
const DuePhraseReaders::EndPattern& timeVeto();

}  // namespace quorla::domain::DuePhraseIndonesianRules
