/*
 * Checks the outcomes of a profile update: the raw values of the rejections, the equality and
 * hashing of results, and what each result leads to. shouldRetainAttempt and feedback are run over
 * the same table, so every row states both whether the attempt is kept and which notice, if any,
 * is shown. Rejection rows are generated from kAllWorkspaceProfileUpdateRejections.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateResult.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace workspace_profile_update_result_test {

using Result = WorkspaceProfileUpdateResult;
using Rejection = WorkspaceProfileUpdateRejection;
using Failure = WorkspaceSharingClientFailure;
using Key = WorkspaceProfileUpdateFeedbackKey;
using Kind = WorkspaceProfileUpdateFeedback::Kind;

TEST(WorkspaceProfileUpdateResultTest, RejectionsListInOrderAndCodeAsTheirRawValues) {
    std::vector<std::string_view> rawValues;
    for (const Rejection rejection : kAllWorkspaceProfileUpdateRejections) {
        rawValues.push_back(domain::toRawValue(rejection));
    }
    // The whole list is compared, so adding, removing or moving a rejection also means changing
    // this expectation.
    EXPECT_EQ(rawValues, (std::vector<std::string_view>{
                             "AVATAR_ASSET_STATE_INVALID", "CLEANUP_SCHEDULING_FAILED",
                             "IDEMPOTENCY_CONFLICT", "INVALID_OPERATION_ID", "MEMBERSHIP_NOT_FOUND",
                             "PROFILE_INVALID", "PROFILE_REQUIRED", "PROFILE_SOURCE_NOT_FOUND",
                             "TRANSACTION_FAILED", "USER_NOT_FOUND", "WORKSPACE_NOT_FOUND"}));
    EXPECT_EQ(nlohmann::ordered_json(Rejection::userNotFound).dump(), R"("USER_NOT_FOUND")");
    EXPECT_EQ(nlohmann::ordered_json::parse(R"("TRANSACTION_FAILED")").get<Rejection>(),
              Rejection::transactionFailed);
    // Raw values are matched with their exact case; a text that matches none gives an empty
    // optional and no error.
    EXPECT_EQ(domain::fromRawValue<Rejection>("transaction_failed"), std::nullopt);
}

TEST(WorkspaceProfileUpdateResultTest, ResultsAreEqualByCaseAndPayload) {
    // Holds two rejections and two failures that differ only in their payload, so comparing the
    // case alone would not be enough.
    const std::vector<Result> distinct{
        {Result::Succeeded{}},
        {Result::Rejected{Rejection::transactionFailed}},
        {Result::Rejected{Rejection::userNotFound}},
        {Result::Failed{Failure::network}},
        {Result::Failed{Failure::unexpected}},
        {Result::Busy{}},
        {Result::Stale{}},
    };
    std::unordered_set<Result> set(distinct.begin(), distinct.end());
    EXPECT_EQ(set.size(), distinct.size());
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        for (std::size_t j = 0; j < distinct.size(); ++j) {
            // Runs over every ordered pair, which checks equality in both directions and each
            // result against itself.
            EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " " << j;
        }
        // Looks up a fresh copy, so equal results also have to give equal hashes.
        EXPECT_TRUE(set.contains(Result{distinct[i]}));
    }
}

struct DecisionCase {
    std::string name;
    Result result;
    bool retained;
    // Empty means that no notice is shown for the result.
    std::optional<WorkspaceProfileUpdateFeedback> feedback;
};

TEST(WorkspaceProfileUpdateResultTest, EveryResultDecidesRetentionAndNotice) {
    const WorkspaceProfileUpdateFeedback networkFailed{.key = Key::networkFailed,
                                                       .kind = Kind::error};
    const WorkspaceProfileUpdateFeedback failed{.key = Key::failed, .kind = Kind::error};
    // Keeping the attempt and showing a notice are separate decisions. An unexpected and a
    // configuration failure show the same notice, but only the first keeps the attempt. Busy and
    // stale both show nothing, yet stale keeps it and busy does not.
    std::vector<DecisionCase> cases{
        {"succeeded",
         {Result::Succeeded{}},
         false,
         WorkspaceProfileUpdateFeedback{.key = Key::profileSaved, .kind = Kind::success}},
        {"network", {Result::Failed{Failure::network}}, true, networkFailed},
        {"unavailable", {Result::Failed{Failure::unavailable}}, true, networkFailed},
        {"unexpected", {Result::Failed{Failure::unexpected}}, true, failed},
        {"configuration", {Result::Failed{Failure::configuration}}, false, failed},
        {"busy", {Result::Busy{}}, false, std::nullopt},
        {"stale", {Result::Stale{}}, true, std::nullopt},
    };
    for (const Rejection rejection : kAllWorkspaceProfileUpdateRejections) {
        // Only these two rejections keep the attempt; the others drop it. A rejection added to the
        // list is expected to drop it as well, unless it is named here.
        const bool retried = rejection == Rejection::transactionFailed ||
                             rejection == Rejection::cleanupSchedulingFailed;
        cases.push_back({std::string(domain::toRawValue(rejection)),
                         {Result::Rejected{rejection}},
                         retried,
                         std::nullopt});
    }

    for (const DecisionCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WorkspaceProfileUpdateLogic::shouldRetainAttempt(row.result), row.retained);
        EXPECT_EQ(WorkspaceProfileUpdateLogic::feedback(row.result), row.feedback);
    }
    // The key is written in its camel-case name, while the kind is written in upper case.
    EXPECT_EQ(nlohmann::ordered_json(*WorkspaceProfileUpdateLogic::feedback({Result::Succeeded{}}))
                  .dump(),
              R"({"key":"profileSaved","kind":"SUCCESS"})");
}

}  // namespace workspace_profile_update_result_test
}  // namespace quorla::app_logic
