// The French due-phrase table: relative days, weekday names and clock times such as "15h30",
// "à 9 heures et quart", "dix-sept heures", "midi et demi" or "3h de l'après-midi". French keeps
// its accents after normalisation, so the words carry them. The shared calendar rules come
// before these rules in the assembled grammar.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseFrenchRules {

// Eight rules of its own, no suffix, word boundaries required.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseFrenchRules
