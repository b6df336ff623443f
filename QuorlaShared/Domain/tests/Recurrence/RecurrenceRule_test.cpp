/*
 * Pins the JSON form of recurrence rules, relative dues and appearances. The kind value selects
 * which alternative is read, and the remaining keys fill it. Decoding checks structure and types
 * but not meaning, so a rule with an impossible interval or zone still decodes and is left for the
 * validator. The string-zoned and zone-typed rules share one JSON form, so either can read what
 * the other wrote.
 */
#include "Domain/Recurrence/RecurrenceRule.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/Recurrence/RecurrenceAppearance.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Time/IanaTimeZone.h"

namespace quorla::domain {
namespace {

using nlohmann::json;
using RuleInput = RecurrenceRuleValue<std::string>;

// Returns the decoder's message, or the word "decoded" on success. None of the expected fragments
// occurs in that word, so a rule that wrongly decodes fails its case. Exceptions from outside the
// JSON library are not caught.
std::string decodingFailure(const char* text) {
    try {
        json::parse(text).get<RuleInput>();
    } catch (const json::exception& error) {
        return error.what();
    }
    return "decoded";
}

TEST(RecurrenceRuleTest, RoundTripsEveryKindThroughJson) {
    // The weekly weekdays are unsorted with a duplicate on purpose: coding must hand them back
    // untouched, since sorting belongs to validation.
    const RuleInput rules[] = {
        RuleInput{ScheduledDailyRecurrenceValue<std::string>{{1, 1, 2024}, 2, {9, 0}, "UTC"}},
        RuleInput{ScheduledWeeklyRecurrenceValue<std::string>{
            {17, 1, 2024}, 2, {5, 1, 5}, {9, 30}, "Europe/Berlin"}},
        RuleInput{
            ScheduledMonthlyRecurrenceValue<std::string>{{31, 1, 2024}, 1, {23, 59}, 31, "+09:00"}},
        RuleInput{CompletionBasedRecurrenceValue<std::string>{
            3, {8, 15}, "asia/tokyo", RecurrenceUnit::weeks}},
    };
    for (const auto& rule : rules) {
        SCOPED_TRACE(std::string(rule.kind()));
        const json coded = rule;
        EXPECT_EQ(coded.at("kind"), rule.kind());
        EXPECT_EQ(coded.get<RuleInput>(), rule);
    }
}

TEST(RecurrenceRuleTest, WritesTheDocumentedKeys) {
    const RuleInput monthly{
        ScheduledMonthlyRecurrenceValue<std::string>{{31, 1, 2024}, 1, {9, 0}, 31, "UTC"}};
    const RuleInput completion{
        CompletionBasedRecurrenceValue<std::string>{1, {9, 0}, "UTC", RecurrenceUnit::months}};

    // Comparing parsed values ignores key order, and the library treats 1 and 1.0 as equal, so
    // this fixes names and values but not the exact text.
    EXPECT_EQ(json(monthly), json::parse(R"({"kind":"SCHEDULED_MONTHLY",
        "anchorDate":{"day":31,"month":1,"year":2024},"every":1,
        "localTime":{"hour":9,"minute":0},"monthDay":31,"timeZone":"UTC"})"));
    EXPECT_EQ(json(completion), json::parse(R"({"kind":"COMPLETION_BASED","every":1,
        "localTime":{"hour":9,"minute":0},"timeZone":"UTC","unit":"MONTHS"})"));
}

TEST(RecurrenceRuleTest, ReadsAValidatedRuleBackWithAStringZone) {
    // The weekdays go in as 5, 1 and are read back as 1, 5, because validation sorted them before
    // writing. The zone keeps the spelling it was given.
    const auto validated =
        RecurrenceLogic::createRecurrenceRule(RuleInput{ScheduledWeeklyRecurrenceValue<std::string>{
            {17, 1, 2024}, 2, {5, 1}, {9, 0}, "us/pacific"}});
    ASSERT_TRUE(validated.has_value());

    const auto read = json(*validated).get<RuleInput>();

    EXPECT_EQ(read, (RuleInput{ScheduledWeeklyRecurrenceValue<std::string>{
                        {17, 1, 2024}, 2, {1, 5}, {9, 0}, "us/pacific"}}));
    EXPECT_EQ(json(*validated).get<RecurrenceRuleValue<IanaTimeZone>>(), *validated);
}

TEST(RecurrenceRuleTest, ReadsFractionalNumbersAndIgnoresUnknownKeys) {
    // An interval of 1.5 and an unknown zone both survive decoding, which lets the validator
    // report its own specific error for them.
    const auto rule = json::parse(R"({"kind":"SCHEDULED_DAILY","extra":true,
        "anchorDate":{"day":1.0,"month":1,"year":2024},"every":1.5,
        "localTime":{"hour":9,"minute":0},"timeZone":"Not/AZone"})")
                          .get<RuleInput>();

    EXPECT_EQ(rule, (RuleInput{ScheduledDailyRecurrenceValue<std::string>{
                        {1, 1, 2024}, 1.5, {9, 0}, "Not/AZone"}}));
}

TEST(RecurrenceRuleTest, RefusesMalformedRules) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Rows cover an unknown or wrongly cased kind, missing keys, an unknown unit and wrong value
    // types. In the weekly row the first weekday is a number and the second a string, so each
    // element has to be checked.
    const Case cases[] = {
        {R"({"kind":"YEARLY","every":1})", "Unknown Recurrence kind"},
        {R"({"kind":"scheduled_daily"})", "Unknown Recurrence kind"},
        {R"({"every":1})", "key 'kind'"},
        {R"({"kind":"SCHEDULED_DAILY","anchorDate":{"day":1,"month":1,"year":2024},
             "localTime":{"hour":9,"minute":0},"timeZone":"UTC"})",
         "key 'every'"},
        {R"({"kind":"COMPLETION_BASED","every":1,"localTime":{"hour":9,"minute":0},
             "timeZone":"UTC","unit":"YEARS"})",
         "YEARS"},
        {R"({"kind":"SCHEDULED_WEEKLY","anchorDate":{"day":1,"month":1,"year":2024},"every":1,
             "isoWeekdays":[1,"2"],"localTime":{"hour":9,"minute":0},"timeZone":"UTC"})",
         "weekday"},
        {R"({"kind":"SCHEDULED_MONTHLY","anchorDate":{"day":1,"month":1,"year":2024},"every":1,
             "localTime":{"hour":9,"minute":0},"monthDay":"31","timeZone":"UTC"})",
         "monthDay"},
        {R"({"kind":"COMPLETION_BASED","every":1,"localTime":{"hour":9,"minute":0},
             "timeZone":9,"unit":"DAYS"})",
         "type_error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Matches a fragment, so the rest of the library's wording may change without breaking the
        // test.
        EXPECT_NE(decodingFailure(c.text).find(c.expected), std::string::npos)
            << decodingFailure(c.text);
    }
}

TEST(RecurrenceRuleTest, CodesRelativeDuesAndAppearances) {
    const RecurrenceRelativeDue due{2, {18, 0}};
    // 1704067200 is 2024-01-01 00:00 UTC, which is 09:00 in Tokyo.
    const RecurrenceAppearance appearance{Instant{1704067200, 0}, IanaTimeZone{"Asia/Tokyo"}};

    EXPECT_EQ(json(due),
              json::parse(R"({"daysAfterAppearance":2,"localTime":{"hour":18,"minute":0}})"));
    EXPECT_EQ(json(due).get<RecurrenceRelativeDue>(), due);
    EXPECT_EQ(json(appearance), json::parse(R"({"at":{"seconds":1704067200,"nanoseconds":0},
        "timeZone":"Asia/Tokyo"})"));
    EXPECT_EQ(json(appearance).get<RecurrenceAppearance>(), appearance);
}

}  // namespace
}  // namespace quorla::domain
