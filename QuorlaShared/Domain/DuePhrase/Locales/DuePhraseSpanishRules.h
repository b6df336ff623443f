// The Spanish due-phrase table: relative days, weekday names and clock times with the time-of-day
// phrases "de la mañana" and the like. Spanish reads no calendar dates; its words are written
// without accents, as normalisation leaves them.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseSpanishRules {

// Eight rules, no suffix, word boundaries required.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseSpanishRules
