// The Chinese due-phrase tables. Simplified Chinese reads relative days, weekdays and clock times
// in digits; traditional Chinese also reads dates, date ranges, the month's end and Chinese
// numerals, and refuses recurring, past and attributive uses (每天, 上週一, 今天的).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseChineseRules {

// "zh-Hans": six rules; a following 的 and comma join the phrase; no word boundaries.
DuePhraseGrammar simplifiedTable();

// "zh-Hant": eleven rules of its own; a following 之前/以前/前 and comma join the phrase; no word
// boundaries. The shared calendar rules come before them in the assembled grammar.
DuePhraseGrammar traditionalTable();

// Decimal digits, or Chinese numerals up to two digits: 十 10, 十五 15, 二十 20, 三十一 31, 兩 2,
// 〇 0. None for anything else, such as 十十.
std::optional<std::int64_t> chineseNumeralParse(std::u16string_view text);

// The text before a traditional Chinese clock time ends in a recurring or past day, maybe with 的
// and a time of day (每天, 上週一, 昨天晚上): the time names no due.
const DuePhraseReaders::EndPattern& recurringDayBefore();

// The text ends in a Chinese numeral, so a match after it starts inside a number.
const DuePhraseReaders::EndPattern& numeralEnd();

}  // namespace quorla::domain::DuePhraseChineseRules
