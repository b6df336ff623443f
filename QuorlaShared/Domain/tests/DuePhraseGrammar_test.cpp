#include "Domain/DuePhrase/DuePhraseGrammar.h"

#include <gtest/gtest.h>

#include <set>

#include "Domain/DuePhrase/DuePhraseCalendarRules.h"

namespace quorla::domain {
namespace {

void expectCompiles(const std::string& pattern) {
    const auto compiled = DuePhrasePattern::compile(pattern);
    EXPECT_TRUE(compiled.has_value()) << compiled.error();
}

TEST(DuePhraseGrammarTest, EveryPatternOfEveryGrammarCompiles) {
    for (const auto locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        const auto grammar = DuePhraseGrammar::grammar(locale);
        for (const auto& rule : grammar.rules) {
            expectCompiles(rule.pattern);
        }
        if (grammar.suffix) {
            expectCompiles(*grammar.suffix);
        }
        if (grammar.excludedCalendarWeekday) {
            expectCompiles(*grammar.excludedCalendarWeekday);
        }
    }
}

// Guards that readers test on the text around a match; the grammars do not list them.
TEST(DuePhraseGrammarTest, EveryReaderGuardPatternCompiles) {
    for (const char* pattern : {
             R"(\d{4}/$)",
             R"(^\s*uhr(?![\p{L}\p{M}\p{N}]))",
             "[週毎]$",
         }) {
        SCOPED_TRACE(pattern);
        expectCompiles(pattern);
    }
}

TEST(DuePhraseGrammarTest, CalendarRulesComeFirstInTheNineLocalesThatExcludeWeekdayDates) {
    for (const auto locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        const auto grammar = DuePhraseGrammar::grammar(locale);
        const auto& calendar = DuePhraseCalendarRules::calendarRules(locale);

        EXPECT_EQ(calendar.empty(), !grammar.excludedCalendarWeekday.has_value());
        ASSERT_GE(grammar.rules.size(), calendar.size());
        for (std::size_t index = 0; index < calendar.size(); ++index) {
            EXPECT_EQ(grammar.rules[index].pattern, calendar[index].pattern);
        }
    }
}

TEST(DuePhraseGrammarTest, OnlyNineLocalesExcludeDatesAfterRecurringWeekdays) {
    const std::set<DuePhraseLocale> excluding{
        DuePhraseLocale::zhHant, DuePhraseLocale::fr, DuePhraseLocale::ptBR,
        DuePhraseLocale::id,     DuePhraseLocale::de, DuePhraseLocale::vi,
        DuePhraseLocale::tr,     DuePhraseLocale::ko, DuePhraseLocale::th};
    for (const auto locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        EXPECT_EQ(DuePhraseGrammar::grammar(locale).excludedCalendarWeekday.has_value(),
                  excluding.contains(locale));
    }
}

TEST(DuePhraseGrammarTest, ExcludedWeekdayPatternMatchesOnlyAtTheEndOfATextWithoutBoundary) {
    const auto pattern = DuePhraseGrammar::grammar(DuePhraseLocale::zhHant).excludedCalendarWeekday;

    ASSERT_TRUE(pattern.has_value());
    EXPECT_TRUE(pattern->starts_with("(?:(?:每(?:逢|個)?"));
    EXPECT_TRUE(pattern->ends_with(R"()[\s,、(]*$)"));
    EXPECT_TRUE(DuePhrasePattern::test(*pattern, u"買菜每週一 ("));
    EXPECT_TRUE(DuePhrasePattern::test(*pattern, u"每週一、("));
    EXPECT_FALSE(DuePhrasePattern::test(*pattern, u"每週一 買菜"));
}

TEST(DuePhraseGrammarTest, EnglishHasItsSevenRulesAndWordBoundaries) {
    const auto english = DuePhraseGrammar::grammar(DuePhraseLocale::en);

    EXPECT_EQ(english.rules.size(), 7U);
    EXPECT_EQ(english.suffix, std::nullopt);
    EXPECT_TRUE(english.wordBoundary);
    EXPECT_EQ(english.excludedCalendarWeekday, std::nullopt);
}

}  // namespace
}  // namespace quorla::domain
