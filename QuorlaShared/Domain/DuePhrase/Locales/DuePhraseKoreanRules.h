// The Korean due-phrase table: 오늘, 내일, 모레, weekdays (월요일 ... 일요일, after 다음 주), clock
// times with 시 in digits or native numbers (세 시 반, 오후 3시 15분), 15:30, and 정오 and 자정.
// Trailing particles belong to the match; guards keep recurring and past weekdays out.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseKoreanRules {

// Seven rules, no suffix, word boundaries required. The shared month-day and Korean calendar
// rules come before them in the assembled grammar.
DuePhraseGrammar table();

}  // namespace quorla::domain::DuePhraseKoreanRules
