// Table rows for parseDuePhrases: a title read under a locale on a given day and minute, and the
// candidates it must give, best first.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"

namespace quorla::domain {

// Wednesday 15 January 2025, 10:00.
inline constexpr DuePhraseToday kDuePhraseTestToday{
    .day = 15, .isoWeekday = 3, .month = 1, .year = 2025};
inline constexpr std::int64_t kDuePhraseTestNow = 600;

struct DuePhraseParseCase {
    DuePhraseLocale locale;
    const char* title;
    std::vector<DuePhraseCandidate> expected;
    DuePhraseToday today = kDuePhraseTestToday;
    std::int64_t nowMinutes = kDuePhraseTestNow;
};

// A candidate of one stretch [start, end) of the title, with or without a time.
inline DuePhraseCandidate dueAt(std::string date, std::int64_t start, std::int64_t end,
                                std::optional<std::string> time = std::nullopt) {
    return {.date = std::move(date),
            .end = end,
            .ranges = {{.end = end, .start = start}},
            .start = start,
            .time = std::move(time)};
}

// Failures show candidates as "2025-01-16 09:00 [0,8)".
inline void PrintTo(const DuePhraseCandidate& candidate, std::ostream* out) {
    *out << candidate.date << ' ' << candidate.time.value_or("--:--");
    for (const auto& range : candidate.ranges) {
        *out << " [" << range.start << ',' << range.end << ')';
    }
}

inline void expectParses(std::span<const DuePhraseParseCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(toRawValue(c.locale)) + " \"" + c.title + "\"");
        EXPECT_EQ(DuePhraseLogic::parseDuePhrases({.locale = c.locale,
                                                   .nowMinutes = c.nowMinutes,
                                                   .text = c.title,
                                                   .today = c.today}),
                  c.expected);
    }
}

}  // namespace quorla::domain
