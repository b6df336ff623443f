// The operations and readers every locale table builds its rules from. Word lists compare like
// canonically equivalent strings, so every lookup goes through NFC.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

namespace quorla::domain::DuePhraseReaders {

enum class DuePhraseMeridiem { am, pm, evening, noon, night, overnight, brazilianNight };

using Accept = std::function<bool(const DuePhraseRuleContext&)>;
using NumberFallback = std::function<std::optional<std::int64_t>(std::u16string_view)>;

// Words as the tables write them (UTF-8, normalised form) with their values.
using WordValues = std::vector<std::pair<std::string, std::int64_t>>;
using MeridiemWords = std::vector<std::pair<std::string, DuePhraseMeridiem>>;

// Word edges in patterns. kBoundaryStart is the start of the text or one character that is no
// letter, mark or number; it consumes that character, so it opens tests of the text before a
// match. kWordEnd is a look-ahead: no letter, mark or number follows.
inline constexpr std::string_view kBoundaryStart = R"((?:^|[^\p{L}\p{M}\p{N}]))";
inline constexpr std::string_view kWordEnd = R"((?![\p{L}\p{M}\p{N}]))";

// The pieces of a pattern joined in order.
std::string concat(std::initializer_list<std::string_view> pieces);

// `text` in NFC, as UTF-8: the form word lists are keyed by.
std::string nfcKey(std::u16string_view text);

// True when `pattern` finds a match in `text` (DuePhrasePattern::test).
bool matches(std::string_view pattern, std::u16string_view text);

// A pattern for the text before a match whose every match ends at the end of that text, with what
// lets it be tested cheaply. Every match, less its trailing whitespace, ends in one of `endings`
// (empty: not known), and with `wholeWordEndings` in one that, if it starts with a letter, mark or
// number, has none of those right before it; with `decidedByEndings` as well, every text that ends
// so has a match. A text with a match has one of at most `maxWords` words, a word being a run of
// letters, marks and numbers (none: no bound). The pattern sees nothing before a match's start but
// through a leading kBoundaryStart: no other "^", "\b", "\B", "\A", "\G" or look-behind.
struct EndPattern {
    // The endings, with the low bytes of the units they end in: a text whose last unit ends none
    // of them is ruled out without comparing each ending, as long lists would.
    class Endings {
    public:
        Endings() = default;
        Endings(std::initializer_list<std::u16string> endings)
            : Endings(std::vector<std::u16string>(endings)) {}
        Endings(std::vector<std::u16string> endings);

        bool empty() const { return texts_.empty(); }
        const std::vector<std::u16string>& texts() const { return texts_; }
        // False only when no ending ends `text`.
        bool mayEnd(std::u16string_view text) const {
            return hasEmpty_ || (!text.empty() && lastLowBytes_[text.back() & 0xFFU]);
        }

    private:
        std::vector<std::u16string> texts_;
        std::bitset<256> lastLowBytes_;
        bool hasEmpty_ = false;
    };

    std::string pattern;
    Endings endings;
    std::optional<std::size_t> maxWords;
    bool wholeWordEndings = false;
    bool decidedByEndings = false;
};

// DuePhrasePattern::test(end.pattern, text), found cheaper: false at once when `text` less its
// trailing whitespace ends in none of the endings, true at once when it does and they decide, else
// the pattern searched over lastWords only.
bool endMatches(const EndPattern& end, std::u16string_view text);

// The end of `text` from the last scalar of its (words + 1)-th last word on; all of it when it has
// no more words. A match of at most `words` words that ends at the end of `text` lies in it.
std::u16string_view lastWords(std::u16string_view text, std::size_t words);

// The text of the named group, or none when it took no part in the match; it lives as long as
// the context. Inline: readers ask for several groups of every hit.
inline std::optional<std::u16string_view> groupText(const DuePhraseRuleContext& context,
                                                    std::string_view name) {
    if (const auto found = context.output.groups.find(name); found != context.output.groups.end()) {
        return found->second;
    }
    return std::nullopt;
}

// The last run of letters and marks of `before` that only whitespace follows; none otherwise
// ("every, " has none). It views `before`, so it lives as long as the context's text.
std::optional<std::u16string_view> lastWordBefore(const DuePhraseRuleContext& context);

// An optional sign and ASCII digits only, within 64 bits; none otherwise.
std::optional<std::int64_t> decimalParse(std::u16string_view text);

// decimalParse, else `fallback(text)`.
std::optional<std::int64_t> numberParse(std::u16string_view text, const NumberFallback& fallback);

// The fallback that never gives a number.
std::optional<std::int64_t> noNumber(std::u16string_view text);

// The text without "." and whitespace: "a.m." gives "am".
std::u16string meridiemKey(std::u16string_view text);

// `hour` on a 24-hour clock under `meridiem` (12 am is 0, 12 pm is 12, 11 at noon stays 11); none
// where the meridiem cannot hold the hour, and for every hour above 12 or below 0.
std::optional<std::int64_t> hourIn24(std::int64_t hour, DuePhraseMeridiem meridiem);

Accept acceptAll();
// True when `pattern` does not match in the text before (after) the match.
Accept beforeDoesNotMatch(std::string pattern);
Accept afterDoesNotMatch(std::string pattern);

// Always today plus `days`, strong.
DuePhraseReader offsetReader(std::int64_t days);

// Today plus `days` when `accept` holds; nothing otherwise.
DuePhraseReader guardedOffsetReader(Accept accept, std::int64_t days);

// Reads group "weekday" through `names`. Fails when the last word before is a veto word or
// `accept` is false. Strong with group "preposition", else weak exactly for `weakNames`; group
// "nextWeek" makes it the weekday of next week.
DuePhraseReader weekdayReader(const WordValues& names, const std::vector<std::string>& vetoWords,
                              Accept accept, const std::vector<std::string>& weakNames);

// Reads groups "hour", "meridiem", "half", "quarter", "threeQuarters" and "minute" into a time.
// An impossible hour or minute is blocked when a meridiem was written and nothing otherwise.
DuePhraseReader timeReader(Accept accept, NumberFallback numberFallback,
                           const MeridiemWords& meridiems);

}  // namespace quorla::domain::DuePhraseReaders
