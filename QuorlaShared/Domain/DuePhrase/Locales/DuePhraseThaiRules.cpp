/*
 * Builds the patterns and readers that turn Thai day words and clock phrases into due dates and
 * times. table() pairs regular expressions, joined from shared fragments with named groups, with
 * readers that ask the match context for those groups. The day readers rely on vetoedDay and the
 * clock readers on thaiTimeReader; both look at the text before and after the match, since a hit
 * may lie inside a longer phrase. A reader refuses a match with nullopt, while a clock phrase with
 * an hour or minute out of range gives DuePhraseBlocked.
 */
#include "Domain/DuePhrase/Locales/DuePhraseThaiRules.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseThaiRules {
namespace {

using namespace DuePhraseReaders;

constexpr std::string_view kWeekdays = "จันทร์|อังคาร|พุธ|พฤหัสบดี|พฤหัส|ศุกร์|เสาร์|อาทิตย์";
// Compounds come before สิบ because an alternation takes the first branch that fits. In ตีสิบเอ็ด
// nothing is required after the hour, so with สิบ first the match could end at 10 and leave เอ็ด
// over.
constexpr std::string_view kHourWordAlternation =
    R"((?<hour>สิบสอง|สิบเอ็ด|สิบ|เก้า|แปด|เจ็ด|หก|ห้า|สี่|สาม|สอง|หนึ่ง|\d{1,2}))";
constexpr std::string_view kDayPrefix = R"((?:(?:ภายใน|ก่อน|ใน)\s*)?)";
constexpr std::string_view kTimePrefix = R"((?:(?:ตอนเวลา|ตอน|เวลา|ก่อน)\s*)?)";
// ครึ่ง stands alone, but digits and number words count as minutes only with นาที after them. In
// สองทุ่ม 15 the 15 therefore stays outside the match, where kCountWordsAfter sees the digit and
// the time is refused.
constexpr std::string_view kMinutes =
    R"((?:\s*(?:(?<half>ครึ่ง)|(?:(?<minute>\d{1,2})|(?<tens>ยี่สิบ|สามสิบ|สี่สิบ|ห้าสิบ|สิบ))"
    R"((?<ones>เอ็ด|หนึ่ง|สอง|สาม|สี่|ห้า|หก|เจ็ด|แปด|เก้า)?)"
    R"(|(?<single>ศูนย์|หนึ่ง|สอง|สาม|สี่|ห้า|หก|เจ็ด|แปด|เก้า))\s*นาที))?)";

// A day word followed by a past or possessive word, or glued to a Latin letter.
constexpr std::string_view kAfterVeto =
    R"(^(?:[a-z_]|\s*(?:ที่แล้ว|ที่ผ่านมา|ก่อนหน้า|ก่อนนี้|ของ(?:เรา|คุณ|ฉัน|เขา|ทีม)|เพ็ญ|ตก|)"
    R"(หน้าใหม่|ธรรม|แท้)))";
// A clock match followed by a digit or what it counts is no time (สองทุ่ม 5 คน).
constexpr std::string_view kCountWordsAfter =
    R"(^\s*(?:[0-9]|คน|ครั้ง|ชิ้น|ตัว|อัน|ใบ|กิโล|ชั่วโมง|นาที|ครึ่ง|โมง|ทุ่ม|ธรรม|แท้|คืน|ชีวิต|เย็น|)"
    R"(เท|งบ|ทุน))";

// The texts of one unit of [a-z0-9_], each an ending where a pattern ends in that class.
std::vector<std::u16string> latinLettersAndDigits() {
    std::vector<std::u16string> units{u"_"};
    for (char16_t unit = u'a'; unit <= u'z'; ++unit) {
        units.emplace_back(1, unit);
    }
    for (char16_t unit = u'0'; unit <= u'9'; ++unit) {
        units.emplace_back(1, unit);
    }
    return units;
}

}  // namespace

// Words: ทุก ๆ วัน จันทร์ ตอน, spaced, makes five.
const EndPattern& timeVeto() {
    // kTimePrefix takes a single lead-in such as ก่อน into the match, so another may remain before
    // it: in ทุกวันตอนก่อนสองทุ่ม the match starts at ก่อน and the text before ends in ตอน. The
    // pattern allows for that word, and the endings list it too.
    static const EndPattern veto{
        .pattern =
            concat({R"((?:ทุก(?:\s*ๆ)?\s*(?:วัน\s*)?(?:)", kWeekdays, R"()|ทุกวัน|เมื่อวาน|(?:)",
                    kWeekdays, R"()\s*(?:ที่แล้ว|ที่ผ่านมา))\s*(?:(?:ตอนเวลา|ตอน|เวลา|ก่อน)\s*)?$)"}),
        .endings = {u"จันทร์", u"อังคาร", u"พุธ", u"พฤหัสบดี", u"พฤหัส", u"ศุกร์", u"เสาร์", u"อาทิตย์", u"วัน",
                    u"เมื่อวาน", u"ที่แล้ว", u"ที่ผ่านมา", u"เวลา", u"ตอน", u"ก่อน"},
        .maxWords = 5};
    return veto;
}

// Stops a rule from reading the tail of a longer time. In บ่ายสองโมง the plain โมง rule can match
// สองโมง by itself, and in 112:30 the colon rule can match 12:30. Spaces may follow the listed
// words, but a digit, colon, dot or Latin letter counts only when it touches the match.
const EndPattern& clockGuardBefore() {
    static const EndPattern guard{
        .pattern = R"((?:(?:ตี|บ่าย|ซื่อสัตย์)\s*|[0-9:.a-z_])$)",
        .endings =
            [] {
                std::vector<std::u16string> endings = latinLettersAndDigits();
                endings.insert(endings.end(), {u"ตี", u"บ่าย", u"ซื่อสัตย์", u":", u"."});
                return endings;
            }(),
        .maxWords = 1};
    return guard;
}

// The weekday rule takes วัน into its match, so for ทุกวันจันทร์ the text before is just ทุก,
// which is enough to refuse it. ของ refuses a day only after one of the listed nouns, as in
// แผนของวันนี้, although the endings name ของ alone.
const EndPattern& dayVeto() {
    static const EndPattern veto{
        .pattern = R"((?:(?:ทุก(?:\s*ๆ|\s*วัน)?|แต่ละ(?:วัน)?|(?:ข่าว|แผน|เมนู|ตาราง|รายงาน|การประชุม|)"
                   R"(นัดหมาย|เอกสาร|รายการ)\s*ของ|เมื่อ|ตั้งแต่|วัน(?:ที่)?)\s*|[a-z0-9_])$)",
        .endings =
            [] {
                std::vector<std::u16string> endings = latinLettersAndDigits();
                endings.insert(endings.end(),
                               {u"ทุก", u"ๆ", u"วัน", u"แต่ละ", u"ของ", u"เมื่อ", u"ตั้งแต่", u"ที่"});
                return endings;
            }(),
        .maxWords = 2};
    return veto;
}

namespace {

// Lookup goes through nfcKey, so the maps must be filled through toNfc; a key typed in another
// Unicode form would not be found. A word without an entry gives nullopt, and the caller picks the
// fallback.
std::optional<std::int64_t> wordValue(const std::map<std::string, std::int64_t>& words,
                                      std::u16string_view text) {
    const auto found = words.find(nfcKey(text));
    return found == words.end() ? std::nullopt : std::optional(found->second);
}

// Also serves the ones of the minutes. เอ็ด and ศูนย์ have no entry: thaiTimeReader adds 1 for the
// first itself, and the second falls back to 0.
const std::map<std::string, std::int64_t>& hourWords() {
    static const std::map<std::string, std::int64_t> words{
        {toNfc("หนึ่ง"), 1}, {toNfc("สอง"), 2}, {toNfc("สาม"), 3},    {toNfc("สี่"), 4},
        {toNfc("ห้า"), 5},  {toNfc("หก"), 6},  {toNfc("เจ็ด"), 7},    {toNfc("แปด"), 8},
        {toNfc("เก้า"), 9}, {toNfc("สิบ"), 10}, {toNfc("สิบเอ็ด"), 11}, {toNfc("สิบสอง"), 12}};
    return words;
}

// Tens for minutes only. The largest minute in words is 50 + 9 = 59, so just minutes written in
// digits can go over the limit.
const std::map<std::string, std::int64_t>& tens() {
    static const std::map<std::string, std::int64_t> words{{toNfc("สิบ"), 10},
                                                           {toNfc("ยี่สิบ"), 20},
                                                           {toNfc("สามสิบ"), 30},
                                                           {toNfc("สี่สิบ"), 40},
                                                           {toNfc("ห้าสิบ"), 50}};
    return words;
}

bool vetoedDay(const DuePhraseRuleContext& context) {
    return endMatches(dayVeto(), context.before) || matches(kAfterVeto, context.after);
}

bool dayGuard(const DuePhraseRuleContext& context) {
    return !vetoedDay(context);
}

// A bare weekday name is too ambiguous: วัน before it or นี้/หน้า after it is required.
bool weekdayGuard(const DuePhraseRuleContext& context) {
    // The groups are tested for presence, not content. In จันทร์หน้าจอ the rule's lookahead leaves
    // weekSuffix unset, so without วัน in front the name counts as bare and is refused.
    return (groupText(context, "dayPrefix") || groupText(context, "weekSuffix")) &&
           !vetoedDay(context);
}

// Numbers run from Monday as 1 to Sunday as 7, and both forms of Thursday give 4. table() passes
// the same numbers to weekdayReader in its own list, so the two must be changed together.
std::optional<std::int64_t> weekdayOf(const DuePhraseRuleContext& context) {
    static const std::map<std::string, std::int64_t> weekdays{
        {toNfc("จันทร์"), 1}, {toNfc("อังคาร"), 2}, {toNfc("พุธ"), 3},   {toNfc("พฤหัสบดี"), 4},
        {toNfc("พฤหัส"), 4}, {toNfc("ศุกร์"), 5},   {toNfc("เสาร์"), 6}, {toNfc("อาทิตย์"), 7}};
    return wordValue(weekdays, groupText(context, "weekday").value_or(u""));
}

std::optional<DuePhraseValue> readNextWeekWeekday(const DuePhraseRuleContext& context) {
    const auto weekday = weekdayOf(context);
    if (vetoedDay(context) || !weekday) {
        return std::nullopt;
    }
    return DuePhraseDate{DuePhraseNextWeekday{*weekday}, false};
}

// A weekday right before สัปดาห์หน้า is read by the longer weekday rule.
std::optional<DuePhraseValue> readNextWeek(const DuePhraseRuleContext& context) {
    // Without this check ศุกร์สัปดาห์หน้า could also match from สัปดาห์หน้า on and give Monday,
    // the day used when next week is named alone, in place of Friday.
    static const std::string weekdayBefore = concat({"(?:", kWeekdays, R"()\s*$)"});
    if (vetoedDay(context) || matches(weekdayBefore, context.before)) {
        return std::nullopt;
    }
    return DuePhraseDate{DuePhraseNextWeekday{1}, false};
}

// A clock rule reads hours from `firstHour` to `lastHour` and adds `offset`: บ่ายสองโมง is 2 in the
// afternoon, 14:00. A rule without an hour group reads `firstHour`.
DuePhraseReader thaiTimeReader(std::int64_t firstHour, std::int64_t lastHour, std::int64_t offset) {
    // Captures by copy, because the reader is called after this function has returned and its
    // parameters are gone.
    return [=](const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        std::int64_t hour = firstHour;
        if (const auto hourText = groupText(context, "hour")) {
            auto value = wordValue(hourWords(), *hourText);
            if (!value) {
                value = decimalParse(*hourText);
            }
            hour = value.value_or(firstHour);
        }
        std::int64_t minute =
            wordValue(tens(), groupText(context, "tens").value_or(u"")).value_or(0);
        // ones follows a tens word and single stands without one, so at most one of them is set.
        // ยี่สิบเอ็ด gives 20 + 1 = 21, and a lone ห้า gives 5.
        auto ones = groupText(context, "ones");
        if (!ones) {
            ones = groupText(context, "single");
        }
        if (ones == u"เอ็ด") {
            minute += 1;
        } else if (ones) {
            minute += wordValue(hourWords(), *ones).value_or(0);
        }
        if (groupText(context, "half")) {
            minute = 30;
        } else if (const auto digits = decimalParse(groupText(context, "minute").value_or(u""))) {
            minute = *digits;
        }
        // These checks come before the range check. For สองโมง cut out of บ่ายสองโมง the hour 2 is
        // below the plain rule's 6, and the other order would answer DuePhraseBlocked for a mere
        // fragment instead of nullopt.
        if (endMatches(timeVeto(), context.before) ||
            endMatches(clockGuardBefore(), context.before) ||
            matches(kCountWordsAfter, context.after)) {
            return std::nullopt;
        }
        // The hour is compared as spoken, before the offset: เจ็ดโมงเย็น has 7, outside 4 to 6,
        // and is blocked rather than read as 19:00.
        if (hour < firstHour || hour > lastHour || minute > 59) {
            return DuePhraseBlocked{};
        }
        // สองทุ่มครึ่ง gives 2 + 18 and 30, so 20:30. The ranges and offsets in table() keep the
        // sum at 23 or less; a new rule must do so too, as nothing checks it here.
        return DuePhraseTime{hour + offset, minute};
    };
}

}  // namespace

DuePhraseGrammar table() {
    const WordValues weekdayNames{{"จันทร์", 1}, {"อังคาร", 2}, {"พุธ", 3},   {"พฤหัสบดี", 4},
                                  {"พฤหัส", 4}, {"ศุกร์", 5},   {"เสาร์", 6}, {"อาทิตย์", 7}};
    const std::string weekday = concat({"(?<weekday>", kWeekdays, ")"});

    // Some patterns overlap, and the readers keep them apart. In หกโมงเย็น the plain โมง rule can
    // match หกโมง as 06:00, but kCountWordsAfter finds เย็น behind it; the เย็น rule reads 6 + 12
    // = 18:00. In the same way คืน keeps the เที่ยง rule from reading เที่ยงคืน as noon.
    std::vector<DuePhraseRule> rules{
        {concat({kDayPrefix, "วันนี้"}), guardedOffsetReader(dayGuard, 0)},
        {concat({kDayPrefix, R"((?:วัน\s*)?พรุ่งนี้)"}), guardedOffsetReader(dayGuard, 1)},
        {concat({kDayPrefix, R"((?:วัน\s*)?มะรืน(?:นี้)?)"}), guardedOffsetReader(dayGuard, 2)},
        {concat({kDayPrefix, R"((?:(?:วัน\s*)?)", weekday, R"(\s*(?:ใน)?สัปดาห์หน้า))"}),
         readNextWeekWeekday},
        {concat({kDayPrefix, "สัปดาห์หน้า"}), readNextWeek},
        // หน้าจอ (screen), หน้าใหม่ and หน้าที่ are no "next".
        {concat({kDayPrefix, R"((?:(?<dayPrefix>วัน)\s*)?)", weekday,
                 R"((?:\s*(?<weekSuffix>นี้|หน้า(?!จอ|ใหม่|ที่)))?)"}),
         weekdayReader(weekdayNames, {}, weekdayGuard, {})},
        {concat({kTimePrefix, R"(ตี\s*)", kHourWordAlternation, kMinutes}), thaiTimeReader(1, 5, 0)},
        {concat({kTimePrefix, kHourWordAlternation, R"(\s*โมง\s*เย็น)", kMinutes}),
         thaiTimeReader(4, 6, 12)},
        {concat({kTimePrefix, kHourWordAlternation, R"(\s*โมง(?:\s*เช้า)?)", kMinutes}),
         thaiTimeReader(6, 11, 0)},
        {concat({kTimePrefix, R"(บ่าย\s*)", kHourWordAlternation, R"(\s*โมง)", kMinutes}),
         thaiTimeReader(1, 3, 12)},
        {concat({kTimePrefix, R"(บ่าย\s*โมง)", kMinutes}), thaiTimeReader(1, 1, 12)},
        {concat({kTimePrefix, kHourWordAlternation, R"(\s*ทุ่ม)", kMinutes}),
         thaiTimeReader(1, 5, 18)},
        {concat({kTimePrefix, R"(ทุ่ม(?:\s*หนึ่ง)?)", kMinutes}), thaiTimeReader(1, 1, 18)},
        {concat({kTimePrefix, "เที่ยงคืน", kMinutes}), thaiTimeReader(0, 0, 0)},
        {concat({kTimePrefix, "เที่ยง(?:วัน|ตรง)?", kMinutes}), thaiTimeReader(12, 12, 0)},
        {concat({kTimePrefix, R"((?<hour>\d{1,2}):(?<minute>\d{2})(?:\s*น\.)?(?![:.]\d))"}),
         thaiTimeReader(0, 23, 0)},
        {concat({kTimePrefix, R"((?<hour>\d{1,2})\.(?<minute>\d{2})\s*น\.)"}),
         thaiTimeReader(0, 23, 0)},
        {concat({kTimePrefix, R"((?<hour>\d{1,2})\s*นาฬิกา)", kMinutes}), thaiTimeReader(0, 23, 0)},
    };
    // With no word boundary asked for, a new rule needs a reader that checks the neighbouring
    // text, as dayGuard and thaiTimeReader do.
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = false,
                            .excludedCalendarWeekday = std::nullopt};
}

}  // namespace quorla::domain::DuePhraseThaiRules
