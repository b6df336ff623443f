/*
 * Wires real action bundles and sessions to fake stores, repositories and push workers, then
 * checks what reaches those fakes and in which order. The workers and the close callback write to
 * one shared log, so a single comparison proves the order across them. Coroutines are driven by
 * hand: runUntilIdle lets pending work advance to its next wait, while runToCompletion finishes a
 * task and passes on its exception. Tests that need a sync take it from a harness, which must
 * create it before the session is built.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/AccountData/AccountActionBundle.h"
#include "AppLogic/AccountData/OpenedAccountDataSession.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/AccountData/FakeAccountLocalStore.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/Actions/FakeMutationRepository.h"
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "AppLogic/testing/Push/FakePushWorker.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using Log = std::vector<std::string>;
using local_db::LocalRepositoryReadError;
using runtime::runToCompletion;

class AccountDataSessionTest : public ::testing::Test {
protected:
    // Copies the fixture's shared pointers as they are at the time of the call, so replacing a
    // field afterwards does not affect a bundle already made. Time, identifiers and the language
    // hint come from fixed or counting sources, which keeps results repeatable.
    AccountActionBundle bundle() {
        return wireAccountActionBundle({
            .userId = {"u"},
            .store = store_,
            .taskMutations = repository_,
            .listMutations = repository_,
            .commentMutations = repository_,
            .taskPush = taskWorker_,
            .listPush = listWorker_,
            .operationIDs = std::make_shared<testing::CountingUUIDGenerator>("op-"),
            .subtaskIDs = std::make_shared<testing::CountingUUIDGenerator>("sub-"),
            .commentIDs = std::make_shared<testing::CountingUUIDGenerator>("comment-"),
            .now = [] { return domain::Instant{}; },
            .readingLanguageHint = [] { return sync::ReadingLanguageHint::none; },
            .onTaskCompleted = []() -> QCoro::Task<void> { co_return; },
        });
    }

    // Takes the sync from the caller because each test drives its own harness. The session and its
    // actions share the fixture's store and workers.
    OpenedAccountDataSession session(std::shared_ptr<InitialAccountSync> sync) {
        return makeAccountDataSession({
            .userId = {"u1"},
            .store = store_,
            .sync = std::move(sync),
            .taskPush = taskWorker_,
            .listPush = listWorker_,
            .actions = bundle(),
            .close = [log = log_]() -> QCoro::Task<void> {
                // Logging here makes the moment of closing comparable with the workers' stop
                // entries.
                log->push_back("close");
                co_return;
            },
            .activate = [] {},
        });
    }

    std::shared_ptr<testing::FakeAccountLocalStore> store_ =
        std::make_shared<testing::FakeAccountLocalStore>();
    std::shared_ptr<testing::FakeMutationRepository> repository_ =
        std::make_shared<testing::FakeMutationRepository>();
    // Must be declared before the two workers: members are initialised in declaration order, and
    // the workers copy this pointer when they are built.
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    std::shared_ptr<testing::FakePushWorker> listWorker_ =
        std::make_shared<testing::FakePushWorker>("list", log_);
    std::shared_ptr<testing::FakePushWorker> taskWorker_ =
        std::make_shared<testing::FakePushWorker>("task", log_);
};

TEST_F(AccountDataSessionTest, EachSuccessfulCommitRequestsItsOwnWorkersPush) {
    const auto task = domain::testing::minimalTask();
    using Commit = std::function<QCoro::Task<bool>(const AccountActionBundle&)>;
    struct Case {
        const char* name;
        Commit commit;
        const char* expected;
    };
    // Subtask and comment commits expect the task worker; only list changes go to the list worker.
    // Each action's own result is reduced to a bool so that all rows fit one signature. The
    // closures capture task by reference and live in this array, so they outlast the coroutines
    // run from them.
    const Case cases[] = {
        {"task",
         [&](const AccountActionBundle& actions) -> QCoro::Task<bool> {
             co_return (co_await actions.task.setPinned(task, true, domain::Instant{})).has_value();
         },
         "task.requestPush"},
        {"subtask",
         [&](const AccountActionBundle& actions) -> QCoro::Task<bool> {
             co_return (co_await actions.subtask.add(task, "step", std::nullopt)).has_value();
         },
         "task.requestPush"},
        {"comment",
         [&](const AccountActionBundle& actions) -> QCoro::Task<bool> {
             const domain::TaskComments comments{
                 .comments = {}, .taskId = task.id, .workspaceId = task.workspaceId};
             co_return (co_await actions.comment.add(comments, "hello")).has_value();
         },
         "task.requestPush"},
        {"list",
         [&](const AccountActionBundle& actions) -> QCoro::Task<bool> {
             co_return (co_await actions.list.rename(testing::listOf("l1", "a"), "Renamed"))
                 .has_value();
         },
         "list.requestPush"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh repository keeps the failure set at the end of the previous row from leaking
        // into this one. It has to be replaced before bundle() copies the pointer.
        repository_ = std::make_shared<testing::FakeMutationRepository>();
        const auto actions = bundle();
        log_->clear();

        ASSERT_TRUE(runToCompletion(row.commit(actions)));
        // Comparing the whole log also proves that the other worker was not asked to push.
        EXPECT_EQ(*log_, Log{row.expected});

        // Without this clear, the entry from the successful commit would still be there and the
        // emptiness check below would fail.
        log_->clear();
        repository_->failWith(local_db::LocalRepositoryWriteError::transactionFailed());
        EXPECT_FALSE(runToCompletion(row.commit(actions)));
        EXPECT_TRUE(log_->empty());
    }
}

TEST_F(AccountDataSessionTest, ListTasksAreReadOnlyForThatListOfThatWorkspace) {
    // The callable is copied out of a temporary bundle and reused for every read, while the
    // store's content changes between calls. The results therefore show that the task list is
    // looked up on each read, not remembered.
    const auto readTasks = bundle().list.readTasks;
    const auto readsOf = [&](const char* list, const char* workspace) {
        return runToCompletion(readTasks({list}, {workspace}, {}));
    };
    store_->setTaskList(testing::readyState("u", "w1", {testing::listOf("l1", "a")}));

    EXPECT_TRUE(readsOf("l1", "w1").has_value());
    // A wrong list, a wrong workspace and a state that is not ready all end in queryFailed. An
    // error from the store itself is passed through unchanged, as the last read shows.
    EXPECT_EQ(readsOf("l2", "w1"), std::unexpected(LocalRepositoryReadError::queryFailed));
    EXPECT_EQ(readsOf("l1", "w2"), std::unexpected(LocalRepositoryReadError::queryFailed));
    store_->setTaskList(local_db::LocalInitialTaskListState::loading());
    EXPECT_EQ(readsOf("l1", "w1"), std::unexpected(LocalRepositoryReadError::queryFailed));
    store_->setTaskList(std::unexpected(LocalRepositoryReadError::databaseUnavailable));
    EXPECT_EQ(readsOf("l1", "w1"), std::unexpected(LocalRepositoryReadError::databaseUnavailable));
    EXPECT_EQ(store_->requests().front().operation, "observeInitialTaskList");
    // "u" is the user given to bundle(), so the lookup is bound to the bundle's user and not to an
    // argument of readTasks.
    EXPECT_EQ(store_->requests().front().userId, "u");
}

TEST_F(AccountDataSessionTest, PushOperationsGoListThenTask) {
    testing::InitialAccountSyncHarness harness;
    // The comma operator runs create() first, so harness.sync is read only afterwards and opened
    // can still be const.
    const auto opened = (harness.create(), session(harness.sync));

    runToCompletion(opened.startPush());
    runToCompletion(opened.stopPush());

    // Stopping uses the same order as starting, list before task, not the reverse.
    EXPECT_EQ(*log_, (Log{"list.start", "task.start", "list.stop", "task.stop"}));
}

TEST_F(AccountDataSessionTest, FlushPushReturnsOnlyAfterBothFlushes) {
    testing::InitialAccountSyncHarness harness;
    const auto opened = (harness.create(), session(harness.sync));
    runtime::Promise<> listGate;
    // Holds the list worker's flush open until the gate is resolved, which makes the wait inside
    // flushPush observable.
    listWorker_->flushGate = listGate;
    bool flushed = false;
    // The state goes in as parameters: a capturing lambda called as a temporary would be gone
    // before its coroutine resumes.
    const auto flushOnce = [](const auto& session, bool& done) -> QCoro::Task<void> {
        co_await session.flushPush();
        done = true;
    };
    auto flushing = flushOnce(opened, flushed);
    runtime::runUntilIdle();

    // The task flush has begun although the list flush is still blocked, so one does not wait for
    // the other; only the return of flushPush waits for both.
    EXPECT_EQ(*log_, (Log{"list.flushNow", "task.flushNow"}));
    EXPECT_FALSE(flushed);
    listGate.resolve();
    runToCompletion(std::move(flushing));
    EXPECT_TRUE(flushed);
}

TEST_F(AccountDataSessionTest, DisposeStopsPushThenSyncThenCloses) {
    testing::InitialAccountSyncHarness harness;
    const auto opened = (harness.create(), session(harness.sync));
    // No user is sent, so this pass stays pending and is still waiting when dispose is called.
    auto waiting = opened.synchronize(false, {});
    runtime::runUntilIdle();

    runToCompletion(opened.dispose());

    // The sync leaves no entry in this log; that it was stopped shows in the next check, where the
    // pending synchronize ends with an exception instead of hanging.
    EXPECT_EQ(*log_, (Log{"list.stop", "task.stop", "close"}));
    EXPECT_THROW(runToCompletion(std::move(waiting)), InitialAccountSyncError);
}

TEST_F(AccountDataSessionTest, SynchronizeReturnsWhenThePassEndsAndThrowsItsFailure) {
    testing::InitialAccountSyncHarness harness;
    const auto opened = (harness.create(), session(harness.sync));

    auto passing = opened.synchronize(false, {});
    // Delivers the user data the pass is waiting for, so that it can end normally.
    harness.sendUser({});
    EXPECT_NO_THROW(runToCompletion(std::move(passing)));

    auto failing = opened.synchronize(true, {});
    // Lets the second pass issue its own user request first, so that back() below is that request
    // and not the one from the pass that already succeeded.
    runtime::runUntilIdle();
    // A failure the pass does not retry.
    harness.remote().users.back().fail(InitialSyncRemoteError::Reason::accessDenied);
    runtime::runUntilIdle();
    // A try block instead of EXPECT_THROW because the reason inside the exception is checked too:
    // the remote accessDenied must arrive as the sync error's accessDenied.
    try {
        runToCompletion(std::move(failing));
        // Reached only if nothing was thrown; without it a silent success would pass the test.
        ADD_FAILURE() << "the failed pass did not throw";
    } catch (const InitialAccountSyncError& error) {
        EXPECT_EQ(error.reason, InitialAccountSyncError::Reason::accessDenied);
    }
}

}  // namespace
}  // namespace quorla::app_logic
