/*
 * Pins which recurrence rules and relative dues the validators accept, which error wins when
 * several apply, and which fields come back changed. Small builders make rules that are valid by
 * default, so a case breaks only the parts it names. New rules and stored rules go through
 * separate entry points that differ in the highest interval they allow. Stored rules may also
 * arrive already zone-typed from JSON decoding, and must then get the same answers as the string
 * form.
 */
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Core/Json.h"
#include "Domain/testing/DomainTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorla::domain {
namespace {

using testing::error;

using testing::kInfinity;
using testing::kNaN;

using RuleInput = RecurrenceRuleValue<std::string>;
using Rule = RecurrenceRuleValue<IanaTimeZone>;

RuleInput daily(double every, RecurrenceLocalTime time = {9, 0}, std::string zone = "Asia/Tokyo",
                RecurrenceLocalDate anchor = {1, 1, 2024}) {
    return RuleInput{ScheduledDailyRecurrenceValue<std::string>{anchor, every, time, zone}};
}

// The interval of 2, the time and the zone are fixed and valid, so a refusal can come only from
// the weekdays or the anchor.
RuleInput weekly(std::vector<double> weekdays, RecurrenceLocalDate anchor = {17, 1, 2024}) {
    return RuleInput{ScheduledWeeklyRecurrenceValue<std::string>{
        anchor, 2, std::move(weekdays), {9, 0}, "Europe/Berlin"}};
}

// The zone is a plain UTC offset, which is accepted alongside named zones.
RuleInput monthly(double monthDay, RecurrenceLocalDate anchor = {31, 1, 2024}) {
    return RuleInput{
        ScheduledMonthlyRecurrenceValue<std::string>{anchor, 1, {9, 0}, monthDay, "+09:00"}};
}

// New rules stop at 1000, while stored ones go up to 2^53 - 1, the largest value below which a
// double still holds every whole number exactly. Lowering the stored limit would make rules that
// are readable today fail.
TEST(RecurrenceLogicTest, BoundsTheIntervalByOrigin) {
    EXPECT_TRUE(RecurrenceLogic::createRecurrenceRule(daily(1000)).has_value());
    EXPECT_EQ(RecurrenceLogic::createRecurrenceRule(daily(1001)),
              std::unexpected(error("RECURRENCE_INTERVAL_INVALID")));
    EXPECT_TRUE(RecurrenceLogic::createRecurrenceRuleFromStored(daily(1001)).has_value());
    EXPECT_TRUE(
        RecurrenceLogic::createRecurrenceRuleFromStored(daily(9007199254740991)).has_value());
    // NaN and infinity need refusing explicitly or through a check written to fail for them, since
    // NaN makes ordinary range comparisons false.
    for (double every : {0.0, -1.0, 1.5, kNaN, kInfinity, 9007199254740992.0}) {
        SCOPED_TRACE(every);
        EXPECT_EQ(RecurrenceLogic::createRecurrenceRuleFromStored(daily(every)),
                  std::unexpected(error("RECURRENCE_INTERVAL_INVALID")));
    }
}

TEST(RecurrenceLogicTest, ChecksInTheDocumentedOrder) {
    struct Case {
        const char* name;
        RuleInput rule;
        const char* code;
    };
    // The order is interval, time, zone, anchor date, then weekdays or month day. Rows with
    // several faults fix it: the first one is wrong in all four of its parts and must report the
    // interval, and the 30 February row with no weekdays must report the date.
    const Case cases[] = {
        {"interval wins", daily(0, {24, 0}, "Bad/Zone", {0, 0, 0}), "RECURRENCE_INTERVAL_INVALID"},
        {"hour 24", daily(1, {24, 0}, "Bad/Zone"), "RECURRENCE_LOCAL_TIME_INVALID"},
        {"minute 60", daily(1, {0, 60}), "RECURRENCE_LOCAL_TIME_INVALID"},
        {"hour 7.5", daily(1, {7.5, 0}), "RECURRENCE_LOCAL_TIME_INVALID"},
        {"hour NaN", daily(1, {kNaN, 0}), "RECURRENCE_LOCAL_TIME_INVALID"},
        {"zone before date", daily(1, {9, 0}, "Bad/Zone", {0, 0, 0}),
         "RECURRENCE_TIME_ZONE_INVALID"},
        {"zone UTC+9", daily(1, {9, 0}, "UTC+9"), "RECURRENCE_TIME_ZONE_INVALID"},
        {"2023-02-29", daily(1, {9, 0}, "UTC", {29, 2, 2023}), "RECURRENCE_LOCAL_DATE_INVALID"},
        {"1900-02-29", daily(1, {9, 0}, "UTC", {29, 2, 1900}), "RECURRENCE_LOCAL_DATE_INVALID"},
        {"2024-04-31", daily(1, {9, 0}, "UTC", {31, 4, 2024}), "RECURRENCE_LOCAL_DATE_INVALID"},
        {"year 0", daily(1, {9, 0}, "UTC", {1, 1, 0}), "RECURRENCE_LOCAL_DATE_INVALID"},
        {"year 10000", daily(1, {9, 0}, "UTC", {1, 1, 10000}), "RECURRENCE_LOCAL_DATE_INVALID"},
        {"weekly date first", weekly({}, {30, 2, 2024}), "RECURRENCE_LOCAL_DATE_INVALID"},
        {"no weekdays", weekly({}), "RECURRENCE_WEEKDAYS_INVALID"},
        {"weekday 0", weekly({0}), "RECURRENCE_WEEKDAYS_INVALID"},
        {"weekday 8", weekly({1, 8}), "RECURRENCE_WEEKDAYS_INVALID"},
        {"weekday 2.5", weekly({2.5}), "RECURRENCE_WEEKDAYS_INVALID"},
        {"month day 0", monthly(0), "RECURRENCE_MONTH_DAY_INVALID"},
        {"month day 32", monthly(32), "RECURRENCE_MONTH_DAY_INVALID"},
        {"monthly date first", monthly(32, {0, 1, 2024}), "RECURRENCE_LOCAL_DATE_INVALID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecurrenceLogic::createRecurrenceRule(c.rule), std::unexpected(error(c.code)));
        // Converting through a JSON value turns the string zone into the typed zone without
        // validating anything. No text is written in between, which matters for the NaN row,
        // because JSON text has no NaN and the library would write null.
        const Rule decodedUnchecked = nlohmann::json(c.rule).get<Rule>();
        EXPECT_EQ(RecurrenceLogic::createRecurrenceRuleFromStored(decodedUnchecked),
                  std::unexpected(error(c.code)));
    }
}

TEST(RecurrenceLogicTest, KeepsFieldsAndTheZoneAsTyped) {
    // Negative zero passes as hour 0 and compares equal to it. The zone is accepted in lower case
    // but keeps its spelling, so it is not replaced by the canonical name.
    const auto rule = RecurrenceLogic::createRecurrenceRule(daily(3, {-0.0, 59}, "asia/tokyo"));

    ASSERT_TRUE(rule.has_value());
    const Rule expected{ScheduledDailyRecurrenceValue<IanaTimeZone>{
        {1, 1, 2024}, 3, {0, 59}, IanaTimeZone{"asia/tokyo"}}};
    EXPECT_EQ(*rule, expected);
    EXPECT_EQ(rule->timeZone().value, "asia/tokyo");
    EXPECT_EQ(rule->kind(), "SCHEDULED_DAILY");
}

// Month day 31 is accepted with an anchor in February: it is checked against 1 to 31, not against
// the anchor's month, and clamping waits until appearances are computed.
TEST(RecurrenceLogicTest, NormalisesWeekdaysAndLeavesMonthDaysToAppearances) {
    const auto weeklyRule = RecurrenceLogic::createRecurrenceRule(weekly({5, 1, 5}));
    const auto monthlyRule = RecurrenceLogic::createRecurrenceRule(monthly(31, {29, 2, 2024}));
    // The offset starts with U+2212, the typographic minus sign, which is accepted as well as the
    // ASCII signs.
    const auto completion =
        RecurrenceLogic::createRecurrenceRule(RuleInput{CompletionBasedRecurrenceValue<std::string>{
            2, {23, 59}, "\u221205:30", RecurrenceUnit::months}});

    ASSERT_TRUE(weeklyRule.has_value());
    EXPECT_EQ(std::get<ScheduledWeeklyRecurrenceValue<IanaTimeZone>>(weeklyRule->value).isoWeekdays,
              (std::vector<double>{1, 5}));
    // A stored rule with weekdays 5, 1, 5 also comes back as 1, 5, so both entry points give equal
    // rules.
    EXPECT_EQ(RecurrenceLogic::createRecurrenceRuleFromStored(
                  nlohmann::json(weekly({5, 1, 5})).get<Rule>()),
              weeklyRule);
    ASSERT_TRUE(monthlyRule.has_value());
    EXPECT_EQ(monthlyRule->timeZone(), IanaTimeZone{"+09:00"});
    ASSERT_TRUE(completion.has_value());
    EXPECT_EQ(completion->kind(), "COMPLETION_BASED");
    EXPECT_EQ(completion->every(), 2);
}

// The due time is compared with the rule time on day 0, where equality is allowed. From day 1 on,
// even midnight is later than the appearance.
TEST(RecurrenceLogicTest, ChecksRelativeDuesAgainstTheRuleTime) {
    const Rule rule = *RecurrenceLogic::createRecurrenceRule(daily(1, {9, 30}));
    struct Case {
        const char* name;
        RecurrenceRelativeDue due;
        std::expected<RecurrenceRelativeDue, DomainError> expected;
    };
    // Days are bounded by 2^53 - 1 alone; whether the resulting date exists is not checked here.
    // The last row, hour -1 on day 0, is both malformed and too early, and must report the
    // malformed input.
    const Case cases[] = {
        {"same time", {0, {9, 30}}, RecurrenceRelativeDue{0, {9, 30}}},
        {"minute earlier",
         {0, {9, 29}},
         std::unexpected(error("RECURRENCE_DUE_BEFORE_APPEARANCE"))},
        {"next day midnight", {1, {0, 0}}, RecurrenceRelativeDue{1, {0, 0}}},
        {"largest days",
         {9007199254740991, {0, 0}},
         RecurrenceRelativeDue{9007199254740991, {0, 0}}},
        {"days 2^53",
         {9007199254740992, {0, 0}},
         std::unexpected(error("RECURRENCE_RELATIVE_DUE_INVALID"))},
        {"negative days", {-1, {12, 0}}, std::unexpected(error("RECURRENCE_RELATIVE_DUE_INVALID"))},
        {"fractional days",
         {0.5, {12, 0}},
         std::unexpected(error("RECURRENCE_RELATIVE_DUE_INVALID"))},
        {"hour 24", {1, {24, 0}}, std::unexpected(error("RECURRENCE_RELATIVE_DUE_INVALID"))},
        {"minute NaN", {1, {0, kNaN}}, std::unexpected(error("RECURRENCE_RELATIVE_DUE_INVALID"))},
        {"invalid before order",
         {0, {-1, 0}},
         std::unexpected(error("RECURRENCE_RELATIVE_DUE_INVALID"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecurrenceLogic::createRecurrenceRelativeDue(c.due, rule), c.expected);
    }
}

// Century years are leap years only when divisible by 400, which separates 2000 from 1900.
TEST(RecurrenceLogicTest, CountsMonthLengthsOfTheGregorianCalendar) {
    EXPECT_EQ(RecurrenceLogic::daysInMonth(2024, 2), 29);
    EXPECT_EQ(RecurrenceLogic::daysInMonth(2000, 2), 29);
    EXPECT_EQ(RecurrenceLogic::daysInMonth(1900, 2), 28);
    EXPECT_EQ(RecurrenceLogic::daysInMonth(2023, 2), 28);
    EXPECT_EQ(RecurrenceLogic::daysInMonth(2023, 11), 30);
    EXPECT_EQ(RecurrenceLogic::daysInMonth(2023, 12), 31);
    EXPECT_TRUE(RecurrenceLogic::isValidLocalDate({29, 2, 2000}));
    EXPECT_TRUE(RecurrenceLogic::isValidLocalDate({31, 12, 9999}));
}

}  // namespace
}  // namespace quorla::domain
