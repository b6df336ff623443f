// The Brazilian Portuguese due-phrase table: relative days, weekday names with their "-feira"
// forms, next week, and clock times in digits or number words ("às 15h", "às três e meia da
// tarde", "ao meio-dia"). Its words are written without accents, as normalisation leaves them.
// The shared calendar rules come before these rules in the assembled grammar.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhrasePortugueseRules {

// Fifteen rules of its own, no suffix, word boundaries required.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhrasePortugueseRules
