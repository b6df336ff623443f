#include "Domain/DuePhrase/Engine/DuePhraseRuleSearch.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/DuePhrase/Engine/DuePhraseRulePlan.h"

namespace quorla::domain::DuePhraseRuleSearch {
namespace {

// `order` ranks hits of one length and start as the rules were written: by rule, then by start.
struct Found {
    DuePhraseMatch match;
    std::size_t order;
};

constexpr bool isLetterMarkOrNumber(char16_t unit) {
    if (unit < 0x80) {
        return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
               (unit >= u'0' && unit <= u'9');
    }
    return (U_GET_GC_MASK(unit) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

// What the boundary tests need to know of a unit, as bits.
enum UnitTrait : std::uint8_t {
    kLetterMarkOrNumber = 1,
    kApostrophe = 2,
    kDigit = 4,
    // A unit after which a digit continues a number: a digit, '.' or ':'.
    kNumberGoesOn = 8,
    kLeadSurrogate = 16,
    kTrailSurrogate = 32,
};

constexpr std::uint8_t traitsOf(char16_t unit) {
    if (U16_IS_LEAD(unit)) {
        return kLeadSurrogate;
    }
    if (U16_IS_TRAIL(unit)) {
        return kTrailSurrogate;
    }
    std::uint8_t traits = 0;
    if (isLetterMarkOrNumber(unit)) {
        traits |= kLetterMarkOrNumber;
    }
    if (unit == u'\'' || unit == u'\u2019') {
        traits |= kApostrophe;
    }
    if (unit >= u'0' && unit <= u'9') {
        traits |= kDigit | kNumberGoesOn;
    }
    if (unit == u'.' || unit == u':') {
        traits |= kNumberGoesOn;
    }
    return traits;
}

// The traits of the ASCII units, built while compiling, so that a lookup needs no guard of a
// static's initialisation and inlines.
constexpr std::array<std::uint8_t, 0x80> kAsciiTraits = [] {
    std::array<std::uint8_t, 0x80> table{};
    for (char16_t unit = 0; unit < 0x80; ++unit) {
        table[unit] = traitsOf(unit);
    }
    return table;
}();

// The traits of `unit`, ASCII by a table.
inline std::uint8_t unitTraits(char16_t unit) {
    return unit < 0x80 ? kAsciiTraits[unit] : traitsOf(unit);
}

// The traits of the unit at `index` of `text`, none outside it.
std::uint8_t traitsAt(std::u16string_view text, std::int64_t index) {
    return index < 0 || index >= static_cast<std::int64_t>(text.size())
               ? 0
               : unitTraits(text[static_cast<std::size_t>(index)]);
}

// A letter, mark or number at `index` (surrogate halves never are), or an apostrophe with one at
// `outer`, its neighbour away from the hit.
bool isWordUnitAt(std::u16string_view text, std::int64_t index, std::int64_t outer) {
    const std::uint8_t traits = traitsAt(text, index);
    if ((traits & kApostrophe) != 0) {
        return (traitsAt(text, outer) & kLetterMarkOrNumber) != 0;
    }
    return (traits & kLetterMarkOrNumber) != 0;
}

// No phrase starts inside a number, a decimal or a clock time.
bool startsInsideNumber(std::u16string_view text, std::int64_t start) {
    return (traitsAt(text, start) & kDigit) != 0 &&
           (traitsAt(text, start - 1) & kNumberGoesOn) != 0;
}

bool passesBoundaryTest(std::u16string_view text, std::int64_t start, std::int64_t end,
                        bool wordBoundary) {
    if (wordBoundary &&
        (isWordUnitAt(text, start - 1, start - 2) || isWordUnitAt(text, end, end + 1))) {
        return false;
    }
    if (startsInsideNumber(text, start)) {
        return false;
    }
    // Nor does one end inside one.
    const bool colonNext = end >= 0 && end < static_cast<std::int64_t>(text.size()) &&
                           text[static_cast<std::size_t>(end)] == u':';
    return !((traitsAt(text, end - 1) & kDigit) != 0 &&
             ((traitsAt(text, end) & kDigit) != 0 ||
              (colonNext && (traitsAt(text, end + 1) & kDigit) != 0)));
}

bool overlaps(const DuePhraseRange& a, const DuePhraseRange& b) {
    return a.start < b.end && b.start < a.end;
}

std::u16string_view slice(std::u16string_view text, std::int64_t from, std::int64_t to) {
    const auto length = static_cast<std::int64_t>(text.size());
    from = std::clamp<std::int64_t>(from, 0, length);
    to = std::clamp<std::int64_t>(to, from, length);
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

const DuePhraseDate* dateOf(const DuePhraseMatch& match) {
    return std::get_if<DuePhraseDate>(&match.value);
}

bool isCalendarDate(const DuePhraseMatch& match) {
    const DuePhraseDate* date = dateOf(match);
    return date && std::holds_alternative<DuePhraseCalendar>(date->spec);
}

bool isWeekdayDate(const DuePhraseMatch& match) {
    const DuePhraseDate* date = dateOf(match);
    return date && (std::holds_alternative<DuePhraseWeekday>(date->spec) ||
                    std::holds_alternative<DuePhraseNextWeekday>(date->spec));
}

// One thread's buffers, kept between searches so that a title allocates little; nothing a search
// calls searches again.
struct Scratch {
    DuePhraseRulePlan::Scratch plan;
    std::vector<int32_t> lastStarts;
    std::vector<Found> found;
    std::vector<DuePhraseRange> blocked;
    // What the reader of a hit sees, refilled for every hit.
    DuePhraseRuleContext context;
};

// Takes the hit of rule `ruleIndex` that `scratch.context.output` holds.
void takeHit(std::u16string_view text, const DuePhraseGrammar& grammar, std::size_t ruleIndex,
             Scratch& scratch) {
    const DuePhraseRule& rule = grammar.rules[ruleIndex];
    DuePhraseRuleContext& context = scratch.context;
    const int32_t start = context.output.start;
    const int32_t end = context.output.end;
    if (start == end || !passesBoundaryTest(text, start, end, grammar.wordBoundary)) {
        return;
    }
    context.before = text.substr(0, start);
    context.after = text.substr(end);
    const auto value = rule.read(context);
    if (!value) {
        return;
    }
    if (std::holds_alternative<DuePhraseBlocked>(*value)) {
        scratch.blocked.push_back({.end = end, .start = start});
        return;
    }
    int32_t grownEnd = end;
    if (grammar.suffix) {
        if (const auto suffixLength =
                DuePhrasePattern::prefixMatchLength(*grammar.suffix, text, end)) {
            grownEnd += *suffixLength;
        }
    }
    scratch.found.push_back({{{.end = grownEnd, .start = start}, *value},
                             ruleIndex * (text.size() + 1) + static_cast<std::size_t>(start)});
}

// True when a hit starting at `start` of `text` may pass the boundary test of a grammar with word
// boundaries: not inside a surrogate pair, after a word unit, or inside a number, the units before
// it classed as isWordUnit and startsInsideNumber class them. Asked at most units of a text, so
// inlined: as a call it cost more than its tests.
[[gnu::always_inline]] inline bool isWordStart(std::u16string_view text, std::size_t start) {
    if (start == 0) {
        return true;
    }
    const std::uint8_t traits = unitTraits(text[start]);
    const std::uint8_t back = unitTraits(text[start - 1]);
    const std::uint8_t wordBack =
        (back & kApostrophe) == 0 ? back : (start >= 2 ? unitTraits(text[start - 2]) : 0);
    return (wordBack & kLetterMarkOrNumber) == 0 &&
           !((traits & kTrailSurrogate) != 0 && (back & kLeadSurrogate) != 0) &&
           !((traits & kDigit) != 0 && (back & kNumberGoesOn) != 0);
}

// True when an anchored rule of `plan` may start at `start` of `text` by its first unit and the
// start is a word start. Most units follow an ASCII letter or digit, which no word start does:
// that test goes first, as it fails by words where the first-unit one fails unit by unit.
[[gnu::always_inline]] inline bool mayStartWordAt(const DuePhraseRulePlan& plan,
                                                  std::u16string_view text, std::size_t start) {
    if (start > 0 && text[start - 1] < 0x80 &&
        (kAsciiTraits[text[start - 1]] & kLetterMarkOrNumber) != 0) {
        return false;
    }
    return plan.anyAnchoredStartingWith(text[start]) && isWordStart(text, start);
}

// What one search knows of its text: the grammar's plan and the last start each rule's literals
// allow.
struct Search {
    std::u16string_view text;
    const DuePhraseGrammar& grammar;
    const DuePhraseRulePlan& plan;
    Scratch& scratch;

    // A match starting at `from` or later lies in the text from there on, and so do the literals
    // it holds.
    bool mayMatch(std::size_t rule, int32_t from) const { return from <= scratch.lastStarts[rule]; }
};

// Tries every anchored rule at every word start, start by start: at each, only the rules a
// match may start there for by its first units, and that may still match from there on. The
// first unit rules out most starts, so a start is only then asked whether it starts a word; and
// no rule is tried past the latest last start.
void runAnchoredRules(Search& search) {
    const std::u16string_view text = search.text;
    const DuePhraseRulePlan& plan = search.plan;
    const auto end = static_cast<std::size_t>(std::clamp<int64_t>(
        int64_t{search.scratch.plan.latest} + 1, 0, static_cast<int64_t>(text.size())));
    // The rules whose literals the text holds at all: most titles lack those of most rules, which
    // are then passed over without a look at their last start.
    const std::vector<std::uint64_t>& present = search.scratch.plan.present;
    for (std::size_t start = 0; start < end; ++start) {
        if (!mayStartWordAt(plan, text, start)) {
            continue;
        }
        // A word start is never inside a surrogate pair, as anchoredStartingAt asks.
        for (std::size_t word = 0; word < plan.ruleWords(); ++word) {
            for (std::uint64_t bits = plan.anchoredStartingAt(text, start, word) & present[word];
                 bits != 0; bits &= bits - 1) {
                const std::size_t rule =
                    word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                const DuePhrasePattern::Prepared& pattern = plan.pattern(rule);
                const auto at = static_cast<int32_t>(start);
                if (!search.mayMatch(rule, at)) {
                    continue;
                }
                // An empty hit is dropped by takeHit.
                if (DuePhrasePattern::matchAt(pattern, text, at, search.scratch.context.output)) {
                    takeHit(text, search.grammar, rule, search.scratch);
                }
            }
        }
    }
}

// runAnchoredRules for a plan that checksStartsTogether: at each word start some rule may start
// at by its first units, one walk tells which rules' checks pass there.
void runRulesCheckedTogether(Search& search) {
    const std::u16string_view text = search.text;
    const DuePhraseRulePlan& plan = search.plan;
    for (std::size_t start = 0; start < text.size(); ++start) {
        if (!mayStartWordAt(plan, text, start)) {
            continue;
        }
        std::uint64_t bits = plan.anchoredStartingAt(text, start, 0);
        if (bits == 0) {
            continue;
        }
        for (bits &= plan.mayStartAt(text, start); bits != 0; bits &= bits - 1) {
            const auto rule = static_cast<std::size_t>(std::countr_zero(bits));
            // An empty hit is dropped by takeHit.
            if (DuePhrasePattern::matchAtChecked(plan.pattern(rule), text,
                                                 static_cast<int32_t>(start),
                                                 search.scratch.context.output)) {
                takeHit(text, search.grammar, rule, search.scratch);
            }
        }
    }
}

// Searches the text for every hit of a rule that is not anchored.
void runRule(Search& search, std::size_t index) {
    const std::u16string_view text = search.text;
    const DuePhrasePattern::Prepared& pattern = search.plan.pattern(index);
    const auto length = static_cast<int32_t>(text.size());
    DuePhrasePattern::Match& hit = search.scratch.context.output;
    for (int32_t position = 0; position < length && search.mayMatch(index, position);) {
        if (!DuePhrasePattern::searchNonEmpty(pattern, text, position, hit,
                                              search.scratch.lastStarts[index])) {
            return;
        }
        const int32_t start = hit.start;
        // Hits may overlap: the next search starts one scalar after this hit's start.
        position =
            start + (start + 1 < length && U16_IS_LEAD(text[start]) && U16_IS_TRAIL(text[start + 1])
                         ? 2
                         : 1);
        takeHit(text, search.grammar, index, search.scratch);
    }
}

// Drops a calendar date introduced by a recurring or past weekday phrase, with a time right after
// it, and merges a weekday followed by an explicit date into that one date, in place: what stays
// is written over `matches` from the front, never ahead of the match being read.
void excludeAndMerge(std::u16string_view text, std::vector<DuePhraseMatch>& matches,
                     const std::string& excludedCalendarWeekday) {
    std::size_t kept = 0;
    bool dropping = false;
    std::int64_t droppedEnd = 0;
    for (std::size_t read = 0; read < matches.size(); ++read) {
        const DuePhraseMatch& match = matches[read];
        if (std::holds_alternative<DuePhraseTime>(match.value)) {
            if (dropping && DuePhrasePattern::test(R"(^[\s,),、]*$)",
                                                   slice(text, droppedEnd, match.range.start))) {
                continue;
            }
        } else if (isCalendarDate(match) &&
                   DuePhrasePattern::test(excludedCalendarWeekday,
                                          slice(text, 0, match.range.start))) {
            dropping = true;
            droppedEnd = match.range.end;
            continue;
        }
        if (kept > 0 && isWeekdayDate(matches[kept - 1]) && isCalendarDate(match)) {
            DuePhraseMatch& last = matches[kept - 1];
            const auto gap = slice(text, last.range.end, match.range.start);
            std::optional<std::int64_t> mergedEnd;
            const auto closing = DuePhrasePattern::test(R"(^[\s,、]*\(\s*$)", gap)
                                     ? DuePhrasePattern::prefixMatchLength(
                                           R"(\s*\))", text, static_cast<int32_t>(match.range.end))
                                     : std::nullopt;
            if (closing) {
                mergedEnd = match.range.end + *closing;
            } else if (DuePhrasePattern::test(R"(^[\s,、]*$)", gap)) {
                mergedEnd = match.range.end;
            }
            if (mergedEnd) {
                last = DuePhraseMatch{{.end = *mergedEnd, .start = last.range.start}, match.value};
                dropping = false;
                droppedEnd = 0;
                continue;
            }
        }
        if (kept != read) {
            matches[kept] = match;
        }
        ++kept;
        dropping = false;
        droppedEnd = 0;
    }
    matches.resize(kept);
}

// The search with the plan of `grammar`, into `kept`.
void searchWith(std::u16string_view text, const DuePhraseGrammar& grammar,
                const DuePhraseRulePlan& plan, std::vector<DuePhraseMatch>& kept) {
    thread_local Scratch scratch;
    scratch.found.clear();
    scratch.blocked.clear();
    Search state{.text = text, .grammar = grammar, .plan = plan, .scratch = scratch};
    if (plan.checksStartsTogether()) {
        runRulesCheckedTogether(state);
    } else {
        plan.lastStarts(text, scratch.plan, scratch.lastStarts);
        // Hits are ranked by rule and start whatever order they are found in.
        for (const std::size_t index : plan.searchedRules()) {
            runRule(state, index);
        }
        if (plan.anyAnchored()) {
            runAnchoredRules(state);
        }
    }
    std::vector<Found>& found = scratch.found;
    const std::vector<DuePhraseRange>& blocked = scratch.blocked;
    std::erase_if(found, [&](const Found& candidate) {
        return std::any_of(blocked.begin(), blocked.end(), [&](const DuePhraseRange& range) {
            return overlaps(candidate.match.range, range);
        });
    });
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        const auto lengthA = a.match.range.end - a.match.range.start;
        const auto lengthB = b.match.range.end - b.match.range.start;
        if (lengthA != lengthB) {
            return lengthA > lengthB;
        }
        if (a.match.range.start != b.match.range.start) {
            return a.match.range.start < b.match.range.start;
        }
        return a.order < b.order;
    });
    kept.clear();
    for (const auto& candidate : found) {
        if (std::none_of(kept.begin(), kept.end(), [&](const DuePhraseMatch& match) {
                return overlaps(match.range, candidate.match.range);
            })) {
            kept.push_back(candidate.match);
        }
    }
    std::sort(kept.begin(), kept.end(),
              [](const auto& a, const auto& b) { return a.range.start < b.range.start; });
    if (grammar.excludedCalendarWeekday) {
        excludeAndMerge(text, kept, *grammar.excludedCalendarWeekday);
    }
}

}  // namespace

std::vector<DuePhraseMatch> search(std::u16string_view text, const DuePhraseGrammar& grammar) {
    std::vector<DuePhraseMatch> matches;
    search(text, grammar, matches);
    return matches;
}

void search(std::u16string_view text, const DuePhraseGrammar& grammar,
            std::vector<DuePhraseMatch>& matches) {
    if (const DuePhraseRulePlan* plan = DuePhraseRulePlan::stored(grammar)) {
        searchWith(text, grammar, *plan, matches);
        return;
    }
    // Any grammar but a locale's gets a plan of its own for the one search.
    searchWith(text, grammar, DuePhraseRulePlan(grammar), matches);
}

}  // namespace quorla::domain::DuePhraseRuleSearch
