/*
 * Checks the grammar tables of the locales as data: their patterns compile, calendar rules stand
 * at the front, and the optional parts are present just where expected. The expected counts and
 * locale lists are written out here, so adding a rule to a counted table or a weekday exclusion to
 * a locale means updating them. One test also covers the way back from a grammar to its locale,
 * which depends on the object itself and not on its content.
 */
#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "Domain/DuePhrase/Locales/DuePhraseCalendarRules.h"
#include "Domain/testing/DuePhraseGuardPatterns.h"

namespace quorla::domain {
namespace {

void expectCompiles(const std::string& pattern) {
    const auto compiled = DuePhrasePattern::compile(pattern);
    // The message is evaluated only on failure, so error() is not asked of a pattern that
    // compiled.
    EXPECT_TRUE(compiled.has_value()) << compiled.error();
}

TEST(DuePhraseGrammarTest, EveryPatternOfEveryGrammarCompiles) {
    for (const auto locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        const auto grammar = DuePhraseGrammar::grammar(locale);
        for (const auto& rule : grammar.rules) {
            expectCompiles(rule.pattern);
        }
        // The suffix and the weekday exclusion are optional and are compiled just when the locale
        // has them.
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
    for (const auto& pattern : duePhraseReaderGuardPatterns()) {
        SCOPED_TRACE(pattern);
        expectCompiles(pattern);
    }
}

TEST(DuePhraseGrammarTest, CalendarRulesComeFirstInTheNineLocalesThatExcludeWeekdayDates) {
    for (const auto locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        const auto grammar = DuePhraseGrammar::grammar(locale);
        const auto& calendar = DuePhraseCalendarRules::calendarRules(locale);

        // The two go together: a locale has calendar rules exactly when it has a weekday
        // exclusion.
        EXPECT_EQ(calendar.empty(), !grammar.excludedCalendarWeekday.has_value());
        // Stops the test before the loop below could index past the end of the grammar's rules.
        ASSERT_GE(grammar.rules.size(), calendar.size());
        for (std::size_t index = 0; index < calendar.size(); ++index) {
            EXPECT_EQ(grammar.rules[index].pattern, calendar[index].pattern);
        }
    }
}

// Each locale's own grammar leads back to its locale, and to one only; a grammar equal to it but
// made elsewhere belongs to none.
TEST(DuePhraseGrammarTest, LocaleOfGivesTheLocaleOfItsOwnGrammarOnly) {
    for (const auto locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        // This must stay a reference. With a copy, localeOf would find no locale, as the check on
        // the copy below shows.
        const DuePhraseGrammar& grammar = DuePhraseGrammar::grammar(locale);
        EXPECT_EQ(DuePhraseGrammar::localeOf(grammar), locale);
        EXPECT_EQ(&DuePhraseGrammar::grammar(locale), &grammar);
        const DuePhraseGrammar copy = grammar;
        EXPECT_EQ(DuePhraseGrammar::localeOf(copy), std::nullopt);
    }
    EXPECT_EQ(DuePhraseGrammar::localeOf(DuePhraseGrammar{}), std::nullopt);
}

TEST(DuePhraseGrammarTest, OnlyNineLocalesExcludeDatesAfterRecurringWeekdays) {
    const std::set<DuePhraseLocale> excluding{
        DuePhraseLocale::zhHant, DuePhraseLocale::fr, DuePhraseLocale::ptBR,
        DuePhraseLocale::id,     DuePhraseLocale::de, DuePhraseLocale::vi,
        DuePhraseLocale::tr,     DuePhraseLocale::ko, DuePhraseLocale::th};
    for (const auto locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        // Compares presence both ways, so a missing exclusion fails as well as an unexpected one.
        EXPECT_EQ(DuePhraseGrammar::grammar(locale).excludedCalendarWeekday.has_value(),
                  excluding.contains(locale));
    }
}

TEST(DuePhraseGrammarTest, ExcludedWeekdayPatternMatchesOnlyAtTheEndOfATextWithoutBoundary) {
    const auto pattern = DuePhraseGrammar::grammar(DuePhraseLocale::zhHant).excludedCalendarWeekday;

    ASSERT_TRUE(pattern.has_value());
    EXPECT_TRUE(pattern->starts_with("(?:(?:每(?:逢|個)?"));
    EXPECT_TRUE(pattern->ends_with(R"()[\s,、(]*$)"));
    // Locales with word boundaries also require one before the weekday phrase.
    EXPECT_TRUE(
        DuePhraseGrammar::grammar(DuePhraseLocale::fr)
            .excludedCalendarWeekday->starts_with(R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:chaque)"));
    // The closing class takes in the space and the bracket, so the weekday still counts as
    // standing at the end. In the last text 買菜 follows it, and the end anchor fails.
    EXPECT_TRUE(DuePhrasePattern::test(*pattern, u"買菜每週一 ("));
    EXPECT_TRUE(DuePhrasePattern::test(*pattern, u"每週一、("));
    EXPECT_FALSE(DuePhrasePattern::test(*pattern, u"每週一 買菜"));
}

TEST(DuePhraseGrammarTest, TablesFollowTheCalendarRulesWithTheirOwnSettings) {
    // tableRules counts the rules that come after the calendar rules, so a change in the number of
    // calendar rules leaves these figures valid.
    struct Row {
        DuePhraseLocale locale;
        std::size_t tableRules;
        bool wordBoundary;
    };
    for (const auto& row : {
             Row{DuePhraseLocale::de, 7, true},
             Row{DuePhraseLocale::id, 12, true},
             Row{DuePhraseLocale::vi, 9, true},
             Row{DuePhraseLocale::tr, 14, true},
             Row{DuePhraseLocale::ko, 7, true},
             Row{DuePhraseLocale::th, 18, false},
         }) {
        SCOPED_TRACE(toRawValue(row.locale));
        const auto grammar = DuePhraseGrammar::grammar(row.locale);

        EXPECT_EQ(grammar.rules.size(),
                  DuePhraseCalendarRules::calendarRules(row.locale).size() + row.tableRules);
        EXPECT_EQ(grammar.suffix, std::nullopt);
        EXPECT_EQ(grammar.wordBoundary, row.wordBoundary);
    }
}

TEST(DuePhraseGrammarTest, EnglishHasItsSevenRulesAndWordBoundaries) {
    const auto english = DuePhraseGrammar::grammar(DuePhraseLocale::en);

    // English has no weekday exclusion and therefore no calendar rules, so all seven come from its
    // own table.
    EXPECT_EQ(english.rules.size(), 7U);
    EXPECT_EQ(english.suffix, std::nullopt);
    EXPECT_TRUE(english.wordBoundary);
    EXPECT_EQ(english.excludedCalendarWeekday, std::nullopt);
}

}  // namespace
}  // namespace quorla::domain
