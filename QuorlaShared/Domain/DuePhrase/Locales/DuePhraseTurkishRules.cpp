#include "Domain/DuePhrase/Locales/DuePhraseTurkishRules.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseTurkishRules {
namespace {

using namespace DuePhraseReaders;

constexpr std::string_view kRecurringWords =
    R"(her(?:\s+hafta)?|geçen(?:\s+hafta)?|geçtiğimiz|önceki|bir)";
// Longer names first: cumartesi before cuma.
constexpr std::string_view kWeekdays = "pazartesi|salı|çarşamba|perşembe|cumartesi|cuma|pazar";
constexpr std::string_view kTimesOfDay = R"(öğleden\s+sonra|öğleden\s+önce|sabah|öğlen|akşam|gece)";
const std::string kUntil = concat({R"((?:\s+(?:kadar|dek))", kWordEnd, ")?"});
// The case endings of a weekday: pazartesiye (kadar), pazartesi günü, cumaya.
const std::string kWeekdayEnding =
    concat({"(?:y?[ae]", kUntil, R"(|[dt][ae]|\s+gün(?:üne)", kUntil, "|ü|ünde)", kWordEnd, ")?"});

// A text ending in a recurring or past weekday or day (her pazartesi, pazartesileri, dün akşam),
// maybe with a time of day and saat: a time after it names no due.
const std::string kTimeVeto =
    concat({kBoundaryStart, "(?:(?:", kRecurringWords, R"()\s+(?:)", kWeekdays, ")", kWeekdayEnding,
            "|(?:", kWeekdays, R"()(?:leri|ları|\s+günleri)|)",
            R"((?:dün|evvelsi\s+gün)(?:\s+(?:gece|akşam|sabah))?)[\s,]+)", "(?:(?:", kTimesOfDay,
            R"()\s+)?(?:saat\s+)?$)"});

// What a veto ends in: saat, a time of day, a comma, a day (dün, gün, gece, akşam, sabah) or a
// weekday with its ending.
std::vector<std::u16string> timeVetoEndings() {
    std::vector<std::u16string> endings{
        u",",   u"saat", u"sonra", u"önce", u"öğlen", u"akşam",  u"gece",    u"sabah",
        u"dün", u"gün",  u"kadar", u"dek",  u"günü",  u"gününe", u"gününde", u"günleri"};
    for (const std::u16string weekday :
         {u"pazartesi", u"salı", u"çarşamba", u"perşembe", u"cumartesi", u"cuma", u"pazar"}) {
        for (const auto* ending :
             {u"", u"a", u"e", u"ya", u"ye", u"da", u"de", u"ta", u"te", u"leri", u"ları"}) {
            endings.push_back(weekday + ending);
        }
    }
    return endings;
}

}  // namespace

// Words: geçen hafta pazartesi gününe kadar five, öğleden sonra two, saat one.
const EndPattern& timeVeto() {
    static const EndPattern veto{.pattern = kTimeVeto, .endings = timeVetoEndings(), .maxWords = 8};
    return veto;
}

const EndPattern& recurringBefore() {
    static const EndPattern recurring{
        .pattern = concat({kBoundaryStart, "(?:", kRecurringWords, R"()\s+$)"}),
        .endings = {u"her", u"hafta", u"geçen", u"geçtiğimiz", u"önceki", u"bir"},
        .maxWords = 2,
        .wholeWordEndings = true};
    return recurring;
}

namespace {

// A number followed by what it counts (saat 3 kişi) is no clock time.
const std::string kCountWordsAfter = concat(
    {R"(^\s+(?:kişi|insan|adet|tane|elma|armut|kitap|bilet|çocuk|öğrenci|üye|sayfa|paket|kutu|)"
     R"(ekmek|yumurta|saat|dakika|saniye|gün|hafta|ay|yıl|kilo|kg|gram|litre))"
     R"((?:[yn]?(?:[ıiuüae]|l[ae])|[dt][ae]n?)?)",
     kWordEnd});

// The number words 0 to 59; position is the value.
const std::vector<std::string>& numberWords() {
    static const std::vector<std::string> words = [] {
        const std::vector<std::string> units{"sıfır", "bir",  "iki",  "üç",    "dört",
                                             "beş",   "altı", "yedi", "sekiz", "dokuz"};
        std::vector<std::string> list = units;
        for (const auto* ten : {"on", "yirmi", "otuz", "kırk", "elli"}) {
            list.emplace_back(ten);
            for (std::size_t unit = 1; unit < units.size(); ++unit) {
                list.push_back(std::string(ten) + " " + units[unit]);
            }
        }
        return list;
    }();
    return words;
}

// Every number word, plus dörd, the stem of dört before a vowel (dördü, dörde).
std::optional<std::int64_t> numberWordValue(std::u16string_view text) {
    static const std::map<std::string, std::int64_t> values = [] {
        std::map<std::string, std::int64_t> map{{"dörd", 4}, {"on dörd", 14}};
        for (std::int64_t value = 0; const auto& word : numberWords()) {
            map.emplace(toNfc(word), value++);
        }
        return map;
    }();
    const auto found = values.find(nfcKey(text));
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

// The words from `first` to `last` in descending order, so a compound comes before the word
// that is its prefix ("on bir" before "on").
std::string descendingWords(std::size_t first, std::size_t last) {
    std::string alternation;
    for (std::size_t value = last + 1; value-- > first;) {
        alternation.append(numberWords()[value]);
        if (value > first) {
            alternation.append("|");
        }
    }
    return alternation;
}

bool dayGuard(const DuePhraseRuleContext& context) {
    return !endMatches(recurringBefore(), context.before);
}

// pazartesi günleri is every Monday.
bool weekdayGuard(const DuePhraseRuleContext& context) {
    return dayGuard(context) && !matches(concat({R"(^\s+günleri)", kWordEnd}), context.after);
}

DuePhraseReader nextWeekReader() {
    return [](const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        if (!dayGuard(context)) {
            return std::nullopt;
        }
        return DuePhraseDate{DuePhraseNextWeekday{1}, false};
    };
}

// `kala` counts the minutes back from the hour: üçe çeyrek kala is 02:45.
DuePhraseReader turkishTimeReader(bool kala) {
    const MeridiemWords meridiems{
        {"öğledensonra", DuePhraseMeridiem::pm}, {"öğledenönce", DuePhraseMeridiem::am},
        {"sabah", DuePhraseMeridiem::am},        {"öğlen", DuePhraseMeridiem::noon},
        {"akşam", DuePhraseMeridiem::evening},   {"gece", DuePhraseMeridiem::overnight}};
    return [kala, inner = timeReader(acceptAll(), numberWordValue, meridiems)](
               const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        if (endMatches(timeVeto(), context.before)) {
            return std::nullopt;
        }
        const bool clockEvidence = groupText(context, "minute") || groupText(context, "half") ||
                                   groupText(context, "quarter") ||
                                   groupText(context, "clockSuffix");
        if (!clockEvidence && matches(kCountWordsAfter, context.after)) {
            return std::nullopt;
        }
        auto value = inner(context);
        const auto* time = value ? std::get_if<DuePhraseTime>(&*value) : nullptr;
        if (kala && time) {
            if (time->minute <= 0) {
                return std::nullopt;
            }
            return DuePhraseTime{(time->hour + 23) % 24, 60 - time->minute};
        }
        return value;
    };
}

std::optional<DuePhraseValue> readMidnight(const DuePhraseRuleContext& context) {
    if (endMatches(timeVeto(), context.before)) {
        return std::nullopt;
    }
    return DuePhraseTime{0, 0};
}

}  // namespace

DuePhraseGrammar table() {
    const WordValues weekdayNames{{"pazartesi", 1}, {"salı", 2}, {"çarşamba", 3},
                                  {"perşembe", 4},  {"cuma", 5}, {"cumartesi", 6},
                                  {"pazar", 7}};
    const std::string hour =
        concat({"(?<hour>\\d{1,2}|on dörd|dörd|", descendingWords(0, 23), ")"});
    const std::string clock = concat(
        {hour, R"((?:(?:[:.](?<minute>\d{2}))|\s+(?<half>buçu(?:k(?:ta)?|ğa)))?)",
         R"((?<clockSuffix>['’](?:[dt][ae]|[ae])|[dt][ae]|y?[ae])?)", kUntil, R"((?![:.,]\d))"});
    const std::string lead =
        concat({"(?:(?<meridiem>", kTimesOfDay, R"()\s+)?(?:saat\s+)?)", hour});
    const std::string minutes = concat(
        {R"(\s+(?:(?<quarter>çeyrek)|(?<minute>\d{1,2}|)", descendingWords(1, 59), R"())\s+)"});
    const std::string dayEnding = concat({"e", kUntil});
    // An hour of 13 and more, or 0, after a time of day is written as on a 24-hour clock.
    const std::string dayHour = R"((?:00?|1[3-9]|2[0-3]))";
    const std::string caseEnding = R"(['’](?:[dt][ae]|[ae]))";

    std::vector<DuePhraseRule> rules{
        {concat({"bugün(?:", dayEnding, ")?"}), guardedOffsetReader(dayGuard, 0)},
        {concat({"yarın(?:a", kUntil, ")?"}), guardedOffsetReader(dayGuard, 1)},
        {concat({R"((?:öbür|ertesi)\s+gün(?:)", dayEnding, R"()?|yarından\s+sonra(?:ya)", kUntil,
                 ")?"}),
         guardedOffsetReader(dayGuard, 2)},
        // haftaya salı is Tuesday of next week; gelecek salı and bu salı the coming one.
        {concat({R"((?:(?<nextWeek>haftaya|(?:gelecek|önümüzdeki)\s+hafta)\s+|)",
                 R"((?:gelecek|önümüzdeki|bu(?:\s+hafta)?)\s+)?)", "(?<weekday>", kWeekdays, ")",
                 kWeekdayEnding}),
         weekdayReader(weekdayNames, {}, weekdayGuard, {})},
        {R"(haftaya|(?:gelecek|önümüzdeki)\s+hafta)", nextWeekReader()},
        {concat({lead, "['’]?y?[ıiuü]", minutes, "geçe"}), turkishTimeReader(false)},
        {concat({lead, "['’]?y?[ae]", minutes, "kala"}), turkishTimeReader(true)},
        // The time of day is no meridiem here: akşam 20:00 is read as written.
        {concat({R"((?:öğleden\s+sonra|akşam|gece)\s+(?:saat\s+)?(?<hour>)", dayHour,
                 R"()(?:(?:[:.](?<minute>\d{2})))", "(?:", caseEnding, ")?|(?<clockSuffix>",
                 caseEnding, "))", kUntil}),
         turkishTimeReader(false)},
        {concat({"(?<meridiem>", kTimesOfDay, R"()\s+(?:saat\s+)?(?!)", dayHour, R"((?:[:.]\d{2}|)",
                 caseEnding, "))", clock}),
         turkishTimeReader(false)},
        {concat({R"(saat\s+)", clock}), turkishTimeReader(false)},
        {concat({hour, R"(\s+(?<half>buçu(?:kta|ğa)))", kUntil}), turkishTimeReader(false)},
        {concat({R"((?<hour>\d{1,2})(?:[:.](?<minute>\d{2}))?(?<clockSuffix>)", caseEnding, ")",
                 kUntil}),
         turkishTimeReader(false)},
        {R"((?<hour>\d{1,2}):(?<minute>\d{2}))", turkishTimeReader(false)},
        {R"(gece\s+yarısı(?:nda|na)?)", readMidnight},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhraseTurkishRules
