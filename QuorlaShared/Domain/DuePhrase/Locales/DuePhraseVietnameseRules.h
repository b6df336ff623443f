// The Vietnamese due-phrase table: hôm nay, ngày mai, ngày kia/mốt, weekdays (thứ hai ... chủ
// nhật), clock times with giờ (rưỡi, khắc, kém), 15:30, 15h30, 15h, an hour with a time of day,
// and trưa. Guards keep ordinals, durations, meals and times after a recurring or past day out.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseVietnameseRules {

// Nine rules, no suffix, word boundaries required. The shared calendar rules come before them in
// the assembled grammar.
DuePhraseGrammar table();

// The text before a clock time ends in a recurring or past weekday or day, maybe with vào or lúc
// (mỗi thứ hai lúc, hôm qua): the time names no due.
const DuePhraseReaders::EndPattern& timeVetoBefore();

// The text before an hour ends in a clock time's hour and giờ (3 giờ 15): the hour is a minute.
const DuePhraseReaders::EndPattern& minuteContextBefore();

// The text before a bare hour ends in a duration word (trong, mất).
const DuePhraseReaders::EndPattern& durationBefore();

// The text before a bare hour ends in a waiting word (ngủ, chờ, đợi).
const DuePhraseReaders::EndPattern& waitingBefore();

// The text before trưa ends in a meal or rest word or a clock time (ăn, nghỉ, 12 giờ).
const DuePhraseReaders::EndPattern& mealBefore();

// The text before a day word ends in a recurring or past word (mỗi, hằng ngày), maybe with vào.
const DuePhraseReaders::EndPattern& recurringBefore();

}  // namespace quorla::domain::DuePhraseVietnameseRules
