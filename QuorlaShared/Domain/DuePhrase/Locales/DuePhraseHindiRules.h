// The Hindi due-phrase table: relative days, weekday names and clock times with बजे or a colon,
// optionally after a time-of-day word. Hindi reads no calendar dates.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseHindiRules {

// Six rules; a following को joins the phrase; word boundaries required.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseHindiRules
