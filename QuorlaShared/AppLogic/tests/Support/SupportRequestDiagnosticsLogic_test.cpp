/*
 * Checks how local counts, the current workspace, notification settings and sync state are put
 * together into one diagnostics value. All tests go through `assembleAt`, which fills in fixed
 * settings and lets each test vary only the part it examines. The edge cases concern time
 * formatting, the length of the sync error and the count of pending changes.
 */
#include "AppLogic/Support/SupportRequestDiagnosticsLogic.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

using local_db::SupportRequestLocalSummary;
using local_db::SupportRequestLocalWorkspaceSummary;

// The counts 1 to 4 all differ, so figures copied into the wrong field would show. Memberships are
// left at their defaults because only their number is read.
SupportRequestLocalWorkspaceSummary localWorkspace(std::string id, std::size_t members) {
    return {.workspace = domain::makeWorkspace(
                domain::WorkspaceId{id}, domain::WorkspaceKind::shared,
                std::vector<domain::Membership>(members), "Name " + id, false),
            .role = domain::MembershipRole::owner,
            .openTaskCount = 1,
            .completedTaskCount = 2,
            .listCount = 3,
            .reminderCount = 4};
}

const SupportRequestLocalSummary kLocal{
    .workspaces = {localWorkspace("w1", 1), localWorkspace("w2", 3)},
    .pendingMutationCount = 3,
};

// The notification settings and the size of 4096 are fixed here, and the expected value in the
// full comparison repeats them.
SupportRequestDiagnostics assembleAt(domain::Instant at,
                                     std::optional<domain::WorkspaceId> current = std::nullopt,
                                     SupportRequestSyncState sync = {},
                                     const SupportRequestLocalSummary& local = kLocal,
                                     bool pendingUserConfig = false) {
    return SupportRequestDiagnosticsLogic::assemble(
        at, local, current,
        {.permission = SupportRequestNotificationPermission::provisional,
         .pushTokenRegistered = true},
        sync, 4096, pendingUserConfig);
}

TEST(SupportRequestDiagnosticsLogicTest, AssemblesEveryFigure) {
    // 123456789 nanoseconds are written as .123, and whole seconds still get .000. The id "w2"
    // marks the second workspace as current.
    const auto diagnostics =
        assembleAt({.seconds = 1700000000, .nanoseconds = 123456789}, domain::WorkspaceId{"w2"},
                   {.lastSyncedAt = domain::Instant{.seconds = 1700000000, .nanoseconds = 0},
                    .lastSyncError = "offline"});

    EXPECT_EQ(diagnostics,
              (SupportRequestDiagnostics{
                  .generatedAt = "2023-11-14T22:13:20.123Z",
                  .workspaces = {{.workspaceId = "w1",
                                  .name = "Name w1",
                                  .role = domain::MembershipRole::owner,
                                  .memberCount = 1,
                                  .openTaskCount = 1,
                                  .completedTaskCount = 2,
                                  .listCount = 3,
                                  .reminderCount = 4,
                                  .isCurrent = false},
                                 {.workspaceId = "w2",
                                  .name = "Name w2",
                                  .role = domain::MembershipRole::owner,
                                  .memberCount = 3,
                                  .openTaskCount = 1,
                                  .completedTaskCount = 2,
                                  .listCount = 3,
                                  .reminderCount = 4,
                                  .isCurrent = true}},
                  .notificationPermission = SupportRequestNotificationPermission::provisional,
                  .pushTokenRegistered = true,
                  .lastSyncedAt = "2023-11-14T22:13:20.000Z",
                  .pendingMutationCount = 3,
                  .lastSyncError = "offline",
                  .localDBSizeBytes = 4096,
              }));
}

TEST(SupportRequestDiagnosticsLogicTest, NoWorkspaceIsCurrentWithoutAMatch) {
    // Covers both no current workspace and an id that isn't among the local ones; neither may fall
    // back to the first workspace.
    for (const auto& current :
         {std::optional<domain::WorkspaceId>{}, std::optional(domain::WorkspaceId{"w9"})}) {
        SCOPED_TRACE(current ? current->value : "none");
        for (const auto& summary : assembleAt({}, current).workspaces) {
            EXPECT_FALSE(summary.isCurrent);
        }
    }
}

TEST(SupportRequestDiagnosticsLogicTest, TimesAreCutToTheEarlierMillisecond) {
    struct Case {
        domain::Instant at;
        std::string text;
    };
    // Nanoseconds count forward from the second, also before 1970: -1 s with 999999999 ns lies
    // just before the epoch and reads 23:59:59.999. Digits past the millisecond are dropped, never
    // rounded, so 1999999 ns gives .001. Years 1 to 9999 can be written; one second past the end
    // of 9999 gives no text.
    const std::vector<Case> cases = {
        {{.seconds = 0, .nanoseconds = 0}, "1970-01-01T00:00:00.000Z"},
        {{.seconds = 0, .nanoseconds = 999999}, "1970-01-01T00:00:00.000Z"},
        {{.seconds = 0, .nanoseconds = 1999999}, "1970-01-01T00:00:00.001Z"},
        {{.seconds = 59, .nanoseconds = 999999999}, "1970-01-01T00:00:59.999Z"},
        {{.seconds = -1, .nanoseconds = 999999999}, "1969-12-31T23:59:59.999Z"},
        {{.seconds = -1, .nanoseconds = 500000}, "1969-12-31T23:59:59.000Z"},
        {{.seconds = -62135596800, .nanoseconds = 0}, "0001-01-01T00:00:00.000Z"},
        {{.seconds = 253402300799, .nanoseconds = 999999999}, "9999-12-31T23:59:59.999Z"},
        {{.seconds = 253402300800, .nanoseconds = 0}, ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        const auto diagnostics = assembleAt(each.at, std::nullopt, {.lastSyncedAt = each.at});

        EXPECT_EQ(diagnostics.generatedAt, each.text);
        // A time that can't be written leaves `generatedAt` as an empty string, but `lastSyncedAt`
        // is optional and becomes absent instead.
        EXPECT_EQ(diagnostics.lastSyncedAt,
                  each.text.empty() ? std::nullopt : std::optional(each.text));
    }
}

TEST(SupportRequestDiagnosticsLogicTest, CutsTheSyncErrorAndCountsAWaitingConfigurationChange) {
    std::string error;
    // Each character takes two bytes in UTF-8, so the text is 1200 bytes long. The expected 1000
    // bytes hold 500 whole characters, with none split at the cut.
    for (int i = 0; i < 600; ++i) {
        error += "\u00E9";
    }
    const auto cut = assembleAt({}, std::nullopt, {.lastSyncError = error}).lastSyncError;
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(*cut, error.substr(0, 1000));

    // No error stays absent rather than turning into an empty string.
    EXPECT_EQ(assembleAt({}).lastSyncError, std::nullopt);
    // A waiting configuration change counts as one more pending change: 3 + 1 = 4.
    EXPECT_EQ(assembleAt({}, std::nullopt, {}, kLocal, true).pendingMutationCount, 4);
    EXPECT_EQ(assembleAt({}, std::nullopt, {}, kLocal, false).pendingMutationCount, 3);
    SupportRequestLocalSummary full = SupportRequestLocalSummary::noAccount;
    // Adding one to the largest value would overflow a signed integer, so the sum has to stay at
    // the maximum.
    full.pendingMutationCount = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(assembleAt({}, std::nullopt, {}, full, true).pendingMutationCount,
              std::numeric_limits<std::int64_t>::max());
    // Without an account there are no workspaces to list, even with a configuration change
    // waiting.
    EXPECT_TRUE(assembleAt({}, std::nullopt, {}, SupportRequestLocalSummary::noAccount, true)
                    .workspaces.empty());
}

}  // namespace
}  // namespace quorla::app_logic
