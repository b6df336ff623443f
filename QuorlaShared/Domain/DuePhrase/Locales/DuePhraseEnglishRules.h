// The English due-phrase table: relative days, weekday names and clock times.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseEnglishRules {

// Seven rules, no suffix, word boundaries required.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseEnglishRules
