#include "Domain/DuePhrase/Locales/DuePhraseFrenchRules.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseFrenchRules {
namespace {

using namespace DuePhraseReaders;

constexpr std::string_view kWeekdays = "lundi|mardi|mercredi|jeudi|vendredi|samedi|dimanche";

// "à partir de demain" and "à compter de demain" are dates despite their "de". The engine's
// simple \b is meant: a boundary between any word and non-word character, apostrophes included.
constexpr std::string_view kStartingFrom = R"(\b(?:partir|compter)\s+de\s*$)";
constexpr std::string_view kAfterApres = R"(apr[eè]s(?:\s*[-‐]\s*|\s+)$)";
const std::string kPastWeekdayAfter =
    concat({R"(^\s+(?:dernier|pass[eé]|pr[eé]c[eé]dent))", kWordEnd});
constexpr std::string_view kMidiOfApresMidi = R"(apr[eè]s(?:[-‐]|\s+)$)";
// A search that started inside dix-sept or vingt et une sees only its last word.
constexpr std::string_view kInsideCompoundHour = R"(\b(?:dix|vingt)(?:[-‐\s]+et)?[-‐\s]+$)";
// 15h de cours, 2h par jour, 3h d'attente: a duration or a count.
constexpr std::string_view kCountAfter = R"(^\s+(?:(?:de|par)\s+|d[’'](?=[\p{L}])))";

}  // namespace

const EndPattern& determinerBefore() {
    static const EndPattern determiner{
        .pattern = concat({kBoundaryStart, R"((?:le|un|du|de|au|chaque|ce|notre|votre|leur)\s*$)"}),
        .endings = {u"le", u"un", u"du", u"de", u"au", u"chaque", u"ce", u"notre", u"votre",
                    u"leur"},
        .maxWords = 1,
        .wholeWordEndings = true,
        .decidedByEndings = true};
    return determiner;
}

// Ends in à, vers, a comma, a weekday (lundi to samedi end in di) or a past word; chaque lundi,
// vers makes three words.
const EndPattern& recurringWeekdayBefore() {
    static const EndPattern recurring{
        .pattern = concat(
            {kBoundaryStart, R"((?:(?:chaque|le|les)\s+(?:)", kWeekdays, R"()s?|(?:)", kWeekdays,
             R"()\s+(?:dernier|pass[eé]|pr[eé]c[eé]dent))[\s,]*(?:(?:[aà]|vers)\s+)?$)"}),
        .endings = {u",", u"a", u"à", u"vers", u"di", u"dis", u"dimanche", u"dimanches", u"dernier",
                    u"passe", u"passé", u"dent"},
        .maxWords = 3};
    return recurring;
}

namespace {

// Position is the hour; a space stands for any run of spaces, hyphens and U+2010.
constexpr std::array<std::string_view, 24> kHourWords{
    "zéro",     "une",      "deux",     "trois",        "quatre",     "cinq",
    "six",      "sept",     "huit",     "neuf",         "dix",        "onze",
    "douze",    "treize",   "quatorze", "quinze",       "seize",      "dix sept",
    "dix huit", "dix neuf", "vingt",    "vingt et une", "vingt deux", "vingt trois"};

// Before the time these make it a duration (dans 3h, pendant 2h30).
const std::set<std::string> kDurationWords{"dans", "depuis", "pendant", "durant",
                                           "dure", "duré",   "durée",   "en"};

std::string hourAlternation() {
    std::string alternation;
    for (const auto word : kHourWords) {
        if (!alternation.empty()) {
            alternation += '|';
        }
        for (const char c : word) {
            alternation += c == ' ' ? std::string(R"([-‐\s]+)") : std::string(1, c);
        }
    }
    return alternation;
}

bool isHourWordSeparator(char16_t unit) {
    return unit == u'-' || unit == u'\u2010' || isTrimmableWhitespace(unit);
}

// Runs of spaces and hyphens become one space before the hour words are compared.
std::optional<std::int64_t> hourWordValue(std::u16string_view text) {
    std::u16string spaced;
    for (const char16_t unit : text) {
        if (!isHourWordSeparator(unit)) {
            spaced += unit;
        } else if (spaced.empty() || spaced.back() != u' ') {
            spaced += u' ';
        }
    }
    const std::string key = nfcKey(spaced);
    for (std::size_t hour = 0; hour < kHourWords.size(); ++hour) {
        if (toNfc(kHourWords[hour]) == key) {
            return static_cast<std::int64_t>(hour);
        }
    }
    return std::nullopt;
}

std::string nfcLastWordBefore(const DuePhraseRuleContext& context) {
    return nfcKey(lastWordBefore(context).value_or(u""));
}

bool tomorrowGuard(const DuePhraseRuleContext& context) {
    if (endMatches(determinerBefore(), context.before) && !matches(kStartingFrom, context.before)) {
        return false;
    }
    // The end of après-demain, which its own rule reads.
    return !matches(kAfterApres, context.before);
}

bool dayAfterTomorrowGuard(const DuePhraseRuleContext& context) {
    return !endMatches(determinerBefore(), context.before) ||
           matches(kStartingFrom, context.before);
}

// "le lundi" recurs unless "prochain" follows; "lundi dernier" is past.
bool weekdayGuard(const DuePhraseRuleContext& context) {
    const bool article = groupText(context, "article").has_value();
    if (!article && nfcLastWordBefore(context) == "le") {
        return false;
    }
    if (article && !groupText(context, "next")) {
        return false;
    }
    return !matches(kPastWeekdayAfter, context.after);
}

// Reads the time rules. Without `explicitClock` ("3h" may be a duration or a count) a time needs
// a lead, a time of day, minutes or an hour from 13 to 23, and no duration or count around it.
DuePhraseReader frenchTimeReader(const MeridiemWords& meridiemWords, bool explicitClock) {
    std::map<std::string, DuePhraseMeridiem> meridiems;
    for (const auto& [word, meridiem] : meridiemWords) {
        meridiems.emplace(toNfc(word), meridiem);
    }
    return [meridiems = std::move(meridiems),
            explicitClock](const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        if (endMatches(recurringWeekdayBefore(), context.before)) {
            return std::nullopt;
        }
        const auto meridiemText = groupText(context, "meridiem");
        const auto hourText = groupText(context, "hour");
        if (!hourText) {
            return std::nullopt;
        }
        if (*hourText == u"midi" && matches(kMidiOfApresMidi, context.before)) {
            return std::nullopt;
        }
        const auto decimalHour = decimalParse(*hourText);
        if (!decimalHour && matches(kInsideCompoundHour, context.before)) {
            return std::nullopt;
        }
        std::optional<std::int64_t> hour;
        if (*hourText == u"midi") {
            hour = 12;
        } else if (*hourText == u"minuit") {
            hour = 0;
        } else {
            hour = decimalHour ? decimalHour : hourWordValue(*hourText);
        }
        if (!hour) {
            return std::nullopt;
        }
        const auto minuteText = groupText(context, "minute");
        const bool half = groupText(context, "half").has_value();
        const bool quarter = groupText(context, "quarter").has_value();
        const bool minusQuarter = groupText(context, "minusQuarter").has_value();
        const bool fraction = minuteText || half || quarter || minusQuarter;
        if (!explicitClock && !meridiemText && !groupText(context, "lead")) {
            if (!fraction && (*hour < 13 || *hour > 23)) {
                return std::nullopt;
            }
            if (kDurationWords.contains(nfcLastWordBefore(context)) ||
                matches(kCountAfter, context.after)) {
                return std::nullopt;
            }
        }
        if (meridiemText) {
            const auto meridiem = meridiems.find(toNfc(fromUtf16(meridiemKey(*meridiemText))));
            hour = meridiem == meridiems.end() ? std::nullopt : hourIn24(*hour, meridiem->second);
        } else if (*hour >= 24) {
            hour.reset();
        }
        const std::optional<std::int64_t> minute =
            half ? 30 : (quarter ? 15 : decimalParse(minuteText.value_or(u"0")));
        if (!hour || !minute || *minute >= 60) {
            if (meridiemText) {
                return DuePhraseBlocked{};
            }
            return std::nullopt;
        }
        if (minusQuarter) {
            return DuePhraseTime{(*hour + 23) % 24, 45};
        }
        return DuePhraseTime{*hour, *minute};
    };
}

}  // namespace

DuePhraseGrammar table() {
    const WordValues weekdayNames{{"lundi", 1},    {"mardi", 2},  {"mercredi", 3}, {"jeudi", 4},
                                  {"vendredi", 5}, {"samedi", 6}, {"dimanche", 7}};
    const std::vector<std::string> vetoWords{"chaque", "les", "tous", "dernier"};
    // Keyed without spaces and dots; "de l'après-midi" in every spelling of its apostrophe,
    // accent and hyphen.
    const MeridiemWords meridiems{{"dumatin", DuePhraseMeridiem::am},
                                  {"dusoir", DuePhraseMeridiem::evening},
                                  {"delanuit", DuePhraseMeridiem::overnight},
                                  {"am", DuePhraseMeridiem::am},
                                  {"pm", DuePhraseMeridiem::pm},
                                  {"del’après-midi", DuePhraseMeridiem::evening},
                                  {"del’apres-midi", DuePhraseMeridiem::evening},
                                  {"del'après-midi", DuePhraseMeridiem::evening},
                                  {"del'apres-midi", DuePhraseMeridiem::evening},
                                  {"del’après‐midi", DuePhraseMeridiem::evening},
                                  {"del’apres‐midi", DuePhraseMeridiem::evening},
                                  {"del'après‐midi", DuePhraseMeridiem::evening},
                                  {"del'apres‐midi", DuePhraseMeridiem::evening}};
    const std::string lead = R"((?:(?<lead>[aà]|vers)\s+)?)";
    const std::string fraction =
        R"((?:\s+(?:et\s+(?:(?<half>demi[e]?)|(?<quarter>(?:un\s+)?quart))|)"
        R"((?<minusQuarter>moins\s+(?:le\s+|un\s+)?quart)))?)";
    const std::string timeOfDay =
        R"((?:\s+(?<meridiem>du\s+matin|de\s+l['’]apr[eè]s[-‐]midi|du\s+soir|de\s+la\s+nuit))?)";
    const std::string noClockContinuation = R"((?![:.,]\d))";

    std::vector<DuePhraseRule> rules{
        {"aujourd['’]hui", offsetReader(0)},
        {"demain", guardedOffsetReader(tomorrowGuard, 1)},
        {R"(apr[eè]s(?:\s*[-‐]\s*|\s+)demain)", guardedOffsetReader(dayAfterTomorrowGuard, 2)},
        // No group "nextWeek": "lundi prochain" is the coming Monday.
        {concat({R"((?:(?<article>le)\s+)?(?<weekday>)", kWeekdays, R"()(?:\s+(?<next>prochain))",
                 kWordEnd, ")?"}),
         weekdayReader(weekdayNames, vetoWords, weekdayGuard, {})},
        {concat({lead, R"((?<hour>\d{1,2}|(?:)", hourAlternation(),
                 R"()(?=\s+heures?))\s*h(?:eures?)?)",
                 R"((?:\s*(?<minute>\d{2})(?:\s*min(?:utes?)?)", kWordEnd, R"()?)?)", fraction,
                 timeOfDay, noClockContinuation}),
         frenchTimeReader(meridiems, false)},
        {concat({lead, R"((?<hour>\d{1,2}):(?<minute>\d{2}))", timeOfDay, noClockContinuation}),
         frenchTimeReader(meridiems, true)},
        {concat({lead, R"((?<hour>\d{1,2})(?::(?<minute>\d{2}))?\s*)",
                 R"((?<meridiem>a\.?\s?m\.?|p\.?\s?m\.?))"}),
         frenchTimeReader(meridiems, true)},
        {concat({lead, "(?<hour>midi|minuit)", fraction}), frenchTimeReader(meridiems, true)},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhraseFrenchRules
