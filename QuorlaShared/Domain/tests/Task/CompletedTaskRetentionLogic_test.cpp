/*
 * Checks when a completed task counts as expired. Inputs are built with a fixed now, and the tests
 * cover the edges of the period, the conditions that prevent expiry altogether, and instants so
 * far apart that plain signed arithmetic would overflow.
 */
#include "Domain/Task/CompletedTaskRetentionLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace quorla::domain {
namespace {

using CompletedTaskRetentionLogic::isCompletedTaskExpired;

constexpr std::int64_t kRetentionDay = 86400;
constexpr Instant kRetentionNow{1'700'000'000, 500};

// Gives an input that meets every condition for expiry except, possibly, the elapsed time. Tests
// then change one field to see its effect alone.
CompletedTaskExpirationInput completedAt(Instant completion, RetentionDaysLimit days) {
    return CompletedTaskExpirationInput{.status = TaskStatus::completed,
                                        .hasRecurrence = false,
                                        .completedAt = completion,
                                        .retentionDays = days,
                                        .now = kRetentionNow};
}

// Elapsed time is counted in whole seconds, with one second taken off when the completion's
// nanoseconds exceed those of now. A period of n days has passed once that count reaches n *
// 86400.
TEST(CompletedTaskRetentionLogicTest, CountsWholeSecondsWithTheNanosecondBorrow) {
    struct Case {
        const char* name;
        Instant completion;
        std::int64_t days;
        bool expired;
    };
    // For 30 days the threshold is 2592000 seconds. With completion nanoseconds of 501 against
    // 500, the borrow leaves 2591999 and the task stays; with 500 or 0 there is no borrow and it
    // expires. Negative days act like 0 for a task completed now, yet a completion in the future
    // never expires: a day ahead is -1 day elapsed, which a bare comparison with -5 would wrongly
    // let through.
    const std::vector<Case> cases{
        {.name = "exactly 30 days, equal nanoseconds",
         .completion = {kRetentionNow.seconds - 30 * kRetentionDay, 500},
         .days = 30,
         .expired = true},
        {.name = "30 days less one nanosecond",
         .completion = {kRetentionNow.seconds - 30 * kRetentionDay, 501},
         .days = 30,
         .expired = false},
        {.name = "30 days, completion nanoseconds below now's",
         .completion = {kRetentionNow.seconds - 30 * kRetentionDay, 0},
         .days = 30,
         .expired = true},
        {.name = "one second short of 30 days",
         .completion = {kRetentionNow.seconds - 30 * kRetentionDay + 1, 0},
         .days = 30,
         .expired = false},
        {.name = "well past the period",
         .completion = {kRetentionNow.seconds - 31 * kRetentionDay, 999'999'999},
         .days = 30,
         .expired = true},
        {.name = "completed this instant, 0 days",
         .completion = kRetentionNow,
         .days = 0,
         .expired = true},
        {.name = "completed this instant, negative days",
         .completion = kRetentionNow,
         .days = -5,
         .expired = true},
        {.name = "one nanosecond in the future, 0 days",
         .completion = {kRetentionNow.seconds, 501},
         .days = 0,
         .expired = false},
        {.name = "one second in the future, 0 days",
         .completion = {kRetentionNow.seconds + 1, 0},
         .days = 0,
         .expired = false},
        {.name = "a day in the future, negative days",
         .completion = {kRetentionNow.seconds + kRetentionDay, 0},
         .days = -5,
         .expired = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            isCompletedTaskExpired(completedAt(c.completion, RetentionDaysLimit::finite(c.days))),
            c.expired);
    }
}

// The unchanged input must expire, which the first expectation confirms. Each refusal after it is
// then due to the one field that was changed.
TEST(CompletedTaskRetentionLogicTest, OnlyCompletedNonRecurringTasksWithAFinitePeriodExpire) {
    const Instant longAgo{0, 0};
    CompletedTaskExpirationInput open = completedAt(longAgo, RetentionDaysLimit::finite(1));
    open.status = TaskStatus::open;
    CompletedTaskExpirationInput recurring = completedAt(longAgo, RetentionDaysLimit::finite(1));
    recurring.hasRecurrence = true;
    CompletedTaskExpirationInput noCompletion = completedAt(longAgo, RetentionDaysLimit::finite(1));
    noCompletion.completedAt = std::nullopt;
    const CompletedTaskExpirationInput unlimited =
        completedAt(longAgo, RetentionDaysLimit::unlimited());

    EXPECT_TRUE(isCompletedTaskExpired(completedAt(longAgo, RetentionDaysLimit::finite(1))));
    EXPECT_FALSE(isCompletedTaskExpired(open));
    EXPECT_FALSE(isCompletedTaskExpired(recurring));
    EXPECT_FALSE(isCompletedTaskExpired(noCompletion));
    EXPECT_FALSE(isCompletedTaskExpired(unlimited));
}

TEST(CompletedTaskRetentionLogicTest, StoredInstantsAtTheInt64ExtremesDoNotOverflow) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // The full span is 2^64 - 1 seconds, 213503982334601 whole days.
    constexpr std::int64_t kSpanDays = 213'503'982'334'601;
    // Unlike completedAt above, this takes now as a parameter, since both instants have to reach
    // the extremes.
    auto input = [](Instant completion, Instant now, std::int64_t days) {
        return CompletedTaskExpirationInput{.status = TaskStatus::completed,
                                            .hasRecurrence = false,
                                            .completedAt = completion,
                                            .retentionDays = RetentionDaysLimit::finite(days),
                                            .now = now};
    };

    // The span does not fit a signed 64-bit integer but does fit an unsigned one. It covers
    // kSpanDays whole days and part of another, so one day more is not reached.
    EXPECT_TRUE(isCompletedTaskExpired(input({kMin, 0}, {kMax, 0}, kSpanDays)));
    EXPECT_FALSE(isCompletedTaskExpired(input({kMin, 0}, {kMax, 0}, kSpanDays + 1)));
    // Multiplying this many days by 86400 would overflow, so the period cannot simply be converted
    // to seconds.
    EXPECT_FALSE(isCompletedTaskExpired(input({kMin, 0}, {kMax, 0}, kMax)));
    // The completion lies after now by the full span. An unsigned difference would wrap to 1
    // second and satisfy 0 days, so the order of the instants has to be settled separately.
    EXPECT_FALSE(isCompletedTaskExpired(input({kMax, 0}, {kMin, 0}, 0)));
}

}  // namespace
}  // namespace quorla::domain
