/*
 * Pins the limits on reminder offsets and schedule generations, and how both are coded as JSON.
 * Raw numbers arrive as doubles and are turned into 32-bit unsigned values only after a range and
 * whole-number check. Decoding straight into the finished types checks only that the number fits
 * 32 bits, so an offset of 0 can get in that way although validation refuses it.
 */
#include "Domain/Recurrence/ReminderLogic.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorla::domain {
namespace {

constexpr double kOffsetNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kOffsetInfinity = std::numeric_limits<double>::infinity();
const ReminderId kReminderId{"r1"};

TEST(ReminderLogicTest, AcceptsWholeOffsetsFromOneSecondTo32Bits) {
    for (double offset : {1.0, 600.0, 4294967295.0}) {
        SCOPED_TRACE(offset);
        const Reminder expected{kReminderId,
                                ReminderOffsetSeconds{static_cast<std::uint32_t>(offset)}};
        // The overload with separate arguments and the one taking an input object must agree, both
        // here and on refusals.
        EXPECT_EQ(ReminderLogic::createReminder(kReminderId, offset), expected);
        EXPECT_EQ(ReminderLogic::createReminder(ReminderInput{kReminderId, offset}), expected);
    }
    // The smallest positive double is above zero but below one second, so testing for "greater
    // than zero" is not enough. 600.5 is refused, not rounded, and 2^32 is the first value too
    // large.
    const double refused[] = {0.0,        -0.0,           -600.0,
                              600.5,      4294967296.0,   std::numeric_limits<double>::denorm_min(),
                              kOffsetNaN, kOffsetInfinity};
    for (double offset : refused) {
        SCOPED_TRACE(offset);
        const auto error = std::unexpected(DomainError{"INVALID_REMINDER_OFFSET_SECONDS"});
        EXPECT_EQ(ReminderLogic::createReminder(kReminderId, offset), error);
        EXPECT_EQ(ReminderLogic::createReminder(ReminderInput{kReminderId, offset}), error);
    }
}

TEST(ReminderLogicTest, AcceptsGenerationsFromZeroTo32Bits) {
    // Unlike an offset, a generation may be 0, and negative zero counts as 0.
    const std::pair<double, std::uint32_t> accepted[] = {
        {0.0, 0}, {-0.0, 0}, {1.0, 1}, {4294967295.0, 4294967295u}};
    for (const auto& [input, value] : accepted) {
        SCOPED_TRACE(input);
        EXPECT_EQ(ReminderLogic::createScheduleGeneration(input), ScheduleGeneration{value});
    }
    for (double input : {-1.0, 0.5, 4294967296.0, kOffsetNaN, kOffsetInfinity}) {
        SCOPED_TRACE(input);
        EXPECT_EQ(ReminderLogic::createScheduleGeneration(input),
                  std::unexpected(DomainError{"INVALID_SCHEDULE_GENERATION"}));
    }
}

TEST(ReminderLogicTest, StepsGenerationsWithoutWrapping) {
    EXPECT_EQ(ReminderLogic::incrementScheduleGeneration({0}), ScheduleGeneration{1});
    EXPECT_EQ(ReminderLogic::incrementScheduleGeneration({4294967294u}),
              ScheduleGeneration{4294967295u});
    // Wrapping from 2^32 - 1 to 0 would make the newest generation look like the oldest, so the
    // step gives an error instead.
    EXPECT_EQ(ReminderLogic::incrementScheduleGeneration({4294967295u}),
              std::unexpected(DomainError{"SCHEDULE_GENERATION_EXHAUSTED"}));
}

TEST(ReminderTest, DecodesAnyUnsigned32BitOffsetWithoutValidating) {
    using nlohmann::json;
    const Reminder reminder{kReminderId, ReminderOffsetSeconds{600}};

    EXPECT_EQ(json(reminder).dump(), R"({"id":"r1","offsetSecondsBeforeDue":600})");
    EXPECT_EQ(json::parse(R"({"id":"r1","offsetSecondsBeforeDue":0})").get<Reminder>(),
              (Reminder{kReminderId, ReminderOffsetSeconds{0}}));
    EXPECT_EQ(json(4294967295u).get<ScheduleGeneration>(), ScheduleGeneration{4294967295u});
    // One past the range, negative, fractional and quoted numbers all throw, so nothing is
    // silently wrapped or truncated.
    for (const char* text : {"4294967296", "-1", "600.5", "\"600\""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(json::parse(text).get<ReminderOffsetSeconds>(), json::exception);
        EXPECT_THROW(json::parse(text).get<ScheduleGeneration>(), json::exception);
    }
    // The input type keeps the offset as a double, so 0.5 survives decoding and can be refused
    // later by validation.
    const auto input =
        json::parse(R"({"id":"r2","offsetSecondsBeforeDue":0.5})").get<ReminderInput>();
    EXPECT_EQ(input.id, ReminderId{"r2"});
    EXPECT_EQ(input.offsetSecondsBeforeDue, 0.5);
}

}  // namespace
}  // namespace quorla::domain
