// The Turkish due-phrase table: bugün, yarın, öbür gün (with case endings and kadar/dek),
// weekdays, haftaya, and clock times with saat, a case ending, buçuk, geçe/kala or a time of day,
// hour and minute numbers in words, and gece yarısı. Guards keep recurring and past days and
// counts (saat 3 kişi) out.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseTurkishRules {

// Fourteen rules, no suffix, word boundaries required. The shared calendar rules come before
// them in the assembled grammar.
DuePhraseGrammar table();

// The text before a clock time ends in a recurring or past weekday or day, maybe with a time of
// day and saat (her pazartesi saat, dün akşam): the time names no due.
const DuePhraseReaders::EndPattern& timeVeto();

// The text before a day or weekday ends in a recurring or past word (her, geçen hafta, bir).
const DuePhraseReaders::EndPattern& recurringBefore();

}  // namespace quorla::domain::DuePhraseTurkishRules
