/*
 * Checks the text form of a task status: upper-case raw values that must match exactly, read and
 * written alike by the plain and the ordered JSON types.
 */
#include "Domain/Task/TaskStatus.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

TEST(TaskStatusTest, RawValuesAreUpperCaseAndCompareCaseSensitively) {
    EXPECT_EQ(fromRawValue<TaskStatus>("OPEN"), TaskStatus::open);
    EXPECT_EQ(fromRawValue<TaskStatus>("COMPLETED"), TaskStatus::completed);
    EXPECT_EQ(fromRawValue<TaskStatus>("completed"), std::nullopt);
    EXPECT_EQ(nlohmann::json(TaskStatus::completed), "COMPLETED");
    EXPECT_EQ(nlohmann::json("OPEN").get<TaskStatus>(), TaskStatus::open);
    EXPECT_THROW((void)nlohmann::json("Open").get<TaskStatus>(), nlohmann::json::exception);
}

TEST(TaskStatusTest, OrderedJsonCodesTheRawValueToo) {
    EXPECT_EQ(nlohmann::ordered_json(TaskStatus::completed).dump(), R"("COMPLETED")");
    EXPECT_EQ(nlohmann::ordered_json("OPEN").get<TaskStatus>(), TaskStatus::open);
    // A number is refused with the JSON exception, so 0 is not taken as an enumerator's index.
    EXPECT_THROW((void)nlohmann::ordered_json(0).get<TaskStatus>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
