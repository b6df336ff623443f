// Runs a grammar's rules over a normalised title and keeps the phrase matches parsing reads.
#pragma once

#include <string_view>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseValue.h"

namespace quorla::domain::DuePhraseRuleSearch {

// Every rule is tried from every scalar position; a hit that passes the boundary test goes to the
// rule's reader. Hits overlapping a blocked reading are dropped, then the longest of overlapping
// hits wins (earlier start, then earlier rule, on ties), and with `excludedCalendarWeekday` the
// exclusion and weekday-date merge pass runs. The result is non-overlapping, by ascending start,
// in UTF-16 units of `text`, and holds no blocked value.
std::vector<DuePhraseMatch> search(std::u16string_view text, const DuePhraseGrammar& grammar);

// search into `matches`, whose storage it reuses.
void search(std::u16string_view text, const DuePhraseGrammar& grammar,
            std::vector<DuePhraseMatch>& matches);

}  // namespace quorla::domain::DuePhraseRuleSearch
