// The Arabic due-phrase table: relative days, weekday names and clock times, optionally with a
// time-of-day word. Arabic reads no calendar dates. Words are written as normalisation leaves
// them: no vowel marks or tatweel, alef with hamza or madda folded to plain alef.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseArabicRules {

// Seven rules, no suffix, word boundaries required.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseArabicRules
