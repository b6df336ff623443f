// The Thai due-phrase table: วันนี้, พรุ่งนี้, มะรืน, weekdays (วันจันทร์, จันทร์หน้า), สัปดาห์หน้า, the
// six-hour clock (ตีสอง, สี่โมงเย็น, บ่ายสองโมง, สองทุ่ม, เที่ยง, เที่ยงคืน) and 24-hour forms, with
// minutes in digits or words. Words are not spaced, so each reader checks its neighbours itself.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseThaiRules {

// Eighteen rules, no suffix, no word boundaries. The shared calendar rules with Buddhist-era
// years come before them in the assembled grammar.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseThaiRules
