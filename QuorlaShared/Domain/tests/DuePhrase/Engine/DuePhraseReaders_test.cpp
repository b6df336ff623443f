/*
 * Checks how the named groups of a match, with the text before and after it, become a due-phrase
 * value, and how the helpers beneath cut words, endings, keys and numbers out of UTF-16 text. The
 * reader tests build one reader from its tables and guard, then call it with contexts made by
 * contextWith. A reading has three outcomes kept apart throughout: a time or date,
 * DuePhraseBlocked, or nullopt. The tests of the last word and of endings use DuePhrasePattern as
 * the reference, so those helpers must agree with the regular expression they stand for. No test
 * relies on another having run.
 */
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

#include <gtest/gtest.h>

#include <limits>

#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DuePhraseCorpus.h"

namespace quorla::domain {
namespace {

using namespace DuePhraseReaders;

// Builds the context a reader would get from a match, without running a pattern. The match is
// always placed at 0 to 1 and the text after it is empty, so a test about the following text must
// set `after` itself. The expectations here depend on the groups and the surrounding text, not on
// that position.
DuePhraseRuleContext contextWith(std::map<std::string, std::u16string, std::less<>> groups,
                                 std::u16string_view before = u"") {
    return {before, u"", {0, 1, std::move(groups)}};
}

// Keys are written without dots or spaces, because the reader has to find "p.m." under "pm" and
// "di mattina" under "dimattina". A key spelled with a space or dot here would break those rows.
// Several words may share one meridiem, as "am" and "dimattina" do.
const MeridiemWords kMeridiems{
    {"am", DuePhraseMeridiem::am},           {"pm", DuePhraseMeridiem::pm},
    {"noon", DuePhraseMeridiem::noon},       {"night", DuePhraseMeridiem::night},
    {"late", DuePhraseMeridiem::overnight},  {"noite", DuePhraseMeridiem::brazilianNight},
    {"evening", DuePhraseMeridiem::evening}, {"dimattina", DuePhraseMeridiem::am},
};

// The same bad number ends differently with and without a meridiem: minute 75 with "am" is
// blocked, while 9:60 alone gives nullopt. A word missing from the table, such as "xm", also
// blocks instead of falling back to the bare hour.
TEST(DuePhraseReadersTest, TimeReaderAppliesTheMeridiemTable) {
    struct Case {
        const char* name;
        std::map<std::string, std::u16string, std::less<>> groups;
        // nullopt means the reader gives no value at all, while DuePhraseBlocked is a value in its
        // own right, so the comparison fails if one is returned for the other.
        std::optional<DuePhraseValue> expected;
    };
    // The rows sit on the edges of each meridiem's range. Hour 12 becomes 0 with "am" and "late"
    // but stays 12 with "pm", which also lifts 0 to 12. "noite" adds twelve from 6 on (6 gives 18)
    // and leaves 5 as it is. "noon" keeps 11 but blocks 7. When a half and a minute are both
    // present the half wins, so 3 with minute 10 reads 3:30, not 3:10.
    const Case cases[] = {
        {"12 am", {{"hour", u"12"}, {"meridiem", u"am"}}, DuePhraseTime{0, 0}},
        {"12 pm", {{"hour", u"12"}, {"meridiem", u"p.m."}}, DuePhraseTime{12, 0}},
        {"0 pm", {{"hour", u"0"}, {"meridiem", u"pm"}}, DuePhraseTime{12, 0}},
        {"11 noon", {{"hour", u"11"}, {"meridiem", u"noon"}}, DuePhraseTime{11, 0}},
        {"7 noon", {{"hour", u"7"}, {"meridiem", u"noon"}}, DuePhraseBlocked{}},
        {"12 night", {{"hour", u"12"}, {"meridiem", u"night"}}, DuePhraseBlocked{}},
        {"12 overnight", {{"hour", u"12"}, {"meridiem", u"late"}}, DuePhraseTime{0, 0}},
        {"6 overnight", {{"hour", u"6"}, {"meridiem", u"late"}}, DuePhraseTime{6, 0}},
        {"6 brazilian night", {{"hour", u"6"}, {"meridiem", u"noite"}}, DuePhraseTime{18, 0}},
        {"5 brazilian night", {{"hour", u"5"}, {"meridiem", u"noite"}}, DuePhraseTime{5, 0}},
        {"0 evening", {{"hour", u"0"}, {"meridiem", u"evening"}}, DuePhraseBlocked{}},
        {"spaced meridiem key", {{"hour", u"9"}, {"meridiem", u"di mattina"}}, DuePhraseTime{9, 0}},
        {"13 pm", {{"hour", u"13"}, {"meridiem", u"pm"}}, DuePhraseBlocked{}},
        {"unknown meridiem", {{"hour", u"3"}, {"meridiem", u"xm"}}, DuePhraseBlocked{}},
        {"11:75 am", {{"hour", u"11"}, {"minute", u"75"}, {"meridiem", u"am"}}, DuePhraseBlocked{}},
        {"24:00", {{"hour", u"24"}, {"minute", u"00"}}, std::nullopt},
        {"9:60", {{"hour", u"9"}, {"minute", u"60"}}, std::nullopt},
        {"23:59", {{"hour", u"23"}, {"minute", u"59"}}, DuePhraseTime{23, 59}},
        {"half beats minute",
         {{"hour", u"3"}, {"half", u"半"}, {"minute", u"10"}},
         DuePhraseTime{3, 30}},
        {"quarter", {{"hour", u"3"}, {"quarter", u"q"}}, DuePhraseTime{3, 15}},
        {"three quarters", {{"hour", u"3"}, {"threeQuarters", u"t"}}, DuePhraseTime{3, 45}},
        {"no hour", {{"minute", u"10"}}, std::nullopt},
    };
    const DuePhraseReader read = timeReader(acceptAll(), noNumber, kMeridiems);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(contextWith(c.groups)), c.expected);
    }
}

// A number word goes through the meridiem table just as digits do: "three" gives 3, and "pm" makes
// it 15:00. "four" is neither digits nor known to the fallback, so the result is nullopt and not a
// block, even though a valid meridiem is present.
TEST(DuePhraseReadersTest, TimeReaderUsesTheFallbackAndTheGuard) {
    const NumberFallback words = [](std::u16string_view text) -> std::optional<std::int64_t> {
        return text == u"three" ? std::optional<std::int64_t>(3) : std::nullopt;
    };
    const DuePhraseReader read =
        timeReader(afterDoesNotMatch(R"(^\s*hours)"), words, {{"pm", DuePhraseMeridiem::pm}});

    EXPECT_EQ(read(contextWith({{"hour", u"three"}, {"meridiem", u"pm"}})),
              (DuePhraseValue{DuePhraseTime{15, 0}}));
    EXPECT_EQ(read(contextWith({{"hour", u"four"}, {"meridiem", u"pm"}})), std::nullopt);
    // Hour 3 alone would be a valid time. Only the following " hours", which the guard's pattern
    // matches, turns it into nullopt, so a duration is not read as a time of day.
    DuePhraseRuleContext hours = contextWith({{"hour", u"3"}});
    hours.after = u" hours";
    EXPECT_EQ(read(hours), std::nullopt);
}

TEST(DuePhraseReadersTest, WeekdayReaderHonoursVetoWordsWeakNamesAndGroups) {
    // The arguments are the weekday names, the words that veto a name when they stand right before
    // it, the guard on the text before, and the names that are weak on their own. The guard's
    // pattern needs "skip" and one space at the very end of that text.
    const DuePhraseReader read =
        weekdayReader({{"monday", 1}, {"sat", 6}, {"wednesday", 3}, {"café", 4}}, {"every", "this"},
                      beforeDoesNotMatch("skip $"), {"sat"});
    struct Case {
        const char* name;
        std::map<std::string, std::u16string, std::less<>> groups;
        std::u16string before;
        std::optional<DuePhraseValue> expected;
    };
    // A veto needs the word directly before the name with only space between, the same condition
    // under which lastWordBefore finds a word; the comma in "every, " lifts it. The second field
    // of DuePhraseDate is the weak flag: "sat" alone sets it, and a preposition group clears it.
    // The nextWeek group changes the kind of date, from DuePhraseWeekday to DuePhraseNextWeekday.
    // "cafe" with a combining accent must find the key "café", so the lookup cannot compare raw
    // units.
    const Case cases[] = {
        {"plain", {{"weekday", u"monday"}}, u"", DuePhraseDate{DuePhraseWeekday{1}, false}},
        {"vetoed", {{"weekday", u"monday"}}, u"pay every ", std::nullopt},
        {"comma is no veto",
         {{"weekday", u"monday"}},
         u"every, ",
         DuePhraseDate{DuePhraseWeekday{1}, false}},
        {"colon is no veto",
         {{"weekday", u"monday"}},
         u"every week: ",
         DuePhraseDate{DuePhraseWeekday{1}, false}},
        {"weak alone", {{"weekday", u"sat"}}, u"", DuePhraseDate{DuePhraseWeekday{6}, true}},
        {"strong with preposition",
         {{"weekday", u"sat"}, {"preposition", u"on"}},
         u"",
         DuePhraseDate{DuePhraseWeekday{6}, false}},
        {"veto beats weakness", {{"weekday", u"sat"}}, u"this ", std::nullopt},
        {"next week",
         {{"weekday", u"wednesday"}, {"nextWeek", u"next"}},
         u"",
         DuePhraseDate{DuePhraseNextWeekday{3}, false}},
        {"canonically equivalent name",
         {{"weekday", u"cafe\u0301"}},
         u"",
         DuePhraseDate{DuePhraseWeekday{4}, false}},
        {"unknown name", {{"weekday", u"funday"}}, u"", std::nullopt},
        {"no weekday group", {}, u"", std::nullopt},
        {"guard refuses", {{"weekday", u"monday"}}, u"skip ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(contextWith(c.groups, c.before)), c.expected);
    }
}

// Keys are NFC whatever form the word comes in: ASCII and composed words as they are, combining
// sequences composed, and characters NFC keeps apart decomposed.
TEST(DuePhraseReadersTest, NfcKeyIsTheComposedFormOfTheWord) {
    struct Case {
        std::u16string_view word;
        std::string_view key;
    };
    const Case cases[] = {
        {u"monday", "monday"}, {u"lunédi", "lunédi"}, {u"lunédi", "lunédi"},
        {u"Å", "Å"},           {u"Å", "Å"},           {u"क़", "क़"},
        {u"가", "가"},       {u"月曜", "月曜"},     {u"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        EXPECT_EQ(nfcKey(c.word), c.key);
    }
}

// The ideographic space U+3000 counts as space here, so "every" is still found. A comma after the
// word gives nullopt; the search does not go on to an earlier word.
TEST(DuePhraseReadersTest, LastWordBeforeIsTheFinalLetterRunFollowedOnlyBySpace) {
    EXPECT_EQ(lastWordBefore(contextWith({}, u"pay every \u3000")), u"every");
    EXPECT_EQ(lastWordBefore(contextWith({}, u"pay every, ")), std::nullopt);
    EXPECT_EQ(lastWordBefore(contextWith({}, u"")), std::nullopt);
}

// The scan finds what searching with the pattern it stands for finds: on every prefix of every
// normalised corpus title, and on letters beyond the BMP, marks, lone surrogates and every kind
// of space, next to scalars that are none of them.
TEST(DuePhraseReadersTest, LastWordBeforeFindsWhatTheWordPatternFinds) {
    // The reference answer. The "word" group is not optional, so it takes part in every match and
    // `at` cannot throw here.
    const auto searched = [](std::u16string_view before) -> std::optional<std::u16string> {
        const auto match = DuePhrasePattern::search(R"((?<word>[\p{L}\p{M}]+)\s*$)", before, 0);
        return match ? std::optional(match->groups.at("word")) : std::nullopt;
    };
    // The literal with \xDC00 is split in two because a hex escape takes in every hex digit that
    // follows, and the "b" would become part of it. U+0085 is outside the pattern's space class,
    // so "ab" followed by it has no last word. Digits and "_" end a letter run: "a1b" gives "b"
    // and "ab_c" gives "c".
    std::vector<std::u16string> texts{u"x \U0001D400\U0001D401 ",
                                      u"e\u0301\u0301\t\u2028",
                                      u"\u0301",
                                      u"a\xD800 ",
                                      u"a\xDC00"
                                      u"b",
                                      u"\xDC00",
                                      u"ab\u0085",
                                      u"a\uFEFF\u3000\u00A0\u1680\u202F\u205F",
                                      u"\u0661ab",
                                      u"a1b",
                                      u"ab_c",
                                      u"\U0001F600ab",
                                      u"\u200Bword",
                                      u" "};
    for (const auto& corpus : duePhraseCorpus()) {
        for (const auto& title : corpus.titles) {
            const std::u16string text = normalizeDuePhraseText(title, corpus.locale).text;
            // The cut moves by UTF-16 units, not scalars, so it would also fall inside a surrogate
            // pair and leave a lone half at the end. Both the empty prefix and the full text are
            // included.
            for (std::size_t end = 0; end <= text.size(); ++end) {
                texts.push_back(text.substr(0, end));
            }
        }
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const std::u16string& text = texts[index];
        SCOPED_TRACE(index);
        EXPECT_EQ(lastWordBefore(contextWith({}, text)), searched(text));
    }
}

// The tail starts at the last scalar of the word before the last `words`, whole scalars counted
// across surrogate pairs, marks and digits; a lone surrogate is no letter.
TEST(DuePhraseReadersTest, LastWordsStartAtTheLastScalarOfTheWordBefore) {
    // `words` counts the words kept whole, and the tail then reaches one scalar further back. With
    // 1, "jeden neuen montag, " keeps "montag, " plus the final "n" of "neuen". With 0, "a b c"
    // gives just "c", the last scalar of the last word. In "15h", then an emoji, then "x", the
    // emoji is no word, so the tail starts at "h".
    struct Case {
        std::u16string_view text;
        std::size_t words;
        std::u16string_view tail;
    };
    const Case cases[] = {
        {u"", 1, u""},
        {u"a b c", 0, u"c"},
        {u"a b c", 1, u"b c"},
        {u"a b c", 2, u"a b c"},
        {u"jeden neuen montag, ", 1, u"n montag, "},
        {u"x \U0001D400\U0001D401 c", 1, u"\U0001D401 c"},
        {u"e\u0301 x", 1, u"\u0301 x"},
        {u"15h \U0001F600 x", 1, u"h \U0001F600 x"},
        {u"a\xDC00"
         u"b",
         1,
         u"a\xDC00"
         u"b"},
    };
    for (const auto& [text, words, tail] : cases) {
        SCOPED_TRACE(fromUtf16(text));
        EXPECT_EQ(lastWords(text, words), tail);
    }
}

// The endings rule a text out by its last unit only where no ending ends it: a unit sharing its
// low byte with an ending's last unit is compared in full, and an empty ending ends every text,
// the empty one included. Each answer is the pattern's own over the whole text.
TEST(DuePhraseReadersTest, EndMatchesRulesOutOnlyTextsNoEndingEnds) {
    // The endings repeat the alternatives of the pattern and must change together with them. Since
    // they are marked as whole words and as deciding the answer, "xab" has to fail although its
    // last units are "ab".
    const EndPattern wholeWords{.pattern = concat({kBoundaryStart, R"((?:ab|c)\s*$)"}),
                                .endings = {u"ab", u"c"},
                                .maxWords = std::nullopt,
                                .wholeWordEndings = true,
                                .decidedByEndings = true};
    // The pattern matches at the end of any text, spaces or not, so the empty ending must keep
    // every text from being ruled out; "c" beside it must not narrow that.
    const EndPattern anyEnd{.pattern = R"(\s*$)",
                            .endings = {u"", u"c"},
                            .maxWords = std::nullopt,
                            .wholeWordEndings = false,
                            .decidedByEndings = false};
    struct Case {
        // A reference, so both end patterns have to be declared before the table and outlive it.
        const EndPattern& end;
        std::u16string_view text;
        bool matches;
    };
    const Case cases[] = {
        {wholeWords, u"", false},
        {wholeWords, u"  ", false},
        {wholeWords, u"xab", false},
        {wholeWords, u"x ab ", true},
        {wholeWords, u"x c\t", true},
        {wholeWords, u"x a\u0162", false},
        {wholeWords, u"x \u0163", false},
        {anyEnd, u"", true},
        {anyEnd, u"  ", true},
        {anyEnd, u"x \u0162", true},
    };
    for (const auto& [end, text, expected] : cases) {
        SCOPED_TRACE(fromUtf16(text));
        // Checks the expected column against the pattern first, so a wrong row in the table shows
        // up apart from a wrong answer by endMatches.
        EXPECT_EQ(DuePhrasePattern::test(end.pattern, text), expected);
        EXPECT_EQ(endMatches(end, text), expected);
    }
}

// The lowest value has a magnitude one above the highest, so a parser that reads the digits as a
// positive 64-bit number and negates afterwards would overflow on it. The leading zero in "+09"
// does not switch to octal.
TEST(DuePhraseReadersTest, DecimalParseTakesSignAndAsciiDigitsWithin64Bits) {
    EXPECT_EQ(decimalParse(u"+09"), 9);
    EXPECT_EQ(decimalParse(u"-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(decimalParse(u"9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    // The whole text must be a number: an empty text, a sign without digits, a trailing space and
    // a non-ASCII digit are each refused. 9223372036854775808 is one past the maximum and gives
    // nullopt instead of wrapping or being clamped.
    for (const std::u16string_view text : {u"", u"+", u"9223372036854775808", u"1 ", u"٣"}) {
        EXPECT_EQ(decimalParse(text), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::domain
