/*
 * Reads Indonesian due phrases as a day offset, a weekday or a clock time. table() pairs each
 * pattern with a reader, and the named groups tell the reader which form was matched, so
 * readIndonesianTime can serve all six clock rules. Guards and readers also inspect the text
 * around the match, to refuse recurring or past days and words that only look like a due. An empty
 * result means the rule does not apply, while DuePhraseBlocked claims the text without naming a
 * due.
 */
#include "Domain/DuePhrase/Locales/DuePhraseIndonesianRules.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseIndonesianRules {
namespace {

using namespace DuePhraseReaders;

}  // namespace

// Any run of pada, jam and numbers may end a veto, so its words have no bound.
const EndPattern& timeVeto() {
    // The endings list what the last word of a veto can end in, so a word added to the tail of the
    // pattern belongs there too. The ten digits cover the numbers in that tail, as in "setiap
    // senin jam 9 ".
    static const EndPattern veto{
        .pattern = concat(
            {kBoundaryStart,
             R"((?:(?:setiap|tiap)\s+(?:hari\s+)?)"
             R"((?:senin|selasa|rabu|kamis|jumat|sabtu|minggu)|)"
             R"((?:senin|selasa|rabu|kamis|jumat|sabtu|minggu)\s+(?:(?:minggu|pekan|yang)\s+)?)"
             R"((?:lalu|kemarin|silam|sebelumnya))[\s,]+(?:(?:pada|jam|pukul|setengah|\d{1,2})\s+)*$)"}),
        .endings = {u",",      u"senin",    u"selasa",  u"rabu",  u"kamis",      u"jumat", u"sabtu",
                    u"minggu", u"lalu",     u"kemarin", u"silam", u"sebelumnya", u"pada",  u"jam",
                    u"pukul",  u"setengah", u"0",       u"1",     u"2",          u"3",     u"4",
                    u"5",      u"6",        u"7",       u"8",     u"9"},
        .maxWords = std::nullopt};
    return veto;
}

namespace {

// Past words after a weekday, with or without a week word between: senin lalu, senin minggu lalu.
const std::string kPastAfter =
    concat({R"(^\s+(?:(?:minggu|pekan|yang)\s+)?(?:lalu|kemarin|silam|sebelumnya))", kWordEnd});

// After minggu these make it "week" (minggu ini, minggu ke-2, minggu pertama).
const std::string kWeekWordAfter =
    concat({R"(^\s+(?:ini|ke|depan|pertama|kedua|ketiga|keempat|kelima))", kWordEnd});

// A price, version or date label before a dotted number.
const std::string kNumberLabelBefore =
    concat({kBoundaryStart, R"((?:rp|versi|version|v|tanggal|tgl\.?)\s*$)"});

constexpr std::string_view kDayPrefix = R"((?:(?:pada|sampai|hingga|paling\s+lambat)\s+)?)";
// One closed group that demands jam or pukul; table() appends a question mark to it where the
// clock word may be missing.
constexpr std::string_view kClockPrefix =
    R"((?:(?:(?:pada|sebelum|paling\s+lambat)\s+)?(?:jam|pukul)\s+))";
// The words run from longer to shorter where they share a start: dua belas is tried before dua.
constexpr std::string_view kHour =
    R"((?<hour>\d{1,2}|dua\s+belas|sebelas|sepuluh|sembilan|delapan|tujuh|enam|lima|empat|)"
    R"(tiga|dua|satu))";
// Either two digits after a colon or dot, or lewat or kurang with seperempat or a number and
// menit. The whole part is optional, so jam 9 alone also matches.
constexpr std::string_view kMinutes = R"((?:(?:[:.](?<minute>\d{2}))|\s+(?<adjust>lewat|kurang)\s+)"
                                      R"((?:(?<quarter>seperempat)|(?<minutes>\d{1,2})\s+menit))?)";
// A time-of-day word needs a space before it, while am and pm may touch the number (9pm). They are
// separate groups because hourWithPeriod treats hours from 13 up differently for the words.
constexpr std::string_view kPeriod =
    R"((?:\s+(?<period>pagi|siang|sore|petang|malam|dini\s+hari)|\s*(?<ampm>[ap]\.?\s?m\.?)))";
// Keeps a match from stopping inside a longer number or date: 10.30 is refused in 10.30.25.
const std::string kNumberEnd = concat({kWordEnd, R"((?![:.,/]\d))"});
// A number that belongs to a larger number word (dua puluh) or counts something (jam 3 orang).
const std::string kNoCountWord =
    concat({R"((?!\s+(?:belas|puluh|orang|anak|murid|siswa|pemain|buah|butir|lembar|ekor|unit|pcs|)"
            R"(kali|paku|pintu|menit|jam|detik|kg|gram|liter))",
            kWordEnd, ")"});

// The keys hold single spaces, the form hourWordValue builds. weekdayGuard also uses them to spot
// a count before minggu (dua minggu).
const std::map<std::string, std::int64_t> kHourWords{
    {"satu", 1},     {"dua", 2},      {"tiga", 3},     {"empat", 4},
    {"lima", 5},     {"enam", 6},     {"tujuh", 7},    {"delapan", 8},
    {"sembilan", 9}, {"sepuluh", 10}, {"sebelas", 11}, {"dua belas", 12}};

// Keys have the form meridiemKey returns, so dini hari is listed as dinihari. A word added to
// kPeriod needs an entry here, or its times are blocked.
const std::map<std::string, DuePhraseMeridiem> kMeridiems{
    {"am", DuePhraseMeridiem::am},           {"pm", DuePhraseMeridiem::pm},
    {"pagi", DuePhraseMeridiem::am},         {"siang", DuePhraseMeridiem::noon},
    {"sore", DuePhraseMeridiem::evening},    {"petang", DuePhraseMeridiem::evening},
    {"malam", DuePhraseMeridiem::overnight}, {"dinihari", DuePhraseMeridiem::am}};

// Shared by dayGuard and the weekday rule in table(), so a change affects relative days and
// weekday names alike.
const std::set<std::string> kDayVetoWords{"setiap", "tiap", "kemarin", "lalu", "hari"};

// Before siang these make it a meal, a greeting or a nap (makan siang, selamat siang).
const std::set<std::string> kDayPartVetoWords{"makan", "selamat", "istirahat", "tidur", "waktu",
                                              "jam",   "pukul",   "setiap",    "tiap"};

std::string lastWord(const DuePhraseRuleContext& context) {
    return fromUtf16(lastWordBefore(context).value_or(u""));
}

// Runs of whitespace become one space, so "dua  belas" is 12.
std::optional<std::int64_t> hourWordValue(std::u16string_view text) {
    std::u16string word;
    bool inSpace = false;
    for (const char16_t unit : text) {
        if (isTrimmableWhitespace(unit)) {
            inSpace = true;
            continue;
        }
        // The space is written only once another character follows, so whitespace at the end adds
        // nothing to the key.
        if (inSpace) {
            word += u' ';
            inSpace = false;
        }
        word += unit;
    }
    const auto found = kHourWords.find(fromUtf16(word));
    return found == kHourWords.end() ? std::nullopt : std::optional(found->second);
}

bool dayGuard(const DuePhraseRuleContext& context) {
    return !kDayVetoWords.contains(lastWord(context));
}

// minggu is Sunday only where it cannot be "week": after hari, and not after a count or before
// depan, ini, ke and ordinals.
bool weekdayGuard(const DuePhraseRuleContext& context) {
    if (matches(kPastAfter, context.after)) {
        return false;
    }
    if (groupText(context, "weekday") != u"minggu" || groupText(context, "dayLabel")) {
        return true;
    }
    // minggu depan is next week, and dua minggu or 2 minggu is a number of weeks. senin depan and
    // hari minggu depan were accepted above.
    if (groupText(context, "next") || kHourWords.contains(lastWord(context)) ||
        matches(R"(\d\s*$)", context.before)) {
        return false;
    }
    return !matches(kWeekWordAfter, context.after);
}

DuePhraseReader daysAheadReader() {
    return [](const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        const auto days = decimalParse(groupText(context, "days").value_or(u""));
        // The pattern takes at most three digits, so 0 is the value this turns away; 3 hari lagi
        // gives an offset of 3.
        if (!days || *days < 1 || *days > 999) {
            return std::nullopt;
        }
        return DuePhraseDate{DuePhraseOffset{*days}, false};
    };
}

// The hour under a written time of day; an hour of 13 or more with a time of day stands when the
// word fits it (jam 15 sore).
std::optional<std::int64_t> hourWithPeriod(const DuePhraseRuleContext& context, std::int64_t hour) {
    const auto period = groupText(context, "period");
    const auto written = period ? period : groupText(context, "ampm");
    if (!written) {
        // Without a time of day the hour is taken as written, from 0 to 23.
        return hour >= 24 ? std::nullopt : std::optional(hour);
    }
    const auto meridiem = kMeridiems.find(fromUtf16(meridiemKey(*written)));
    if (meridiem == kMeridiems.end()) {
        return std::nullopt;
    }
    // The hour is reduced to its 12-hour form and must convert back to itself: 15 sore passes 3 to
    // hourIn24 and stands only if 15 returns.
    if (period && hour >= 13) {
        return hourIn24(hour - 12, meridiem->second) == hour ? std::optional(hour) : std::nullopt;
    }
    return hourIn24(hour, meridiem->second);
}

// setengah 9 is half past eight; kurang counts back from the hour.
std::optional<DuePhraseValue> readIndonesianTime(const DuePhraseRuleContext& context) {
    if (endMatches(timeVeto(), context.before)) {
        return DuePhraseBlocked{};
    }
    // The dot group exists only in the rule without jam or pukul, so versi 2.15 is refused here
    // but jam 2.15 is not tested for a label.
    if (groupText(context, "dot") && matches(kNumberLabelBefore, context.before)) {
        return std::nullopt;
    }
    const auto hourText = groupText(context, "hour");
    if (!hourText) {
        return std::nullopt;
    }
    auto hour = decimalParse(*hourText);
    if (!hour) {
        hour = hourWordValue(*hourText);
        if (!hour) {
            return std::nullopt;
        }
    }
    hour = hourWithPeriod(context, *hour);
    // 15 is the value of seperempat; other forms replace it with their digits, or with 0 when no
    // minutes are written.
    std::optional<std::int64_t> minute = 15;
    if (!groupText(context, "quarter")) {
        auto minuteText = groupText(context, "minute");
        if (!minuteText) {
            minuteText = groupText(context, "minutes");
        }
        minute = decimalParse(minuteText.value_or(u"0"));
    }
    // An hour that does not fit its time of day ends here too. The minute is tested before it can
    // turn negative below.
    if (!hour || !minute || *minute >= 60) {
        return DuePhraseBlocked{};
    }
    if (groupText(context, "half")) {
        minute = -30;
    } else if (groupText(context, "adjust") == u"kurang") {
        minute = -*minute;
    }
    // Adding a day's 1440 minutes keeps the sum from going negative. setengah 9 gives 540 - 30 =
    // 510, or 8:30; jam 0 kurang 10 menit gives -10 + 1440 = 1430, or 23:50.
    const std::int64_t minutes = (*hour * 60 + *minute + 1440) % 1440;
    return DuePhraseTime{minutes / 60, minutes % 60};
}

std::optional<DuePhraseValue> readDayPart(const DuePhraseRuleContext& context) {
    if (endMatches(timeVeto(), context.before)) {
        return DuePhraseBlocked{};
    }
    // A written pada settles that a time is meant, so the word before it is not checked.
    if (!groupText(context, "preposition") && kDayPartVetoWords.contains(lastWord(context))) {
        return std::nullopt;
    }
    // Only tengah malam ends in malam; tengah hari and siang both fall through to 12:00.
    if (groupText(context, "daypart").value_or(u"").ends_with(u"malam")) {
        return DuePhraseTime{0, 0};
    }
    return DuePhraseTime{12, 0};
}

}  // namespace

DuePhraseGrammar table() {
    const WordValues weekdayNames{{"senin", 1}, {"selasa", 2}, {"rabu", 3},  {"kamis", 4},
                                  {"jumat", 5}, {"sabtu", 6},  {"minggu", 7}};
    const std::vector<std::string> weekdayVetoWords(kDayVetoWords.begin(), kDayVetoWords.end());
    // The clock word may be missing only where setengah or a time of day already marks the number
    // as a time: 9 malam is read, a lone 9 is not.
    const std::string optionalClockPrefix = concat({kClockPrefix, "?"});
    const std::string half = R"((?<half>setengah)\s+)";

    // kNoCountWord is added to the clock rules that have neither a time of day nor a required
    // colon, since there the number could still be counting something.
    std::vector<DuePhraseRule> rules{
        {concat({kDayPrefix, R"(hari\s+ini)"}), guardedOffsetReader(dayGuard, 0)},
        {concat({kDayPrefix, "(?:besok|esok)"}), guardedOffsetReader(dayGuard, 1)},
        {concat({kDayPrefix, "lusa"}), guardedOffsetReader(dayGuard, 2)},
        {concat({kDayPrefix, R"((?<days>\d{1,3})\s+hari\s+lagi)"}), daysAheadReader()},
        // senin depan is the coming Monday, not one of the following week.
        {concat({kDayPrefix,
                 R"((?:(?<dayLabel>hari)\s+)?(?<weekday>senin|selasa|rabu|kamis|jumat|sabtu|)",
                 R"(minggu)(?:\s+(?<next>depan))", kWordEnd, ")?"}),
         weekdayReader(weekdayNames, weekdayVetoWords, weekdayGuard, {})},
        {concat({optionalClockPrefix, half, kHour, kPeriod, kNumberEnd}), readIndonesianTime},
        {concat({optionalClockPrefix, half, kHour, kNumberEnd, kNoCountWord}), readIndonesianTime},
        {concat({optionalClockPrefix, kHour, kMinutes, kPeriod, kNumberEnd}), readIndonesianTime},
        {concat({kClockPrefix, kHour, kMinutes, kNumberEnd, kNoCountWord}), readIndonesianTime},
        {concat({R"((?<hour>\d{1,2}):(?<minute>\d{2}))", kNumberEnd}), readIndonesianTime},
        {concat({R"((?<hour>\d{1,2})(?<dot>\.)(?<minute>\d{2}))", kNumberEnd, kNoCountWord}),
         readIndonesianTime},
        {R"((?:(?<preposition>pada)\s+(?:waktu\s+)?)?)"
         R"((?<daypart>tengah\s+malam|tengah\s+hari|siang))",
         readDayPart},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhraseIndonesianRules
