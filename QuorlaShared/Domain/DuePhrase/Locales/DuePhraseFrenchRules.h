// The French due-phrase table: relative days, weekday names and clock times such as "15h30",
// "à 9 heures et quart", "dix-sept heures", "midi et demi" or "3h de l'après-midi". French keeps
// its accents after normalisation, so the words carry them. The shared calendar rules come
// before these rules in the assembled grammar.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseFrenchRules {

// Eight rules of its own, no suffix, word boundaries required.
DuePhraseGrammar table();

// The text before demain ends in a determiner that makes it a noun (le, notre).
const DuePhraseReaders::EndPattern& determinerBefore();

// The text before a clock time ends in a recurring or past weekday, maybe with à or vers (chaque
// lundi à, le lundi, lundi dernier): the time names no due.
const DuePhraseReaders::EndPattern& recurringWeekdayBefore();

}  // namespace quorla::domain::DuePhraseFrenchRules
