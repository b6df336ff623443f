// The mutation repositories behind their awaitable interfaces: each operation runs the synchronous
// repository on the background executor.
#pragma once

#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"
#include "AppLogic/LocalRepository/OffloadedRepository.h"
#include "LocalDBModel/Repository/LocalMutationRepositories.h"

namespace quorla::app_logic {

// Turns calls on three synchronous mutation repositories, for tasks, lists and comments, into
// awaitable ones. An override names the repository's member function as a template argument of
// `offloadCall` and moves its parameter in; the base copies the repository into a job for a worker
// thread and resumes the caller with the commit result. The adapters add no state of their own,
// and nothing here orders one commit after another, so a caller that depends on an order awaits
// the first before starting the next.
class OffloadedLocalTaskMutationRepository final
    : public OffloadedRepository<LocalTaskMutationRepositoryAPI,
                                 local_db::LocalTaskMutationRepository> {
public:
    using OffloadedRepository::OffloadedRepository;

    // The input is taken by value because the worker reads it after this function has returned a
    // suspended task; a reference could dangle by then.
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskDeletion(
        local_db::CommitOptimisticTaskDeletionInput input) override {
        return offloadCall<&local_db::LocalTaskMutationRepository::commitOptimisticTaskDeletion>(
            std::move(input));
    }
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskMutation(
        local_db::CommitOptimisticTaskMutationInput input) override {
        return offloadCall<&local_db::LocalTaskMutationRepository::commitOptimisticTaskMutation>(
            std::move(input));
    }
};

class OffloadedLocalListMutationRepository final
    : public OffloadedRepository<LocalListMutationRepositoryAPI,
                                 local_db::LocalListMutationRepository> {
public:
    using OffloadedRepository::OffloadedRepository;

    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListDeletion(
        sync::QueuedListOutboxEntry entry) override {
        return offloadCall<&local_db::LocalListMutationRepository::commitOptimisticListDeletion>(
            std::move(entry));
    }
    // The deletion and the task move travel as one job. Two separately awaited calls would let
    // other work run between them.
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListDeletionAndTaskMove(
        local_db::CommitOptimisticListDeletionAndTaskMoveInput input) override {
        return offloadCall<
            &local_db::LocalListMutationRepository::commitOptimisticListDeletionAndTaskMove>(
            std::move(input));
    }
    // The repository member gets the moved input as a const lvalue inside the job, so it can read
    // the input but not move out of it.
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListMutation(
        local_db::CommitOptimisticListMutationInput input) override {
        return offloadCall<&local_db::LocalListMutationRepository::commitOptimisticListMutation>(
            std::move(input));
    }
};

class OffloadedLocalCommentMutationRepository final
    : public OffloadedRepository<LocalCommentMutationRepositoryAPI,
                                 local_db::LocalCommentMutationRepository> {
public:
    using OffloadedRepository::OffloadedRepository;

    QCoro::Task<local_db::LocalCommitResult> commitOptimisticCommentMutation(
        local_db::CommitOptimisticCommentMutationInput input) override {
        // The member pointer is a compile-time argument, so a change of the repository's signature
        // shows up here as a build error.
        return offloadCall<
            &local_db::LocalCommentMutationRepository::commitOptimisticCommentMutation>(
            std::move(input));
    }
};

}  // namespace quorla::app_logic
