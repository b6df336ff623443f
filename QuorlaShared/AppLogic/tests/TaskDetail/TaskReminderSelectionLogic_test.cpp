/*
 * Pins the rules for a list of reminder offsets in seconds: what is valid, how entries are added,
 * removed or reordered, and how typed text becomes an offset. Validation and adding report a coded
 * error, while toggling returns a plain list and leaves it alone when an addition is refused. Two
 * limits act together, a built-in maximum of three and the one the caller passes.
 */
#include "AppLogic/TaskDetail/TaskReminderSelectionLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorla::app_logic {
namespace {

using ReminderOffsets = std::vector<std::int64_t>;
using ReminderResult = std::expected<ReminderOffsets, TaskScheduleFormError>;

// Builds the expected error. In these tests maximum accompanies only the limit code and value only
// the duplicate code, so a stray field in the result makes the comparison fail.
std::unexpected<TaskScheduleFormError> reminderRefusal(
    const char* code, std::optional<std::int64_t> maximum = std::nullopt,
    std::optional<std::int64_t> value = std::nullopt) {
    return std::unexpected(TaskScheduleFormError{.code = code, .maximum = maximum, .value = value});
}

// The count is checked before any entry, then entries are read from left to right and the first
// bad one decides the error. In {600, 600, -1} the second 600 is reached before -1, so the
// duplicate is reported. Valid offsets run from 1 to 4294967295, the largest unsigned 32-bit
// value.
TEST(TaskReminderSelectionLogicTest, ValidatesLimitThenTheFirstOffender) {
    struct Case {
        const char* name;
        ReminderOffsets selection;
        ReminderResult expected;
    };
    const std::vector<Case> cases{
        {"valid, order kept", {3600, 600}, ReminderOffsets{3600, 600}},
        {"the extremes", {1, 4294967295}, ReminderOffsets{1, 4294967295}},
        {"empty", {}, ReminderOffsets{}},
        {"the earlier offender wins",
         {0, 600, 600},
         reminderRefusal("TASK_SCHEDULE_REMINDER_INVALID")},
        {"a repeat",
         {600, 600},
         reminderRefusal("TASK_SCHEDULE_REMINDER_DUPLICATED", std::nullopt, 600)},
        {"the repeat before a later invalid offset",
         {600, 600, -1},
         reminderRefusal("TASK_SCHEDULE_REMINDER_DUPLICATED", std::nullopt, 600)},
        {"above 32 bits", {4294967296}, reminderRefusal("TASK_SCHEDULE_REMINDER_INVALID")},
        {"four offsets, checked before any offset",
         {0, 0, 0, 0},
         reminderRefusal("TASK_SCHEDULE_REMINDER_LIMIT_EXCEEDED", 3)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskReminderSelectionLogic::validate(row.selection), row.expected);
    }
}

TEST(TaskReminderSelectionLogicTest, AddingAndToggling) {
    const ReminderOffsets full{600, 1800, 3600};

    // An offset already in the list succeeds unchanged even when the list is full, so presence is
    // checked before the limit.
    EXPECT_EQ(TaskReminderSelectionLogic::adding(600, full, 3), ReminderResult(full));
    EXPECT_EQ(TaskReminderSelectionLogic::adding(86400, full, 3),
              ReminderResult(reminderRefusal("TASK_SCHEDULE_REMINDER_LIMIT_EXCEEDED", 3)));
    EXPECT_EQ(TaskReminderSelectionLogic::adding(86400, {600, 1800}, 2),
              ReminderResult(reminderRefusal("TASK_SCHEDULE_REMINDER_LIMIT_EXCEEDED", 2)));
    // A caller limit of five does not lift the maximum of three: the fourth offset is refused, yet
    // the error carries the caller's 5.
    EXPECT_EQ(TaskReminderSelectionLogic::adding(86400, full, 5),
              ReminderResult(reminderRefusal("TASK_SCHEDULE_REMINDER_LIMIT_EXCEEDED", 5)));
    // The new offset goes to the end.
    EXPECT_EQ(TaskReminderSelectionLogic::adding(86400, {600}, 3),
              ReminderResult(ReminderOffsets{600, 86400}));
    EXPECT_EQ(TaskReminderSelectionLogic::adding(0, {600}, 3),
              ReminderResult(reminderRefusal("TASK_SCHEDULE_REMINDER_INVALID")));

    // Toggling has no error channel, so a refused addition gives back the list it was given, both
    // here at the limit and below for -5.
    EXPECT_EQ(TaskReminderSelectionLogic::toggling(86400, full, 3), full);
    EXPECT_EQ(TaskReminderSelectionLogic::toggling(1800, full, 3), (ReminderOffsets{600, 3600}));
    // Switching off removes every copy of the offset, not just the first.
    EXPECT_EQ(TaskReminderSelectionLogic::toggling(600, {600, 900, 600}, 3), ReminderOffsets{900});
    EXPECT_EQ(TaskReminderSelectionLogic::toggling(900, {600}, 3), (ReminderOffsets{600, 900}));
    EXPECT_EQ(TaskReminderSelectionLogic::toggling(-5, {600}, 3), ReminderOffsets{600});

    EXPECT_TRUE(TaskReminderSelectionLogic::canAdd({600, 1800}, 5));
    EXPECT_FALSE(TaskReminderSelectionLogic::canAdd(full, 5));
    // A limit of zero or below leaves no room even in an empty list.
    EXPECT_FALSE(TaskReminderSelectionLogic::canAdd({}, 0));
    EXPECT_FALSE(TaskReminderSelectionLogic::canAdd({}, -1));
}

// The first argument is the current list and the second the proposed one. A list already above the
// limit may shrink or be reordered, but may not gain an entry: swapping 86400 for 900 keeps the
// count at four and is still refused. An empty list growing to two passes with a limit of three
// and fails with a limit of one.
TEST(TaskReminderSelectionLogicTest, ChangesAboveTheLimitOnlyRemoveOrReorder) {
    const ReminderOffsets four{600, 1800, 3600, 86400};

    EXPECT_FALSE(TaskReminderSelectionLogic::permitsChange({600, 1800}, four, 3));
    EXPECT_TRUE(TaskReminderSelectionLogic::permitsChange(four, {600, 1800}, 3));
    EXPECT_TRUE(TaskReminderSelectionLogic::permitsChange(four, {86400, 3600, 1800, 600}, 3));
    EXPECT_FALSE(TaskReminderSelectionLogic::permitsChange(four, {600, 1800, 3600, 900}, 3));
    EXPECT_TRUE(TaskReminderSelectionLogic::permitsChange({}, {600, 900}, 3));
    EXPECT_FALSE(TaskReminderSelectionLogic::permitsChange({}, {600, 900}, 1));
}

// White space is trimmed at the ends only, and what remains must be decimal digits of some script,
// with no sign, point or inner space. The product with the unit must lie between 1 and 4294967295:
// 49710 days give 4294944000 and pass, while 49711 give 4295030400 and fail. Numbers beyond 64
// bits must be refused, not wrapped into range.
TEST(TaskReminderSelectionLogicTest, ReadsTypedAmounts) {
    struct Case {
        const char* name;
        std::string text;
        TaskReminderUnit unit;
        std::expected<std::int64_t, TaskScheduleFormError> expected;
    };
    const auto invalid = reminderRefusal("TASK_SCHEDULE_REMINDER_INVALID");
    const std::vector<Case> cases{
        {"spaces around", " 15 ", TaskReminderUnit::minutes, 900},
        {"composer white space around", "\u3000\u00A015\uFEFF", TaskReminderUnit::minutes, 900},
        {"full-width digits", "\uFF11\uFF15", TaskReminderUnit::minutes, 900},
        {"Arabic-Indic digits", "\u0661\u0665", TaskReminderUnit::hours, 54000},
        {"leading zeros", "0015", TaskReminderUnit::minutes, 900},
        {"the most days", "49710", TaskReminderUnit::days, 4294944000},
        {"the most minutes", "71582788", TaskReminderUnit::minutes, 4294967280},
        {"one day too many", "49711", TaskReminderUnit::days, invalid},
        {"zero", "0", TaskReminderUnit::minutes, invalid},
        {"a plus sign", "+15", TaskReminderUnit::minutes, invalid},
        {"a minus sign", "-15", TaskReminderUnit::minutes, invalid},
        {"a space inside", "1 5", TaskReminderUnit::minutes, invalid},
        {"a decimal point", "1.5", TaskReminderUnit::minutes, invalid},
        {"empty", "", TaskReminderUnit::minutes, invalid},
        {"white space only", " \u3000 ", TaskReminderUnit::minutes, invalid},
        {"a superscript", "1\u00B2", TaskReminderUnit::minutes, invalid},
        {"a line break inside is no white space to trim", "15\u0085", TaskReminderUnit::minutes,
         invalid},
        {"beyond 64 bits", "99999999999999999999", TaskReminderUnit::minutes, invalid},
        {"ill-formed bytes", "1\xFF", TaskReminderUnit::minutes, invalid},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskReminderSelectionLogic::customSeconds(row.text, row.unit), row.expected);
    }
}

TEST(TaskReminderSelectionLogicTest, DisplayAmountsAndCustomOffsets) {
    struct Case {
        std::int64_t seconds;
        TaskReminderAmount expected;
    };
    // The largest unit that divides evenly wins: 5400 is 1.5 hours, so it shows as 90 minutes.
    // When none divides evenly, minutes carry the fraction, as 90 seconds does with 1.5. Zero
    // divides by every unit and therefore shows as days.
    const std::vector<Case> cases{
        {5400, {.value = 90, .unit = TaskReminderUnit::minutes}},
        {7200, {.value = 2, .unit = TaskReminderUnit::hours}},
        {172800, {.value = 2, .unit = TaskReminderUnit::days}},
        {90, {.value = 1.5, .unit = TaskReminderUnit::minutes}},
        {0, {.value = 0, .unit = TaskReminderUnit::days}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.seconds);

        EXPECT_EQ(TaskReminderSelectionLogic::displayAmount(row.seconds), row.expected);
    }
    // 600 and 86400 are left out, the repeated 900 is kept once, and the survivors stay in their
    // order.
    EXPECT_EQ(TaskReminderSelectionLogic::customOffsets({600, 900, 900, 86400, 120}),
              (ReminderOffsets{900, 120}));
    EXPECT_EQ(seconds(TaskReminderUnit::hours), 3600);
    // Raw values match by exact case.
    EXPECT_EQ(domain::fromRawValue<TaskReminderUnit>("days"), TaskReminderUnit::days);
    EXPECT_EQ(domain::fromRawValue<TaskReminderUnit>("Days"), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
