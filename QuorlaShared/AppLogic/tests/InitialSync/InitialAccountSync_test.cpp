/*
 * Walks account sync sessions through their life: joining, replacing, stopping, retrying and
 * restarting, with remote listeners fed by hand and a store that records, fails or holds its
 * calls. A session listens for the user and, given a store for it, the user configuration; a user
 * document then brings a listener for each listed workspace, and the first workspace to catch up
 * answers the callers. Work runs on an event loop, so a step sent straight to a listener is
 * followed by runUntilIdle() before its effects are checked. Tests that loop over cases build a
 * new harness for each, so that no listener, error or deadline carries over.
 */
#include "AppLogic/InitialSync/InitialAccountSync.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using SyncHarness = testing::InitialAccountSyncHarness;
using StoreOperation = testing::FakeInitialSyncStore::Operation;
using SyncReason = InitialAccountSyncError::Reason;
using RemoteFailure = InitialSyncRemoteError::Reason;

const domain::UserId kSyncedUser{"u1"};

InitialAccountSyncResult failure(SyncReason reason) {
    return std::unexpected(InitialAccountSyncError{reason});
}

// Keeps the order in which the listeners were opened. Closed ones stay in the fake's lists, so
// these show each listener a test has caused so far, not just the open ones.
std::vector<std::string> listenerIds(const auto& listeners) {
    std::vector<std::string> ids;
    for (const auto& listener : listeners) {
        ids.push_back(listener.id);
    }
    return ids;
}

// A conversion without an active user gives an empty list, the same as a user without workspaces,
// so an empty answer alone does not tell the two apart.
std::vector<domain::WorkspaceId> listedWorkspaces(
    const local_db::ApplyLocalUserSnapshotInput& input) {
    const auto* user = local_db::activeEntity(input.conversion);
    return user == nullptr ? std::vector<domain::WorkspaceId>{} : user->workspaceIds;
}

class InitialAccountSyncTest : public ::testing::Test {
protected:
    // Not created here: a test calls create() itself, after changing what the sync is built with,
    // as the test without a configuration store does.
    SyncHarness harness;

    // Valid once harness.create() has run, since it dereferences the sync made there.
    InitialAccountSync& sync() { return *harness.sync; }
    testing::FakeInitialSyncRemoteSource::State& remote() { return harness.remote(); }

    void sendUser(const std::vector<std::string>& workspaceIds) { harness.sendUser(workspaceIds); }
    void sendWorkspace(const std::string& workspaceId) { harness.sendWorkspace(workspaceId); }
    const testing::FakeRemoteListener<RemoteDocumentSnapshot>& listenerOf(
        const std::string& workspaceId) {
        return harness.workspaceListener(workspaceId);
    }
};

TEST_F(InitialAccountSyncTest, CallersOfTheSameUserAndKindShareOnePendingSession) {
    harness.create();
    auto first = sync().start(kSyncedUser);
    // Joins the session opened by the first call, so there is still one user listener and one
    // configuration listener, and one document answers both tasks.
    auto second = sync().start(kSyncedUser);
    runtime::runUntilIdle();

    EXPECT_EQ(listenerIds(remote().users), std::vector<std::string>{"u1"});
    EXPECT_EQ(listenerIds(remote().userConfigs), std::vector<std::string>{"u1"});
    EXPECT_FALSE(first.isReady());

    // A user without workspaces has nothing to catch up on, so this document alone completes the
    // initial sync.
    sendUser({});

    EXPECT_EQ(runtime::runToCompletion(std::move(first)), InitialAccountSyncResult{});
    EXPECT_EQ(runtime::runToCompletion(std::move(second)), InitialAccountSyncResult{});
}

TEST_F(InitialAccountSyncTest, AnotherKindOrAnEndedSessionIsReplacedNotJoined) {
    harness.create();
    auto first = sync().start(kSyncedUser);
    runtime::runUntilIdle();

    // Same user but another kind: the pending session is stopped, its caller gets STOPPED, and a
    // second user listener is opened for the full sync.
    auto full = sync().fullSync(kSyncedUser);
    runtime::runUntilIdle();

    const auto stopped = runtime::runToCompletion(std::move(first));
    ASSERT_FALSE(stopped);
    EXPECT_EQ(domain::toRawValue(stopped.error().reason), "STOPPED");
    ASSERT_EQ(remote().users.size(), 2U);
    EXPECT_TRUE(remote().users[0].isClosed());
    EXPECT_FALSE(full.isReady());

    sendUser({});
    EXPECT_EQ(runtime::runToCompletion(std::move(full)), InitialAccountSyncResult{});

    // The earlier full sync has already been answered, so the same call opens a third listener
    // instead of returning the old success. None of these replacements counts as an error to
    // report.
    auto again = sync().fullSync(kSyncedUser);
    runtime::runUntilIdle();
    EXPECT_EQ(remote().users.size(), 3U);
    EXPECT_FALSE(again.isReady());
    EXPECT_TRUE(harness.errors.empty());
}

TEST_F(InitialAccountSyncTest, StopAnswersWaitersStoppedAndClosesTheListeners) {
    harness.create();
    auto waiting = sync().start(kSyncedUser);
    runtime::runUntilIdle();

    sync().stop();
    runtime::runUntilIdle();

    EXPECT_EQ(runtime::runToCompletion(std::move(waiting)), failure(SyncReason::stopped));
    EXPECT_TRUE(remote().users[0].isClosed());
    EXPECT_TRUE(remote().userConfigs[0].isClosed());
    // A document that arrives on a closed listener must not reach the store, even though the fake
    // still delivers the call.
    remote().users[0].send(SyncHarness::userDocument({}));
    runtime::runUntilIdle();
    EXPECT_TRUE(harness.store->userSnapshots.empty());
    EXPECT_TRUE(harness.errors.empty());
}

TEST_F(InitialAccountSyncTest, AUserListenerFailureReachesWaitersWhilePendingAndOnErrorAfter) {
    // The same failure takes one of two routes: to the waiting callers while the session is
    // pending, or to the error list once they have been answered. It is not sent both ways.
    for (const bool pending : {true, false}) {
        SCOPED_TRACE(pending ? "pending" : "synchronised");
        SyncHarness local;
        local.create();
        auto waiting = local.sync->start(kSyncedUser);
        runtime::runUntilIdle();
        // The empty user document completes the session first, so the failure below meets one that
        // is already synchronised.
        if (!pending) {
            local.remote().users[0].send(SyncHarness::userDocument({}));
            runtime::runUntilIdle();
        }

        local.remote().users[0].fail(RemoteFailure::offline);
        runtime::runUntilIdle();
        if (pending) {
            // Each retry's listener fails as well: the failure after the last one is the answer.
            for (const double delay : InitialAccountSync::retryMilliseconds) {
                SCOPED_TRACE(delay);
                // Taken before the clock moves, so that a listener opened too early would show at
                // 1 ms short of the delay.
                const auto listeners = local.remote().users.size();
                EXPECT_TRUE(local.remote().users.back().isClosed());
                local.retryClock->advanceBy(delay - 1);
                EXPECT_EQ(local.remote().users.size(), listeners);
                EXPECT_FALSE(waiting.isReady());
                local.retryClock->advanceBy(1);
                ASSERT_EQ(local.remote().users.size(), listeners + 1);
                // Fails each replacement too. The answer stays open through every delay in
                // retryMilliseconds, and the failure after the last one is handed to the caller.
                local.remote().users.back().fail(RemoteFailure::offline);
                runtime::runUntilIdle();
            }
        }

        const auto result = runtime::runToCompletion(std::move(waiting));
        EXPECT_EQ(result, pending ? failure(SyncReason::offline) : InitialAccountSyncResult{});
        EXPECT_EQ(local.errors, pending
                                    ? std::vector<InitialAccountSyncError>{}
                                    : std::vector{InitialAccountSyncError{SyncReason::offline}});
        EXPECT_EQ(local.retryClock->nextDeadline(), std::nullopt) << "no retry after the answer";
        // Zero in the pending case and one in the other; a late document on the closed listener
        // must leave the count as it is.
        const auto applied = local.store->userSnapshots.size();
        local.remote().users.back().send(SyncHarness::userDocument({}));
        runtime::runUntilIdle();
        EXPECT_EQ(local.store->userSnapshots.size(), applied);
        EXPECT_TRUE(local.remote().users.back().isClosed());
    }
}

TEST_F(InitialAccountSyncTest, APendingSessionListensForTheUserAgainAfterATransientFailure) {
    // With retried false the failure is the answer at once and no deadline is set; with true the
    // caller keeps waiting for a second listener.
    struct Case {
        const char* name;
        RemoteFailure failure;
        bool retried;
    };
    const Case cases[] = {
        {"offline", RemoteFailure::offline, true},
        // The user document a first start has not made yet reads as syncFailed.
        {"syncFailed", RemoteFailure::syncFailed, true},
        {"accessDenied", RemoteFailure::accessDenied, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SyncHarness local;
        local.create();
        auto waiting = local.sync->start(kSyncedUser);
        runtime::runUntilIdle();

        local.remote().users[0].fail(each.failure);
        runtime::runUntilIdle();
        EXPECT_TRUE(local.remote().users[0].isClosed());
        if (!each.retried) {
            // The remote reason is translated by fromRemote, so the expectation follows that
            // mapping instead of repeating it.
            EXPECT_EQ(runtime::runToCompletion(std::move(waiting)),
                      failure(InitialAccountSyncError::fromRemote({each.failure}).reason));
            EXPECT_EQ(local.retryClock->nextDeadline(), std::nullopt);
            continue;
        }
        EXPECT_FALSE(waiting.isReady()) << "a transient failure is not the answer";
        local.retryClock->advanceBy(InitialAccountSync::retryMilliseconds[0]);
        ASSERT_EQ(local.remote().users.size(), 2U);
        // The second listener succeeds, so the first failure leaves no trace: a good answer, no
        // reported error and one stored user document.
        local.remote().users[1].send(SyncHarness::userDocument({}));

        EXPECT_EQ(runtime::runToCompletion(std::move(waiting)), InitialAccountSyncResult{});
        EXPECT_TRUE(local.errors.empty());
        EXPECT_EQ(local.store->userSnapshots.size(), 1U);
    }
}

TEST_F(InitialAccountSyncTest, StopEndsAUserListenerRetryThatWaits) {
    harness.create();
    auto waiting = sync().start(kSyncedUser);
    runtime::runUntilIdle();
    remote().users[0].fail(RemoteFailure::syncFailed);
    runtime::runUntilIdle();
    // Makes sure that a retry is really waiting; without one, the check for no new listener after
    // the stop would prove nothing.
    ASSERT_NE(harness.retryClock->nextDeadline(), std::nullopt);

    sync().stop();
    runtime::runUntilIdle();
    // Moves the clock to where the retry was due. The stop has ended it, so the count of user
    // listeners stays at one.
    harness.retryClock->advanceBy(InitialAccountSync::retryMilliseconds[0]);

    EXPECT_EQ(runtime::runToCompletion(std::move(waiting)), failure(SyncReason::stopped));
    EXPECT_EQ(remote().users.size(), 1U) << "no listener after stop";
}

TEST_F(InitialAccountSyncTest, UserDocumentsThatCannotBeStoredOrReadFailTheSession) {
    struct Case {
        const char* name;
        RemoteDocumentSnapshot document;
        bool storeFails = false;
        SyncReason reason;
    };
    // The first document is readable and the store refuses it; the second reaches the store but
    // cannot be converted. Each gives its own reason.
    const Case cases[] = {
        {.name = "store fails",
         .document = SyncHarness::userDocument({}),
         .storeFails = true,
         .reason = SyncReason::localDatabase},
        {.name = "does not parse",
         .document = SyncHarness::documentAt("u1", 5),
         .reason = SyncReason::invalidDocument},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        SyncHarness local;
        local.create();
        if (each.storeFails) {
            local.store->fail(StoreOperation::applyUserSnapshot);
        }
        auto waiting = local.sync->start(kSyncedUser);
        runtime::runUntilIdle();

        local.remote().users[0].send(each.document);
        runtime::runUntilIdle();

        EXPECT_EQ(runtime::runToCompletion(std::move(waiting)), failure(each.reason));
        // One call in both cases: a document that does not parse is still handed to the store, and
        // the fake also records the call it fails.
        EXPECT_EQ(local.store->userSnapshots.size(), 1U);
    }
}

TEST_F(InitialAccountSyncTest, DocumentsFromTheDeviceCacheAreNotApplied) {
    harness.create();
    auto waiting = sync().start(kSyncedUser);
    runtime::runUntilIdle();

    // The second argument marks the document as coming from the device cache. It is dropped before
    // the store, so w1 gets no listener until the server's document arrives.
    remote().users[0].send(SyncHarness::userDocument({"w1"}, true));
    runtime::runUntilIdle();
    EXPECT_TRUE(harness.store->userSnapshots.empty());

    sendUser({"w1"});
    // The same rule holds for a workspace: its cached document is not stored and does not count as
    // caught up, so the caller goes on waiting.
    listenerOf("w1").send(SyncHarness::workspaceDocument("w1", true));
    runtime::runUntilIdle();

    EXPECT_TRUE(harness.store->workspaceSnapshots.empty());
    EXPECT_FALSE(waiting.isReady());
}

TEST_F(InitialAccountSyncTest, TheUserConfigurationIsStoredAndItsFailuresOnlyReported) {
    harness.create();
    auto waiting = sync().start(kSyncedUser);
    runtime::runUntilIdle();

    // No document stands for a deleted configuration and is stored as such. The listener failure
    // that follows lands in the configuration's own error list, and the initial sync can still
    // succeed.
    remote().userConfigs[0].send(std::nullopt);
    remote().userConfigs[0].fail(RemoteFailure::offline);
    runtime::runUntilIdle();

    ASSERT_EQ(harness.store->userConfigSnapshots.size(), 1U);
    EXPECT_TRUE(std::holds_alternative<local_db::LocalSnapshotDeleted>(
        harness.store->userConfigSnapshots[0].conversion.value));
    EXPECT_EQ(harness.userConfigErrors,
              std::vector{InitialSyncRemoteError{RemoteFailure::offline}});
    sendUser({});
    EXPECT_EQ(runtime::runToCompletion(std::move(waiting)), InitialAccountSyncResult{});

    // A store failure is treated differently from a listener failure: it is reported as a session
    // error, LOCAL_DATABASE, even though it came from the configuration.
    harness.store->fail(StoreOperation::applyUserConfigSnapshot);
    remote().userConfigs[0].send(std::nullopt);
    runtime::runUntilIdle();
    EXPECT_EQ(harness.errors, std::vector{InitialAccountSyncError{SyncReason::localDatabase}});
}

TEST_F(InitialAccountSyncTest, WithoutAUserConfigurationStoreNoConfigurationIsListenedTo) {
    // Has to be set before create(), which builds the sync with or without this store.
    harness.withUserConfigStore = false;
    harness.create();

    auto waiting = sync().start(kSyncedUser);
    runtime::runUntilIdle();

    EXPECT_TRUE(remote().userConfigs.empty());
    EXPECT_EQ(remote().users.size(), 1U);
}

TEST_F(InitialAccountSyncTest, TheFirstCaughtUpWorkspaceEndsTheInitialSync) {
    harness.create();
    auto waiting = sync().start(kSyncedUser);
    runtime::runUntilIdle();

    sendUser({"w2", "w1"});
    // The same list again must not open second listeners for workspaces that already have one. The
    // listeners follow the order of the document, w2 before w1.
    sendUser({"w2", "w1"});
    EXPECT_EQ(listenerIds(remote().workspaces), (std::vector<std::string>{"w2", "w1"}));
    EXPECT_FALSE(waiting.isReady());

    // One of the two listed workspaces is enough to answer; w2 has sent nothing yet.
    sendWorkspace("w1");

    EXPECT_EQ(runtime::runToCompletion(std::move(waiting)), InitialAccountSyncResult{});
    EXPECT_EQ(harness.maintenance, (std::vector<std::string>{"repair:w1", "purge:w1"}));

    // A later document of the same workspace is stored again, making two, but repair and purge
    // were begun by the first and are not begun twice.
    sendWorkspace("w1");
    EXPECT_EQ(harness.maintenance, (std::vector<std::string>{"repair:w1", "purge:w1"}));
    EXPECT_EQ(harness.store->workspaceSnapshots.size(), 2U);
}

TEST_F(InitialAccountSyncTest, AUserDocumentThatDropsAWorkspaceStopsEverythingOfIt) {
    harness.create();
    auto waiting = sync().start(kSyncedUser);
    runtime::runUntilIdle();
    sendUser({"w1"});
    sendWorkspace("w1");
    ASSERT_TRUE(runtime::runToCompletion(std::move(waiting)));

    sendUser({});

    EXPECT_TRUE(listenerOf("w1").isClosed());
    for (const auto& listener : remote().collections) {
        EXPECT_TRUE(listener.isClosed());
    }
    // Dropping the workspace cancels both running maintenance jobs, in the order in which they
    // were begun.
    EXPECT_EQ(harness.maintenance,
              (std::vector<std::string>{"repair:w1", "purge:w1", "cancelled:repair:w1",
                                        "cancelled:purge:w1"}));
    // Sent after the workspace was dropped: the count of stored workspace documents stays at the
    // one from before.
    listenerOf("w1").send(SyncHarness::workspaceDocument("w1"));
    runtime::runUntilIdle();
    EXPECT_EQ(harness.store->workspaceSnapshots.size(), 1U);
}

TEST_F(InitialAccountSyncTest, AFailureOfAWorkspaceTheUserNoLongerHasIsIgnored) {
    harness.create();
    auto waiting = sync().start(kSyncedUser);
    runtime::runUntilIdle();
    sendUser({"w1", "w2"});
    sendWorkspace("w1");
    ASSERT_TRUE(runtime::runToCompletion(std::move(waiting)));
    // Keeps the document that drops w1 inside its store call, so that the failure of w1 has to
    // queue behind it.
    harness.store->hold(StoreOperation::applyUserSnapshot);
    remote().users[0].send(SyncHarness::userDocument({"w2"}));
    runtime::runUntilIdle();

    // The failure is on its way while the document that drops the workspace is applied.
    listenerOf("w1").fail(RemoteFailure::offline);
    // The document finishes first and w1 is gone by the time its failure is handled, so the
    // failure is neither reported nor ends the session, as the document of w2 below shows.
    harness.store->release(StoreOperation::applyUserSnapshot);
    runtime::runUntilIdle();

    EXPECT_TRUE(listenerOf("w1").isClosed());
    EXPECT_TRUE(harness.errors.empty());
    sendWorkspace("w2");
    EXPECT_EQ(harness.store->workspaceSnapshots.size(), 2U);
}

TEST_F(InitialAccountSyncTest, AccessDeniedRestartsTheSessionAndItsFirstUserDocumentDecides) {
    for (const bool stillListed : {true, false}) {
        SCOPED_TRACE(stillListed ? "still listed" : "no longer listed");
        SyncHarness local;
        local.create();
        auto waiting = local.sync->start(kSyncedUser);
        runtime::runUntilIdle();
        local.remote().users[0].send(SyncHarness::userDocument({"w1", "w2"}));
        runtime::runUntilIdle();

        // Listeners follow the order of the list, so index 1 is w2.
        local.remote().workspaces[1].fail(RemoteFailure::accessDenied);
        runtime::runUntilIdle();

        EXPECT_FALSE(waiting.isReady());
        ASSERT_EQ(local.remote().users.size(), 2U);
        EXPECT_TRUE(local.remote().users[0].isClosed());
        // The restarted session decides by this list. If w2 is still on it, the denial is real and
        // becomes the answer; if not, the access was simply lost and the sync goes on with w1.
        local.remote().users[1].send(SyncHarness::userDocument(
            stillListed ? std::vector<std::string>{"w1", "w2"} : std::vector<std::string>{"w1"}));
        runtime::runUntilIdle();
        if (!stillListed) {
            // The listeners of the first session are still in the list, closed, so the one now
            // open for w1 is the last.
            local.remote().workspaces.back().send(SyncHarness::workspaceDocument("w1"));
            runtime::runUntilIdle();
        }

        EXPECT_EQ(runtime::runToCompletion(std::move(waiting)),
                  stillListed ? failure(SyncReason::accessDenied) : InitialAccountSyncResult{});
        EXPECT_TRUE(local.errors.empty());
    }
}

TEST_F(InitialAccountSyncTest, AFullSyncResetsEachWorkspaceOnceEvenAcrossARestart) {
    harness.create();
    auto waiting = sync().fullSync(kSyncedUser);
    runtime::runUntilIdle();
    sendUser({"w1", "w2"});
    sendWorkspace("w1");
    ASSERT_TRUE(runtime::runToCompletion(std::move(waiting)));

    // The callers have been answered already, yet a denied workspace still restarts the session,
    // and the next user document goes to a new listener.
    listenerOf("w2").fail(RemoteFailure::accessDenied);
    runtime::runUntilIdle();
    sendUser({"w1"});
    sendWorkspace("w1");

    // w1 was synchronised in both sessions and reset in the first alone; a second reset would
    // throw away what had been synchronised since. w2 sent no document and is not reset.
    EXPECT_EQ(harness.store->resets, std::vector{domain::WorkspaceId{"w1"}});
    EXPECT_EQ(harness.store->workspaceSnapshots.size(), 2U);
    EXPECT_TRUE(harness.errors.empty());
}

TEST_F(InitialAccountSyncTest, EventsWaitForTheHandlerBeforeThemInArrivalOrder) {
    harness.create();
    auto waiting = sync().start(kSyncedUser);
    runtime::runUntilIdle();
    harness.store->hold(StoreOperation::applyUserSnapshot);

    remote().users[0].send(SyncHarness::userDocument({"w1"}));
    remote().users[0].send(SyncHarness::userDocument({}));
    runtime::runUntilIdle();
    // Both documents have arrived, but the second is not handed to the store while the first is
    // held there.
    EXPECT_EQ(harness.store->userSnapshots.size(), 1U);

    harness.store->release(StoreOperation::applyUserSnapshot);
    runtime::runUntilIdle();

    ASSERT_EQ(harness.store->userSnapshots.size(), 2U);
    EXPECT_EQ(listedWorkspaces(harness.store->userSnapshots[0]),
              std::vector{domain::WorkspaceId{"w1"}});
    EXPECT_TRUE(listedWorkspaces(harness.store->userSnapshots[1]).empty());
    // The first document opened the listener for w1 and the second closed it. Handled in the other
    // order, it would have been left open.
    EXPECT_TRUE(listenerOf("w1").isClosed());
}

TEST_F(InitialAccountSyncTest, WorkStartedBeforeStopEndsWithoutWriting) {
    harness.create();
    auto waiting = sync().start(kSyncedUser);
    runtime::runUntilIdle();
    sendUser({"w1"});
    harness.store->hold(StoreOperation::applyWorkspaceSnapshot);
    listenerOf("w1").send(SyncHarness::workspaceDocument("w1"));
    runtime::runUntilIdle();

    // The stop comes while the workspace document is inside the store. When that call returns,
    // none of the following steps may run: no eviction read, no page request, no maintenance.
    sync().stop();
    harness.store->release(StoreOperation::applyWorkspaceSnapshot);
    runtime::runUntilIdle();

    EXPECT_EQ(runtime::runToCompletion(std::move(waiting)), failure(SyncReason::stopped));
    EXPECT_EQ(harness.store->callCount(StoreOperation::readPendingAttachmentCacheEvictions), 0U);
    EXPECT_TRUE(remote().pageRequests.empty());
    EXPECT_TRUE(harness.maintenance.empty());
}

}  // namespace
}  // namespace quorla::app_logic
