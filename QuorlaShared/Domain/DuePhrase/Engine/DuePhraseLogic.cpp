/*
 * Turns a title into ranked due-date readings and cuts the chosen one out of it. A parse
 * normalises the title, searches the result for matches, resolves each date match against today,
 * lets CandidateBuilder combine dates and times, and ranks what comes out. Matches count in units
 * of the normalised text while candidates count in units of the title, and mapped() is the bridge
 * between the two. The working lists belong to the thread and are refilled by its next parse, so
 * the result holds no pointer into them.
 */
#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Domain/DuePhrase/Engine/DuePhraseDates.h"
#include "Domain/DuePhrase/Engine/DuePhraseFormat.h"
#include "Domain/DuePhrase/Engine/DuePhraseGap.h"
#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhraseRemoval.h"
#include "Domain/DuePhrase/Engine/DuePhraseRulePlan.h"
#include "Domain/DuePhrase/Engine/DuePhraseRuleSearch.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseLogic {
namespace {

std::string timeString(const DuePhraseTime& time) {
    return DuePhraseFormat::time(time.hour, time.minute);
}

// Points into the list of matches, which must therefore stay unchanged until the candidates have
// been built.
struct ResolvedDate {
    const DuePhraseMatch* match;
    std::string date;
};

// Builds candidates from the match list of one title, in creation order.
class CandidateBuilder {
public:
    // `entries`, emptied, receives the candidates.
    CandidateBuilder(const ParseDuePhrasesInput& input, const NormalizedDuePhraseText& normalized,
                     std::vector<RankedDuePhraseCandidate>& entries)
        : input_(input), normalized_(normalized), entries_(entries) {
        entries_.clear();
    }

    // Turns a range of the normalised text into one of the title. The end is exclusive, so it is
    // looked up through the last unit inside the range: 3 to 8 reads startMap[3] and endMap[7].
    // The range must hold at least one unit, as an empty one at 0 would look up index -1.
    DuePhraseRange mapped(const DuePhraseRange& range) const {
        return {.end = normalized_.endMap[static_cast<std::size_t>(range.end - 1)],
                .start = normalized_.startMap[static_cast<std::size_t>(range.start)]};
    }

    // Pairs first, then dates alone, then times alone.
    void build(const std::vector<ResolvedDate>& dates,
               const std::vector<const DuePhraseMatch*>& times) {
        // The most there can be, so the list grows at most once: 2 dates and 1 time give up to 2
        // pairs, 2 dates alone and 1 time alone, 5 in all. Weak dates make it fewer.
        entries_.reserve(dates.size() * times.size() + dates.size() + times.size());
        for (const auto& date : dates) {
            for (const auto* time : times) {
                addPair(date, *time);
            }
        }
        for (const auto& date : dates) {
            // A weak date counts only with a time tight against it, so it gives no candidate
            // alone. The first number of a key is the group: 0 for a tight pair, 1 for a pair
            // apart, 2 for a date alone, 3 for a time alone.
            if (!std::get<DuePhraseDate>(date.match->value).weak) {
                add(date.date, {mapped(date.match->range)}, std::nullopt,
                    {2, 0, date.match->range.start});
            }
        }
        for (const auto* match : times) {
            addTime(*match);
        }
    }

private:
    void addTime(const DuePhraseMatch& match) {
        const auto& time = std::get<DuePhraseTime>(match.value);
        // Strictly later: with nowMinutes at 540 (9:00), a title's 9:00 falls tomorrow and 9:01
        // falls today.
        const bool later = time.hour * 60 + time.minute > input_.nowMinutes;
        auto& date = later ? today_ : tomorrow_;
        // The outer optional tells whether the day was asked for, the inner one holds the answer.
        // An empty answer is thus remembered too, and a time without a day gives no candidate.
        if (!date) {
            date.emplace(DuePhraseDates::addDays(input_.today, later ? 0 : 1));
        }
        if (*date) {
            add(**date, {mapped(match.range)}, timeString(time), {3, 0, match.range.start});
        }
    }

    void addPair(const ResolvedDate& date, const DuePhraseMatch& time) {
        const DuePhraseMatch& dateMatch = *date.match;
        const bool dateFirst = dateMatch.range.start < time.range.start;
        const DuePhraseRange& first = dateFirst ? dateMatch.range : time.range;
        const DuePhraseRange& second = dateFirst ? time.range : dateMatch.range;
        const auto length = static_cast<std::int64_t>(normalized_.text.size());
        // The gap is what lies between the two phrases in the normalised text. Clamping its end to
        // its start keeps substr within bounds when the phrases overlap: a first phrase ending at
        // 8 and a second starting at 6 give an empty gap at 8, not a length of -2.
        const std::int64_t gapStart = std::clamp<std::int64_t>(first.end, 0, length);
        const std::int64_t gapEnd = std::clamp<std::int64_t>(second.start, gapStart, length);
        const std::u16string_view gap = std::u16string_view(normalized_.text)
                                            .substr(static_cast<std::size_t>(gapStart),
                                                    static_cast<std::size_t>(gapEnd - gapStart));
        const bool tight = DuePhraseGap::isTight(gap);
        if (std::get<DuePhraseDate>(dateMatch.value).weak && !tight) {
            return;
        }
        const DuePhraseRange firstInTitle = mapped(first);
        const DuePhraseRange secondInTitle = mapped(second);
        std::vector<DuePhraseRange> ranges;
        // A typed character that normalises to several units (½ is "1⁄2") can hold the end of one
        // phrase and the start of the other; stretches sharing it would overlap, so they make one.
        if (tight || firstInTitle.end > secondInTitle.start) {
            // One stretch takes in the gap as well, so a tight pair at 0 to 5 and 6 to 10 is
            // removed as 0 to 10, with whatever joined the two.
            ranges = {{.end = secondInTitle.end, .start = firstInTitle.start}};
        } else {
            ranges = {firstInTitle, secondInTitle};
        }
        add(date.date, std::move(ranges), timeString(std::get<DuePhraseTime>(time.value)),
            {tight ? 0 : 1, gapEnd - gapStart, first.start});
    }

    void add(const std::string& date, std::vector<DuePhraseRange> ranges,
             std::optional<std::string> time, std::array<std::int64_t, 3> key) {
        // Read before the ranges are moved into the candidate below. With two ranges, start and
        // end also span the text between them, which the ranges leave out.
        const std::int64_t start = ranges.front().start;
        const std::int64_t end = ranges.back().end;
        entries_.push_back({{.date = date,
                             .end = end,
                             .ranges = std::move(ranges),
                             .start = start,
                             .time = std::move(time)},
                            key});
    }

    const ParseDuePhrasesInput& input_;
    const NormalizedDuePhraseText& normalized_;
    // Today and tomorrow for times alone, each resolved on first use.
    std::optional<std::optional<std::string>> today_;
    std::optional<std::optional<std::string>> tomorrow_;
    std::vector<RankedDuePhraseCandidate>& entries_;
};

}  // namespace

void prepare(DuePhraseLocale locale) {
    // Called for the plan it stores; the result is not needed here.
    DuePhraseRulePlan::stored(DuePhraseGrammar::grammar(locale));
}

std::vector<DuePhraseCandidate> parseDuePhrases(const ParseDuePhrasesInput& input) {
    // Kept per thread with the lists below, so that a title allocates none of them.
    thread_local NormalizedDuePhraseText normalized;
    normalizeDuePhraseText(input.text, input.locale, normalized);
    thread_local std::vector<DuePhraseMatch> matches;
    DuePhraseRuleSearch::search(normalized.text, DuePhraseGrammar::grammar(input.locale), matches);
    // Without a match there is no reading, whatever content the title has.
    if (matches.empty()) {
        return {};
    }
    // Kept per thread, so that a title with a reading allocates no list of entries.
    thread_local std::vector<RankedDuePhraseCandidate> entries;
    CandidateBuilder builder(input, normalized, entries);

    // Each is filled anew here.
    thread_local std::vector<DuePhraseRange> allRanges;
    thread_local std::vector<ResolvedDate> dates;
    thread_local std::vector<const DuePhraseMatch*> times;
    allRanges.clear();
    dates.clear();
    times.clear();
    for (const auto& match : matches) {
        // Recorded before the date is resolved, so a phrase whose date does not resolve still
        // counts as a phrase in the content test below, though it yields no candidate.
        allRanges.push_back(builder.mapped(match.range));
        if (const auto* date = std::get_if<DuePhraseDate>(&match.value)) {
            if (auto resolved = DuePhraseDates::resolve(date->spec, input.today)) {
                dates.push_back({&match, std::move(*resolved)});
            }
        } else {
            times.push_back(&match);
        }
    }
    if (!DuePhraseRemoval::keepsContent(input.text, allRanges)) {
        return {};
    }

    // Dropping duplicates before the content test drops nothing more: a duplicate has the ranges
    // of the candidate it repeats.
    builder.build(dates, times);
    std::vector<DuePhraseCandidate> result = rankDuePhraseCandidates(std::span(entries));
    // A candidate can fail where the title as a whole passed: the single stretch of a tight pair
    // covers its gap, which allRanges left standing as content.
    std::erase_if(result, [&](const DuePhraseCandidate& candidate) {
        return !DuePhraseRemoval::keepsContent(input.text, candidate.ranges);
    });
    return result;
}

std::string removeDuePhrase(std::string_view title, const std::vector<DuePhraseRange>& ranges) {
    // Ranges count UTF-16 units, so the title is converted before the cut and back after it: é
    // takes two bytes in UTF-8 but one unit in UTF-16.
    return fromUtf16(DuePhraseRemoval::removed(toUtf16(title), ranges));
}

std::string removeDuePhrase(std::string_view title, const DuePhraseCandidate& candidate) {
    return removeDuePhrase(title, candidate.ranges);
}

}  // namespace quorla::domain::DuePhraseLogic
