// The Vietnamese due-phrase table: hôm nay, ngày mai, ngày kia/mốt, weekdays (thứ hai ... chủ
// nhật), clock times with giờ (rưỡi, khắc, kém), 15:30, 15h30, 15h, an hour with a time of day,
// and trưa. Guards keep ordinals, durations, meals and times after a recurring or past day out.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseVietnameseRules {

// Nine rules, no suffix, word boundaries required. The shared calendar rules come before them in
// the assembled grammar.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseVietnameseRules
