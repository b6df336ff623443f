// How each locale with calendar rules writes its dates: the data the shared calendar rules are
// built from. A locale that writes dates gets a row here; no code changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseLocale.h"

namespace quorla::domain::DuePhraseCalendarLocales {

// The words that may introduce a numeric date written with dots ("le", "am", ...); none for the
// locales without dotted dates.
std::optional<std::string> articleWords(DuePhraseLocale locale);

// The locale's month names and the pieces around them; none for "zh-Hant", "ko" and the locales
// without calendar rules.
std::optional<DuePhraseGrammar::NamedCalendar> namedCalendar(DuePhraseLocale locale);

// The twelve Korean month names, 일월 to 십이월.
const std::vector<std::string>& koreanMonths();

}  // namespace quorla::domain::DuePhraseCalendarLocales
