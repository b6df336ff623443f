/*
 * Holds the commit methods of the scheduled repositories to one rule: a successful commit awaits
 * its push request before it returns, and a failed one returns its error without requesting
 * anything. A table with one runner for each method lets both tests go through all of them, each
 * with a fresh fake. A promise keeps the request open in the first test, so that the waiting can
 * be seen.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Push/ScheduledMutationRepositories.h"
#include "AppLogic/testing/Actions/FakeMutationRepository.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

// A scheduled repository of each kind over one fake, with one of its six commits.
struct Commit {
    const char* name;
    // Takes the fake and the push request as arguments, so each test brings its own and the counts
    // start from zero.
    std::function<QCoro::Task<local_db::LocalCommitResult>(
        const std::shared_ptr<testing::FakeMutationRepository>&, PushRequest)>
        run;
};

const Commit kCommits[] = {
    {"task deletion",
     [](const auto& fake, PushRequest push) {
         // The repository is a temporary, destroyed as soon as this returns its task. A commit
         // still waiting by then must hold whatever it needs in the task itself, and the same goes
         // for the runners below.
         return ScheduledTaskMutationRepository(fake, std::move(push))
             .commitOptimisticTaskDeletion({});
     }},
    {"task mutation",
     [](const auto& fake, PushRequest push) {
         return ScheduledTaskMutationRepository(fake, std::move(push))
             .commitOptimisticTaskMutation({});
     }},
    {"comment mutation",
     [](const auto& fake, PushRequest push) {
         return ScheduledCommentMutationRepository(fake, std::move(push))
             .commitOptimisticCommentMutation({});
     }},
    {"list deletion",
     [](const auto& fake, PushRequest push) {
         return ScheduledListMutationRepository(fake, std::move(push))
             .commitOptimisticListDeletion({});
     }},
    {"list deletion and task move",
     [](const auto& fake, PushRequest push) {
         return ScheduledListMutationRepository(fake, std::move(push))
             .commitOptimisticListDeletionAndTaskMove({});
     }},
    {"list mutation",
     [](const auto& fake, PushRequest push) {
         return ScheduledListMutationRepository(fake, std::move(push))
             .commitOptimisticListMutation({});
     }},
};

TEST(ScheduledMutationRepositoriesTest, ASuccessfulCommitReturnsOnlyAfterItsPushRequest) {
    for (const auto& commit : kCommits) {
        SCOPED_TRACE(commit.name);
        auto fake = std::make_shared<testing::FakeMutationRepository>();
        // Stays unresolved until the middle of the test, which holds the commit inside its push
        // request.
        runtime::Promise<> requested;
        int requests = 0;
        PushRequest push = [&requests, requested]() -> QCoro::Task<void> {
            ++requests;
            co_await requested.wait();
        };

        // Shared with the spawned task, which writes it when the commit returns. Until then it is
        // empty, and that is how the test tells a waiting commit from a finished one.
        auto result = std::make_shared<std::optional<local_db::LocalCommitResult>>();
        runtime::spawn([&commit, fake, push, result]() -> QCoro::Task<void> {
            auto committing = commit.run(fake, push);
            *result = co_await std::move(committing);
        });
        runtime::runUntilIdle();
        EXPECT_EQ(fake->commitCount(), 1U);
        EXPECT_EQ(requests, 1);
        // The commit has been made and the request is under way, yet the caller has no result so
        // far.
        EXPECT_FALSE(result->has_value());

        requested.resolve();
        runtime::runUntilIdle();

        ASSERT_TRUE(result->has_value());
        // The outer value says that the commit returned, the inner one that it succeeded.
        EXPECT_TRUE(result->value().has_value());
    }
}

TEST(ScheduledMutationRepositoriesTest, AFailedCommitIsPassedOnWithoutAPushRequest) {
    for (const auto& commit : kCommits) {
        SCOPED_TRACE(commit.name);
        auto fake = std::make_shared<testing::FakeMutationRepository>();
        // Makes the wrapped repository refuse the commit, whichever method is called.
        fake->failWith(local_db::LocalRepositoryWriteError::transactionFailed());
        int requests = 0;

        const auto result =
            runtime::runToCompletion(commit.run(fake, [&requests]() -> QCoro::Task<void> {
                ++requests;
                co_return;
            }));

        // The error arrives unchanged, not wrapped or replaced by the scheduling layer.
        EXPECT_EQ(result,
                  std::unexpected(local_db::LocalRepositoryWriteError::transactionFailed()));
        // Nothing was queued by the failed commit, so there is nothing to push.
        EXPECT_EQ(requests, 0);
    }
}

}  // namespace
}  // namespace quorla::app_logic
