// A locale's due-phrase grammar: ordered rules, each a pattern with a reader, and the settings
// that steer the rule search.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseLocale.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/DuePhrase/Engine/DuePhraseValue.h"

namespace quorla::domain {

// What a reader sees of one match, all in normalised text: the text before it, the text after
// it, and the match with its named groups. `before` and `after` view the searched text, which
// outlives the reading of a match: a copy of both per hit cost more than some readers.
struct DuePhraseRuleContext {
    std::u16string_view before;
    std::u16string_view after;
    DuePhrasePattern::Match output;

    bool operator==(const DuePhraseRuleContext&) const = default;
};

// Turns one match into a value; none means the match is not a due phrase. Never fails.
using DuePhraseReader = std::function<std::optional<DuePhraseValue>(const DuePhraseRuleContext&)>;

// A pattern, written for the normalised title, and the reader that owns its captured data.
struct DuePhraseRule {
    std::string pattern;
    DuePhraseReader read;
};

// `rules` in priority order (the order breaks ties). `suffix` is tried right after each accepted
// match and the match grows over it. With `wordBoundary` a match must not touch a letter, mark or
// number outside it. `excludedCalendarWeekday` recognises a recurring or past weekday phrase
// ending a text; the search drops a calendar date it introduces. `anchorAtWordStarts` (only
// with `wordBoundary`) tries each rule that cannot see the text before a start anchored at every
// word start where a match may begin instead of searching: the same hits, found cheaper.
struct DuePhraseGrammar {
    std::vector<DuePhraseRule> rules;
    std::optional<std::string> suffix;
    bool wordBoundary = false;
    std::optional<std::string> excludedCalendarWeekday;
    bool anchorAtWordStarts = false;

    // How a locale writes a date with a month name, as pattern pieces from which the shared
    // month-name rules are built. `months` holds 12 entries, entry i naming month i + 1 with one
    // or more names separated by "|"; `year` holds the group "year" (or the Thai year groups).
    struct NamedCalendar {
        std::vector<std::string> months;
        std::string lead;
        std::string monthLead;
        std::string rangeWords;
        std::string daySuffix;
        std::string year;
        std::string after;
        bool numericMonth = false;

        bool operator==(const NamedCalendar&) const = default;
    };

    // The assembled grammar of `locale`: its table's rules and settings; for the locales with an
    // excluded-weekday pattern the shared calendar rules come first and that pattern, wrapped to
    // match only at the end of a text, becomes `excludedCalendarWeekday`. Assembled once for all
    // locales on first use; the reference stays valid for the life of the process.
    static const DuePhraseGrammar& grammar(DuePhraseLocale locale);

    // The locale whose assembled grammar `grammar` is, the very object grammar() gives; none for
    // any other grammar, a copy of one included.
    static std::optional<DuePhraseLocale> localeOf(const DuePhraseGrammar& grammar);
};

}  // namespace quorla::domain
