// The titles the corpus test reads and the engine tests search, per locale: phrases, titles
// with none, look-alikes that must not match and titles of 200 scalars.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseCandidate.h"
#include "Domain/DuePhrase/Engine/DuePhraseLocale.h"
#include "Domain/DuePhrase/Engine/DuePhraseToday.h"

namespace quorla::domain {

// Wednesday 15 January 2025, 10:00: the day and minute every corpus title is read on.
inline constexpr DuePhraseToday kDuePhraseCorpusToday{
    .day = 15, .isoWeekday = 3, .month = 1, .year = 2025};
inline constexpr std::int64_t kDuePhraseCorpusNow = 600;

struct DuePhraseLocaleCorpus {
    DuePhraseLocale locale;
    std::vector<std::string> titles;
};

// Every locale in its fixed order, each with the same kinds of title.
const std::vector<DuePhraseLocaleCorpus>& duePhraseCorpus();

// The readings of one title on one line: "-" for none, else each as "date[ time] @start-end,..."
// joined by " | ", best first.
std::string describeDuePhraseReadings(const std::vector<DuePhraseCandidate>& readings);

}  // namespace quorla::domain
