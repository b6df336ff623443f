// The Brazilian Portuguese due-phrase table: relative days, weekday names with their "-feira"
// forms, next week, and clock times in digits or number words ("às 15h", "às três e meia da
// tarde", "ao meio-dia"). Its words are written without accents, as normalisation leaves them.
// The shared calendar rules come before these rules in the assembled grammar.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhrasePortugueseRules {

// Fifteen rules of its own, no suffix, word boundaries required.
DuePhraseGrammar table();

// The text before hoje, amanha or depois de amanha ends in a word that makes it a noun (de, o).
const DuePhraseReaders::EndPattern& determinerBefore();

// The text before a weekday ends in a recurring, past or plural lead (cada, todas as, os).
const DuePhraseReaders::EndPattern& weekdayLeadBefore();

// The text before a clock time ends in a recurring or past weekday (toda segunda, sexta
// passada,): the time is claimed and names no due.
const DuePhraseReaders::EndPattern& recurringWeekdayBefore();

// The text before a bare hour ends in a duration word (por, leva).
const DuePhraseReaders::EndPattern& durationBefore();

}  // namespace quorla::domain::DuePhrasePortugueseRules
