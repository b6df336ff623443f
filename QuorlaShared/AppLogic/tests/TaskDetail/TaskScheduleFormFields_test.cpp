#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"

#include <gtest/gtest.h>

#include "AppLogic/TaskDetail/TaskScheduleFormError.h"
#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace {

using domain::testing::vary;

TEST(TaskScheduleFormFieldsTest, EveryFieldIsCodedAndRequired) {
    const TaskScheduleFormFields fields{.date = "2025-03-07",
                                        .enabled = true,
                                        .reminderOffsetsSeconds = {600, 0},
                                        .time = "09:30",
                                        .timeZone = "Asia/Tokyo"};

    domain::testing::expectEveryFieldCounts(
        fields,
        {vary("date", &TaskScheduleFormFields::date, "2025-03-08"),
         vary("enabled", &TaskScheduleFormFields::enabled, false),
         vary("reminderOffsetsSeconds", &TaskScheduleFormFields::reminderOffsetsSeconds, {0, 600}),
         vary("time", &TaskScheduleFormFields::time, "09:31"),
         vary("timeZone", &TaskScheduleFormFields::timeZone, "UTC")});
    for (const char* key : {"date", "enabled", "reminderOffsetsSeconds", "time", "timeZone"}) {
        SCOPED_TRACE(key);
        nlohmann::json coded = fields;
        coded.erase(key);

        EXPECT_THROW(coded.get<TaskScheduleFormFields>(), nlohmann::json::exception);
    }
}

TEST(TaskScheduleFormFieldsTest, OffsetsAreWholeNumbers) {
    const auto decode = [](const char* offsets) {
        return nlohmann::json::parse(
                   std::string(R"({"date":"","enabled":false,"time":"","timeZone":"",)") +
                   R"("reminderOffsetsSeconds":)" + offsets + "}")
            .get<TaskScheduleFormFields>()
            .reminderOffsetsSeconds;
    };

    EXPECT_EQ(decode("[600.0, -5]"), (std::vector<std::int64_t>{600, -5}));
    EXPECT_THROW(decode("[600.5]"), nlohmann::json::exception);
    EXPECT_THROW(decode(R"(["600"])"), nlohmann::json::exception);
    EXPECT_THROW(decode("600"), nlohmann::json::exception);
}

TEST(TaskScheduleFormErrorTest, WritesLimitAndValueOnlyWhenPresent) {
    const TaskScheduleFormError full{
        .code = "TASK_SCHEDULE_REMINDER_DUPLICATED", .maximum = 3, .value = 600};

    EXPECT_EQ(nlohmann::json(TaskScheduleFormError{.code = "X"}).dump(), R"({"code":"X"})");
    EXPECT_EQ(nlohmann::json::parse(R"({"code":"X","maximum":null})").get<TaskScheduleFormError>(),
              TaskScheduleFormError{.code = "X"});
    EXPECT_THROW(nlohmann::json::parse(R"({"maximum":3})").get<TaskScheduleFormError>(),
                 nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse(R"({"code":"X","value":0.5})").get<TaskScheduleFormError>(),
                 nlohmann::json::exception);
    domain::testing::expectEveryFieldCounts(
        full, {vary("code", &TaskScheduleFormError::code, "Y"),
               vary("maximum", &TaskScheduleFormError::maximum, std::int64_t{4}),
               vary("value", &TaskScheduleFormError::value, std::int64_t{601})});
}

}  // namespace
}  // namespace quorla::app_logic
