/*
 * Pairs Korean text patterns with the readers that turn a match into a day offset, a weekday or a
 * clock time. Named groups such as hour, half, noon and nextWeek link the two: a pattern sets them
 * and its reader asks for them by name. The word lists at the top are spliced into both the rules
 * and the guards, so an edit there changes what is matched and what is refused. Weekdays and times
 * also look at the text before the match and give no value after a recurring or past phrase.
 */
#include "Domain/DuePhrase/Locales/DuePhraseKoreanRules.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseKoreanRules {
namespace {

using namespace DuePhraseReaders;

// The whole group is optional, so it also matches nothing. Rules put it last, so that 내일까지는 is
// taken in full and the match does not stop in the middle of a word.
constexpr std::string_view kParticles =
    "(?:까지[는도]?|부터[는도]?|쯤에?|경에?|중에?|에[는도]?|은|는|도)?";
// A bare alternation without brackets: wrap it in a group wherever it is spliced in, as timeVeto
// and readWeekday do, or its bars would split the pattern around it.
constexpr std::string_view kRecurringWords =
    R"(매\s*주(?:일)?|매일|매월(?:\s*(?:첫째|둘째|셋째|넷째|다섯째))?|매|)"
    R"(지난(?:\s*주)?|저번(?:\s*주)?)";
// Also an unbracketed alternation. A word added here needs a key in the meridiems of table() and
// an entry in the endings of timeVeto.
constexpr std::string_view kMeridiemWords = "오전|오후|아침|저녁|밤|새벽|낮";

}  // namespace

// Ends in a comma, a time of day, 마다, a particle, 요일 or a recurring word; 매월 첫째
// 월요일까지는, 오후 makes four words.
const EndPattern& timeVeto() {
    // Either branch is enough: a recurring or past word with an optional weekday and particle, or
    // a weekday with 마다. The endings must cover what the pattern can end in; 는 stands for 까지는, 부터는
    // and 에는 alike.
    static const EndPattern veto{
        .pattern =
            concat({kBoundaryStart, "(?:(?:", kRecurringWords, R"()(?:\s*[월화수목금토일]요일)?)",
                    kParticles, R"(|[월화수목금토일]요일마다)(?:(?:\s|,)+(?:)", kMeridiemWords,
                    R"())?(?:\s|,)*$)"}),
        .endings = {u",",    u"오전", u"오후", u"아침", u"저녁", u"밤", u"새벽", u"낮",  u"마다",
                    u"까지", u"부터", u"쯤",   u"경",   u"중",   u"에", u"은",   u"는",  u"도",
                    u"요일", u"주",   u"일",   u"월",   u"째",   u"매", u"지난", u"저번"},
        .maxWords = 4};
    return veto;
}

namespace {

// A text ending in a recurring or past weekday (매주 월요일, 지난주, 월요일마다), maybe with a time
// of day: a time after it names no due.
bool timeGuard(const DuePhraseRuleContext& context) {
    // True lets the time be read. The clock rules pass this to timeReader; readNoonOrMidnight
    // calls it itself.
    return !endMatches(timeVeto(), context.before);
}

std::optional<std::int64_t> nativeHour(std::u16string_view text) {
    // The same twelve words stand in the hour group of table(); a word missing here would match
    // there but give no hour.
    static const std::map<std::string, std::int64_t> hours{
        {"한", 1},   {"두", 2},   {"세", 3},   {"네", 4},  {"다섯", 5},  {"여섯", 6},
        {"일곱", 7}, {"여덟", 8}, {"아홉", 9}, {"열", 10}, {"열한", 11}, {"열두", 12}};
    // The NFC key lets 세 written as separate jamo find the composed 세 and give 3.
    const auto found = hours.find(nfcKey(text));
    return found == hours.end() ? std::nullopt : std::optional(found->second);
}

// A 다음 주 or 이번 주 left outside the match: the longer match that takes it in is read instead.
std::optional<DuePhraseValue> readWeekday(const DuePhraseRuleContext& context) {
    static const std::map<std::u16string, std::int64_t, std::less<>> weekdays{
        {u"월", 1}, {u"화", 2}, {u"수", 3}, {u"목", 4}, {u"금", 5}, {u"토", 6}, {u"일", 7}};
    // The $ ties the refusal to the text right before the match: in 매주 월요일 the match may be 월요일
    // alone, and 매주 before it refuses it.
    static const std::string refused =
        concat({kBoundaryStart, "(?:", kRecurringWords, R"(|다음\s*주|이번\s*주)\s*$)"});
    const auto weekday = weekdays.find(groupText(context, "weekday").value_or(u""));
    if (weekday == weekdays.end() || matches(refused, context.before)) {
        return std::nullopt;
    }
    // 다음 주 월요일 gives DuePhraseNextWeekday{1}, a plain 월요일 DuePhraseWeekday{1}.
    if (groupText(context, "nextWeek")) {
        return DuePhraseDate{DuePhraseNextWeekday{weekday->second}, false};
    }
    return DuePhraseDate{DuePhraseWeekday{weekday->second}, false};
}

std::optional<DuePhraseValue> readNoonOrMidnight(const DuePhraseRuleContext& context) {
    if (!timeGuard(context)) {
        return std::nullopt;
    }
    // 자정 has no group of its own, so a missing noon group means 0:00. A third word added to that
    // rule would be read as midnight too.
    return groupText(context, "noon") ? DuePhraseTime{12, 0} : DuePhraseTime{0, 0};
}

}  // namespace

DuePhraseGrammar table() {
    const MeridiemWords meridiems{
        {"오전", DuePhraseMeridiem::am},      {"오후", DuePhraseMeridiem::pm},
        {"아침", DuePhraseMeridiem::am},      {"저녁", DuePhraseMeridiem::evening},
        {"밤", DuePhraseMeridiem::overnight}, {"새벽", DuePhraseMeridiem::am},
        {"낮", DuePhraseMeridiem::noon}};
    const std::string meridiem = concat({"(?:(?<meridiem>", kMeridiemWords, R"()\s*)?)"});
    // Takes in a 중에 set off by a space, as in 내일 중에; kParticles has the form written without one.
    const std::string during = R"((?:\s+중에?)?)";

    // In 세 시 반에 the hour group holds 세 and half is set. The lookahead after 반 wants a particle or
    // nothing and then the word's end, so a longer word that begins with 반 is not taken for a
    // half. The colon rule has digits alone, hence noNumber in place of nativeHour.
    std::vector<DuePhraseRule> rules{
        {concat({"오늘", during, kParticles}), offsetReader(0)},
        {concat({"내일", during, kParticles}), offsetReader(1)},
        {concat({"모레", during, kParticles}), offsetReader(2)},
        {concat({R"((?:(?<nextWeek>다음\s*주)\s*)?(?<weekday>[월화수목금토일])요일)", during,
                 kParticles}),
         readWeekday},
        // 시간 (hours) is a duration.
        {concat({meridiem, R"((?<hour>\d{1,2}|열한|열두|다섯|여섯|일곱|여덟|아홉|)",
                 R"(한|두|세|네|열)\s*시(?!간))", R"((?:\s*(?:(?<half>반)(?=)", kParticles,
                 kWordEnd, R"()|(?<minute>\d{1,2})\s*분|(?<quarter>십오)\s*분|)",
                 R"((?<threeQuarters>사십오)\s*분))?)", kParticles}),
         timeReader(timeGuard, nativeHour, meridiems)},
        {concat({meridiem, R"((?<hour>\d{1,2}):(?<minute>\d{2}))", kParticles}),
         timeReader(timeGuard, noNumber, meridiems)},
        {concat({"(?:(?<noon>정오)|자정)", kParticles}), readNoonOrMidnight},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhraseKoreanRules
