/*
 * Drives a UserConfigStore through its setters, snapshots, restarts and purge, with two ends under
 * the test's control. A change shows in the store's state at once, is saved through a pending
 * store whose next saves can be made to fail, and then goes to a scripted client that leaves the
 * send open until the test answers it. An accepted change is removed from storage, while a failed
 * one stays there for a later start or retry to resume. The tests therefore wait for a send,
 * answer it, wait for the outcome, and then compare memory, storage, change reports and pushes.
 */
#include "AppComposition/Settings/UserConfigStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/testing/FailingSavesPendingStore.h"
#include "AppComposition/testing/ScriptedUserConfigUpdateClient.h"
#include "FirestoreContract/testing/UserConfigSamples.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "Secrets/FileSecretBackend.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/UserConfigPendingState.h"
#include "Secrets/testing/TemporaryUserDataRoot.h"

namespace quorla::app_composition {
namespace user_config_store_test {

using app_logic::PendingUserConfig;
using firestore::UserConfig;
using firestore::UserConfigAccent;
using runtime::RPCErrorNotificationPolicy;
using runtime::runToCompletion;
using Paths = std::vector<std::string>;

// Passed to every start as the display known before any snapshot. Its palette is the "value in
// effect" that one setter case sets again, so the two must stay equal.
const firestore::UserDisplayConfig kCachedDisplay{.surfacePalette = "lavender",
                                                  .accent = UserConfigAccent::preset("indigo")};

// A fully filled sample with its owner replaced, so configs made for two users differ in nothing
// but the user id.
UserConfig configOf(const std::string& userId) {
    UserConfig config = firestore::testing::fullUserConfig();
    config.userId = {userId};
    return config;
}

// The store over the real pending state in a secure store file of a temporary folder; a new
// pending state over the same file stands for a restart. Sends wait for the test's answers.
class UserConfigStoreTest : public ::testing::Test {
protected:
    // The store receives a pointer to diagnostics and reports through it; every push outcome lands
    // in `pushes`, in order.
    UserConfigStoreTest() {
        diagnostics.install(
            {"u1"},
            []() -> QCoro::Task<SupportRequestDiagnosticsSource::LocalState> { co_return {}; },
            [this](bool succeeded) -> QCoro::Task<void> {
                pushes.push_back(succeeded);
                co_return;
            });
        store = makeStore();
    }

    // The loop runs in the destructor body because the members are all still alive there, and the
    // callbacks and the id generator use them through `this`.
    ~UserConfigStoreTest() override {
        // A send may start while the loop drains (a chain spawned by the test's last change, a
        // change resumed by a restart): each one is failed until nothing waits.
        for (int round = 0; round < 5; ++round) {
            runtime::finishOffloadedWork();
            runtime::runUntilIdle();
            if (client->sends.waiting() == 0) {
                break;
            }
            client->failWaiting();
        }
    }

    // Builds new objects on every call and shares just the backend with the store under test, so
    // what a load returns came through the backend and not from the store's own memory.
    [[nodiscard]] std::shared_ptr<secrets::UserConfigPendingState> pendingState() const {
        return std::make_shared<secrets::UserConfigPendingState>(
            std::make_shared<secrets::KeychainStore>("app.quorla.tests", backend));
    }

    // Points `pendingStore` at the new wrapper, so a test that restarts reads the counts of the
    // current store. `attempts` is not reset: ids go on from "attempt-1" to "attempt-2" across a
    // restart and never repeat within a test.
    std::unique_ptr<UserConfigStore> makeStore() {
        pendingStore = std::make_shared<testing::FailingSavesPendingStore>(pendingState());
        auto made = std::make_unique<UserConfigStore>(
            pendingStore, client, [this] { return "attempt-" + std::to_string(++attempts); },
            &diagnostics);
        // Empty reports are recorded too, since a test checks that one user's config is cleared
        // before the next user's appears.
        made->onChange = [this](const std::optional<UserConfig>& config) {
            changes.push_back(config);
        };
        return made;
    }

    // What the secure store holds for `userId`, read as after a restart.
    [[nodiscard]] std::optional<PendingUserConfig> stored(const std::string& userId = "u1") const {
        return runToCompletion(pendingState()->load({userId}));
    }

    // Returns once start itself has finished. A send for a resumed change may come later, so tests
    // wait for it separately.
    void start(const std::string& userId = "u1") {
        runToCompletion(store->start({userId}, kCachedDisplay));
    }

    // Waits until `count` sends wait for their answer.
    [[nodiscard]] bool sendsWaiting(std::size_t count) const {
        // Compares with the sends still unanswered, not with all that were made. After one
        // answered and one open send, `waiting()` is 1 while `count()` is 2.
        return runtime::runUntil([&] { return client->sends.waiting() == count; });
    }
    // The index runs from 0 over all sends of the test, answered ones included, and survives a
    // restart because the client is shared. An index past the end throws.
    [[nodiscard]] const std::tuple<UserConfig, Paths, runtime::CallContext>& send(
        std::size_t index) const {
        return client->sends.calls().at(index);
    }

    // Declared before the backend, whose initializer reads the folder path from it; members are
    // destroyed in reverse order, so the folder also outlives the backend object.
    secrets::testing::TemporaryUserDataRoot root;
    std::shared_ptr<secrets::FileSecretBackend> backend =
        std::make_shared<secrets::FileSecretBackend>(root.secretsFolder());
    std::shared_ptr<testing::ScriptedUserConfigUpdateClient> client =
        std::make_shared<testing::ScriptedUserConfigUpdateClient>();
    SupportRequestDiagnosticsSource diagnostics{std::make_shared<runtime::FakeClock>(0),
                                                []() -> QCoro::Task<std::int64_t> { co_return 0; }};
    std::shared_ptr<testing::FailingSavesPendingStore> pendingStore;
    int attempts = 0;
    std::vector<std::optional<UserConfig>> changes;
    std::vector<bool> pushes;
    // Declared last so that it is destroyed first, while the diagnostics it points to and the
    // vectors its callbacks fill still exist.
    std::unique_ptr<UserConfigStore> store;
};

TEST_F(UserConfigStoreTest, StartingAnotherUserLeavesTheFirstUsersStoredChangeAlone) {
    start("u1");
    store->setPalette("brown", std::nullopt);
    ASSERT_TRUE(sendsWaiting(1));
    // A failed answer does not drop the change, which leaves u1 with something in storage when u2
    // starts.
    client->sends.answer(app_logic::UserConfigUpdateResult::failed());
    ASSERT_TRUE(runtime::runUntil([&] { return store->lastUpdateSucceeded() == false; }));
    ASSERT_TRUE(stored("u1").has_value());
    changes.clear();

    start("u2");

    // Two reports in this order: an empty one that takes u1's config away, then u2's config with
    // the cached display. u2 has no pending change of its own.
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[0], std::nullopt);
    EXPECT_EQ(changes[1]->userId.value, "u2");
    EXPECT_EQ(changes[1]->display, kCachedDisplay);
    EXPECT_EQ(store->state()->pending(), std::nullopt);
    // Gives a wrongly started send the chance to appear before the count is read; without it the
    // check could pass too early.
    runtime::runUntilIdle();
    EXPECT_EQ(client->sends.count(), 1U);
    EXPECT_TRUE(stored("u1").has_value());

    // Starting the user who is already running does nothing: no second load from storage and no
    // further report.
    const std::size_t loads = pendingStore->loads();
    start("u2");
    EXPECT_EQ(pendingStore->loads(), loads);
    EXPECT_EQ(changes.size(), 2U);
}

TEST_F(UserConfigStoreTest, AStoredChangeIsResumedQuietlyAfterARestart) {
    start("u1");
    store->setCompletedTaskVisibility(domain::CompletedTaskVisibility::day7);
    ASSERT_TRUE(sendsWaiting(1));
    // A change the user has just made may notify about any failure, unlike the resumed one below.
    EXPECT_EQ(std::get<2>(send(0)).notificationPolicy, RPCErrorNotificationPolicy::allFailures);

    // Replaces the store while its send is still unanswered, so the change is left in storage with
    // its outcome unknown.
    store = makeStore();
    start("u1");

    // Two are waiting because the first store's send was never answered and both stores use the
    // same client.
    ASSERT_TRUE(sendsWaiting(2));
    EXPECT_EQ(std::get<1>(send(1)), Paths{"completedTaskVisibility"});
    EXPECT_EQ(std::get<2>(send(1)).notificationPolicy,
              RPCErrorNotificationPolicy::serverMessagesOnly);
    EXPECT_EQ(store->effectiveConfig()->completedTaskVisibility,
              domain::CompletedTaskVisibility::day7);
}

TEST_F(UserConfigStoreTest, AStoredChangeOfAnotherUserIsIgnored) {
    // Written straight to storage, past the store. The id "attempt-0" cannot clash with the
    // generator, which begins at 1.
    runToCompletion(
        pendingState()->save(PendingUserConfig("attempt-0", configOf("u2"), {"taskRowDisplay"})));

    start("u1");

    EXPECT_EQ(store->state()->pending(), std::nullopt);
    runtime::runUntilIdle();
    EXPECT_EQ(client->sends.count(), 0U);
    EXPECT_TRUE(stored("u2").has_value());
}

TEST_F(UserConfigStoreTest, AQuickSecondChangeFoldsInAndGoesOutAfterTheFirst) {
    start("u1");
    store->setPalette("brown", std::nullopt);
    ASSERT_TRUE(sendsWaiting(1));

    store->setAccent(UserConfigAccent::ink(), std::nullopt);
    // Read without running the loop: a setter changes the pending state before it returns. The
    // copy is needed because the state moves on later.
    const PendingUserConfig second = *store->state()->pending();
    // Both paths are in the merged change, the accent first although the palette was set first, so
    // the order is not the order of the calls.
    EXPECT_EQ(second.updatedFields, (Paths{"display.accent", "display.surfacePalette"}));
    EXPECT_EQ(second.config.display.surfacePalette, "brown");
    EXPECT_EQ(second.config.display.accent, UserConfigAccent::ink());
    // Accepts the first send, which carried the palette change alone. That must not clear the
    // pending change, because the accent has not been sent yet.
    client->acceptNext(std::get<0>(send(0)), 10);

    ASSERT_TRUE(sendsWaiting(1));
    EXPECT_EQ(store->state()->pending(), second);
    // The first success is not shown as the outcome while a newer change is still pending; it
    // becomes true after the second answer.
    EXPECT_EQ(store->lastUpdateSucceeded(), std::nullopt);
    EXPECT_EQ(std::get<0>(send(1)), second.config);
    EXPECT_EQ(std::get<1>(send(1)), second.updatedFields);
    EXPECT_EQ(stored(), second);

    client->acceptNext(second.config, 11);
    ASSERT_TRUE(runtime::runUntil([&] { return store->lastUpdateSucceeded() == true; }));
    EXPECT_EQ(store->state()->pending(), std::nullopt);
    EXPECT_EQ(store->state()->synchronized(), second.config);
    EXPECT_EQ(stored(), std::nullopt);
    // Diagnostics hear of both accepted sends, although `lastUpdateSucceeded` stayed empty after
    // the first.
    EXPECT_EQ(pushes, (std::vector<bool>{true, true}));
}

TEST_F(UserConfigStoreTest, EverySetterSendsItsFieldPathEvenForTheValueInEffect) {
    start("u1");
    const domain::WorkspaceId w{"w"};
    struct Case {
        const char* name;
        std::function<void()> change;
        Paths paths;
    };
    // The first row sets the palette that is already cached and still expects a send. The override
    // row names the workspace entry as a whole, with no field after it.
    const std::vector<Case> cases{
        {"palette in effect",
         [&] { store->setPalette("lavender", std::nullopt); },
         {"display.surfacePalette"}},
        {"workspace palette",
         [&] { store->setPalette("p", w); },
         {"workspaceDisplay/w/surfacePalette"}},
        {"workspace accent",
         [&] { store->setAccent(UserConfigAccent::ink(), w); },
         {"workspaceDisplay/w/accent"}},
        {"workspace override",
         [&] { store->setWorkspaceOverride(true, w); },
         {"workspaceDisplay/w"}},
        {"task rows",
         [&] {
             store->setTaskRowDisplay(firestore::testing::fullUserConfig().taskRowDisplay.value());
         },
         {"taskRowDisplay"}},
    };
    // The rows share one store, so each must be settled before the next begins; otherwise two
    // changes would fold together and the paths would not match.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::size_t sent = client->sends.count();

        row.change();

        ASSERT_TRUE(runtime::runUntil([&] { return client->sends.count() == sent + 1; }));
        EXPECT_EQ(std::get<1>(send(sent)), row.paths);
        // The number rises with each row (1 for the first, 2 for the second), so no acceptance
        // looks older than the one before it.
        client->acceptNext(std::get<0>(send(sent)), static_cast<std::int64_t>(sent) + 1);
        ASSERT_TRUE(runtime::runUntil([&] { return !store->state()->pending(); }));
    }
}

TEST_F(UserConfigStoreTest, SnapshotsWhilePendingAndOlderSnapshotsShowNothing) {
    start("u1");
    UserConfig server = configOf("u1");
    // Sets the mark at 20 seconds that the snapshots at 19 and 21 are measured against.
    store->receive(server, domain::Instant{.seconds = 20, .nanoseconds = 0});
    EXPECT_EQ(store->effectiveConfig(), server);
    QSignalSpy stateChanges(store.get(), &UserConfigStore::stateChanged);
    changes.clear();

    UserConfig older = server;
    // Makes the older snapshot differ from the current one; otherwise showing it by mistake would
    // go unnoticed.
    older.completedTaskVisibility = domain::CompletedTaskVisibility::never;
    store->receive(older, domain::Instant{.seconds = 19, .nanoseconds = 0});
    EXPECT_EQ(store->effectiveConfig(), server);
    EXPECT_TRUE(changes.empty());
    // The signal is emitted even for a snapshot that is too old to show, whereas `onChange` stays
    // silent.
    EXPECT_EQ(stateChanges.count(), 1);

    store->setCompletedTaskVisibility(domain::CompletedTaskVisibility::day1);
    const auto pendingConfig = store->effectiveConfig();
    changes.clear();
    // Newer than 20, so its age is no reason to drop it. It is held back because a change is
    // pending, and the state just notes that something arrived.
    store->receive(older, domain::Instant{.seconds = 21, .nanoseconds = 0});
    EXPECT_EQ(store->effectiveConfig(), pendingConfig);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(store->state()->receivedWhilePending());
}

TEST_F(UserConfigStoreTest, AnAnswerForAnotherUserFailsAndARetryJoinsTheSendUnderWay) {
    start("u1");
    store->setCompletedTaskVisibility(domain::CompletedTaskVisibility::day1);
    ASSERT_TRUE(sendsWaiting(1));
    // The client reports success, but for a config owned by u2. The store counts that as a failure
    // and keeps the change pending.
    client->acceptNext(configOf("u2"), 5);
    ASSERT_TRUE(runtime::runUntil([&] { return store->lastUpdateSucceeded() == false; }));
    EXPECT_TRUE(store->state()->pending().has_value());
    EXPECT_EQ(pushes, std::vector<bool>{false});

    int retriesDone = 0;
    const auto retry = [&] {
        runtime::spawn([&]() -> QCoro::Task<void> {
            co_await store->retryPending();
            ++retriesDone;
        });
    };
    retry();
    // The second retry must not begin until the first one's send is open, or there would be
    // nothing for it to join.
    ASSERT_TRUE(sendsWaiting(1));
    retry();
    runtime::runUntilIdle();
    // Two sends in all: the original and the first retry. The second retry adds none, and neither
    // has returned yet.
    EXPECT_EQ(client->sends.count(), 2U);
    EXPECT_EQ(retriesDone, 0);

    client->acceptNext(std::get<0>(send(1)), 6);
    // One answer finishes both retries.
    ASSERT_TRUE(runtime::runUntil([&] { return retriesDone == 2; }));
    EXPECT_EQ(client->sends.count(), 2U);
    EXPECT_EQ(store->lastUpdateSucceeded(), true);
    EXPECT_EQ(std::get<2>(send(1)).notificationPolicy,
              RPCErrorNotificationPolicy::serverMessagesOnly);
}

TEST_F(UserConfigStoreTest, ConfirmingAnnouncementsTellsWhetherTheServerTookTheInstant) {
    start("u1");
    const domain::Instant at{.seconds = 1700000100, .nanoseconds = 7};
    const auto confirm = [&] {
        // Empty until the coroutine ends, which keeps "not finished" apart from "finished with
        // false".
        auto result = std::make_shared<std::optional<bool>>();
        runtime::spawn([this, at, result]() -> QCoro::Task<void> {
            *result = co_await store->confirmAnnouncements(at);
        });
        return result;
    };

    auto failing = confirm();
    ASSERT_TRUE(sendsWaiting(1));
    client->sends.answer(app_logic::UserConfigUpdateResult::failedWithNotice());
    ASSERT_TRUE(runtime::runUntil([&] { return failing->has_value(); }));
    EXPECT_EQ(*failing, false);
    EXPECT_TRUE(store->lastUpdateNoticeHandled());

    auto restarted = confirm();
    ASSERT_TRUE(sendsWaiting(1));
    // Stops and restarts the store while the confirmation is open. The old call must still end,
    // and with false, although the stored change lives on.
    store->stop();
    start("u1");
    client->failWaiting();
    ASSERT_TRUE(runtime::runUntil([&] { return restarted->has_value(); }));
    EXPECT_EQ(*restarted, false);
    // The change resumed by the restart now has a send of its own. Failing it settles the store
    // before the third round begins.
    ASSERT_TRUE(sendsWaiting(1));
    client->failWaiting();
    ASSERT_TRUE(runtime::runUntil([&] { return store->lastUpdateSucceeded() == false; }));

    auto confirmed = confirm();
    ASSERT_TRUE(sendsWaiting(1));
    // Earlier rounds left several sends behind, so the newest is found by the count and not by a
    // fixed index.
    EXPECT_EQ(std::get<0>(send(client->sends.count() - 1)).announcementsConfirmedAt, at);
    client->acceptNext(std::get<0>(send(client->sends.count() - 1)), 30);
    ASSERT_TRUE(runtime::runUntil([&] { return confirmed->has_value(); }));
    EXPECT_EQ(*confirmed, true);
}

TEST_F(UserConfigStoreTest, AChangeWhoseSaveFailedLivesInMemoryOnly) {
    start("u1");
    store->setCompletedTaskVisibility(domain::CompletedTaskVisibility::day1);
    ASSERT_TRUE(sendsWaiting(1));
    client->acceptNext(std::get<0>(send(0)), 1);
    ASSERT_TRUE(runtime::runUntil([&] { return store->lastUpdateSucceeded() == true; }));
    store->setCompletedTaskVisibility(domain::CompletedTaskVisibility::day7);
    ASSERT_TRUE(sendsWaiting(1));
    const PendingUserConfig earlier = *store->state()->pending();
    // Armed after day7 has been saved, so the save that fails is the one for day30.
    pendingStore->failNextSaves(1);

    store->setCompletedTaskVisibility(domain::CompletedTaskVisibility::day30);
    // The saves are day1, day7 and the failed day30, so failed attempts count too. Waiting for the
    // third ensures the failure has happened before the open send is answered.
    ASSERT_TRUE(runtime::runUntil([&] { return pendingStore->saves() == 3; }));
    client->sends.answer(app_logic::UserConfigUpdateResult::failed());
    ASSERT_TRUE(runtime::runUntil([&] { return store->lastUpdateSucceeded() == false; }));
    EXPECT_EQ(store->effectiveConfig()->completedTaskVisibility,
              domain::CompletedTaskVisibility::day30);
    // The day30 change stays in effect but gets no send of its own after the day7 send fails.
    EXPECT_EQ(client->sends.count(), 2U);
    EXPECT_EQ(pushes, (std::vector<bool>{true, false}));

    // Restarting drops the memory and reads storage, where the last successful save was day7; the
    // day30 change is lost.
    store->stop();
    start("u1");

    EXPECT_EQ(store->state()->pending(), earlier);
    EXPECT_EQ(store->effectiveConfig()->completedTaskVisibility,
              domain::CompletedTaskVisibility::day7);
}

TEST_F(UserConfigStoreTest, APurgeStopsWaitsAndRemovesTheUsersStoredChange) {
    start("u1");
    store->setCompletedTaskVisibility(domain::CompletedTaskVisibility::day1);
    ASSERT_TRUE(sendsWaiting(1));
    QSignalSpy stateChanges(store.get(), &UserConfigStore::stateChanged);

    bool purged = false;
    runtime::spawn([&]() -> QCoro::Task<void> {
        const domain::UserId user{"u1"};
        co_await store->purge(user);
        purged = true;
    });
    // Lets the purge run as far as it can without an answer, so the checks below see it halted at
    // the open send.
    runtime::runUntilIdle();

    EXPECT_EQ(store->state(), std::nullopt);
    EXPECT_EQ(stateChanges.count(), 1);
    EXPECT_TRUE(std::get<2>(send(0)).cancellation.isCancelled());
    EXPECT_FALSE(purged);
    // The state is already gone and the send cancelled, but the stored change is removed only
    // after that send has ended.
    EXPECT_TRUE(stored().has_value());
    client->failWaiting();
    ASSERT_TRUE(runtime::runUntil([&] { return purged; }));
    EXPECT_EQ(stored(), std::nullopt);
}

}  // namespace user_config_store_test
}  // namespace quorla::app_composition
