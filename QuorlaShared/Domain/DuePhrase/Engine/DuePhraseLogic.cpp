#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "Domain/DuePhrase/Engine/DuePhraseDates.h"
#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/DuePhrase/Engine/DuePhraseRuleSearch.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseLogic {
namespace {

// All separators are in the Basic Multilingual Plane, so a code unit comparison is a scalar one.
bool isSeparatorPunctuation(char16_t unit) {
    switch (unit) {
        case u',':
        case u'、':
        case u'，':
        case u'،':
        case u':':
        case u'：':
        case u'。':
        case u'．':
            return true;
        default:
            return false;
    }
}

// A surrogate half is never whitespace or a separator, so trimming stops at it as it would at
// the scalar it belongs to.
bool isTrimmed(char16_t unit, bool withPunctuation) {
    return isTrimmableWhitespace(unit) || (withPunctuation && isSeparatorPunctuation(unit));
}

std::u16string trim(std::u16string_view text, bool start, bool end, bool withPunctuation) {
    std::size_t begin = 0;
    std::size_t limit = text.size();
    while (start && begin < limit && isTrimmed(text[begin], withPunctuation)) {
        ++begin;
    }
    while (end && limit > begin && isTrimmed(text[limit - 1], withPunctuation)) {
        --limit;
    }
    return std::u16string(text.substr(begin, limit - begin));
}

// Content is any scalar that is neither whitespace nor punctuation: letters, marks, digits and
// symbols such as emoji. A lone surrogate counts as the replacement character it becomes in
// UTF-8, a symbol.
bool hasContent(std::u16string_view text) {
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t index = 0; index < length;) {
        UChar32 scalar = 0;
        U16_NEXT(text.data(), index, length, scalar);
        constexpr auto kPunctuation = U_GC_PC_MASK | U_GC_PD_MASK | U_GC_PS_MASK | U_GC_PE_MASK |
                                      U_GC_PI_MASK | U_GC_PF_MASK | U_GC_PO_MASK;
        if (U_IS_SURROGATE(scalar) || (!isTrimmableWhitespace(static_cast<char32_t>(scalar)) &&
                                       (U_GET_GC_MASK(scalar) & kPunctuation) == 0)) {
            return true;
        }
    }
    return false;
}

// removeDuePhrase on the title in UTF-16, giving UTF-16.
std::u16string removedUtf16(std::u16string_view text, const std::vector<DuePhraseRange>& ranges) {
    const auto length = static_cast<std::int64_t>(text.size());
    const auto clamp = [length](std::int64_t position) {
        return static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, length));
    };
    const auto slice = [&](std::int64_t from, std::int64_t to) {
        const std::size_t begin = clamp(from);
        return text.substr(begin, std::max(begin, clamp(to)) - begin);
    };

    std::vector<DuePhraseRange> sorted = ranges;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    std::vector<std::u16string_view> pieces;
    std::int64_t cursor = 0;
    for (const auto& range : sorted) {
        pieces.push_back(slice(cursor, std::max(cursor, range.start)));
        cursor = std::max(cursor, range.end);
    }
    pieces.push_back(slice(cursor, length));

    std::u16string joined;
    for (const auto piece : pieces) {
        std::u16string left = trim(joined, false, true, false);
        const std::u16string right = trim(piece, true, false, false);
        const bool spaced = left.size() < joined.size() || right.size() < piece.size();
        if (left.empty()) {
            joined = right;
            continue;
        }
        if (spaced && !right.empty()) {
            left += u' ';
        }
        joined = left + right;
    }
    return trim(joined, true, true, true);
}

std::string timeString(const DuePhraseTime& time) {
    const auto twoDigits = [](std::int64_t value) {
        std::string digits = std::to_string(value);
        return digits.size() < 2 ? std::string(2 - digits.size(), '0') + digits : digits;
    };
    return twoDigits(time.hour) + ":" + twoDigits(time.minute);
}

struct Entry {
    DuePhraseCandidate candidate;
    std::array<std::int64_t, 3> key;
};

// Builds candidates from the match list of one title, in creation order.
class CandidateBuilder {
public:
    CandidateBuilder(const ParseDuePhrasesInput& input, const NormalizedDuePhraseText& normalized)
        : input_(input), normalized_(normalized) {}

    DuePhraseRange mapped(const DuePhraseRange& range) const {
        return {.end = normalized_.endMap[static_cast<std::size_t>(range.end - 1)],
                .start = normalized_.startMap[static_cast<std::size_t>(range.start)]};
    }

    void addPairs(const std::vector<std::pair<DuePhraseMatch, std::string>>& dates,
                  const std::vector<DuePhraseMatch>& times) {
        for (const auto& [date, dateString] : dates) {
            for (const auto& time : times) {
                addPair(date, dateString, time);
            }
        }
    }

    void addDates(const std::vector<std::pair<DuePhraseMatch, std::string>>& dates) {
        for (const auto& [date, dateString] : dates) {
            if (!std::get<DuePhraseDate>(date.value).weak) {
                add({dateString, {mapped(date.range)}, std::nullopt}, {2, 0, date.range.start});
            }
        }
    }

    void addTimes(const std::vector<DuePhraseMatch>& times) {
        for (const auto& match : times) {
            const auto& time = std::get<DuePhraseTime>(match.value);
            const auto date = DuePhraseDates::addDays(
                input_.today, time.hour * 60 + time.minute > input_.nowMinutes ? 0 : 1);
            if (date) {
                add({*date, {mapped(match.range)}, timeString(time)}, {3, 0, match.range.start});
            }
        }
    }

    std::vector<Entry> entries() && { return std::move(entries_); }

private:
    struct Reading {
        std::string date;
        std::vector<DuePhraseRange> ranges;
        std::optional<std::string> time;
    };

    void addPair(const DuePhraseMatch& date, const std::string& dateString,
                 const DuePhraseMatch& time) {
        const bool dateFirst = date.range.start < time.range.start;
        const DuePhraseRange& first = dateFirst ? date.range : time.range;
        const DuePhraseRange& second = dateFirst ? time.range : date.range;
        const auto length = static_cast<std::int64_t>(normalized_.text.size());
        const std::int64_t gapStart = std::clamp<std::int64_t>(first.end, 0, length);
        const std::int64_t gapEnd = std::clamp<std::int64_t>(second.start, gapStart, length);
        const std::u16string_view gap = std::u16string_view(normalized_.text)
                                            .substr(static_cast<std::size_t>(gapStart),
                                                    static_cast<std::size_t>(gapEnd - gapStart));
        const bool tight = DuePhrasePattern::test(R"(^[\s,、，،]*(?:の)?\s*$)", gap);
        if (std::get<DuePhraseDate>(date.value).weak && !tight) {
            return;
        }
        const DuePhraseRange firstInTitle = mapped(first);
        const DuePhraseRange secondInTitle = mapped(second);
        std::vector<DuePhraseRange> ranges;
        // A typed character that normalises to several units (½ is "1⁄2") can hold the end of one
        // phrase and the start of the other; stretches sharing it would overlap, so they make one.
        if (tight || firstInTitle.end > secondInTitle.start) {
            ranges.push_back({.end = secondInTitle.end, .start = firstInTitle.start});
        } else {
            ranges.push_back(firstInTitle);
            ranges.push_back(secondInTitle);
        }
        add({dateString, std::move(ranges), timeString(std::get<DuePhraseTime>(time.value))},
            {tight ? 0 : 1, gapEnd - gapStart, first.start});
    }

    void add(Reading reading, std::array<std::int64_t, 3> key) {
        const std::int64_t start = reading.ranges.front().start;
        const std::int64_t end = reading.ranges.back().end;
        entries_.push_back({{.date = std::move(reading.date),
                             .end = end,
                             .ranges = std::move(reading.ranges),
                             .start = start,
                             .time = std::move(reading.time)},
                            key});
    }

    const ParseDuePhrasesInput& input_;
    const NormalizedDuePhraseText& normalized_;
    std::vector<Entry> entries_;
};

}  // namespace

std::vector<DuePhraseCandidate> parseDuePhrases(const ParseDuePhrasesInput& input) {
    const NormalizedDuePhraseText normalized = normalizeDuePhraseText(input.text, input.locale);
    const std::vector<DuePhraseMatch> matches =
        DuePhraseRuleSearch::search(normalized.text, DuePhraseGrammar::grammar(input.locale));
    // Without a match there is no reading, whatever content the title has.
    if (matches.empty()) {
        return {};
    }
    const std::u16string title = toUtf16(input.text);
    CandidateBuilder builder(input, normalized);

    std::vector<DuePhraseRange> allRanges;
    std::vector<std::pair<DuePhraseMatch, std::string>> dates;
    std::vector<DuePhraseMatch> times;
    for (const auto& match : matches) {
        allRanges.push_back(builder.mapped(match.range));
        if (const auto* date = std::get_if<DuePhraseDate>(&match.value)) {
            if (auto resolved = DuePhraseDates::resolve(date->spec, input.today)) {
                dates.emplace_back(match, std::move(*resolved));
            }
        } else {
            times.push_back(match);
        }
    }
    if (!hasContent(removedUtf16(title, allRanges))) {
        return {};
    }

    builder.addPairs(dates, times);
    builder.addDates(dates);
    builder.addTimes(times);
    std::vector<Entry> entries = std::move(builder).entries();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });

    std::vector<DuePhraseCandidate> result;
    std::unordered_set<DuePhraseCandidate> seen;
    for (auto& entry : entries) {
        if (seen.contains(entry.candidate) ||
            !hasContent(removedUtf16(title, entry.candidate.ranges))) {
            continue;
        }
        seen.insert(entry.candidate);
        result.push_back(std::move(entry.candidate));
    }
    return result;
}

std::string removeDuePhrase(std::string_view title, const std::vector<DuePhraseRange>& ranges) {
    return fromUtf16(removedUtf16(toUtf16(title), ranges));
}

std::string removeDuePhrase(std::string_view title, const DuePhraseCandidate& candidate) {
    return removeDuePhrase(title, candidate.ranges);
}

}  // namespace quorla::domain::DuePhraseLogic
