/*
 * Pins how a schedule update tells three wishes apart for its recurrence and its relative due.
 * Each field is an optional inside an optional: an empty outer one keeps the current value, a
 * filled outer one with an empty inner one clears it, and a full one replaces it. In JSON these
 * become a missing key, null and a value, in both directions.
 */
#include "Domain/Recurrence/UpdateTaskScheduleInput.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;
using Rule = RecurrenceRuleValue<IanaTimeZone>;

TEST(UpdateTaskScheduleInputTest, ConstructorTakesTheRuleBeforeTheRelativeDue) {
    // An empty optional rule fills the outer optional and so means clear, while a bare nullopt
    // leaves the outer one empty and means keep.
    const UpdateTaskScheduleInput input(NoDue{}, std::optional<Rule>{}, std::nullopt,
                                        {testing::reminder("r1")});

    ASSERT_TRUE(input.recurrence.has_value());
    EXPECT_FALSE(input.recurrence->has_value());
    EXPECT_FALSE(input.recurrenceDue.has_value());
}

TEST(UpdateTaskScheduleInputTest, WritesKeepAsMissingClearAsNullAndReplaceAsValue) {
    const UpdateTaskScheduleInput keepBoth(NoDue{}, std::nullopt, std::nullopt, {});
    const UpdateTaskScheduleInput clearRuleReplaceDue(
        testing::scheduledDue(), std::optional<Rule>{}, RecurrenceRelativeDue{1, {8, 0}},
        {testing::reminder("r1")});

    EXPECT_EQ(OrderedJson(keepBoth).dump(), R"({"due":{"kind":"NONE"},"reminders":[]})");
    // The ordered JSON type keeps insertion order, so this exact text also fixes the key order.
    // Values held as doubles print as 1.0 and 8.0.
    EXPECT_EQ(OrderedJson(clearRuleReplaceDue).dump(),
              R"({"due":{"at":{"seconds":1704153600,"nanoseconds":0},"kind":"SCHEDULED",)"
              R"("timeZone":"Asia/Tokyo"},"reminders":[{"id":"r1","offsetSecondsBeforeDue":600}],)"
              R"("recurrence":null,"recurrenceDue":{"daysAfterAppearance":1.0,)"
              R"("localTime":{"hour":8.0,"minute":0.0}}})");
}

TEST(UpdateTaskScheduleInputTest, ReadsMissingAsKeepNullAsClearAndValueAsReplace) {
    const auto replaceRule = OrderedJson::parse(R"({"due":{"kind":"NONE"},"reminders":[],)"
                                                R"("recurrence":)" +
                                                nlohmann::json(testing::dailyRule()).dump() +
                                                R"(,"recurrenceDue":null})")
                                 .get<UpdateTaskScheduleInput>();
    const auto keepBoth = OrderedJson::parse(R"({"due":{"kind":"NONE"},"reminders":[]})")
                              .get<UpdateTaskScheduleInput>();

    // The outer level is asserted before it is dereferenced; the inner level then separates clear
    // from replace.
    ASSERT_TRUE(replaceRule.recurrence.has_value());
    EXPECT_EQ(*replaceRule.recurrence, testing::dailyRule());
    ASSERT_TRUE(replaceRule.recurrenceDue.has_value());
    EXPECT_FALSE(replaceRule.recurrenceDue->has_value());
    EXPECT_FALSE(keepBoth.recurrence.has_value());
    EXPECT_FALSE(keepBoth.recurrenceDue.has_value());
}

TEST(UpdateTaskScheduleInputTest, ReadingRequiresDueAndReminders) {
    // A null due is refused just like a missing one, because due has no keep or clear state; "no
    // due" is written as kind NONE.
    for (const char* text :
         {R"({"reminders":[]})", R"({"due":{"kind":"NONE"}})", R"({"due":null,"reminders":[]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(OrderedJson::parse(text).get<UpdateTaskScheduleInput>(),
                     nlohmann::json::exception);
    }
}

}  // namespace
}  // namespace quorla::domain
