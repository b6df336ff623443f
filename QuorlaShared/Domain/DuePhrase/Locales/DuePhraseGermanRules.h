// The German due-phrase table: heute, morgen and übermorgen, weekday names, clock times with Uhr,
// a colon or after um, hour words, halb/viertel vor/viertel nach and mittags. Guards keep morgen
// as "morning" and times after a recurring or past day (jeden Montag um 9) out.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseGermanRules {

// Seven rules, no suffix, word boundaries required. The shared calendar rules with the dotted
// German dates come before them in the assembled grammar.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseGermanRules
