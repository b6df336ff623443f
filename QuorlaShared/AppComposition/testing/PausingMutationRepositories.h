// The account's task and comment commits with a pause of the test's after each one answered and
// before the action goes on: the commit's change notice has gone out by then, so the read it
// starts may land before the action's caller resumes.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QCoro/QCoroTask>

#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"

namespace quorla::app_composition::testing {

// Awaited on the main thread after each commit; none awaits nothing.
using CommitPause = std::function<QCoro::Task<void>()>;

// Main thread only. `pause` is read at each commit, so the owner may set it at any time.
class PausingTaskMutationRepository final : public app_logic::LocalTaskMutationRepositoryAPI {
public:
    PausingTaskMutationRepository(std::shared_ptr<app_logic::LocalTaskMutationRepositoryAPI> inner,
                                  std::shared_ptr<const CommitPause> pause)
        : inner_(std::move(inner)), pause_(std::move(pause)) {}

    QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskDeletion(
        local_db::CommitOptimisticTaskDeletionInput input) override;
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskMutation(
        local_db::CommitOptimisticTaskMutationInput input) override;

private:
    std::shared_ptr<app_logic::LocalTaskMutationRepositoryAPI> inner_;
    std::shared_ptr<const CommitPause> pause_;
};

// As above, for comments.
class PausingCommentMutationRepository final : public app_logic::LocalCommentMutationRepositoryAPI {
public:
    PausingCommentMutationRepository(
        std::shared_ptr<app_logic::LocalCommentMutationRepositoryAPI> inner,
        std::shared_ptr<const CommitPause> pause)
        : inner_(std::move(inner)), pause_(std::move(pause)) {}

    QCoro::Task<local_db::LocalCommitResult> commitOptimisticCommentMutation(
        local_db::CommitOptimisticCommentMutationInput input) override;

private:
    std::shared_ptr<app_logic::LocalCommentMutationRepositoryAPI> inner_;
    std::shared_ptr<const CommitPause> pause_;
};

}  // namespace quorla::app_composition::testing
