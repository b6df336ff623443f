/*
 * Builds the patterns and readers for Vietnamese days, weekdays and clock times. Day rules pass
 * through dayGuard, which refuses recurring and past days. Clock rules pass through
 * vietnameseTimeReader, which first rejects times tied to such days, then minutes and durations
 * that only look like hours, and only then lets the shared timeReader work out the value. The word
 * trưa alone has its own reader, readNoon. The EndPattern functions describe the text before a
 * match, each with a list of endings that has to be kept in step with its pattern.
 */
#include "Domain/DuePhrase/Locales/DuePhraseVietnameseRules.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseVietnameseRules {
namespace {

using namespace DuePhraseReaders;

// thứ followed by a day number or name, or chủ nhật.
constexpr std::string_view kWeekdayHead =
    R"((?:thứ\s+(?=hai|ba|tư|bốn|năm|sáu|bảy|[2-7])|chủ\s+(?=nhật)))";
// Used right after kWeekdayHead, whose lookahead has already settled which names may follow. One
// list can therefore serve both heads without letting thứ nhật through.
constexpr std::string_view kWeekdayName = "(?:hai|ba|tư|bốn|năm|sáu|bảy|nhật|[2-7])";

constexpr std::string_view kRecurringWords =
    R"((?:mỗi(?:\s+khi)?|mọi|các|cứ|(?:hằng|hàng)\s+(?:ngày|tuần)|tuần\s+(?:trước|rồi|qua)|)"
    R"(của|về))";
// The lookahead after trước separates "last" from "before": thứ hai trước is a past Monday, but in
// thứ hai trước 5 giờ the word belongs to the time and the Monday stays a due day.
constexpr std::string_view kPastWords =
    R"((?:tuần\s+(?:trước|rồi|qua)|(?:hằng|hàng)\s+tuần|vừa\s+rồi|trước(?!\s+(?:khi|lúc|\d))|)"
    R"(đã\s+qua|của))";

constexpr std::string_view kClockPrefix =
    R"((?:(?<clockPrefix>vào|lúc|trước|đến|tới)\s+(?:lúc\s+)?)?)";
// A time-of-day word needs a space before it, while am and pm may touch the number, as in 3pm.
constexpr std::string_view kMeridiem =
    R"((?:(?:\s+|(?=[ap]))(?<meridiem>sáng|trưa|chiều|tối|đêm|khuya|[ap]\.?\s?m\.?)))";

// A recurring or past weekday, or a past or recurring day (hôm qua, hằng ngày, mỗi sáng).
std::string recurringOrPastDay() {
    // Shared by the checks before and after a clock time, so that mỗi thứ hai, thứ hai tuần trước
    // and hôm qua are refused on either side. The closing kWordEnd applies to all branches.
    return concat({"(?:", kRecurringWords, R"((?:\s+vào)?\s+)", kWeekdayHead, kWeekdayName, "|",
                   kWeekdayHead, kWeekdayName, R"(\s+)", kPastWords,
                   R"(|(?:ngày\s+)?hôm\s+(?:qua|kia|trước)|(?:hằng|hàng)\s+(?:ngày|tuần|tháng)|)",
                   R"(mỗi\s+(?:ngày|sáng|trưa|chiều|tối|đêm|tuần|tháng)))", kWordEnd});
}

}  // namespace

// Ends in vào, lúc, a comma, a weekday name or a past or recurring word; mỗi khi vào thứ hai, lúc
// makes six words.
const EndPattern& timeVetoBefore() {
    static const EndPattern veto{
        .pattern =
            concat({kBoundaryStart, recurringOrPastDay(), R"(\s*,?(?:\s+(?:vào|lúc))?\s*$)"}),
        .endings = {u",",     u"vào",   u"lúc",  u"hai",   u"ba",   u"tư",  u"bốn", u"năm",
                    u"sáu",   u"bảy",   u"nhật", u"2",     u"3",    u"4",   u"5",   u"6",
                    u"7",     u"trước", u"rồi",  u"qua",   u"tuần", u"của", u"kia", u"ngày",
                    u"tháng", u"sáng",  u"trưa", u"chiều", u"tối",  u"đêm"},
        .maxWords = 6,
        .wholeWordEndings = true};
    return veto;
}

// Keeps the minutes of 3 giờ 15 chiều from being read as hour 15. Digits may touch giờ or h in the
// pattern, as in 3h, so an ending here can be just part of a word and wholeWordEndings is left
// unset.
const EndPattern& minuteContextBefore() {
    static const EndPattern minuteContext{
        .pattern = concat({kBoundaryStart, R"(\d{1,2}\s*(?:giờ\s+(?:(?:lẻ|linh|kém)\s+)?|h\s+)$)"}),
        .endings = {u"giờ", u"lẻ", u"linh", u"kém", u"h"},
        .maxWords = 3};
    return minuteContext;
}

// Words that make the hours a length of time, as in trong 3 giờ. vietnameseTimeReader asks this
// only when the match has neither a prefix nor a time of day, so sau 3 giờ chiều is still a clock
// time.
const EndPattern& durationBefore() {
    static const EndPattern duration{
        .pattern = concat({kBoundaryStart, R"((?:trong|suốt|mất|sau|thêm|đủ)\s*$)"}),
        .endings = {u"trong", u"suốt", u"mất", u"sau", u"thêm", u"đủ"},
        .maxWords = 1,
        .wholeWordEndings = true,
        .decidedByEndings = true};
    return duration;
}

const EndPattern& waitingBefore() {
    static const EndPattern waiting{.pattern = concat({kBoundaryStart, R"((?:ngủ|chờ|đợi)\s*$)"}),
                                    .endings = {u"ngủ", u"chờ", u"đợi"},
                                    .maxWords = 1,
                                    .wholeWordEndings = true,
                                    .decidedByEndings = true};
    return waiting;
}

// 12 giờ 30 phút makes four words.
const EndPattern& mealBefore() {
    // Used by readNoon alone. trưa after ăn or nghỉ is part of a meal or rest, and after 12 giờ 30
    // it belongs to that time; without the number branch it could be read again as a separate
    // 12:00.
    static const EndPattern meal{
        .pattern = concat({kBoundaryStart,
                           R"((?:ăn|bữa|buổi|cơm|nghỉ|ngủ|)"
                           R"(\d{1,2}(?:\s*giờ(?:\s+(?:rưỡi|\d{1,2}(?:\s*phút)?))?)?)\s*$)"}),
        .endings = {u"ăn", u"bữa", u"buổi", u"cơm", u"nghỉ", u"ngủ", u"0", u"1", u"2", u"3", u"4",
                    u"5", u"6", u"7", u"8", u"9", u"giờ", u"rưỡi", u"phút"},
        .maxWords = 4};
    return meal;
}

const EndPattern& recurringBefore() {
    static const EndPattern recurring{
        .pattern = concat({kBoundaryStart, kRecurringWords, R"((?:\s+vào)?\s*$)"}),
        .endings = {u"mỗi", u"khi", u"mọi", u"các", u"cứ", u"ngày", u"tuần", u"trước", u"rồi",
                    u"qua", u"của", u"về", u"vào"},
        .maxWords = 3,
        .wholeWordEndings = true};
    return recurring;
}

namespace {

// Covers the day named after the time, as in 3 giờ, thứ hai tuần trước. At least one space or
// comma must come between them.
const std::string& timeVetoAfter() {
    static const std::string pattern = concat({R"(^[\s,]+)", recurringOrPastDay()});
    return pattern;
}

bool vetoedAround(const DuePhraseRuleContext& context) {
    return endMatches(timeVetoBefore(), context.before) || matches(timeVetoAfter(), context.after);
}

// After "thứ hai tuần", trước means "last", not "before".
bool beforeLastWeek(const DuePhraseRuleContext& context) {
    // In thứ hai tuần trước 5 giờ the clock pattern takes trước as its prefix, so the text before
    // ends in tuần and timeVetoBefore finds no past word there. This check joins the two halves
    // again.
    static const std::string weekdayWeek =
        concat({kBoundaryStart, kWeekdayHead, kWeekdayName, R"(\s+tuần\s*$)"});
    return groupText(context, "clockPrefix") == u"trước" && matches(weekdayWeek, context.before);
}

// Looks both ways because the telling word may stand on either side: mỗi thứ hai has it before,
// thứ hai tuần trước after.
bool dayGuard(const DuePhraseRuleContext& context) {
    static const std::string past = concat({R"(^\s+)", kPastWords, kWordEnd});
    return !endMatches(recurringBefore(), context.before) && !matches(past, context.after);
}

// Each Vietnamese word that kMeridiem can capture has an entry here, so a word added there needs
// one too.
const MeridiemWords kMeridiems{
    {"sáng", DuePhraseMeridiem::am},       {"trưa", DuePhraseMeridiem::noon},
    {"chiều", DuePhraseMeridiem::evening}, {"tối", DuePhraseMeridiem::evening},
    {"đêm", DuePhraseMeridiem::overnight}, {"khuya", DuePhraseMeridiem::overnight},
    {"am", DuePhraseMeridiem::am},         {"pm", DuePhraseMeridiem::pm}};

// `minuteCheck`: the hour may be the minute of a clock time just before it (3 giờ 15 chiều).
// `evidenceRequired`: a bare "3 giờ" or "3h" is a duration unless a prefix, a time of day or
// minutes make it a clock time; hours from 13 on are clock times anyway.
DuePhraseReader vietnameseTimeReader(bool minuteCheck, bool evidenceRequired) {
    return [minuteCheck, evidenceRequired, inner = timeReader(acceptAll(), noNumber, kMeridiems)](
               const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        if (vetoedAround(context) || beforeLastWeek(context)) {
            return std::nullopt;
        }
        if (minuteCheck && endMatches(minuteContextBefore(), context.before)) {
            return std::nullopt;
        }
        const auto hour = decimalParse(groupText(context, "hour").value_or(u""));
        const bool late = hour && *hour >= 13 && *hour <= 23;
        const bool prefixed = groupText(context, "clockPrefix").has_value();
        const bool meridiem = groupText(context, "meridiem").has_value();
        if (!prefixed && !meridiem) {
            // The two checks differ for hours from 13 to 23: trong 15 giờ is still a duration, but
            // after chờ or ngủ such an hour is taken as a clock time.
            if (endMatches(durationBefore(), context.before) ||
                (!late && endMatches(waitingBefore(), context.before))) {
                return std::nullopt;
            }
        }
        if (evidenceRequired && !late && !prefixed && !meridiem && !groupText(context, "minute") &&
            !groupText(context, "half") && !groupText(context, "quarter") &&
            !groupText(context, "threeQuarters")) {
            return std::nullopt;
        }
        auto value = inner(context);
        // The pointer leads into value itself, so the changes below alter what is returned. It is
        // null when inner gave no time, and that result passes through as it is.
        auto* time = value ? std::get_if<DuePhraseTime>(&*value) : nullptr;
        if (time && groupText(context, "minus")) {
            if (time->minute != 0) {
                // 3 giờ kém 15 arrives as 3:15 and becomes hour (3 + 23) % 24 = 2 and minute 60 -
                // 15 = 45. Adding 23 rather than taking away 1 turns hour 0 into 23. With kém 0
                // the hour must stay, and the last % 60 turns 60 back into 0.
                time->hour = (time->hour + 23) % 24;
            }
            time->minute = (60 - time->minute) % 60;
        }
        return value;
    };
}

std::optional<DuePhraseValue> readNoon(const DuePhraseRuleContext& context) {
    if (vetoedAround(context) || beforeLastWeek(context) ||
        endMatches(mealBefore(), context.before)) {
        return std::nullopt;
    }
    return DuePhraseTime{12, 0};
}

}  // namespace

DuePhraseGrammar table() {
    // thứ hai, "the second day", is Monday.
    const WordValues weekdayNames{{"hai", 1}, {"ba", 2},  {"tư", 3},   {"bốn", 3}, {"năm", 4},
                                  {"sáu", 5}, {"bảy", 6}, {"nhật", 7}, {"2", 1},   {"3", 2},
                                  {"4", 3},   {"5", 4},   {"6", 5},    {"7", 6}};
    // lần thứ hai, bước thứ hai: ordinals.
    const std::vector<std::string> weekdayVetoWords{"ngày", "thứ",  "tuần", "lần", "bước",
                                                    "mục",  "hạng", "đứng", "xếp"};
    // Takes the lead-in word into the match without a named group, so the day readers cannot tell
    // trước from vào: trước ngày mai gives the same day as ngày mai.
    const std::string dayPrefix = R"((?:(?:vào|trước|đến|tới)\s+)?)";

    // In the giờ rule the last lookahead stops a match from dropping minutes it could not read: 3
    // giờ 5 người fails as a whole instead of leaving 3 giờ. A number followed by a slash or dot
    // is let through, so lúc 3 giờ 15/6 still gives the time and leaves the date outside the
    // match.
    std::vector<DuePhraseRule> rules{
        {concat({dayPrefix, R"((?:ngày\s+)?hôm\s+nay)"}), guardedOffsetReader(dayGuard, 0)},
        {concat({dayPrefix, R"(ngày\s+mai)"}), guardedOffsetReader(dayGuard, 1)},
        {concat({dayPrefix, R"(ngày\s+(?:kia|mốt))"}), guardedOffsetReader(dayGuard, 2)},
        // thứ hai tuần sau is the coming Monday, not one of the following week.
        {concat({dayPrefix, kWeekdayHead, "(?<weekday>hai|ba|tư|bốn|năm|sáu|bảy|nhật|[2-7])",
                 R"((?:\s+(?:tuần\s+(?:sau|tới)|sắp\s+tới|tới|này))", kWordEnd, ")?"}),
         weekdayReader(weekdayNames, weekdayVetoWords, dayGuard, {})},
        // A number of people or things after the minutes is a count (3 giờ 5 người).
        {concat({kClockPrefix,
                 R"((?<hour>\d{1,2})\s*giờ(?:\s+(?<half>rưỡi)|\s+(?<quarter>một\s+khắc)|)",
                 R"(\s+(?<threeQuarters>ba\s+khắc)|\s+(?:(?<minus>kém)\s+|(?:lẻ|linh)\s+)?)",
                 R"((?<minute>\d{1,2})(?!\d|[./:])(?:\s*phút|)",
                 R"((?!\s+(?:người|cái|quả|chiếc|việc|bạn|vé))", kWordEnd, ")))?",
                 R"((?!\s+(?:rưỡi|kém|lẻ|linh|phút|\d+(?![\d./]))))", kMeridiem, "?"}),
         vietnameseTimeReader(false, true)},
        {concat({kClockPrefix, R"((?<hour>\d{1,2})(?::(?=\d{2})|\s*h\s*)(?<minute>\d{1,2}))",
                 kMeridiem, "?"}),
         vietnameseTimeReader(false, false)},
        {concat({kClockPrefix, R"((?<hour>\d{1,2})\s*h(?!\s*\d))", kMeridiem, "?"}),
         vietnameseTimeReader(false, true)},
        {concat({kClockPrefix, R"((?<hour>\d{1,2}))", kMeridiem}),
         vietnameseTimeReader(true, false)},
        {concat({kClockPrefix, "trưa"}), readNoon},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhraseVietnameseRules
