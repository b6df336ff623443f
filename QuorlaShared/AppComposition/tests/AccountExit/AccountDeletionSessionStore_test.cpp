/*
 * Checks which account deletion store a session holds as users change, and that the deletion store
 * follows its controller. Most tests start a preparation, let the loop reach the build, and then
 * resolve or fail that build by its index, so they decide what happens while it is pending. The
 * fake ports also hold a started deletion open until its purge preparation is failed. The last
 * test uses the constructor that makes the ports from factories.
 */
#include "AppComposition/AccountExit/AccountDeletionSessionStore.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/AccountExit/AccountDeletionStore.h"
#include "AppLogic/Account/Deletion/AccountDeletionController.h"
#include "AppLogic/testing/Account/FakeAccountDeletionPorts.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace account_deletion_session_store_test {

using app_logic::AccountDeletionState;
using runtime::runToCompletion;
using runtime::runUntilIdle;

// Ports for the stores the builds make; a deletion started on one waits on the purge's
// preparation.
struct DeletionPorts {
    ~DeletionPorts() {
        // Ends a deletion still suspended on the preparation, and the idle run lets it unwind
        // while the ports exist.
        local->preparations.failWaiting(std::make_exception_ptr(std::runtime_error("test over")));
        runUntilIdle();
    }

    [[nodiscard]] std::shared_ptr<AccountDeletionStore> makeStore() const {
        return std::make_shared<AccountDeletionStore>(app_logic::AccountDeletionController::create(
            auth, remote, local, [](const AccountDeletionState&) {}));
    }

    std::shared_ptr<app_logic::testing::FakeAccountDeletionAuthPort> auth =
        std::make_shared<app_logic::testing::FakeAccountDeletionAuthPort>();
    std::shared_ptr<app_logic::testing::FakeAccountDeletionRemotePort> remote =
        std::make_shared<app_logic::testing::FakeAccountDeletionRemotePort>();
    std::shared_ptr<app_logic::testing::FakeAccountDeletionLocalPurgePort> local =
        std::make_shared<app_logic::testing::FakeAccountDeletionLocalPurgePort>();
};

// Every build waits until the test finishes it (`finish(i)`), or fails it.
class AccountDeletionSessionStoreTest : public ::testing::Test {
protected:
    // One requested build: the user it was asked for and the promise that holds it back. Entries
    // stay after they finish, so an index is the order in which builds were requested.
    struct Build {
        std::string user;
        runtime::Promise<> done;
    };

    // A static coroutine that takes its state as parameters, which live in its own frame while it
    // is suspended. The ports are a plain pointer and must outlive every build.
    static QCoro::Task<std::shared_ptr<AccountDeletionStore>> held(
        std::shared_ptr<std::vector<Build>> builds, const DeletionPorts* ports, std::string user) {
        builds->push_back({.user = user, .done = {}});
        // The wait is obtained before suspending: another build may grow the vector and move its
        // entries, so no reference to this one may be used afterwards.
        auto waiting = builds->back().done.wait();
        co_await std::move(waiting);
        co_return ports->makeStore();
    }

    void finish(std::size_t index) {
        // at() throws if the build has not been requested yet, which is why tests run the loop
        // after prepare() and before this call.
        builds_->at(index).done.resolve();
        runUntilIdle();
    }

    [[nodiscard]] std::vector<std::string> builtUsers() const {
        std::vector<std::string> users;
        for (const auto& build : *builds_) {
            users.push_back(build.user);
        }
        return users;
    }

    // The ports and the builds come before the sessions that use them and are therefore destroyed
    // after them.
    DeletionPorts ports_;
    std::shared_ptr<std::vector<Build>> builds_ = std::make_shared<std::vector<Build>>();
    // This lambda only passes its captures on to held(). Were it a coroutine itself, its captures
    // would be reached through the lambda object after suspension.
    AccountDeletionSessionStore sessions_{[builds = builds_, ports = &ports_](std::string user) {
        return held(builds, ports, std::move(user));
    }};
};

TEST_F(AccountDeletionSessionStoreTest, TwoPreparationsOfOneUserShareOneBuild) {
    QSignalSpy changes(&sessions_, &AccountDeletionSessionStore::storeChanged);
    auto first = sessions_.prepare("A");
    auto second = sessions_.prepare("A");
    runUntilIdle();

    // One finished build has to release both preparations; a second build would still be waiting.
    finish(0);

    const auto store = runToCompletion(std::move(first));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(runToCompletion(std::move(second)), store);
    EXPECT_EQ(sessions_.store(), store);
    EXPECT_EQ(builtUsers(), std::vector<std::string>{"A"});
    EXPECT_EQ(changes.count(), 1);
    // No build is finished for this call, so it can complete only by returning the store already
    // held.
    EXPECT_EQ(runToCompletion(sessions_.prepare("A")), store) << "kept for the same user";
}

TEST_F(AccountDeletionSessionStoreTest, AnotherUserBeforeTheBuildEndsDiscardsIt) {
    auto forA = sessions_.prepare("A");
    runUntilIdle();
    auto forB = sessions_.prepare("B");
    runUntilIdle();

    // The build for "A" ends first, but "B" has been asked for since. Its result must reach
    // neither the session nor the caller that waited for it.
    finish(0);
    finish(1);

    EXPECT_EQ(runToCompletion(std::move(forA)), nullptr);
    const auto storeB = runToCompletion(std::move(forB));
    EXPECT_NE(storeB, nullptr);
    EXPECT_EQ(sessions_.store(), storeB);
    EXPECT_EQ(builtUsers(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(AccountDeletionSessionStoreTest, NobodySignedInKeepsOnlyADeletionInFlight) {
    auto forA = sessions_.prepare("A");
    runUntilIdle();
    finish(0);
    const auto store = runToCompletion(std::move(forA));
    // The deletion stops at the purge's preparation, which keeps the state at Deleting for the
    // checks below.
    auto deleting = store->deleteAccount();
    runUntilIdle();
    ASSERT_EQ(store->state(), AccountDeletionState{AccountDeletionState::Deleting{}});

    // Nobody is signed in, yet the store is returned and kept, because dropping it would lose
    // sight of the running deletion.
    EXPECT_EQ(runToCompletion(sessions_.prepare(std::nullopt)), store);
    EXPECT_EQ(sessions_.store(), store);

    ports_.local->preparations.fail(std::runtime_error("no workspaces"));
    runToCompletion(std::move(deleting));
    // The failed deletion has to be reset to Idle first; only then does the next preparation
    // without a user let the store go.
    store->reset();
    ASSERT_EQ(store->state(), AccountDeletionState{AccountDeletionState::Idle{}});
    QSignalSpy changes(&sessions_, &AccountDeletionSessionStore::storeChanged);

    EXPECT_EQ(runToCompletion(sessions_.prepare(std::nullopt)), nullptr);
    EXPECT_EQ(sessions_.store(), nullptr);
    EXPECT_EQ(changes.count(), 1);

    EXPECT_EQ(runToCompletion(sessions_.prepare(std::nullopt)), nullptr);
    EXPECT_EQ(changes.count(), 1) << "no session, nothing to tell";
}

TEST_F(AccountDeletionSessionStoreTest, AFailedBuildIsDroppedAndTheNextPreparationBuildsAgain) {
    auto forA = sessions_.prepare("A");
    runUntilIdle();

    builds_->at(0).done.fail(std::make_exception_ptr(std::runtime_error("no remote")));

    // The caller gets null rather than the exception of the build.
    EXPECT_EQ(runToCompletion(std::move(forA)), nullptr);
    EXPECT_EQ(sessions_.store(), nullptr);
    auto again = sessions_.prepare("A");
    runUntilIdle();
    // The failed build keeps index 0, so the new attempt for the same user is index 1.
    finish(1);
    EXPECT_NE(runToCompletion(std::move(again)), nullptr);
}

TEST_F(AccountDeletionSessionStoreTest, ACancelledPreparationReturnsNone) {
    runtime::CancellationSource source;
    auto forA = sessions_.prepare("A", source.token());
    runUntilIdle();

    // Cancelling concerns this caller's result only. The shared build goes on, and the session
    // takes its store.
    source.cancel();
    finish(0);

    EXPECT_EQ(runToCompletion(std::move(forA)), nullptr);
    EXPECT_NE(sessions_.store(), nullptr) << "the session keeps the store it built";
}

TEST(AccountDeletionStoreTest, MirrorsTheControllerAndNotifiesOnlyOnChange) {
    DeletionPorts ports;
    const auto store = ports.makeStore();
    QSignalSpy changes(store.get(), &AccountDeletionStore::stateChanged);
    const AccountDeletionState failed{
        AccountDeletionState::Failed{.reason = {}, .retryable = true}};

    // The same state is sent twice through the controller's callback: the first changes the store,
    // the second equals what it holds and is not signalled.
    store->controller()->onStateChange()(failed);
    store->controller()->onStateChange()(failed);

    EXPECT_EQ(store->state(), failed);
    EXPECT_EQ(changes.count(), 1);
}

// The convenience constructor's builds: the remote and the purge come from their factories, the
// installed local-purge factory replacing `makeLocal` for the sessions built after it.
TEST(AccountDeletionSessionStoreBuildTest, AnInstalledPurgeFactoryServesTheNextSessionOnly) {
    DeletionPorts ports;
    std::vector<std::string> purgesMade;
    const auto purgeNamed = [&](std::string name) {
        // The name is copied because the returned factory outlives the call that made it. The
        // ports and the record are captured by reference and are declared before the sessions, so
        // they outlive them.
        return [&, name](const std::string& user)
                   -> std::shared_ptr<app_logic::AccountDeletionLocalPurgePort> {
            purgesMade.push_back(name + "(" + user + ")");
            return ports.local;
        };
    };
    AccountDeletionSessionStore sessions(
        ports.auth,
        [&](std::string) -> QCoro::Task<std::shared_ptr<app_logic::AccountDeletionRemotePort>> {
            co_return std::as_const(ports.remote);
        },
        purgeNamed("makeLocal"));

    const auto storeA = runToCompletion(sessions.prepare("A"));
    // Installed while the store for "A" is held: asking for "A" again returns that store and makes
    // no purge, and only "B" uses the new factory.
    sessions.configureLocalPurge(purgeNamed("durable"));
    EXPECT_EQ(runToCompletion(sessions.prepare("A")), storeA);
    const auto storeB = runToCompletion(sessions.prepare("B"));

    EXPECT_NE(storeA, nullptr);
    EXPECT_NE(storeB, nullptr);
    // Exactly two entries, so the repeated preparation for "A" called neither factory.
    EXPECT_EQ(purgesMade, (std::vector<std::string>{"makeLocal(A)", "durable(B)"}));
}

}  // namespace account_deletion_session_store_test
}  // namespace quorla::app_composition
