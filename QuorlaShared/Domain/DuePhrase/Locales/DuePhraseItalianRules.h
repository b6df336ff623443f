// The Italian due-phrase table: relative days, weekday names and clock times such as "alle 9 e
// mezza" or "alle 10 di sera". Italian reads no calendar dates; its words are written without
// accents, as normalisation leaves them.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseItalianRules {

// Eight rules, no suffix, word boundaries required.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseItalianRules
