// The Japanese due-phrase table: relative days in kanji and kana, weekday kanji, and clock times
// with 時 or a colon. Japanese reads no calendar dates.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseJapaneseRules {

// Ten rules; a following particle and comma join the phrase; no word boundaries.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseJapaneseRules
