// Due phrases in a typed title: any title under any locale, at any minute of any real day, parses
// without fault, and every range lies inside the title on its grapheme boundaries.
//
// Input: one byte choosing the locale, two bytes the minute of the day, two bytes the day (from
// 2000-01-01), then the title.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"
#include "Domain/testing/GraphemeBoundaries.h"

namespace {

using namespace quorla::domain;

constexpr std::size_t kHeaderSize = 5;

DuePhraseToday dayFromStart(unsigned daysAfter2000) {
    using namespace std::chrono;
    const sys_days day = sys_days{2000y / January / 1} + days{daysAfter2000};
    const year_month_day date{day};
    return {.day = static_cast<unsigned>(date.day()),
            .isoWeekday = weekday{day}.iso_encoding(),
            .month = static_cast<unsigned>(date.month()),
            .year = static_cast<int>(date.year())};
}

}  // namespace

// Each locale's grammar is built on its first parse: built here, so libFuzzer's per-input time
// limit measures parsing only.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const auto& locale : DuePhraseLogic::duePhraseLocales) {
        static_cast<void>(DuePhraseLogic::parseDuePhrases(
            {.locale = locale, .nowMinutes = 0, .text = "x", .today = dayFromStart(0)}));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize) {
        return 0;
    }
    const auto locale =
        DuePhraseLogic::duePhraseLocales[data[0] % DuePhraseLogic::duePhraseLocales.size()];
    const auto nowMinutes = static_cast<std::int64_t>((data[1] << 8 | data[2]) % 1440);
    const DuePhraseToday today = dayFromStart(static_cast<unsigned>(data[3] << 8 | data[4]));
    const std::string title(reinterpret_cast<const char*>(data) + kHeaderSize, size - kHeaderSize);

    const auto candidates = DuePhraseLogic::parseDuePhrases(
        {.locale = locale, .nowMinutes = nowMinutes, .text = title, .today = today});
    if (candidates.empty()) {
        return 0;
    }
    const std::set<std::int64_t> boundaries = testing::graphemeBoundaries(title);
    for (const auto& candidate : candidates) {
        if (candidate.ranges.empty() || candidate.ranges.size() > 2) {
            std::abort();
        }
        for (const auto& range : candidate.ranges) {
            if (range.start >= range.end || !boundaries.contains(range.start) ||
                !boundaries.contains(range.end)) {
                std::abort();
            }
        }
        if (candidate.ranges.size() == 2 && candidate.ranges[0].end > candidate.ranges[1].start) {
            std::abort();
        }
        DuePhraseLogic::removeDuePhrase(title, candidate);
    }
    return 0;
}
