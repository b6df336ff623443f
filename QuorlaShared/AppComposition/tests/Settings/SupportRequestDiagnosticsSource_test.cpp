/*
 * Checks what a diagnostics source reports about the installed account, the clock, the push token
 * and the notification permission, and when it refuses to report. An account is installed with a
 * closure that reads its local state and one that is told of pushes, and the returned id is what
 * clears it later. A collection waits for the authorisation status on its way, and an account that
 * changes during that wait makes the whole collection fail instead of mixing two accounts. The
 * fixture can answer the status at once or hold it open to make such a change.
 */
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Support/SupportRequestClientError.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition {
namespace support_request_diagnostics_source_test {

using app_logic::SupportRequestClientError;
using app_logic::SupportRequestDiagnostics;
using app_logic::SupportRequestNotificationPermission;
using runtime::runToCompletion;
using LocalState = SupportRequestDiagnosticsSource::LocalState;

// 2023-11-14T22:13:20.999Z on the clock, reported to the whole second.
constexpr double kNowMilliseconds = 1700000000999.0;

LocalState accountState() {
    domain::Workspace personal;
    personal.id = {"w1"};
    domain::Workspace shared;
    shared.id = {"w2"};
    // The values differ from one another so that a mixed-up field shows. Only "w1" has open tasks
    // and only "w2" has lists, and the sync time is one second before the clock's whole second.
    return {.summary = {.workspaces = {{.workspace = personal, .openTaskCount = 3},
                                       {.workspace = shared, .listCount = 2}},
                        .pendingMutationCount = 4},
            .sync = {.lastSyncedAt = domain::Instant{.seconds = 1699999999, .nanoseconds = 0},
                     .lastSyncError = "PUSH_FAILED"},
            .sizeBytes = 8192};
}

class SupportRequestDiagnosticsSourceTest : public ::testing::Test {
protected:
    // Installs "u1", whose reads answer `accountState()` and whose pushes are recorded.
    QUuid installAccount(const std::string& userId = "u1") {
        // The state is built anew for each read, so collections in one test do not share it.
        return source.install(
            {userId}, []() -> QCoro::Task<LocalState> { co_return accountState(); },
            [this](bool succeeded) -> QCoro::Task<void> {
                // Noted in order, so a test can tell which installation was told of a push and
                // with what outcome.
                pushes.push_back(succeeded);
                co_return;
            });
    }

    SupportRequestDiagnostics collect(std::optional<std::string> userId,
                                      bool pendingUserConfig = false) {
        // The current workspace is fixed to "w2", the second one in `accountState()`, so a result
        // that simply marked the first would be caught.
        return runToCompletion(
            source.collect(std::move(userId), domain::WorkspaceId{"w2"}, pendingUserConfig));
    }

    // Collects while the authorisation read waits, answers `status` after `meanwhile`, and gives
    // what the collection threw.
    template <class Meanwhile>
    std::optional<SupportRequestClientError> collectFailure(std::int64_t status,
                                                            Meanwhile meanwhile) {
        // Stays set after this returns. A later plain collect() in the same test would wait for an
        // answer that nobody gives, so collect() has to be used before this and not after it.
        heldStatus = true;
        // Started at once: the task runs to the authorisation read and waits there.
        auto collecting = source.collect("u1", std::nullopt, false);
        // Makes sure the collection has reached the wait; a change made before that would be part
        // of its starting state and not a change during it.
        EXPECT_TRUE(runtime::runUntil([&] { return authorizationStatus.waiting() == 1; }));
        meanwhile();
        authorizationStatus.answer(status);
        // Catches the one error type expected here; anything else passes through and fails the
        // test. An empty result means that the collection succeeded.
        try {
            runToCompletion(std::move(collecting));
        } catch (const SupportRequestClientError& error) {
            return error;
        }
        return std::nullopt;
    }

    std::shared_ptr<runtime::FakeClock> clock =
        std::make_shared<runtime::FakeClock>(kNowMilliseconds);
    app_logic::testing::FakeAsyncCall<std::int64_t> authorizationStatus{"authorizationStatus"};
    bool heldStatus = false;
    // The answer for reads that are not held. In collectFailure() the parameter of the same name
    // hides it.
    std::int64_t status = 2;
    SupportRequestDiagnosticsSource source{clock, [this]() -> QCoro::Task<std::int64_t> {
                                               if (heldStatus) {
                                                   co_return co_await authorizationStatus.call();
                                               }
                                               co_return status;
                                           }};
    std::vector<bool> pushes;
};

TEST_F(SupportRequestDiagnosticsSourceTest, WithoutAUserNothingOfTheAccountIsReported) {
    installAccount();
    // Account and token are both there, so the empty values below come from asking without a user
    // and not from having nothing to report.
    source.recordRegisteredPushToken("u1", true);

    const SupportRequestDiagnostics diagnostics = collect(std::nullopt);

    EXPECT_TRUE(diagnostics.workspaces.empty());
    EXPECT_EQ(diagnostics.pendingMutationCount, 0);
    EXPECT_EQ(diagnostics.lastSyncedAt, std::nullopt);
    EXPECT_EQ(diagnostics.lastSyncError, std::nullopt);
    EXPECT_EQ(diagnostics.localDBSizeBytes, 0U);
    EXPECT_FALSE(diagnostics.pushTokenRegistered);
    // The clock stands at 20.999 seconds; the fraction is cut off, as rounding would give
    // 22:13:21.
    EXPECT_EQ(diagnostics.generatedAt, "2023-11-14T22:13:20.000Z");
}

TEST_F(SupportRequestDiagnosticsSourceTest, TheSignedInUsersAccountIsReadAndItsTokenReported) {
    installAccount();
    source.recordRegisteredPushToken("u1", true);

    const SupportRequestDiagnostics diagnostics = collect("u1", true);

    ASSERT_EQ(diagnostics.workspaces.size(), 2U);
    EXPECT_FALSE(diagnostics.workspaces[0].isCurrent);
    EXPECT_TRUE(diagnostics.workspaces[1].isCurrent);
    EXPECT_EQ(diagnostics.workspaces[0].openTaskCount, 3);
    // The 4 pending mutations of the account plus 1 for the user configuration that is waiting to
    // be pushed.
    EXPECT_EQ(diagnostics.pendingMutationCount, 5);
    EXPECT_EQ(diagnostics.lastSyncedAt, "2023-11-14T22:13:19.000Z");
    EXPECT_EQ(diagnostics.lastSyncError, "PUSH_FAILED");
    EXPECT_EQ(diagnostics.localDBSizeBytes, 8192U);
    EXPECT_TRUE(diagnostics.pushTokenRegistered);
    EXPECT_EQ(diagnostics.notificationPermission, SupportRequestNotificationPermission::authorized);

    // Asking for a user who is not the installed one must not hand out the account of "u1".
    EXPECT_TRUE(collect("u2").workspaces.empty());
    // One registration is remembered at a time: recording the token for "u2" replaces that of
    // "u1", who then counts as not registered.
    source.recordRegisteredPushToken("u2", true);
    EXPECT_FALSE(collect("u1").pushTokenRegistered);
}

TEST_F(SupportRequestDiagnosticsSourceTest, AuthorisationStatusesReadByPosition) {
    const std::vector<std::pair<std::int64_t, SupportRequestNotificationPermission>> cases{
        {0, SupportRequestNotificationPermission::notDetermined},
        {1, SupportRequestNotificationPermission::denied},
        {2, SupportRequestNotificationPermission::authorized},
        {3, SupportRequestNotificationPermission::provisional},
        {4, SupportRequestNotificationPermission::ephemeral}};
    for (const auto& [answered, permission] : cases) {
        SCOPED_TRACE(answered);
        // The lambda reads this member when the collection asks, so the one source serves all five
        // rows.
        status = answered;
        EXPECT_EQ(collect("u1").notificationPermission, permission);
    }

    // The values just outside 0 to 4 on both sides. An unknown status fails the collection and is
    // not reported as some default permission.
    for (const std::int64_t unknown : {std::int64_t{5}, std::int64_t{-1}}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(collectFailure(unknown, [] {}), SupportRequestClientError::unexpected);
    }
}

TEST_F(SupportRequestDiagnosticsSourceTest, AnAccountChangeDuringTheCollectionFailsIt) {
    const QUuid first = installAccount();
    // The account is taken away during the wait, after the collection has started with it.
    EXPECT_EQ(collectFailure(2, [&] { source.clear(first); }),
              SupportRequestClientError::unexpected);

    // The clear above left nothing installed, so this collection starts without an account and one
    // appears during the wait. That counts as a change just as much as losing one.
    EXPECT_EQ(collectFailure(2, [&] { installAccount(); }), SupportRequestClientError::unexpected);

    // The counterpart without a change: it succeeds with the same held status, so the two failures
    // above come from the account and not from the waiting.
    EXPECT_EQ(collectFailure(2, [] {}), std::nullopt);
}

TEST_F(SupportRequestDiagnosticsSourceTest, OnlyTheCurrentInstallationIsClearedOrToldOfPushes) {
    const QUuid earlier = installAccount("u0");
    const QUuid current = installAccount();
    EXPECT_NE(earlier, current);

    // The id belongs to an installation that has been replaced, so this must leave "u1" in place.
    // A late clean-up of an old session can then do no harm to the new one.
    source.clear(earlier);
    runToCompletion(source.recordUserConfigPush({"u1"}, true));
    // Names the replaced user and is dropped, so just the `true` for "u1" is recorded.
    runToCompletion(source.recordUserConfigPush({"u0"}, false));
    EXPECT_EQ(pushes, std::vector<bool>{true});
    EXPECT_EQ(collect("u1").localDBSizeBytes, 8192U);

    source.clear(current);
    // With nothing installed even the right user's push is dropped, and the list keeps its single
    // entry.
    runToCompletion(source.recordUserConfigPush({"u1"}, false));
    EXPECT_EQ(pushes, std::vector<bool>{true});
    // The same question gave 8192 before the clear; without an account the size falls back to 0.
    EXPECT_EQ(collect("u1").localDBSizeBytes, 0U);
}

}  // namespace support_request_diagnostics_source_test
}  // namespace quorla::app_composition
