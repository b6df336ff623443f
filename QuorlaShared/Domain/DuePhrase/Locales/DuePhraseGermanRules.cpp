#include "Domain/DuePhrase/Locales/DuePhraseGermanRules.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseGermanRules {
namespace {

using namespace DuePhraseReaders;

constexpr std::string_view kWeekdays =
    "montag|dienstag|mittwoch|donnerstag|freitag|samstag|sonnabend|sonntag";

// Words before which heute, morgen and übermorgen are a noun or a time of day, not a due
// (am Morgen, guten Morgen, gestern Morgen).
constexpr std::string_view kDayDeterminers =
    "am|im|vom|zum|beim|jeden|jedem|der|den|dem|das|des|ein|einem|einen|eines|dieser|diesen|"
    "diesem|guten|frühen|späten|nächsten|kommenden|folgenden|heutigen|gestrigen|morgigen|gestern|"
    "vorgestern";
constexpr std::string_view kRecurringPrefix =
    R"(jed(?:en|em)(?:\s+[\p{L}\p{M}]+)?|letzt(?:en|em|er)|vorig(?:en|em|er)|)"
    R"(vergangen(?:en|em|er)|alle)";
constexpr std::string_view kPastWeek = R"((?:letzter|voriger|vergangener)\s+woche)";

// Time-of-day words, before or after the clock time; each is also a meridiem key.
constexpr std::string_view kTimeOfDay =
    R"(morgens|am\s+morgen|früh|vormittags|am\s+vormittag|mittags|am\s+mittag|nachmittags|)"
    R"(am\s+nachmittag|abends|am\s+abend|nachts|in\s+der\s+nacht|a\.\s?m\.?|)"
    R"(am(?!\s+[\p{L}\p{M}\p{N}])|p\.?\s?m\.?)";

// A text ending in a recurring or past day (jeden Montag, montags, gestern Abend), maybe with a
// time of day and um, gegen or bis um: a time after it names no due.
const std::string kTimeVeto = concat(
    {kBoundaryStart, "(?:(?:", kRecurringPrefix, R"()\s+(?:)", kWeekdays, "|morgen)|(?:", kWeekdays,
     R"()(?:s|\s+)", kPastWeek, R"()|(?:gestern|vorgestern)(?:\s+(?:morgen|abend))?))",
     R"(\s*,?\s*(?:(?:)", kTimeOfDay, R"()\s+)?(?:(?:um|gegen|bis(?:\s+um)?)\s+)?$)"});

}  // namespace

// A veto ends in um, gegen or bis, a time of day (a.m., am and pm end in m), a comma or a day
// (every weekday but mittwoch and sonnabend ends in tag). Its words: a day three (jeden neuen
// Montag), a time of day three (in der Nacht), bis um two. Any word may follow jeden, so the two
// guards below list no endings.
const EndPattern& timeVeto() {
    static const EndPattern veto{
        .pattern = kTimeVeto,
        .endings = {u",", u"m", u"m.", u"gegen", u"bis", u"tag", u"tags", u"mittwoch", u"mittwochs",
                    u"morgen", u"morgens", u"früh", u"abend", u"abends", u"nacht", u"nachts",
                    u"woche", u"gestern"},
        .maxWords = 8};
    return veto;
}

const EndPattern& dayWordRefused() {
    static const EndPattern refused{.pattern = concat({kBoundaryStart, "(?:", kDayDeterminers, "|",
                                                       kRecurringPrefix, R"()\s*$)"}),
                                    .endings = {},
                                    .maxWords = 2};
    return refused;
}

const EndPattern& recurringBefore() {
    static const EndPattern recurring{
        .pattern = concat({kBoundaryStart, "(?:", kRecurringPrefix, R"()\s*$)"}),
        .endings = {},
        .maxWords = 2};
    return recurring;
}

namespace {

// A text ending in a day word: in "morgen früh um 8" früh belongs to the day, not the time.
const std::string kDayWordBefore =
    concat({kBoundaryStart, R"((?:heute|morgen|übermorgen|uebermorgen)\s+$)"});

// Position is the hour; "ein" also means 1.
constexpr std::string_view kHourWords[] = {
    "null",     "eins",     "zwei",     "drei",          "vier",           "fünf",
    "sechs",    "sieben",   "acht",     "neun",          "zehn",           "elf",
    "zwölf",    "dreizehn", "vierzehn", "fünfzehn",      "sechzehn",       "siebzehn",
    "achtzehn", "neunzehn", "zwanzig",  "einundzwanzig", "zweiundzwanzig", "dreiundzwanzig"};

// The hour words longest first, so no word is cut short by a word that is its prefix.
std::string hourPattern() {
    std::string words;
    for (auto word = std::rbegin(kHourWords); word != std::rend(kHourWords); ++word) {
        words.append(*word).append("|");
    }
    return concat({"(?<hour>\\d{1,2}|(?:", words, "ein)", kWordEnd, ")"});
}

std::optional<std::int64_t> hourOf(std::u16string_view text) {
    static const std::map<std::string, std::int64_t> words = [] {
        std::map<std::string, std::int64_t> map{{"ein", 1}};
        for (std::int64_t hour = 0; const auto word : kHourWords) {
            map.emplace(toNfc(word), hour++);
        }
        return map;
    }();
    if (auto hour = decimalParse(text)) {
        return hour;
    }
    const auto word = words.find(toNfc(fromUtf16(text)));
    return word == words.end() ? std::nullopt : std::optional(word->second);
}

enum class DayPart { am, pm, morning, midday, evening, night };

std::optional<DayPart> dayPartOf(std::u16string_view key) {
    static const std::map<std::string, DayPart> parts{{"am", DayPart::am},
                                                      {"pm", DayPart::pm},
                                                      {"morgens", DayPart::morning},
                                                      {"ammorgen", DayPart::morning},
                                                      {"früh", DayPart::morning},
                                                      {"vormittags", DayPart::morning},
                                                      {"amvormittag", DayPart::morning},
                                                      {"mittags", DayPart::midday},
                                                      {"ammittag", DayPart::midday},
                                                      {"nachmittags", DayPart::evening},
                                                      {"amnachmittag", DayPart::evening},
                                                      {"abends", DayPart::evening},
                                                      {"amabend", DayPart::evening},
                                                      {"nachts", DayPart::night},
                                                      {"indernacht", DayPart::night}};
    const auto part = parts.find(toNfc(fromUtf16(key)));
    return part == parts.end() ? std::nullopt : std::optional(part->second);
}

// `hour` (0...23) under a time-of-day word; none where the word cannot hold it (9 Uhr mittags,
// 15 Uhr morgens).
std::optional<std::int64_t> hourOfDay(std::int64_t hour, DayPart part) {
    switch (part) {
        case DayPart::am:
            if (hour == 12) {
                return 0;
            }
            return hour > 11 ? std::nullopt : std::optional(hour);
        case DayPart::pm:
            if (hour == 0 || hour == 12) {
                return 12;
            }
            return hour > 12 ? std::nullopt : std::optional(hour + 12);
        case DayPart::morning:
            return hour > 12 ? std::nullopt : std::optional(hour);
        case DayPart::midday:
            if (hour == 11 || hour == 12) {
                return hour;
            }
            return hour >= 1 && hour <= 6 ? std::optional(hour + 12) : std::nullopt;
        case DayPart::evening:
            if (hour == 0) {
                return std::nullopt;
            }
            return hour >= 1 && hour <= 11 ? hour + 12 : hour;
        case DayPart::night:
            if (hour == 0) {
                return std::nullopt;
            }
            if (hour == 12) {
                return 0;
            }
            return hour >= 7 && hour <= 11 ? hour + 12 : hour;
    }
    return std::nullopt;
}

bool dayGuard(const DuePhraseRuleContext& context) {
    return !endMatches(dayWordRefused(), context.before);
}

bool weekdayGuard(const DuePhraseRuleContext& context) {
    static const std::string pastWeek = concat({R"(^\s+)", kPastWeek, kWordEnd});
    return !endMatches(recurringBefore(), context.before) && !matches(pastWeek, context.after);
}

// A bare number with a separator is read only as a clock time with a colon or after um
// (um 15.30): 15.30 alone is a decimal or a date. Hours and minutes out of range claim their
// text (25 Uhr).
std::optional<DuePhraseValue> readGermanTime(const DuePhraseRuleContext& context) {
    if (endMatches(timeVeto(), context.before)) {
        return std::nullopt;
    }
    const auto hourText = groupText(context, "hour");
    if (!hourText) {
        return std::nullopt;
    }
    const auto firstPart = groupText(context, "firstPart");
    if (firstPart == u"früh" && matches(kDayWordBefore, context.before)) {
        return std::nullopt;
    }
    auto dayPartText = groupText(context, "lastPart");
    if (!dayPartText) {
        dayPartText = firstPart;
    }
    auto idiom = groupText(context, "direction");
    if (!idiom) {
        idiom = groupText(context, "idiom");
    }
    if (!groupText(context, "uhr") && !idiom && !dayPartText) {
        const auto separator = groupText(context, "separator");
        if (!separator || (*separator == u"." && !groupText(context, "at"))) {
            return std::nullopt;
        }
    }
    const auto hour = hourOf(*hourText);
    if (!hour) {
        return std::nullopt;
    }
    auto minuteText = groupText(context, "minute");
    if (!minuteText) {
        minuteText = groupText(context, "uhrMinute");
    }
    const auto minute = minuteText ? decimalParse(*minuteText) : std::optional<std::int64_t>(0);
    if (!minute || *hour > 23 || *minute > 59) {
        return DuePhraseBlocked{};
    }
    std::int64_t hourOnClock = *hour;
    if (dayPartText) {
        const auto part = dayPartOf(meridiemKey(*dayPartText));
        const auto converted = part ? hourOfDay(*hour, *part) : std::nullopt;
        if (!converted) {
            return DuePhraseBlocked{};
        }
        hourOnClock = *converted;
    }
    if (idiom == u"halb") {
        return DuePhraseTime{(hourOnClock + 23) % 24, 30};
    }
    if (idiom == u"vor") {
        return DuePhraseTime{(hourOnClock + 23) % 24, 45};
    }
    if (idiom == u"nach") {
        return DuePhraseTime{hourOnClock, 15};
    }
    return DuePhraseTime{hourOnClock, *minute};
}

std::optional<DuePhraseValue> readGermanNoon(const DuePhraseRuleContext& context) {
    if (endMatches(timeVeto(), context.before)) {
        return std::nullopt;
    }
    return DuePhraseTime{12, 0};
}

}  // namespace

DuePhraseGrammar table() {
    const WordValues weekdayNames{{"montag", 1},     {"dienstag", 2}, {"mittwoch", 3},
                                  {"donnerstag", 4}, {"freitag", 5},  {"samstag", 6},
                                  {"sonnabend", 6},  {"sonntag", 7}};
    const std::vector<std::string> weekdayVetoWords{"der", "den", "dem",      "am",
                                                    "vom", "zum", "nächsten", "kommenden"};
    const std::string hour = hourPattern();
    const std::string firstPart = concat({"(?:(?<firstPart>", kTimeOfDay, ")", kWordEnd, R"(\s+)?)",
                                          R"((?:(?<at>um|gegen|bis(?:\s+um)?)\s+)?)"});
    const std::string lastPart = concat({R"((?:\s*(?<lastPart>)", kTimeOfDay, ")", kWordEnd, ")?"});
    const std::string clock = concat(
        {hour, R"((?:(?<separator>[:.])(?<minute>\d{2}))?(?:\s*(?<uhr>uhr))", kWordEnd,
         R"((?:\s+(?<uhrMinute>\d{2})(?![.:](?:\d|\s*\p{L})))", kWordEnd, R"()?)?(?![:.,]\d))"});
    const std::string idiom = R"((?<idiom>halb|viertel\s+(?<direction>vor|nach))\s+)";
    const std::string dayPartAfter = concat({R"((?:\s+(?:früh|abend))", kWordEnd, ")?"});

    std::vector<DuePhraseRule> rules{
        {concat({R"((?:(?:bis|für)\s+)?heute(?:\s+(?:morgen|früh|abend))", kWordEnd, ")?"}),
         guardedOffsetReader(dayGuard, 0)},
        {concat({R"((?:(?:bis|für)\s+)?morgen)", dayPartAfter}), guardedOffsetReader(dayGuard, 1)},
        {concat({R"((?:(?:bis|für)\s+)?(?:übermorgen|uebermorgen))", dayPartAfter}),
         guardedOffsetReader(dayGuard, 2)},
        // nächsten Montag is the next Monday, not one of the following week.
        {concat({R"((?:(?:bis(?:\s+zum)?|für|am)\s+)?)",
                 R"((?:(?:den\s+)?(?:nächst|kommend)e[nmr]?\s+)?)", "(?<weekday>", kWeekdays, ")"}),
         weekdayReader(weekdayNames, weekdayVetoWords, weekdayGuard, {})},
        {concat({firstPart, clock, lastPart}), readGermanTime},
        {concat({firstPart, idiom, hour, lastPart}), readGermanTime},
        {R"((?:mittags|am\s+mittag|um\s+(?:punkt\s+)?mittag|punkt\s+mittag))", readGermanNoon},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhraseGermanRules
