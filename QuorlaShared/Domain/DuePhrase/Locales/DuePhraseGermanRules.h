// The German due-phrase table: heute, morgen and übermorgen, weekday names, clock times with Uhr,
// a colon or after um, hour words, halb/viertel vor/viertel nach and mittags. Guards keep morgen
// as "morning" and times after a recurring or past day (jeden Montag um 9) out.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseGermanRules {

// Seven rules, no suffix, word boundaries required. The shared calendar rules with the dotted
// German dates come before them in the assembled grammar.
DuePhraseGrammar table();

// The text before a clock time ends in a recurring or past day, maybe with a time of day and um
// (jeden Montag um, gestern Abend): the time names no due.
const DuePhraseReaders::EndPattern& timeVeto();

// The text before heute, morgen or übermorgen ends in a word that makes it a noun or a time of day
// (am, guten, jeden).
const DuePhraseReaders::EndPattern& dayWordRefused();

// The text before a weekday ends in a recurring or past lead (jeden, letzten, alle).
const DuePhraseReaders::EndPattern& recurringBefore();

}  // namespace quorla::domain::DuePhraseGermanRules
