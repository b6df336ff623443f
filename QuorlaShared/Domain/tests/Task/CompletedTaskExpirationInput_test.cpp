/*
 * Fixes the JSON form of the values that decide whether a completed task has expired. Two samples,
 * one with a completion instant and a finite period and one with neither, go to JSON and back;
 * further tests vary each field and feed in values that decoding must refuse.
 */
#include "Domain/Task/CompletedTaskExpirationInput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

constexpr Instant kNow{1'700'000'000, 500};

const CompletedTaskExpirationInput kWithCompletion{.status = TaskStatus::completed,
                                                   .hasRecurrence = false,
                                                   .completedAt = Instant{10, 20},
                                                   .retentionDays = RetentionDaysLimit::finite(30),
                                                   .now = kNow};

TEST(CompletedTaskExpirationInputTest, ExpirationInputRoundTripsThroughItsCodedForm) {
    const CompletedTaskExpirationInput withCompletion = kWithCompletion;
    CompletedTaskExpirationInput withoutCompletion{.status = TaskStatus::open,
                                                   .hasRecurrence = true,
                                                   .completedAt = std::nullopt,
                                                   .retentionDays = RetentionDaysLimit::unlimited(),
                                                   .now = kNow};

    // The two samples cover both shapes of the optional parts. A finite period is coded as a plain
    // number and an unlimited one as the string "unlimited".
    const nlohmann::json coded = withCompletion;
    const nlohmann::json codedWithout = withoutCompletion;

    EXPECT_EQ(coded, nlohmann::json::parse(R"({"status":"COMPLETED","hasRecurrence":false,
        "completedAt":{"seconds":10,"nanoseconds":20},"retentionDays":30,
        "now":{"seconds":1700000000,"nanoseconds":500}})"));
    // The ordered dump fixes the member order, which the comparison above cannot see.
    EXPECT_EQ(nlohmann::ordered_json(withCompletion).dump(),
              R"({"status":"COMPLETED","hasRecurrence":false,)"
              R"("completedAt":{"seconds":10,"nanoseconds":20},"retentionDays":30,)"
              R"("now":{"seconds":1700000000,"nanoseconds":500}})");
    // An empty completedAt is left out of the object, not written as null. Decoding still has to
    // accept the shorter object, as the round trip below shows.
    EXPECT_FALSE(codedWithout.contains("completedAt"));
    EXPECT_EQ(codedWithout.at("retentionDays"), "unlimited");
    EXPECT_EQ(coded.get<CompletedTaskExpirationInput>(), withCompletion);
    EXPECT_EQ(codedWithout.get<CompletedTaskExpirationInput>(), withoutCompletion);
}

TEST(CompletedTaskExpirationInputTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;
    using Input = CompletedTaskExpirationInput;

    // The alternative instants differ from the base in one part only, completedAt by a nanosecond
    // and now by a second, so both parts must count.
    testing::expectEveryFieldCounts(
        kWithCompletion,
        {vary("status", &Input::status, TaskStatus::open),
         vary("hasRecurrence", &Input::hasRecurrence, true),
         vary("completedAt", &Input::completedAt, Instant{10, 21}),
         vary("retentionDays", &Input::retentionDays, RetentionDaysLimit::unlimited()),
         vary("now", &Input::now, Instant{1'700'000'001, 500})});
}

TEST(CompletedTaskExpirationInputTest, DecodingRejectsUnknownStatusesAndPeriods) {
    const auto valid = nlohmann::json::parse(
        R"({"status":"OPEN","hasRecurrence":false,"completedAt":null,"retentionDays":7,
            "now":{"seconds":1,"nanoseconds":0}})");
    // An explicit null also reads as no completion, so absent and null mean the same on input.
    // This also proves the base object decodes before single members are broken.
    EXPECT_EQ(valid.get<CompletedTaskExpirationInput>().completedAt, std::nullopt);

    // Status and "unlimited" are matched by exact case. The period must be a whole number that
    // fits a signed 64-bit integer: 7.5 has a fraction and UINT64_MAX is too large, and neither
    // may be rounded or wrapped. The number 0 is not taken as false.
    for (const auto& [member, value] :
         std::vector<std::pair<const char*, nlohmann::json>>{{"status", "open"},
                                                             {"retentionDays", "Unlimited"},
                                                             {"retentionDays", 7.5},
                                                             {"retentionDays", UINT64_MAX},
                                                             {"hasRecurrence", 0}}) {
        // The inner parentheses make a std::string first; without them two character pointers
        // would be added, which does not compile.
        SCOPED_TRACE(member + (" = " + value.dump()));
        auto broken = valid;
        broken[member] = value;

        EXPECT_THROW((void)broken.get<CompletedTaskExpirationInput>(), nlohmann::json::exception);
    }
}

}  // namespace
}  // namespace quorla::domain
