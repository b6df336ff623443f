// The Thai due-phrase table: วันนี้, พรุ่งนี้, มะรืน, weekdays (วันจันทร์, จันทร์หน้า), สัปดาห์หน้า, the
// six-hour clock (ตีสอง, สี่โมงเย็น, บ่ายสองโมง, สองทุ่ม, เที่ยง, เที่ยงคืน) and 24-hour forms, with
// minutes in digits or words. Words are not spaced, so each reader checks its neighbours itself.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseThaiRules {

// Eighteen rules, no suffix, no word boundaries. The shared calendar rules with Buddhist-era
// years come before them in the assembled grammar.
DuePhraseGrammar table();

// The text before a clock time ends in every weekday, every day, yesterday or a past weekday,
// maybe with ตอน or เวลา: the time names no due.
const DuePhraseReaders::EndPattern& timeVeto();

// The text before an hour word ends in a longer clock phrase or a number (ตี, บ่าย, 5).
const DuePhraseReaders::EndPattern& clockGuardBefore();

// The text before a day word ends in a recurring, past or possessive context, or in a Latin letter
// or digit.
const DuePhraseReaders::EndPattern& dayVeto();

}  // namespace quorla::domain::DuePhraseThaiRules
