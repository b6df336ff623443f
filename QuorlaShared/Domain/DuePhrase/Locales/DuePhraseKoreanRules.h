// The Korean due-phrase table: 오늘, 내일, 모레, weekdays (월요일 ... 일요일, after 다음 주), clock
// times with 시 in digits or native numbers (세 시 반, 오후 3시 15분), 15:30, and 정오 and 자정.
// Trailing particles belong to the match; guards keep recurring and past weekdays out.
#pragma once

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseKoreanRules {

// Seven rules, no suffix, word boundaries required. The shared month-day and Korean calendar
// rules come before them in the assembled grammar.
DuePhraseGrammar table();

// The text before a clock time ends in a recurring or past weekday, maybe with a time of day (매주
// 월요일, 지난주, 월요일마다): the time names no due.
const DuePhraseReaders::EndPattern& timeVeto();

}  // namespace quorla::domain::DuePhraseKoreanRules
