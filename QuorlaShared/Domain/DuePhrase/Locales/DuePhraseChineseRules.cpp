#include "Domain/DuePhrase/Locales/DuePhraseChineseRules.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/DuePhrase/Locales/DuePhraseCalendarRules.h"

namespace quorla::domain::DuePhraseChineseRules {
namespace {

using namespace DuePhraseReaders;

const WordValues kWeekdayNames{{"一", 1}, {"二", 2}, {"三", 3}, {"四", 4},
                               {"五", 5}, {"六", 6}, {"日", 7}, {"天", 7}};

const std::map<std::u16string, std::int64_t, std::less<>> kDigits{
    {u"零", 0}, {u"〇", 0}, {u"一", 1}, {u"二", 2}, {u"兩", 2}, {u"三", 3},
    {u"四", 4}, {u"五", 5}, {u"六", 6}, {u"七", 7}, {u"八", 8}, {u"九", 9}};

std::optional<std::int64_t> digitOf(std::u16string_view text) {
    const auto digit = kDigits.find(text);
    return digit == kDigits.end() ? std::nullopt : std::optional(digit->second);
}

// A number from 1 to 59 in digits or Chinese numerals.
constexpr std::string_view kNumber =
    R"((?:\d{1,2}|(?:[二三四五]?十)[一二三四五六七八九]?|[〇零一二兩三四五六七八九]))";

// A phrase followed by 的 describes a noun (今天的會議) and is no due.
constexpr std::string_view kAttributive = R"(^\s*(?:(?:之前|以前|前)\s*)?的)";
constexpr std::string_view kRecurringDayPrefix =
    R"((?:每(?:逢|個)?|[上前](?:一?個)?|上上|這(?:個)?|本|隔(?:個)?))";
constexpr std::string_view kWeekWord = R"((?:週|周|星期|禮拜))";
constexpr std::string_view kTraditionalMeridiems =
    "上午|早上|早晨|清晨|凌晨|中午|下午|傍晚|晚上|夜間";

}  // namespace

// Ends in a weekday or day character, 週 or 月, a comma, 的 or a time of day; 上一個 星期一, 的
// 下午 makes four words.
const EndPattern& recurringDayBefore() {
    static const EndPattern recurring{
        .pattern = concat({"(?:", kRecurringDayPrefix, R"(\s*)", kWeekWord,
                           "[一二三四五六日天]|每天|每日|每週|每月|昨天|前天|大前天|大後天)",
                           R"([\s,、]*(?:的\s*)?(?:(?:)", kTraditionalMeridiems, R"()\s*)?$)"}),
        .endings = {u"一",   u"二",   u"三",   u"四",   u"五",   u"六",   u"日",   u"天",
                    u"週",   u"月",   u",",    u"、",   u"的",   u"上午", u"早上", u"早晨",
                    u"清晨", u"凌晨", u"中午", u"下午", u"傍晚", u"晚上", u"夜間"},
        .maxWords = 4};
    return recurring;
}

// One character at the very end: the search needs no word bound to stay short.
const EndPattern& numeralEnd() {
    static const EndPattern numeral{.pattern = "[〇零一二兩三四五六七八九十]$",
                                    .endings = {u"〇", u"零", u"一", u"二", u"兩", u"三", u"四",
                                                u"五", u"六", u"七", u"八", u"九", u"十"},
                                    .maxWords = std::nullopt};
    return numeral;
}

namespace {

bool notAttributive(const DuePhraseRuleContext& context) {
    return !matches(kAttributive, context.after);
}

// The match starts inside a number written in Chinese numerals, unless that numeral is the
// weekday of 週五 and the like.
bool numeralBefore(std::u16string_view before) {
    static const std::string weekdayEnd = concat({kWeekWord, "[一二三四五六]$"});
    return endMatches(numeralEnd(), before) && !matches(weekdayEnd, before);
}

bool weekdayGuard(const DuePhraseRuleContext& context) {
    static const std::string recurring = concat({kRecurringDayPrefix, R"(\s*$)"});
    return !matches(recurring, context.before) && notAttributive(context);
}

bool dateGuard(const DuePhraseRuleContext& context) {
    return !numeralBefore(context.before) && notAttributive(context);
}

// Not after 每天, 上週一, 昨天 and the like (a recurring or past day, maybe with 的 and a time of
// day), not inside a Chinese numeral, not an ordinal (第三點).
bool timeGuard(const DuePhraseRuleContext& context) {
    return !endMatches(recurringDayBefore(), context.before) && !numeralBefore(context.before) &&
           !context.before.ends_with(u"第") && notAttributive(context);
}

DuePhraseReader chineseDateReader() {
    return [](const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        if (!notAttributive(context) || numeralBefore(context.before)) {
            return std::nullopt;
        }
        const auto month = chineseNumeralParse(groupText(context, "month").value_or(u""));
        const auto day = chineseNumeralParse(groupText(context, "day").value_or(u""));
        if (!month || !day) {
            return std::nullopt;
        }
        const auto yearText = groupText(context, "year");
        const auto year = yearText ? decimalParse(*yearText) : std::nullopt;
        return DuePhraseDate{DuePhraseCalendar{year, *month, *day}, false};
    };
}

// 上個月底 and 下個月底 are the end of another month.
DuePhraseReader monthEndReader() {
    return [](const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        if (!notAttributive(context) || matches("[上下]個?$", context.before)) {
            return std::nullopt;
        }
        return DuePhraseDate{DuePhraseMonthEnd{}, false};
    };
}

DuePhraseReader rangeReader() {
    return DuePhraseCalendarRules::calendarDateReader({.accept = dateGuard,
                                                       .numberParser = chineseNumeralParse,
                                                       .monthNames = {},
                                                       .thai = false});
}

}  // namespace

std::optional<std::int64_t> chineseNumeralParse(std::u16string_view text) {
    if (auto value = decimalParse(text)) {
        return value;
    }
    const std::size_t ten = text.find(u'十');
    if (ten == std::u16string_view::npos ||
        text.find(u'十', ten + 1) != std::u16string_view::npos) {
        return digitOf(text);
    }
    return digitOf(text.substr(0, ten)).value_or(1) * 10 +
           digitOf(text.substr(ten + 1)).value_or(0);
}

DuePhraseGrammar simplifiedTable() {
    const MeridiemWords meridiems{
        {"上午", DuePhraseMeridiem::am},   {"早上", DuePhraseMeridiem::am},
        {"早晨", DuePhraseMeridiem::am},   {"中午", DuePhraseMeridiem::noon},
        {"下午", DuePhraseMeridiem::pm},   {"傍晚", DuePhraseMeridiem::evening},
        {"晚上", DuePhraseMeridiem::night}};

    std::vector<DuePhraseRule> rules{
        {"今天", offsetReader(0)},
        {"明天", offsetReader(1)},
        {"后天|後天", offsetReader(2)},
        // Not followed by a counter (周一次, once a week); not after every, last, next or this.
        {"(?:周|週|星期|礼拜|禮拜)(?<weekday>[一二三四五六日天])(?![次遍回])",
         weekdayReader(kWeekdayNames, {}, beforeDoesNotMatch("[每上下这這本个個]$"), {})},
        // 时间 is a duration.
        {R"((?:(?<meridiem>上午|早上|早晨|中午|下午|傍晚|晚上)\s*)?(?<hour>\d{1,2})\s*)"
         R"((?:点|點|时|時)(?![间間])(?:钟|鐘)?(?:(?<half>半)|(?<minute>\d{1,2})\s*分?)?)",
         timeReader(acceptAll(), noNumber, meridiems)},
        {R"((?:(?<meridiem>上午|早上|早晨|中午|下午|傍晚|晚上)\s*)?(?<hour>\d{1,2}):(?<minute>\d{2}))",
         timeReader(acceptAll(), noNumber, meridiems)},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = R"((?:的)?[，,、]?)",
                            .wordBoundary = false,
                            .excludedCalendarWeekday = std::nullopt};
}

DuePhraseGrammar traditionalTable() {
    const MeridiemWords meridiems{
        {"上午", DuePhraseMeridiem::am},    {"早上", DuePhraseMeridiem::am},
        {"早晨", DuePhraseMeridiem::am},    {"清晨", DuePhraseMeridiem::am},
        {"凌晨", DuePhraseMeridiem::am},    {"中午", DuePhraseMeridiem::noon},
        {"下午", DuePhraseMeridiem::pm},    {"傍晚", DuePhraseMeridiem::evening},
        {"晚上", DuePhraseMeridiem::night}, {"夜間", DuePhraseMeridiem::overnight},
        {"am", DuePhraseMeridiem::am},      {"pm", DuePhraseMeridiem::pm}};
    const std::string meridiemGroup =
        concat({"(?:(?<meridiem>", kTraditionalMeridiems, R"()\s*)?)"});
    const std::string year = R"((?:(?<year>\d{4})\s*年\s*)?)";
    const std::string rangeDash = R"(\s*[日號]?\s*[-~‐–—至到]\s*)";

    std::vector<DuePhraseRule> rules{
        {"今天", guardedOffsetReader(notAttributive, 0)},
        {"明天", guardedOffsetReader(notAttributive, 1)},
        // 大後天 is three days ahead.
        {"後天", guardedOffsetReader(
                     [](const DuePhraseRuleContext& context) {
                         return !context.before.ends_with(u"大") && notAttributive(context);
                     },
                     2)},
        {concat({R"((?:(?<nextWeek>下(?:個)?)\s*)?)", kWeekWord,
                 "(?<weekday>[一二三四五六日天])(?![次遍])"}),
         weekdayReader(kWeekdayNames, {}, weekdayGuard, {})},
        // Ranges read their first day; with the month after the dash, in that month.
        {concat({year, "(?<month>", kNumber, R"()\s*月\s*(?<day>)", kNumber, ")", rangeDash,
                 "(?:", kNumber, R"(\s*月\s*)?)", kNumber, R"(\s*[日號])"}),
         rangeReader()},
        {concat({"(?<day>", kNumber, ")", rangeDash, "(?<month>", kNumber, R"()\s*月\s*)", kNumber,
                 R"(\s*[日號])"}),
         rangeReader()},
        {concat({year, "(?<month>", kNumber, R"()\s*月\s*(?<day>)", kNumber, R"()\s*[日號])"}),
         chineseDateReader()},
        {"(?:本|這個)?月(?:底|末|的最後一天)", monthEndReader()},
        // 三點心 (a snack) and 五點公斤 are no times: nothing that continues a number or
        // counts things may follow.
        {concat({meridiemGroup, "(?<hour>", kNumber, R"()\s*(?:點(?:鐘)?|時))",
                 "(?:(?<half>半)|(?<quarter>一刻)|(?<threeQuarters>三刻)|(?<minute>", kNumber,
                 R"()(?:\s*分)?)?)", R"((?![點鐘時間心半刻0-9〇零一二兩三四五六七八九十]|\s*)",
                 "(?:公斤|公克|公升|毫升|[項件個位份杯張本顆斤克]))"}),
         timeReader(timeGuard, chineseNumeralParse, meridiems)},
        {concat({meridiemGroup, R"((?<hour>\d{1,2}):(?<minute>\d{2})(?![:.]\d))"}),
         timeReader(timeGuard, noNumber, meridiems)},
        {R"((?<hour>\d{1,2})(?::(?<minute>\d{2}))?\s*(?<meridiem>a\.?\s?m\.?|p\.?\s?m\.?))"
         R"((?![a-z]))",
         timeReader(timeGuard, noNumber, meridiems)},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = R"((?:之前|以前|前)?[、,]?)",
                            .wordBoundary = false,
                            .excludedCalendarWeekday = std::nullopt};
}

}  // namespace quorla::domain::DuePhraseChineseRules
