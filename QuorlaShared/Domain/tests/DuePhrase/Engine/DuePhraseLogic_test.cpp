/*
 * Tests the two public steps on a title: parseDuePhrases finds ranked date and time readings, and
 * removeDuePhrase cuts the ranges of a chosen reading out of the title. Both count positions in
 * UTF-16 units of the title as typed, with the end exclusive, so the ranges of one step can be
 * passed straight to the other. Fixed English titles cover ranking, pairing and the choice of day.
 * Random titles in every locale, some of them ill-formed UTF-8, then check that parsing and
 * removal return and that the ranges stay on grapheme boundaries.
 */
#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>

#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/GraphemeBoundaries.h"
#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

// The ranges may come unsorted, overlap or reach outside the title; removal has to cope with each.
// Designated initialisers follow declaration order, which is why end is written before start.
struct RemovalCase {
    const char* name;
    const char* title;
    std::vector<DuePhraseRange> ranges;
    const char* expected;
};

TEST(DuePhraseRemovalTest, CutsRangesAndTidiesTheSeams) {
    // The seam is where the text on either side of a cut meets. Cutting 9 to 17 from the first
    // title leaves two spaces there, which become one. Spaces away from a seam are kept. In the
    // unordered case the ranges 4 to 7 and 2 to 5 together cover 2 to 7, which leaves "a " and,
    // after trimming, "a". Commas and full stops inside the remaining text stay, but a comma left
    // at the end goes.
    const RemovalCase cases[] = {
        {"middle leaves one space",
         "call mom tomorrow please",
         {{.end = 17, .start = 9}},
         "call mom please"},
        {"end loses space and comma", "buy milk, tomorrow", {{.end = 18, .start = 10}}, "buy milk"},
        {"start loses colon and space", "tomorrow: buy milk", {{.end = 8, .start = 0}}, "buy milk"},
        {"inner commas stay", "a, tomorrow, b", {{.end = 11, .start = 3}}, "a, , b"},
        {"two ranges",
         "pay tomorrow the rent at 9am",
         {{.end = 12, .start = 4}, {.end = 28, .start = 22}},
         "pay the rent"},
        {"unordered and overlapping",
         "a b c d",
         {{.end = 7, .start = 4}, {.end = 5, .start = 2}},
         "a"},
        {"seam whitespace collapses", "a \t tomorrow \n b", {{.end = 12, .start = 4}}, "a b"},
        {"other whitespace stays", "a  b tomorrow", {{.end = 13, .start = 5}}, "a  b"},
        {"past the end is clipped", "0123456789", {{.end = 100, .start = 5}}, "01234"},
        {"negative start is clipped", "0123456789", {{.end = 2, .start = -3}}, "23456789"},
        {"everything removed", "tomorrow", {{.end = 8, .start = 0}}, ""},
        {"emoji counts two units", "👍 tomorrow", {{.end = 11, .start = 3}}, "👍"},
        {"no ranges trims only the ends", " ，buy, milk。 ", {}, "buy, milk"},
        {"inner full stop stays", "tomorrow. buy milk", {{.end = 8, .start = 0}}, ". buy milk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DuePhraseLogic::removeDuePhrase(c.title, c.ranges), c.expected);
    }
}

TEST(DuePhraseRemovalTest, CandidateOverloadUsesItsRanges) {
    // Units 9 to 24 cover "tomorrow at 9am"; the space left before them is trimmed.
    const DuePhraseCandidate candidate = dueAt("2025-01-16", 9, 24, "09:00");

    EXPECT_EQ(DuePhraseLogic::removeDuePhrase("pay rent tomorrow at 9am", candidate), "pay rent");
}

}  // namespace
}  // namespace quorla::domain

namespace quorla::domain {
namespace {

// The default of 600 minutes is 10:00. Today is fixed at 2025-01-15, a Wednesday, so "tomorrow" is
// the 16th in the expected values.
std::vector<DuePhraseCandidate> parseEnglish(const char* text, std::int64_t nowMinutes = 600) {
    return DuePhraseLogic::parseDuePhrases({.locale = DuePhraseLocale::en,
                                            .nowMinutes = nowMinutes,
                                            .text = text,
                                            .today = kDuePhraseTestToday});
}

TEST(DuePhraseParseTest, RanksDateWithTimeThenDateThenTime) {
    const auto candidates = parseEnglish("pay rent tomorrow at 9am");

    // The joined reading comes first. The time alone starts at 18 because "at" belongs to its
    // phrase, and it falls on the 16th because 09:00 has already passed at 10:00.
    EXPECT_EQ(candidates, (std::vector<DuePhraseCandidate>{
                              dueAt("2025-01-16", 9, 24, "09:00"),
                              dueAt("2025-01-16", 9, 17),
                              dueAt("2025-01-16", 18, 24, "09:00"),
                          }));
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(DuePhraseLogic::removeDuePhrase("pay rent tomorrow at 9am", candidates.front()),
              "pay rent");
}

TEST(DuePhraseParseTest, TitleWithoutOtherContentYieldsNothing) {
    // The first two titles hold no phrase. The others hold nothing but date and time words and
    // punctuation, so removing the phrase would leave no task.
    for (const char* title : {"", "buy milk", "tomorrow", " tomorrow, at 9am! ", "on sat"}) {
        SCOPED_TRACE(title);
        EXPECT_TRUE(parseEnglish(title).empty());
    }
}

TEST(DuePhraseParseTest, PositionsAreUtf16OffsetsOfTheTypedTitle) {
    // The emoji takes units 0 and 1 and the space unit 2, so the phrase starts at 3.
    EXPECT_EQ(parseEnglish("👍 tomorrow"),
              (std::vector<DuePhraseCandidate>{dueAt("2025-01-16", 3, 11)}));
    // Fullwidth text normalises to ASCII but keeps its own offsets.
    EXPECT_EQ(parseEnglish("買う ＴＯＭＯＲＲＯＷ").front().ranges,
              (std::vector<DuePhraseRange>{{.end = 11, .start = 3}}));
}

TEST(DuePhraseParseTest, TimeAloneFallsTomorrowUnlessLaterThanNow) {
    // A time equal to now counts as past: 10:00 is 600 minutes and moves to the 16th, while 10:01
    // is 601 and stays on the 15th.
    EXPECT_EQ(parseEnglish("call at 10:00"),
              (std::vector<DuePhraseCandidate>{dueAt("2025-01-16", 5, 13, "10:00")}));
    EXPECT_EQ(parseEnglish("call at 10:01"),
              (std::vector<DuePhraseCandidate>{dueAt("2025-01-15", 5, 13, "10:01")}));
}

TEST(DuePhraseParseTest, DateAndTimeApartGiveTwoRangesFirst) {
    // The start and end of the candidate span both ranges, 0 to 24, though the words between them
    // are not part of the phrase. Code that cuts text must therefore use the ranges and not the
    // outer span.
    EXPECT_EQ(parseEnglish("tomorrow pay rent at 9am"),
              (std::vector<DuePhraseCandidate>{
                  {.date = "2025-01-16",
                   .end = 24,
                   .ranges = {{.end = 8, .start = 0}, {.end = 24, .start = 18}},
                   .start = 0,
                   .time = "09:00"},
                  dueAt("2025-01-16", 0, 8),
                  dueAt("2025-01-16", 18, 24, "09:00"),
              }));
    EXPECT_EQ(DuePhraseLogic::removeDuePhrase("tomorrow pay rent at 9am",
                                              parseEnglish("tomorrow pay rent at 9am").front()),
              "pay rent");
}

TEST(DuePhraseParseTest, WeakWeekdayCountsOnlyRightBesideATime) {
    // "sat" is read as Saturday the 18th only because a time follows it across the comma, and it
    // gets no reading of its own. In the second title a word stands between them, so "sat" is
    // ignored and the time falls on the next day.
    EXPECT_EQ(parseEnglish("call sat, 9am"), (std::vector<DuePhraseCandidate>{
                                                 dueAt("2025-01-18", 5, 13, "09:00"),
                                                 dueAt("2025-01-16", 10, 13, "09:00"),
                                             }));
    EXPECT_EQ(parseEnglish("sat call at 9am"),
              (std::vector<DuePhraseCandidate>{dueAt("2025-01-16", 9, 15, "09:00")}));
}

TEST(DuePhraseParseTest, PairsEveryDateWithEveryTimeTightestFirst) {
    const auto candidates = parseEnglish("tomorrow 9am call mom monday 5pm");

    std::vector<std::pair<std::string, std::optional<std::string>>> readings;
    for (const auto& candidate : candidates) {
        readings.emplace_back(candidate.date, candidate.time);
    }
    // Two dates and two times give four pairs, then the two dates alone, then the two times alone.
    // The neighbouring pairs lead; of the others, "9am" and "monday" lie closer together than
    // "tomorrow" and "5pm". Alone, 09:00 has passed and falls on the 16th, while 17:00 is still to
    // come on the 15th.
    EXPECT_EQ(readings, (std::vector<std::pair<std::string, std::optional<std::string>>>{
                            {"2025-01-16", "09:00"},
                            {"2025-01-20", "17:00"},
                            {"2025-01-20", "09:00"},
                            {"2025-01-16", "17:00"},
                            {"2025-01-16", std::nullopt},
                            {"2025-01-20", std::nullopt},
                            {"2025-01-16", "09:00"},
                            {"2025-01-15", "17:00"},
                        }));
    // The ranges stand in text order and not date first: "9am" at 9 to 12 comes before "monday" at
    // 22 to 28.
    EXPECT_EQ(candidates[2].ranges,
              (std::vector<DuePhraseRange>{{.end = 12, .start = 9}, {.end = 28, .start = 22}}));
}

}  // namespace
}  // namespace quorla::domain

// Parsing arbitrary text: whatever a title holds, parsing returns and its ranges stay on the
// title's grapheme boundaries.
namespace quorla::domain {
namespace {

// Words each locale's rules react to, so that random titles reach its readers and guards.
const std::map<DuePhraseLocale, std::vector<std::string>>& localeWords() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Besides plain phrases the lists hold words that turn a phrase into something else,
    // such as "every" or "last", and impossible hours such as "25時".
    static const std::map<DuePhraseLocale, std::vector<std::string>> words{
        {DuePhraseLocale::ja,
         {"明日", "あした", "きょう", "明後日", "毎週", "月曜日", "午後", "3時", "15時半", "まで",
          "に", "の", "3月5日", "(火)", "来週", "25時"}},
        {DuePhraseLocale::en,
         {"tomorrow", "today", "tonight", "at", "on", "9am", "3:30", "pm", "a.m.", "noon", "monday",
          "sat", "every", "next", "last", "week", "the day after tomorrow"}},
        {DuePhraseLocale::zhHans,
         {"明天", "今天", "后天", "下午", "晚上", "3点", "半", "周五", "星期一", "每周", "下周",
          "8:15"}},
        {DuePhraseLocale::hi,
         {"कल", "आज", "परसों", "शाम", "सुबह", "बजे", "को", "सोमवार", "हर", "दोपहर", "15/03", "2:30"}},
        {DuePhraseLocale::es,
         {"mañana", "hoy", "pasado mañana", "a las", "lunes", "el", "próximo", "cada", "esta",
          "toda la", "de la tarde", "10:30", "mediodía"}},
        {DuePhraseLocale::ar,
         {"غدا", "اليوم", "بعد غد", "الساعة", "مساء", "صباحا", "يوم", "الاثنين", "كل", "أمس",
          "غَدًا"}},
        {DuePhraseLocale::it,
         {"domani", "oggi", "dopodomani", "alle", "lunedì", "ogni", "il", "prossimo", "all'una",
          "di sera", "mezzogiorno", "9:30"}},
        {DuePhraseLocale::zhHant,
         {"明天", "後天", "下午", "三點", "十點半", "每週三", "下週一", "月底", "3月5日至7日",
          "上週一", "今天的", "每天", "禮拜"}},
        {DuePhraseLocale::fr,
         {"demain", "aujourd’hui", "après-demain", "à", "15h", "9h30", "lundi", "chaque", "le",
          "1er", "janvier", "midi", "moins le quart", "dix-sept heures", "du soir"}},
        {DuePhraseLocale::ptBR,
         {"amanhã", "hoje", "depois de amanhã", "às", "15h", "segunda-feira", "toda", "segunda",
          "na", "dia", "15/03", "meio-dia", "da noite", "horas"}},
        {DuePhraseLocale::id,
         {"besok", "hari ini", "lusa", "jam", "senin", "setiap", "setengah", "malam", "siang",
          "tanggal", "maret", "minggu depan", "lalu"}},
        {DuePhraseLocale::de,
         {"morgen", "heute", "übermorgen", "um", "Uhr", "halb", "acht", "Montag", "jeden",
          "montags", "am", "15.3.", "früh", "abends", "viertel vor", "mittags"}},
        {DuePhraseLocale::vi,
         {"ngày mai", "hôm nay", "lúc", "giờ", "thứ hai", "tuần sau", "mỗi", "rưỡi", "chiều", "tối",
          "15h30", "tháng", "chủ nhật"}},
        {DuePhraseLocale::tr,
         {"yarın", "bugün", "saat", "3'te", "cumaya", "kadar", "her", "pazartesi", "akşam", "8'de",
          "mart", "bire on kala", "geçen", "gece"}},
        {DuePhraseLocale::ko,
         {"내일", "오늘", "오후", "3시", "15분", "금요일까지", "매주", "월요일", "정오에", "3월",
          "15일", "다음 주", "열두 시", "반"}},
        {DuePhraseLocale::th,
         {"พรุ่งนี้", "วันนี้", "บ่ายสองโมง", "วันศุกร์", "ทุกวันจันทร์", "สองทุ่มครึ่ง", "เที่ยง", "15/3/2568",
          "แปดโมง", "นาที", "สัปดาห์หน้า", "ที่แล้ว"}},
    };
    return words;
}

// Ordinary numbers are mixed with some that no clock has, such as "00:60", and with forms that
// could be a date, a time or a decimal.
const std::vector<std::string> kNumbers{"0",     "1",    "9",   "12",    "15",
                                        "23",    "24",   "31",  "2026",  "9:30",
                                        "15/03", "3.5.", "1,5", "00:60", "2026-03-15"};
// The space is listed three times so that it is drawn in 3 of 13 picks, which keeps more words
// apart for the rules to find.
const std::vector<std::string> kSeparators{" ", " ", " ", ",", ":", ".", "/",
                                           "-", "'", "’", "(", ")", "、"};

// Text that tests the way back to the typed title.
const std::vector<std::string> kOddPieces{
    // Combining marks, and tatweel, which Arabic drops.
    "\u0301", "\u0308\u0323", "\u093F", "\u0E31", "\u064E", "\u0670", "\u0640",
    // Emoji with modifiers and joiners, a flag, a lone regional indicator, a byte-order mark,
    // joiners, a variation selector and a Hangul syllable in jamo.
    "👍", "👍🏽", "👨‍👩‍👧", "❤️", "🇩🇪", "🇯", "\uFEFF", "\u200D", "\uFE0F",
    "\u1100\u1161\u11A8",
    // Characters that lowercasing or NFKC changes, most into several units.
    "İ", "ß", "ﬁ", "㍻", "½", "㏩", "㋈", "㍡", "㏂", "⒈", "ำ",
    // Other digits, line breaks and wide spaces.
    "１５", "١٥:٣٠", "१५", "๑๕", "\r\n", "\u00A0", "\u3000",
    // Ill-formed UTF-8: a lone continuation byte, cut sequences, an encoded surrogate.
    "\x80", "\xC3", "\xE3\x81", "\xF0\x9F\x98", "\xED\xA0\x80", "\xFF"};

// Up to nine pieces, then, as the document reader's test mutates its input, now and then an odd
// piece spliced in or a byte dropped anywhere, which also cuts scalars in half.
std::string randomTitle(std::mt19937_64& random, const std::vector<std::string>& words) {
    // The list must not be empty, since the index is taken modulo its size.
    const auto pick = [&random](const std::vector<std::string>& list) -> const std::string& {
        return list[random() % list.size()];
    };
    std::string title;
    for (std::size_t piece = random() % 10; piece > 0; --piece) {
        // Out of eight draws, three give a locale word, one a number, one an odd piece and three a
        // separator.
        switch (random() % 8) {
            case 0:
            case 1:
            case 2:
                title += pick(words);
                break;
            case 3:
                title += pick(kNumbers);
                break;
            case 4:
                title += pick(kOddPieces);
                break;
            default:
                title += pick(kSeparators);
        }
    }
    switch (random() % 8) {
        case 0:
            // Adding one allows insertion at the very end and keeps the divisor above zero for an
            // empty title.
            title.insert(random() % (title.size() + 1), pick(kOddPieces));
            break;
        case 1:
            // An empty title has no byte to drop, and the modulo below would divide by zero.
            if (!title.empty()) {
                title.erase(random() % title.size(), 1);
            }
            break;
        default:
            break;
    }
    return title;
}

// Every byte outside printable ASCII written as \xNN, so a failing title pastes into a test row.
std::string escaped(std::string_view text) {
    std::string result;
    for (const char byte : text) {
        // Where char is signed, a byte such as 0xE3 would be negative and print as eight hex
        // digits, too many for the buffer.
        const auto unit = static_cast<unsigned char>(byte);
        // The quote and the backslash are escaped as well, as they would end or change a string
        // literal.
        if (unit >= 0x20 && unit < 0x7F && byte != '"' && byte != '\\') {
            result += byte;
        } else {
            // Room for the backslash, the x, two hex digits and the terminator.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", unit);
            result += hex;
        }
    }
    return result;
}

// One or two non-empty ranges on grapheme boundaries of the title, in text order without
// overlap, from the candidate's start to its end.
void expectRangesOnBoundaries(std::string_view title, const DuePhraseCandidate& candidate) {
    const std::set<std::int64_t> boundaries = testing::graphemeBoundaries(title);
    // Checked first and fatally, because front() and back() below need at least one range.
    ASSERT_TRUE(candidate.ranges.size() == 1 || candidate.ranges.size() == 2);
    for (const auto& range : candidate.ranges) {
        EXPECT_LT(range.start, range.end);
        EXPECT_TRUE(boundaries.contains(range.start)) << range.start;
        EXPECT_TRUE(boundaries.contains(range.end)) << range.end;
    }
    if (candidate.ranges.size() == 2) {
        // Ranges may touch, as 5 to 8 and 8 to 10 do in a case below, but not overlap.
        EXPECT_LE(candidate.ranges[0].end, candidate.ranges[1].start);
    }
    EXPECT_EQ(candidate.start, candidate.ranges.front().start);
    EXPECT_EQ(candidate.end, candidate.ranges.back().end);
}

TEST(DuePhraseArbitraryTextTest, RandomTitlesGiveRangesOnGraphemeBoundariesOfTheTitle) {
    // The fixed seed makes a failing title come up again on the next run.
    std::mt19937_64 random(2122);
    for (const DuePhraseLocale locale : DuePhraseLogic::duePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        // Fatal, so that a locale added without words is reported here and does not throw from
        // at() below.
        ASSERT_TRUE(localeWords().contains(locale));
        // Counted so that the test cannot pass by finding nothing: more than 150 of the 1500
        // titles, a tenth, must give a reading.
        int titlesWithReadings = 0;
        for (int round = 0; round < 1500; ++round) {
            const std::string title = randomTitle(random, localeWords().at(locale));
            const auto candidates = DuePhraseLogic::parseDuePhrases(
                {.locale = locale,
                 .nowMinutes = static_cast<std::int64_t>(random() % 1440),
                 .text = title,
                 .today = kDuePhraseTestToday});
            for (const auto& candidate : candidates) {
                // Names the title in escaped form if a check below fails, since it may not be
                // valid UTF-8.
                SCOPED_TRACE("\"" + escaped(title) + "\"");
                expectRangesOnBoundaries(title, candidate);
                // The result is dropped on purpose; the call just has to return for any range the
                // parser gives.
                DuePhraseLogic::removeDuePhrase(title, candidate);
            }
            titlesWithReadings += candidates.empty() ? 0 : 1;
            // One faulty title is enough to report; thousands of copies of it are not.
            if (HasFailure()) {
                return;
            }
        }
        // The words reach the rules: a fair share of the titles hold a phrase.
        EXPECT_GT(titlesWithReadings, 150);
    }
}

// Titles the random test found faults in.
TEST(DuePhraseArbitraryTextTest, PhrasesSharingOneTypedCharacterGetOneRange) {
    // ½ normalises to "1⁄2": "三點1" is read as 3:01 and "2/10日" as 10 February, so both phrases
    // end or start inside ½.
    const DuePhraseParseCase cases[] = {
        {DuePhraseLocale::zhHant,
         "x 三點½/㏩",
         {{.date = "2025-02-10",
           .end = 7,
           .ranges = {{.end = 7, .start = 2}},
           .start = 2,
           .time = "03:01"},
          dueAt("2025-02-10", 4, 7),
          dueAt("2025-01-16", 2, 5, "03:01")}},
        {DuePhraseLocale::zhHant,
         "十點半三點½/㏩三點 :",
         {{.date = "2025-02-10",
           .end = 8,
           .ranges = {{.end = 8, .start = 3}},
           .start = 3,
           .time = "03:01"},
          {.date = "2025-02-10",
           .end = 10,
           .ranges = {{.end = 8, .start = 5}, {.end = 10, .start = 8}},
           .start = 5,
           .time = "03:00"},
          dueAt("2025-02-10", 5, 8),
          dueAt("2025-01-16", 3, 6, "03:01"),
          dueAt("2025-01-16", 8, 10, "03:00")}},
    };
    // In the first title the time covers 2 to 5 and the date 4 to 7. They share ½ at unit 4, so
    // the pair gets the single range 2 to 7. In the second title the date at 5 to 8 merges with
    // the time at 3 to 6, but merely touches the one at 8 to 10, so that pair keeps two ranges.
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
