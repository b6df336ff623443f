#include "Domain/Task/CompletedTaskExpirationInput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorla::domain {
namespace {

constexpr Instant kNow{1'700'000'000, 500};

TEST(CompletedTaskExpirationInputTest, ExpirationInputRoundTripsThroughItsCodedForm) {
    const CompletedTaskExpirationInput withCompletion = CompletedTaskExpirationInput{
        TaskStatus::completed, false, Instant{10, 20}, RetentionDaysLimit::finite(30), kNow};
    CompletedTaskExpirationInput withoutCompletion{TaskStatus::open, true, std::nullopt,
                                                   RetentionDaysLimit::unlimited(), kNow};

    const nlohmann::json coded = withCompletion;
    const nlohmann::json codedWithout = withoutCompletion;

    EXPECT_EQ(coded, nlohmann::json::parse(R"({"status":"COMPLETED","hasRecurrence":false,
        "completedAt":{"seconds":10,"nanoseconds":20},"retentionDays":30,
        "now":{"seconds":1700000000,"nanoseconds":500}})"));
    EXPECT_FALSE(codedWithout.contains("completedAt"));
    EXPECT_EQ(codedWithout.at("retentionDays"), "unlimited");
    EXPECT_EQ(coded.get<CompletedTaskExpirationInput>(), withCompletion);
    EXPECT_EQ(codedWithout.get<CompletedTaskExpirationInput>(), withoutCompletion);
}

TEST(CompletedTaskExpirationInputTest, DecodingRejectsUnknownStatusesAndPeriods) {
    const auto valid = nlohmann::json::parse(
        R"({"status":"OPEN","hasRecurrence":false,"completedAt":null,"retentionDays":7,
            "now":{"seconds":1,"nanoseconds":0}})");
    EXPECT_EQ(valid.get<CompletedTaskExpirationInput>().completedAt, std::nullopt);

    for (const auto& [member, value] :
         std::vector<std::pair<const char*, nlohmann::json>>{{"status", "open"},
                                                             {"retentionDays", "Unlimited"},
                                                             {"retentionDays", 7.5},
                                                             {"retentionDays", UINT64_MAX},
                                                             {"hasRecurrence", 0}}) {
        SCOPED_TRACE(member + (" = " + value.dump()));
        auto broken = valid;
        broken[member] = value;

        EXPECT_THROW((void)broken.get<CompletedTaskExpirationInput>(), nlohmann::json::exception);
    }
}

}  // namespace
}  // namespace quorla::domain
