/*
 * Tests the worker that removes completed tasks once their retention has run out. It reads
 * candidates from the local repository, sends the expired ones to the client in batches of up to a
 * hundred, applies each answer locally and then invalidates the cached attachments of the removed
 * tasks. The fake repository and client write to one log, so the tests can check how remote and
 * local steps alternate. Faulty answers, failed calls and cancellation must all end a run before
 * the current batch changes anything locally. A gate in the client holds a call open for the tests
 * of overlapping runs and cancellation.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Maintenance/CompletedTaskPurgeWorker.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using domain::TaskId;

// Behaves like a small database: applying a purge really shortens the candidate list, so a later
// read finds only what is left.
class FakePurgeRepository final : public LocalCompletedTaskPurgeRepository {
public:
    std::vector<LocalCompletedTaskPurgeCandidate> candidates;
    std::map<std::string, std::vector<std::string>> attachmentsByTask;
    // Points to the fixture's log and has to be set before the first apply; the fixture does so in
    // SetUp.
    std::vector<std::string>* log = nullptr;
    int reads = 0;

    QCoro::Task<std::vector<LocalCompletedTaskPurgeCandidate>> readCompletedTaskPurgeCandidates(
        domain::WorkspaceId) override {
        ++reads;
        // Passed on as const, so the answer is a copy and the stored list remains for the apply
        // step to shorten.
        co_return std::as_const(candidates);
    }

    QCoro::Task<std::vector<domain::AttachmentId>> applyCompletedTaskPurge(
        domain::WorkspaceId, std::vector<TaskId> removedTaskIds) override {
        // Logged even for an empty list, which is how a batch with only skipped tasks shows up as
        // "apply 0".
        log->push_back("apply " + std::to_string(removedTaskIds.size()));
        std::vector<domain::AttachmentId> attachments;
        for (const auto& taskId : removedTaskIds) {
            std::erase_if(candidates, [&](const auto& each) { return each.taskId == taskId; });
            // A task without an entry gets an empty list from the map's index operator and so adds
            // no attachments. The result follows the order of the removed ids, then the order
            // within each task.
            for (const auto& attachment : attachmentsByTask[taskId.value]) {
                attachments.push_back(domain::AttachmentId{attachment});
            }
        }
        co_return attachments;
    }
};

// Answers every batch through `answer` (all removed by default); a gate holds each call open.
class FakePurgeClient final : public CompletedTaskPurgeClient {
public:
    // The result lists the removed ids first and the skipped ones second.
    std::function<CompletedTaskPurgeResult(const std::vector<TaskId>&)> answer =
        [](const std::vector<TaskId>& batch) {
            return CompletedTaskPurgeResult{batch, {}};
        };
    std::optional<runtime::Promise<void>> gate;
    std::vector<std::vector<TaskId>> batches;
    std::vector<std::string>* log = nullptr;
    int inFlight = 0;
    int mostInFlight = 0;

    QCoro::Task<CompletedTaskPurgeResult> purge(domain::WorkspaceId,
                                                std::vector<TaskId> taskIds) override {
        // Batch and log entry are recorded before the gate, so a test can see that a call has
        // started while it is still held open.
        batches.push_back(taskIds);
        log->push_back("purge " + std::to_string(taskIds.size()));
        // Counts this call before comparing. Two calls open at once would raise the maximum to 2,
        // and it stays there after both have ended.
        mostInFlight = std::max(mostInFlight, ++inFlight);
        if (gate) {
            co_await gate->wait();
        }
        --inFlight;
        co_return answer(taskIds);
    }
};

// Fails in two ways, by an error value and by an exception, because the worker has to carry on
// after either.
class FakeEvictionEffects final : public AttachmentCacheEvictionEffectPort {
public:
    std::vector<std::string> invalidated;
    std::string failing;
    std::string throwing;

    QCoro::Task<AttachmentCacheEvictionEffectResult> reconcileWorkspace(
        domain::UserId, domain::WorkspaceId) override {
        co_return AttachmentCacheEvictionEffectResult{};
    }
    QCoro::Task<AttachmentCacheEvictionEffectResult> invalidateAttachment(
        domain::UserId userId, domain::WorkspaceId workspaceId,
        domain::AttachmentId attachmentId) override {
        // Recorded before the failure checks, so the list shows every attempt and not only the
        // successful ones.
        invalidated.push_back(userId.value + "/" + workspaceId.value + "/" + attachmentId.value);
        if (attachmentId.value == throwing) {
            // Inside a coroutine the exception is kept in the task and appears when the worker
            // awaits it, not at the moment of the call.
            throw std::runtime_error("cache failure");
        }
        if (attachmentId.value == failing) {
            co_return std::unexpected(AttachmentCacheEvictionEffectError{
                AttachmentCacheEvictionEffectError::Reason::busy});
        }
        co_return AttachmentCacheEvictionEffectResult{};
    }
};

// Chosen with a retention of one day in mind: 200000 - 86400 = 113600 is the latest completion
// second that counts as expired.
constexpr domain::Instant kNow{.seconds = 200000, .nanoseconds = 0};

WorkspaceMaintenanceSnapshot workspaceKeeping(domain::RetentionDaysLimit retention) {
    WorkspaceMaintenanceSnapshot snapshot;
    snapshot.workspace.id = domain::WorkspaceId{"w1"};
    snapshot.completedTaskRetentionDays = retention;
    return snapshot;
}

// Pads to four digits, so 7 becomes "t0007" and the order of the text matches the order of the
// numbers. The index must lie between 0 and 9999: with five digits the unsigned subtraction would
// wrap around.
std::string taskName(int index) {
    std::string digits = std::to_string(index);
    return "t" + std::string(4 - digits.size(), '0') + digits;
}

class CompletedTaskPurgeWorkerTest : public ::testing::Test {
protected:
    // Declared before the fakes that point to it, so it is destroyed after the fixture's own
    // references to them.
    std::vector<std::string> log;
    std::shared_ptr<FakePurgeRepository> repository = std::make_shared<FakePurgeRepository>();
    std::shared_ptr<FakePurgeClient> client = std::make_shared<FakePurgeClient>();
    std::shared_ptr<FakeEvictionEffects> cache = std::make_shared<FakeEvictionEffects>();
    // Must stay below the three fakes, since members are initialised in order of declaration and
    // the worker takes their pointers.
    CompletedTaskPurgeWorker worker{domain::UserId{"u1"}, repository, client, cache,
                                    [] { return kNow; }};

    void SetUp() override {
        repository->log = &log;
        client->log = &log;
    }

    // Completion at second 1000 is far below the limit of 113600, so all these tasks are expired
    // under the default retention. Names start at t0000 on each call, so a second call without
    // clearing the candidates would add duplicates.
    void addExpiredTasks(int count) {
        for (int i = 0; i < count; ++i) {
            repository->candidates.push_back(
                {TaskId{taskName(i)}, {.seconds = 1000, .nanoseconds = 0}});
        }
    }

    void purgeOnce(domain::RetentionDaysLimit retention = domain::RetentionDaysLimit::finite(1)) {
        runtime::runToCompletion(worker.purge(workspaceKeeping(retention)));
    }
};

TEST_F(CompletedTaskPurgeWorkerTest, SendsOnlyTasksWhoseRetentionHasRunOut) {
    // The boundary counts as expired: 113600 + 86400 is exactly the present moment. One second
    // later the task is still kept, and so is one whose completion lies in the future.
    repository->candidates = {
        {TaskId{"expired"}, {.seconds = 113600, .nanoseconds = 0}},
        {TaskId{"kept"}, {.seconds = 113601, .nanoseconds = 0}},
        {TaskId{"future"}, {.seconds = 200001, .nanoseconds = 0}},
    };

    purgeOnce();

    EXPECT_EQ(client->batches, (std::vector<std::vector<TaskId>>{{TaskId{"expired"}}}));
}

TEST_F(CompletedTaskPurgeWorkerTest, UnlimitedRetentionReadsAndSendsNothing) {
    addExpiredTasks(3);

    purgeOnce(domain::RetentionDaysLimit::unlimited());

    // Not even a read is made, because without a limit no candidate could expire.
    EXPECT_EQ(repository->reads, 0);
    EXPECT_TRUE(client->batches.empty());
}

TEST_F(CompletedTaskPurgeWorkerTest, SendsBatchesOfAHundredEachAfterThePreviousIsApplied) {
    addExpiredTasks(230);

    purgeOnce();

    // 230 tasks give batches of 100, 100 and 30. Each "apply" stands before the next "purge", so a
    // run that breaks off leaves earlier batches fully applied.
    EXPECT_EQ(log, (std::vector<std::string>{"purge 100", "apply 100", "purge 100", "apply 100",
                                             "purge 30", "apply 30"}));
    ASSERT_EQ(client->batches.size(), 3U);
    // The ends of the batches show that the candidates are cut up in order, without gaps or
    // overlaps: the second starts at index 100 and the last ends at 229.
    EXPECT_EQ(client->batches[0].front(), TaskId{taskName(0)});
    EXPECT_EQ(client->batches[1].front(), TaskId{taskName(100)});
    EXPECT_EQ(client->batches[2].back(), TaskId{taskName(229)});
    EXPECT_TRUE(repository->candidates.empty());
}

// An answer is accepted only if removed and skipped ids together contain each id of the batch
// exactly once. Each case breaks that rule in one way.
TEST_F(CompletedTaskPurgeWorkerTest, StopsBeforeAnyLocalChangeOnAnAnswerThatMisstatesTheBatch) {
    using Answer = std::function<CompletedTaskPurgeResult(const std::vector<TaskId>&)>;
    struct Case {
        const char* name;
        Answer answer;
    };
    const Case cases[] = {
        {"removed and skipped",
         [](const auto& batch) {
             // The first task is claimed both ways, giving 101 ids for a batch of 100.
             return CompletedTaskPurgeResult{batch, {batch.front()}};
         }},
        {"removed twice",
         [](const auto& batch) {
             auto removed = batch;
             removed.push_back(batch.front());
             return CompletedTaskPurgeResult{removed, {}};
         }},
        {"skipped twice",
         [](const auto& batch) {
             auto skipped = batch;
             skipped.push_back(batch.back());
             return CompletedTaskPurgeResult{{}, skipped};
         }},
        {"one omitted",
         [](const auto& batch) {
             // Only 99 of the 100 ids are accounted for; a task that was not removed has to be
             // named as skipped.
             return CompletedTaskPurgeResult{{batch.begin() + 1, batch.end()}, {}};
         }},
        {"one added",
         [](const auto& batch) {
             auto removed = batch;
             removed.push_back(TaskId{"other"});
             return CompletedTaskPurgeResult{removed, {}};
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Worker and fakes are shared by all cases, so log and candidates are reset. It also shows
        // that a rejected answer does not keep the same worker from running again.
        log.clear();
        repository->candidates.clear();
        // More than one batch, so that a lone "purge 100" proves the run ended and did not just
        // pass over the faulty batch.
        addExpiredTasks(150);
        client->answer = each.answer;

        purgeOnce();

        EXPECT_EQ(log, (std::vector<std::string>{"purge 100"}));
        EXPECT_EQ(repository->candidates.size(), 150U);
    }
}

TEST_F(CompletedTaskPurgeWorkerTest, SkippedTasksStayAndTheRunGoesOn) {
    addExpiredTasks(150);
    // The batch size tells the two calls apart: the first, with 100 tasks, is skipped whole and
    // the second, with 50, is removed whole.
    client->answer = [](const std::vector<TaskId>& batch) {
        return batch.size() == 100 ? CompletedTaskPurgeResult{{}, batch}
                                   : CompletedTaskPurgeResult{batch, {}};
    };

    purgeOnce();

    EXPECT_EQ(log, (std::vector<std::string>{"purge 100", "apply 0", "purge 50", "apply 50"}));
    // The skipped hundred remain as candidates for a later run; within this run they are not sent
    // again.
    EXPECT_EQ(repository->candidates.size(), 100U);
}

TEST_F(CompletedTaskPurgeWorkerTest, InvalidatesEveryAttachmentOfRemovedTasksInOrder) {
    addExpiredTasks(2);
    repository->attachmentsByTask = {{taskName(0), {"a1", "a2"}}, {taskName(1), {"a3"}}};
    // The first attachment answers with an error and the second throws, both within the same task.
    // The third belongs to the next task and is still reached.
    cache->failing = "a1";
    cache->throwing = "a2";

    purgeOnce();

    EXPECT_EQ(cache->invalidated, (std::vector<std::string>{"u1/w1/a1", "u1/w1/a2", "u1/w1/a3"}));
}

TEST_F(CompletedTaskPurgeWorkerTest, EndsTheRunOnAFailedCallOrReadWithoutLocalChanges) {
    // Needs its own worker below, as the client is handed over at construction. It writes nothing
    // to the log.
    class ThrowingClient final : public CompletedTaskPurgeClient {
    public:
        QCoro::Task<CompletedTaskPurgeResult> purge(domain::WorkspaceId,
                                                    std::vector<TaskId>) override {
            throw std::runtime_error("offline");
            // Never reached, but it makes the function a coroutine, so the exception surfaces when
            // the task is awaited and not out of the call itself.
            co_return {};
        }
    };
    addExpiredTasks(150);
    CompletedTaskPurgeWorker failing{domain::UserId{"u1"}, repository,
                                     std::make_shared<ThrowingClient>(), cache,
                                     [] { return kNow; }};

    // Returns normally although the client threw: the worker ends the run without passing the
    // exception to its caller.
    runtime::runToCompletion(
        failing.purge(workspaceKeeping(domain::RetentionDaysLimit::finite(1))));

    // Since this client does not log, an empty log means that no apply took place.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(repository->candidates.size(), 150U);
}

TEST_F(CompletedTaskPurgeWorkerTest, RunsOneAfterAnotherAndTheSecondFindsWhatTheFirstLeft) {
    addExpiredTasks(3);
    // Keeps the first run inside its client call, so the second is requested while the first is
    // plainly unfinished.
    client->gate = runtime::Promise<void>();

    auto first = worker.purge(workspaceKeeping(domain::RetentionDaysLimit::finite(1)));
    auto second = worker.purge(workspaceKeeping(domain::RetentionDaysLimit::finite(1)));
    runtime::runUntilIdle();
    // After everything that can proceed has done so, there is still one read: the second run waits
    // before reading, not just before sending.
    EXPECT_EQ(repository->reads, 1);
    client->gate->resolve();
    runtime::runToCompletion(std::move(first));
    runtime::runToCompletion(std::move(second));

    // The second run did read, but the first had already removed all three tasks, so no second
    // batch was sent.
    EXPECT_EQ(repository->reads, 2);
    EXPECT_EQ(client->batches.size(), 1U);
    EXPECT_EQ(client->mostInFlight, 1);
}

TEST_F(CompletedTaskPurgeWorkerTest, CancellingTheCallerEndsTheRunAfterTheCallInFlight) {
    addExpiredTasks(150);
    client->gate = runtime::Promise<void>();
    runtime::CancellationSource caller;

    auto purge =
        worker.purge(workspaceKeeping(domain::RetentionDaysLimit::finite(1)), caller.token());
    runtime::runUntilIdle();
    // Cancelled while the client call is held, and before the gate opens, so the answer arrives
    // when the run is already cancelled.
    caller.cancel();
    client->gate->resolve();
    runtime::runToCompletion(std::move(purge));

    // The answer reported all 100 tasks as removed, yet it is not applied and the remaining 50 are
    // not sent. The tasks therefore stay as local candidates, and a later run can offer them
    // again.
    EXPECT_EQ(log, (std::vector<std::string>{"purge 100"}));
    EXPECT_EQ(repository->candidates.size(), 150U);
}

}  // namespace
}  // namespace quorla::app_logic
