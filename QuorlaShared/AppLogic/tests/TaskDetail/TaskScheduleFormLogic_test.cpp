#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/testing/TaskDetail/WallClockReading.h"
#include "AppLogic/testing/TaskList/IcuDateText.h"
#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace {

using testing::wallClock;
using FormParseResult = std::expected<TaskScheduleFormValue, TaskScheduleFormError>;

double formInstantOf(const TaskScheduleDateTimeLogic::LocalDateTime& local, const char* zone) {
    return TaskScheduleDateTimeLogic::milliseconds(local, zone).value();
}

domain::Due formDueAt(double milliseconds, const char* zone) {
    return domain::ScheduledDue{domain::Instant{static_cast<std::int64_t>(milliseconds / 1000), 0},
                                domain::IanaTimeZone{zone}};
}

TaskScheduleFormFields formFields(std::string date, std::string time, std::string zone,
                                  std::vector<std::int64_t> offsets = {}) {
    return {.date = std::move(date),
            .enabled = true,
            .reminderOffsetsSeconds = std::move(offsets),
            .time = std::move(time),
            .timeZone = std::move(zone)};
}

std::unexpected<TaskScheduleFormError> formFailure(const char* code) {
    return std::unexpected(TaskScheduleFormError{.code = code});
}

TEST(TaskScheduleFormLogicTest, ParsesInOrderOfChecks) {
    TaskScheduleFormFields disabled = formFields("", "garbage", "Mars/Olympus", {0, 0, 0, 0});
    disabled.enabled = false;
    struct Case {
        const char* name;
        TaskScheduleFormFields fields;
        FormParseResult expected;
    };
    const std::vector<Case> cases{
        {"disabled fields are no due", disabled,
         TaskScheduleFormValue{.due = domain::NoDue{}, .reminderOffsetsSeconds = {}}},
        {"a due with reminders", formFields("2025-03-07", "09:30", "Asia/Tokyo", {3600, 600}),
         TaskScheduleFormValue{
             .due =
                 formDueAt(formInstantOf(wallClock(2025, 3, 7, 9, 30), "Asia/Tokyo"), "Asia/Tokyo"),
             .reminderOffsetsSeconds = {3600, 600}}},
        {"the year 100", formFields("0100-01-01", "00:00", "UTC"),
         TaskScheduleFormValue{
             .due = formDueAt(formInstantOf(wallClock(100, 1, 1, 0, 0), "UTC"), "UTC"),
             .reminderOffsetsSeconds = {}}},
        {"the year 99", formFields("0099-05-01", "09:00", "UTC"),
         formFailure("TASK_SCHEDULE_DATE_INVALID")},
        {"a bad date and a bad time", formFields("2025-02-30", "7:05", "UTC"),
         formFailure("TASK_SCHEDULE_DATE_INVALID")},
        {"a one-digit hour", formFields("2025-02-07", "7:05", "UTC"),
         formFailure("TASK_SCHEDULE_TIME_INVALID")},
        {"a bad zone before a reminder error",
         formFields("2025-02-07", "07:05", "Mars/Olympus", {600, 600}),
         formFailure("TASK_SCHEDULE_TIME_ZONE_INVALID")},
        {"a skipped time", formFields("2025-03-30", "02:30", "Europe/Berlin"),
         formFailure("TASK_SCHEDULE_LOCAL_TIME_INVALID")},
        {"the hour before the skip", formFields("2025-03-30", "01:59", "Europe/Berlin"),
         TaskScheduleFormValue{
             .due = formDueAt(formInstantOf(wallClock(2025, 3, 30, 1, 59), "Europe/Berlin"),
                              "Europe/Berlin"),
             .reminderOffsetsSeconds = {}}},
        {"a reminder error as it stands", formFields("2025-02-07", "07:05", "UTC", {600, 600}),
         std::unexpected(TaskScheduleFormError{
             .code = "TASK_SCHEDULE_REMINDER_DUPLICATED", .maximum = std::nullopt, .value = 600})},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskScheduleFormLogic::parse(row.fields), row.expected);
    }
}

TEST(TaskScheduleFormLogicTest, FieldsOfAStoredDueReadBackToIt) {
    // 2025-03-06T23:30:45Z: 08:30 on the 7th in Tokyo; the device is in New York.
    const domain::Due stored = formDueAt(1741303845000, "Asia/Tokyo");

    const auto fields =
        TaskScheduleFormLogic::fields(stored, {600}, "America/New_York", 1741303845000);

    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(*fields, formFields("2025-03-07", "08:30", "Asia/Tokyo", {600}));
    EXPECT_EQ(TaskScheduleFormLogic::parse(*fields),
              FormParseResult(TaskScheduleFormValue{.due = formDueAt(1741303800000, "Asia/Tokyo"),
                                                    .reminderOffsetsSeconds = {600}}))
        << "the seconds within the minute are dropped";
    EXPECT_EQ(TaskScheduleFormLogic::fields(formDueAt(0, "Mars/Olympus"), {}, "UTC", 0),
              (std::expected<TaskScheduleFormFields, TaskScheduleFormError>(
                  formFailure("INVALID_PERSISTED_DUE_TIME_ZONE"))));
}

TEST(TaskScheduleFormLogicTest, ProposesATimeForATaskWithoutDue) {
    struct Case {
        const char* name;
        TaskScheduleDateTimeLogic::LocalDateTime now;
        std::string date;
        std::string time;
    };
    const std::vector<Case> cases{
        {"08:59", wallClock(2025, 3, 7, 8, 59), "2025-03-07", "09:00"},
        {"09:00", wallClock(2025, 3, 7, 9, 0), "2025-03-07", "09:00"},
        {"09:01", wallClock(2025, 3, 7, 9, 1), "2025-03-07", "10:00"},
        {"22:59", wallClock(2025, 3, 7, 22, 59), "2025-03-07", "23:00"},
        {"23:00", wallClock(2025, 3, 7, 23, 0), "2025-03-08", "09:00"},
        {"new year's eve", wallClock(2025, 12, 31, 23, 30), "2026-01-01", "09:00"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TaskScheduleFormFields expected = formFields(row.date, row.time, "Europe/Berlin", {600});
        expected.enabled = false;

        EXPECT_EQ(TaskScheduleFormLogic::fields(domain::NoDue{}, {600}, "Europe/Berlin",
                                                formInstantOf(row.now, "Europe/Berlin")),
                  expected);
    }
    TaskScheduleFormFields utc = formFields("2026-01-01", "09:00", "UTC", {600});
    utc.enabled = false;
    EXPECT_EQ(TaskScheduleFormLogic::fields(domain::NoDue{}, {600}, "UTC", 1767223800000), utc);
    EXPECT_EQ(TaskScheduleFormLogic::fields(domain::NoDue{}, {}, "Mars/Olympus", 0),
              (std::expected<TaskScheduleFormFields, TaskScheduleFormError>(
                  formFailure("INVALID_DEVICE_TIME_ZONE"))));
}

TEST(TaskScheduleFormLogicTest, DisplaysADueInTheDeviceZone) {
    // 2025-01-14T10:40Z: 11:40 in Berlin.
    constexpr double kInstant = 1736851200000;
    const domain::Due tokyo = formDueAt(kInstant, "Asia/Tokyo");

    EXPECT_EQ(TaskScheduleFormLogic::formatDue(tokyo, "en", "Europe/Berlin"),
              TaskDueDisplay{.primary = testing::icuShortDateTimeText("en", kInstant + 3600000)});
    EXPECT_EQ(TaskScheduleFormLogic::formatDue(domain::NoDue{}, "en", "Mars/Olympus"),
              TaskDueDisplay{});
    EXPECT_EQ(TaskScheduleFormLogic::formatDue(tokyo, "en", "Mars/Olympus"),
              (std::expected<TaskDueDisplay, TaskScheduleFormError>(
                  formFailure("TASK_SCHEDULE_TIME_ZONE_INVALID"))));
    EXPECT_EQ(TaskScheduleFormLogic::formatInstant(domain::Instant{1736851200, 0}, "en-XA", "UTC"),
              TaskScheduleFormLogic::formatInstant(domain::Instant{1736851200, 0}, "en", "UTC"));
    EXPECT_EQ(TaskScheduleFormLogic::formatInstant(domain::Instant{1736851200, 0}, "de", "+05:30"),
              testing::icuShortDateTimeText("de", kInstant + 19800000));
}

TEST(TaskScheduleFormLogicTest, ValueCodedForm) {
    using domain::testing::vary;
    const TaskScheduleFormValue value{.due = formDueAt(1736851200000, "UTC"),
                                      .reminderOffsetsSeconds = {600}};

    domain::testing::expectEveryFieldCounts(
        value, {vary("due", &TaskScheduleFormValue::due, domain::Due{domain::NoDue{}}),
                vary("reminderOffsetsSeconds", &TaskScheduleFormValue::reminderOffsetsSeconds,
                     {600, 3600})});
    EXPECT_THROW(nlohmann::json::parse(R"({"due":{"kind":"NONE"}})").get<TaskScheduleFormValue>(),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::app_logic
