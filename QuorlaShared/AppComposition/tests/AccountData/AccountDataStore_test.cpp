/*
 * Checks the account data store against a real controller whose session opener, lifecycle source,
 * analytics and attachment refresher are test doubles. A test changes what the fake local store
 * answers or calls a session callback, lets the controller publish, and then looks at the store's
 * state, its signals and the recorded side effects. Effects such as reports and attachment
 * refreshes may run in later turns of the event loop, so the loop is drained before they are
 * compared. The list move tests add a temporary order laid over the published lists, which has to
 * give way at the right publication.
 */
#include "AppComposition/AccountData/AccountDataStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/AccountSession/AttachmentCacheComposition.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/AccountData/FakeAccountSessionOpener.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "AppLogic/testing/Attachments/RecordingAttachmentCacheUsageRefresher.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::AccountDataSyncFailure;
using app_logic::AttachmentCacheScope;
using app_logic::testing::listOf;
using app_logic::testing::readyState;

class AccountDataStoreTest : public ::testing::Test {
protected:
    // The ready state must be in place before a test connects, because connecting reads it.
    AccountDataStoreTest() { opener_.store->setTaskList(readyState("u")); }

    // Disconnects and then waits for offloaded work while the controller and the opener still
    // exist; members are destroyed only after this body. A store held by a derived fixture is
    // already gone by now.
    ~AccountDataStoreTest() override {
        runtime::runToCompletion(controller_->disconnect());
        runtime::finishOffloadedWork();
    }

    // Publishes what the local store answers from now on.
    void publishLocal(local_db::LocalInitialTaskListState local) {
        opener_.store->setTaskList(std::move(local));
        // The refresh has the new answer read and published by the time this returns. A failing
        // assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(runtime::runToCompletion(controller_->refreshLocalState()));
    }

    // Creates the store before connecting, so it sees the publications of the connect itself. The
    // idle run lets the first attachment refresh, for "w1", finish; tests that count refreshes
    // clear it from the recorder first.
    [[nodiscard]] std::unique_ptr<AccountDataStore> connectedStore() {
        auto store = std::make_unique<AccountDataStore>(controller_, analytics_, refresher_);
        runtime::runToCompletion(controller_->connect("u", true));
        runtime::runUntilIdle();
        return store;
    }

    app_logic::testing::FakeAccountSessionOpener opener_;
    // The current user is "u" throughout, which is how start() can open an account without being
    // given one. No workspace selection is kept between sessions.
    std::shared_ptr<app_logic::AccountDataController> controller_ =
        app_logic::AccountDataController::create(
            std::make_shared<app_logic::testing::FakeAppLifecycleSource>(),
            [] { return std::optional<std::string>("u"); },
            std::make_shared<app_logic::NoAccountWorkspaceSelectionPersistence>(),
            opener_.opener());
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics_ =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    std::shared_ptr<app_logic::testing::RecordingAttachmentCacheUsageRefresher> refresher_ =
        std::make_shared<app_logic::testing::RecordingAttachmentCacheUsageRefresher>();
};

TEST_F(AccountDataStoreTest, MirrorsThePublishedStateAndSignalsOnlyItsChanges) {
    AccountDataStore store(controller_);
    EXPECT_EQ(store.state(), controller_->state());
    QSignalSpy changes(&store, &AccountDataStore::stateChanged);

    runtime::runToCompletion(controller_->connect("u", true));
    runtime::runUntilIdle();

    EXPECT_EQ(store.state().local, readyState("u"));
    // How many signals a connect takes is left open. The count serves as the baseline that the
    // repeated publication below must not raise.
    const auto changesWhenReady = changes.count();
    EXPECT_GE(changesWhenReady, 1);

    // A publication of the same state notifies the controller's callback, not the store's
    // observers.
    ASSERT_TRUE(runtime::runToCompletion(controller_->refreshLocalState()));

    EXPECT_EQ(changes.count(), changesWhenReady);
}

TEST_F(AccountDataStoreTest, AControllerThatOutlivesItsStoreStillPublishes) {
    auto store = std::make_unique<AccountDataStore>(controller_);
    // The store is gone before the controller first publishes, so the connect below must neither
    // call into the destroyed object nor stop publishing.
    store.reset();

    runtime::runToCompletion(controller_->connect("u", true));

    EXPECT_EQ(controller_->state().local, readyState("u"));
}

// A failure is reported when it differs from the one the store already shows, so the cases play
// sequences of steps rather than single failures.
TEST_F(AccountDataStoreTest, ReportsEachNewSyncFailureOnce) {
    enum class Step { offline, failed, cleared };
    const auto productError = [](app_logic::ProductErrorKind kind) {
        return app_logic::ProductEvent{app_logic::ProductEvent::ProductError{
            .area = app_logic::ProductErrorArea::sync, .errorKind = kind}};
    };
    const auto network = productError(app_logic::ProductErrorKind::network);
    const auto unavailable = productError(app_logic::ProductErrorKind::unavailable);
    struct Case {
        std::vector<Step> steps;
        std::vector<app_logic::ProductEvent> reported;
    };
    // A repeated failure gives one event, a different one gives a second, and a failure that
    // returns after being cleared counts as new: failed, cleared, failed gives two.
    const std::vector<Case> cases = {
        {{Step::offline, Step::offline}, {network}},
        {{Step::offline, Step::failed}, {network, unavailable}},
        {{Step::failed, Step::cleared, Step::failed}, {unavailable, unavailable}},
    };
    const auto store = connectedStore();
    for (const auto& [steps, reported] : cases) {
        // Clears the failure left by the previous case, before the events are emptied. The second
        // case ends in the failure the third begins with; without this retry the third would start
        // with a repeat and report one event instead of two.
        runtime::runToCompletion(controller_->retry());
        analytics_->events.clear();
        // Callbacks belong to an opened session, and the last entry is that of the session opened
        // most recently.
        const auto callbacks = opener_.callbacks.back();
        for (const Step step : steps) {
            switch (step) {
                case Step::offline:
                    runtime::runToCompletion(
                        callbacks.syncFailed(app_logic::InitialAccountSyncError{
                            .reason = app_logic::InitialAccountSyncError::Reason::offline}));
                    break;
                case Step::failed:
                    runtime::runToCompletion(
                        callbacks.pushFailed(app_logic::PushWorkerError::invalidResponse));
                    break;
                case Step::cleared:
                    runtime::runToCompletion(controller_->retry());
                    break;
            }
            // Each step settles before the next one, so two failures in a row are seen separately.
            runtime::runUntilIdle();
        }
        EXPECT_EQ(analytics_->events, reported);
    }
}

TEST_F(AccountDataStoreTest, RefreshesAttachmentUsageWhenTheScopeShownChanges) {
    const auto store = connectedStore();
    // Connecting has already refreshed "w1" once. That entry is checked and then cleared, so later
    // comparisons hold only what the publications below cause.
    ASSERT_EQ(refresher_->refreshedScopes, std::vector{AttachmentCacheScope::of({"u"}, {"w1"})});
    refresher_->refreshedScopes.clear();
    const auto w2 = AttachmentCacheScope::of({"u"}, {"w2"});
    // The namespaces are the SHA-256 digests of the identifiers.
    EXPECT_EQ(w2.accountNamespace,
              "0bfe935e70c321c7ca3afc75ce0d0ca2f98b5422e008bb31c00c6d7f1f1c0ad6");
    EXPECT_EQ(w2.workspaceNamespace,
              "06f8faea3b5f697691b6d063a07ba4ffaf1ece9a1d473c588565231cdc8e59cc");
    QSignalSpy changes(store.get(), &AccountDataStore::stateChanged);

    // Another list of the same workspace keeps the scope.
    publishLocal(readyState("u", "w1", {listOf("l1", "a"), listOf("l2", "b")}));
    // Moving from "w1" to "w2" is the first change of scope since the clear, hence exactly one
    // entry.
    publishLocal(readyState("u", "w2", {listOf("l1", "a", "w2")}));
    runtime::runUntilIdle();
    EXPECT_EQ(refresher_->refreshedScopes, std::vector{w2});

    // A loading state has no scope: nothing is refreshed, but the scope shown is no longer "w2".
    publishLocal(local_db::LocalInitialTaskListState::loading());
    runtime::runUntilIdle();
    EXPECT_EQ(refresher_->refreshedScopes, std::vector{w2});

    // Coming back from no scope counts as a change, so "w2" is refreshed a second time although it
    // was also the last scope refreshed.
    publishLocal(readyState("u", "w2", {listOf("l1", "a", "w2")}));
    runtime::runUntilIdle();
    EXPECT_EQ(refresher_->refreshedScopes, (std::vector{w2, w2}));
    // Each of the four publications differs from the one before, so each signals, while only two
    // of them refresh.
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(AccountDataStoreTest, OnlyTheLatestScopeChangeRefreshes) {
    const auto store = connectedStore();
    refresher_->refreshedScopes.clear();
    // These states go straight to the controller's callback, so no turn of the loop passes between
    // them as it would with a refresh of the local state.
    const app_logic::AccountDataState w2{.local = readyState("u", "w2"), .syncFailure = {}};
    const app_logic::AccountDataState w3{.local = readyState("u", "w3"), .syncFailure = {}};
    const app_logic::AccountDataState loading{
        .local = local_db::LocalInitialTaskListState::loading(), .syncFailure = {}};

    // Publications in one turn of the loop, before any refresh task has run: the first finds the
    // revision moved on even where the scope shown is its own again.
    controller_->onStateChange(w2);
    controller_->onStateChange(w3);
    runtime::runUntilIdle();
    EXPECT_EQ(refresher_->refreshedScopes, std::vector{AttachmentCacheScope::of({"u"}, {"w3"})});

    refresher_->refreshedScopes.clear();
    controller_->onStateChange(w2);
    controller_->onStateChange(loading);
    // The scope goes from "w3" to "w2", to none and to "w2" again. Compared by scope alone, the
    // first and last tasks would both pass and refresh twice; the revision lets only the last one
    // through.
    controller_->onStateChange(w2);
    runtime::runUntilIdle();
    EXPECT_EQ(refresher_->refreshedScopes, std::vector{AttachmentCacheScope::of({"u"}, {"w2"})});
}

TEST_F(AccountDataStoreTest, WithoutARefresherTheProcessCacheRefreshes) {
    auto& composition = AttachmentCacheComposition::shared();
    // The composition is shared by the whole process, so the recorder put in here would be seen by
    // any later user of it.
    composition.effects = refresher_;
    {
        // The inner scope destroys the store before the recorder is taken out of the shared
        // composition, so the store never runs without it.
        AccountDataStore store(controller_);
        runtime::runToCompletion(controller_->connect("u", true));
        runtime::runUntilIdle();
    }
    composition.effects.reset();

    EXPECT_EQ(refresher_->refreshedScopes, std::vector{AttachmentCacheScope::of({"u"}, {"w1"})});
}

TEST_F(AccountDataStoreTest, CountsRefusedListDeletionsAndTheLatestStoreTakesTheCallbacks) {
    const auto first = connectedStore();
    QSignalSpy firstChanges(first.get(), &AccountDataStore::listDeletionLimitNoticeRevisionChanged);
    // This is a copy of the callback, taken while the first store is the only one. It is called
    // again after the second store exists, so the receiver must be looked up at the time of the
    // call.
    const auto refused = opener_.callbacks.back().listDeletionLimitExceeded;

    runtime::runToCompletion(refused());
    runtime::runToCompletion(refused());
    runtime::runUntilIdle();
    EXPECT_EQ(first->listDeletionLimitNoticeRevision(), 2);
    EXPECT_EQ(firstChanges.count(), 2);

    AccountDataStore second(controller_);
    QSignalSpy secondChanges(&second, &AccountDataStore::listDeletionLimitNoticeRevisionChanged);
    runtime::runToCompletion(refused());
    runtime::runUntilIdle();
    // The count belongs to a store, not to the controller: the second store starts from zero and
    // reaches 1, while the first stays at 2.
    EXPECT_EQ(second.listDeletionLimitNoticeRevision(), 1);
    EXPECT_EQ(secondChanges.count(), 1);
    EXPECT_EQ(first->listDeletionLimitNoticeRevision(), 2);
}

TEST_F(AccountDataStoreTest, DerivesTheScreenStateAndForwardsTheLifecycle) {
    AccountDataStore store(controller_);
    // The argument decides before the data does: the same unloaded state gives NO_ACCOUNT for
    // false and LOADING for true.
    EXPECT_EQ(store.screenState(false).status(), "NO_ACCOUNT");
    EXPECT_EQ(store.screenState(true).status(), "LOADING");

    runtime::runToCompletion(store.start());
    runtime::runUntilIdle();
    EXPECT_EQ(store.state().local, readyState("u"));
    EXPECT_EQ(store.screenState(true).status(), "READY");

    // Stopping also closes the account, which is checked on the controller rather than through the
    // store's state.
    runtime::runToCompletion(store.stop());
    EXPECT_FALSE(controller_->hasOpenAccount());
}

// Starts each test with "l1" at "a" and "l2" at "b" in "w1". The move puts "l1" at "c", behind
// "l2", so the shown order tells whether the move is presented.
class AccountDataStoreListMoveTest : public AccountDataStoreTest {
protected:
    AccountDataStoreListMoveTest() {
        // Replaces the default state set by the base constructor, and has to precede the connect
        // that reads it.
        opener_.store->setTaskList(readyState("u", "w1", shownLists_));
        store_ = connectedStore();
    }

    [[nodiscard]] std::vector<domain::List> shownLists() const {
        const auto* ready =
            std::get_if<local_db::LocalReadyTaskListState>(&store_->state().local.value);
        // A state that is not ready reads as no lists, so it never equals the expected order by
        // accident.
        return ready == nullptr ? std::vector<domain::List>{} : ready->lists;
    }

    const std::vector<domain::List> shownLists_ = {listOf("l1", "a"), listOf("l2", "b")};
    const domain::List moved_ = listOf("l1", "c");
    std::unique_ptr<AccountDataStore> store_;
};

TEST_F(AccountDataStoreListMoveTest,
       AMoveOutsideTheShownWorkspaceOrAStaleIdentifierChangesNothing) {
    QSignalSpy changes(store_.get(), &AccountDataStore::stateChanged);

    // The first list lies in "w2" while "w1" is shown, and the second is not among the shown
    // lists. Both are refused without an identifier or a signal.
    EXPECT_EQ(store_->beginListMovePresentation(listOf("l1", "c", "w2")), std::nullopt);
    EXPECT_EQ(store_->beginListMovePresentation(listOf("l9", "c")), std::nullopt);
    const auto id = store_->beginListMovePresentation(moved_);
    ASSERT_TRUE(id);
    const auto presented = store_->state();
    EXPECT_EQ(shownLists(), (std::vector{listOf("l2", "b"), moved_}));

    // A fresh identifier matches no presentation. The save carries "d" instead of "c", so
    // accepting it would show in the state comparison.
    const auto stale = QUuid::createUuid();
    store_->markListMoveSaved(stale, listOf("l1", "d"));
    store_->endListMovePresentation(stale);
    EXPECT_EQ(store_->state(), presented);
    EXPECT_EQ(changes.count(), 1);

    // Ending a move that was never saved brings back the stored order, which is the second signal.
    store_->endListMovePresentation(*id);
    EXPECT_EQ(shownLists(), shownLists_);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(AccountDataStoreListMoveTest, AMoveStaysShownUntilAReadAfterItsSaveIsPublished) {
    const auto id = store_->beginListMovePresentation(moved_);
    ASSERT_TRUE(id);
    // A read that started before the save still carries the old order.
    opener_.store->holdReads(true);
    // The number of reads so far doubles as the index of the next one: with two reads started, the
    // next has index 2. The wait below sees the count pass it, and release() names it.
    const auto started = opener_.store->readsStarted();
    auto before = runtime::spawn([this] { return controller_->refreshLocalState(); });
    ASSERT_TRUE(runtime::runUntil([&] { return opener_.store->readsStarted() > started; }));
    // The save is marked while the read is held, so the read began too early to be trusted with
    // the new order.
    store_->markListMoveSaved(*id, moved_);
    opener_.store->holdReads(false);
    opener_.store->release(started);
    ASSERT_TRUE(runtime::runUntil([&] { return before.isFinished(); }));
    // The held read has published the old order by now, yet the move still covers it.
    EXPECT_EQ(shownLists(), (std::vector{listOf("l2", "b"), moved_}));

    // The next read, though it still carries the old order, ends the presentation.
    ASSERT_TRUE(runtime::runToCompletion(controller_->refreshLocalState()));
    EXPECT_EQ(shownLists(), shownLists_);
}

TEST_F(AccountDataStoreListMoveTest, AMoveEndsWithAStateItNoLongerFits) {
    struct Case {
        const char* what;
        local_db::LocalInitialTaskListState received;
    };
    // Together these cover what a presentation depends on: its list, its workspace, its user and a
    // ready state. The "another user" case keeps workspace and lists the same, so only the user
    // can end the move there.
    const std::vector<Case> cases = {
        {"the list vanished", readyState("u", "w1", {listOf("l2", "b")})},
        {"another workspace", readyState("u", "w2", {listOf("l1", "a", "w2")})},
        {"another user", readyState("v", "w1", shownLists_)},
        {"not ready", local_db::LocalInitialTaskListState::loading()},
    };
    for (const auto& [what, received] : cases) {
        SCOPED_TRACE(what);
        // Puts the lists back to their stored order, so that every case begins a new move from the
        // same state.
        publishLocal(readyState("u", "w1", shownLists_));
        const auto id = store_->beginListMovePresentation(moved_);
        ASSERT_TRUE(id);

        publishLocal(received);
        // The received state must come through untouched, with no trace of the moved order in it.
        EXPECT_EQ(store_->state().local, received);
        // Back in the moved list's workspace, the move is no longer shown.
        publishLocal(readyState("u", "w1", shownLists_));
        EXPECT_EQ(shownLists(), shownLists_);
    }
}

TEST_F(AccountDataStoreListMoveTest, ASavedMoveEndsWithAReadThatCarriesIt) {
    const auto id = store_->beginListMovePresentation(moved_);
    ASSERT_TRUE(id);
    // The saved position "d" differs from the presented "c", which shows that marking the save
    // replaces the presented list with the saved one.
    const auto saved = listOf("l1", "d");
    store_->markListMoveSaved(*id, saved);
    EXPECT_EQ(shownLists(), (std::vector{listOf("l2", "b"), saved}));

    // Published by a read before the one the save waits for: it already carries the move.
    controller_->onStateChange(
        {.local = readyState("u", "w1", {listOf("l2", "b"), saved}), .syncFailure = {}});
    // Publishing the old order again reveals whether the move has ended. Had it survived the
    // publication before, the lists would read "l2" and then "l1" at "d".
    controller_->onStateChange({.local = readyState("u", "w1", shownLists_), .syncFailure = {}});
    EXPECT_EQ(shownLists(), shownLists_);
}

TEST_F(AccountDataStoreTest, ObservesWhetherTheUserCreatedATask) {
    AccountDataStore store(controller_);
    std::vector<bool> received;
    const auto receive = [&received](bool exists) { received.push_back(exists); };

    // No open session.
    runtime::runToCompletion(store.observeUserCreatedTaskExists({"u"}, receive, {}));
    EXPECT_TRUE(received.empty());

    runtime::runToCompletion(controller_->connect("u", true));
    // Baseline for the counts below, since the connected session may hold subscriptions of its
    // own.
    const auto subscribers = opener_.store->subscriberCount();
    opener_.store->setUserCreatedTaskExists(true);
    // Spawned rather than run to completion, because with an open session the observation lasts
    // until it is cancelled.
    auto observing = runtime::spawn([&](runtime::CancellationToken token) {
        return store.observeUserCreatedTaskExists({"u"}, receive, std::move(token));
    });
    // The first value arrives without any change being announced; the later ones follow a
    // notification each.
    ASSERT_TRUE(runtime::runUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(opener_.store->subscriberCount(), subscribers + 1);

    // A failed read counts as false.
    opener_.store->setUserCreatedTaskExists(
        std::unexpected(local_db::LocalRepositoryReadError::queryFailed));
    opener_.store->notifyChange();
    ASSERT_TRUE(runtime::runUntil([&] { return received.size() == 2; }));
    opener_.store->setUserCreatedTaskExists(true);
    opener_.store->notifyChange();
    ASSERT_TRUE(runtime::runUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received, (std::vector{true, false, true}));

    // Cancelling must also give up the subscription, so the count returns to its baseline.
    observing.cancel();
    ASSERT_TRUE(runtime::runUntil([&] { return observing.isFinished(); }));
    EXPECT_EQ(opener_.store->subscriberCount(), subscribers);
    opener_.store->notifyChange();
    // Lets any read still under way finish, so that a late value would be counted in the check
    // below.
    runtime::finishOffloadedWork();
    EXPECT_EQ(received.size(), 3U);
}

}  // namespace
}  // namespace quorla::app_composition
