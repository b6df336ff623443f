/*
 * Checks how fillRecurrenceRule writes a domain recurrence rule and its optional relative due into
 * the wire message. Exact bytes fix the layout of each of the four rule kinds, and further cases
 * fix the unit numbers and the conversion of numbers. Rule intervals become unsigned 32-bit
 * integers, while the days of the relative due remain a double.
 */
#include "RPCContract/Mutations/RecurrenceRuleMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "WireBytes.h"
#include "taskapp/v1/recurrence.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::toHex;
namespace v1 = taskapp::v1;
using WireRuleInput = domain::RecurrenceRuleValue<domain::IanaTimeZone>;

constexpr domain::RecurrenceLocalDate kFirstOf2000{.day = 1, .month = 1, .year = 2000};

// Leaving out `due` passes nullopt, and then no relative due is written after the rule.
std::string ruleBytes(const WireRuleInput& rule,
                      const std::optional<domain::RecurrenceRelativeDue>& due = std::nullopt) {
    v1::TaskRecurrenceRule message;
    fillRecurrenceRule(message, rule, due);
    return toHex(message.SerializeAsString());
}

// The interval is a double so that tests can pass fractions, NaN and infinities.
WireRuleInput completionRule(double every,
                             domain::RecurrenceUnit unit = domain::RecurrenceUnit::days) {
    return {domain::CompletionBasedRecurrenceValue<domain::IanaTimeZone>{
        .every = every, .localTime = {}, .timeZone = {"Z"}, .unit = unit}};
}

TEST(RecurrenceRuleMessageTest, EachKindFillsItsMemberAndTheRelativeDueFollows) {
    const WireRuleInput daily{domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>{
        .anchorDate = {.day = 29, .month = 2, .year = 2024},
        .every = 2,
        .localTime = {.hour = 7, .minute = 5},
        .timeZone = {"Z"},
    }};
    const WireRuleInput weekly{domain::ScheduledWeeklyRecurrenceValue<domain::IanaTimeZone>{
        .anchorDate = kFirstOf2000,
        .every = 1,
        .isoWeekdays = {1, 3, 7},
        .localTime = {},
        .timeZone = {"Z"},
    }};
    const WireRuleInput monthly{domain::ScheduledMonthlyRecurrenceValue<domain::IanaTimeZone>{
        .anchorDate = kFirstOf2000,
        .every = 1,
        .localTime = {},
        .monthDay = 31,
        .timeZone = {"Z"},
    }};

    // The year 2024 is the varint E8 0F (104 + 15 * 128) and 18 1D is day 29. The due follows in
    // field 5: 1.0 as eight little-endian bytes, then hour 8, with minute 0 left out as a default.
    EXPECT_EQ(
        ruleBytes(daily, domain::RecurrenceRelativeDue{.daysAfterAppearance = 1,
                                                       .localTime = {.hour = 8, .minute = 0}}),
        "0A 14 0A 07 08 E8 0F 10 02 18 1D 10 02 1A 04 08 07 10 05 22 01 5A "
        "2A 0D 09 00 00 00 00 00 00 F0 3F 12 02 08 08");
    // Midnight has only default values, so the local time is present but empty, 1A 00. The
    // weekdays 1, 3 and 7 are packed into a single field 5 entry.
    EXPECT_EQ(ruleBytes(weekly),
              "12 15 0A 07 08 D0 0F 10 01 18 01 10 01 1A 00 22 01 5A 2A 03 01 03 07");
    EXPECT_EQ(ruleBytes(monthly), "1A 12 0A 07 08 D0 0F 10 01 18 01 10 01 1A 00 22 01 5A 28 1F");
    // A completion rule has no anchor date, so its fields are numbered from the interval: 08 03 is
    // every 3, and 20 02 is the unit weeks.
    EXPECT_EQ(ruleBytes(completionRule(3, domain::RecurrenceUnit::weeks)),
              "22 09 08 03 12 00 1A 01 5A 20 02");
}

TEST(RecurrenceRuleMessageTest, CompletionUnitsKeepTheirWireNumbers) {
    const struct {
        domain::RecurrenceUnit unit;
        v1::CompletionRecurrenceUnit wire;
    } cases[] = {
        {domain::RecurrenceUnit::days, v1::COMPLETION_RECURRENCE_UNIT_DAYS},
        {domain::RecurrenceUnit::weeks, v1::COMPLETION_RECURRENCE_UNIT_WEEKS},
        {domain::RecurrenceUnit::months, v1::COMPLETION_RECURRENCE_UNIT_MONTHS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wire));
        v1::TaskRecurrenceRule message;

        fillRecurrenceRule(message, completionRule(1, c.unit), std::nullopt);

        EXPECT_EQ(message.completion_based().unit(), c.wire);
    }
}

// C++ leaves the conversion of NaN or an out-of-range double to an unsigned integer undefined, so
// a plain cast cannot give these results. NaN and anything below 1 become 0, and anything from
// 2^32 up becomes 4294967295. Truncation shows in 2.9 giving 2 and in 4294967294.7 giving
// 4294967294, where rounding would give 3 and 4294967295.
TEST(RecurrenceRuleMessageTest, RuleNumbersTruncateTowardZeroAndClampOutsideUnsigned32Bits) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr std::uint32_t kLargest = 4294967295;
    const struct {
        const char* name;
        double every;
        std::uint32_t wire;
    } cases[] = {
        {"whole", 1000, 1000},
        {"fraction", 2.9, 2},
        {"below one", 0.5, 0},
        {"negative", -1, 0},
        {"negative infinity", -kInfinity, 0},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
        {"largest", 4294967295.0, kLargest},
        {"fraction below the largest", 4294967294.7, kLargest - 1},
        {"2^32", 4294967296.0, kLargest},
        {"huge", 1e300, kLargest},
        {"infinity", kInfinity, kLargest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        v1::TaskRecurrenceRule message;

        fillRecurrenceRule(message, completionRule(c.every), std::nullopt);

        EXPECT_EQ(message.completion_based().every(), c.wire);
    }
}

TEST(RecurrenceRuleMessageTest, RelativeDueDaysStayADouble) {
    v1::TaskRecurrenceRule message;

    // This value is 2^53 - 1, far above the unsigned 32-bit range. Treated like the rule's
    // interval it would come out as 4294967295.
    fillRecurrenceRule(
        message, completionRule(1),
        domain::RecurrenceRelativeDue{.daysAfterAppearance = 9007199254740991.0, .localTime = {}});

    EXPECT_EQ(message.recurrence_due().days_after_appearance(), 9007199254740991.0);
    // A default local time is still written as a present, empty message, so midnight stays
    // distinct from no time.
    EXPECT_TRUE(message.recurrence_due().has_local_time());
}

}  // namespace
}  // namespace quorla::rpc_contract
