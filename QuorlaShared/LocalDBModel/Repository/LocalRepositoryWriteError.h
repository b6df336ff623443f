// The failure of an optimistic local commit.
#pragma once

#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "LocalDBModel/Repository/MutationTargetMismatch.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::local_db {

// A task deletion came with a queued mutation that does not delete the task.
struct TaskDeletionCommandRequired {
    sync::LocalOperationId localOperationId;

    bool operator==(const TaskDeletionCommandRequired&) const = default;
};

// A list commit came with a mutation of another command, or a deletion into another list.
struct ListMutationCommandRequired {
    sync::LocalOperationId localOperationId;

    bool operator==(const ListMutationCommandRequired&) const = default;
};

// A comment commit came with a mutation that is no comment command.
struct CommentMutationCommandRequired {
    sync::LocalOperationId localOperationId;

    bool operator==(const CommentMutationCommandRequired&) const = default;
};

// No account session is open.
struct WriteDatabaseUnavailable {
    bool operator==(const WriteDatabaseUnavailable&) const = default;
};

// The commit transaction did not complete; nothing of the change was written.
struct TransactionFailed {
    bool operator==(const TransactionFailed&) const = default;
};

// Why a commit wrote nothing: one of seven cases, in their documented order. May be thrown (a
// driver may raise `transactionFailed()` itself).
struct LocalRepositoryWriteError {
    using TaskDeletionCommandRequired = local_db::TaskDeletionCommandRequired;
    using ListMutationCommandRequired = local_db::ListMutationCommandRequired;
    using CommentMutationCommandRequired = local_db::CommentMutationCommandRequired;
    using TaskMutationTargetMismatch = local_db::TaskMutationTargetMismatch;
    using ListMutationTargetMismatch = local_db::ListMutationTargetMismatch;
    using DatabaseUnavailable = WriteDatabaseUnavailable;
    using TransactionFailed = local_db::TransactionFailed;

    std::variant<TaskDeletionCommandRequired, ListMutationCommandRequired,
                 CommentMutationCommandRequired, TaskMutationTargetMismatch,
                 ListMutationTargetMismatch, DatabaseUnavailable, TransactionFailed>
        value;

    [[nodiscard]] static LocalRepositoryWriteError transactionFailed() {
        return {TransactionFailed{}};
    }
    [[nodiscard]] static LocalRepositoryWriteError databaseUnavailable() {
        return {DatabaseUnavailable{}};
    }

    // The case's code ("LOCAL_TASK_DELETION_COMMAND_REQUIRED" ... "LOCAL_TRANSACTION_FAILED").
    [[nodiscard]] std::string_view code() const;

    bool operator==(const LocalRepositoryWriteError&) const = default;
};

// One flat object: "code", then "localOperationId" for the command cases, or "localOperationId",
// "actual...", "expected..." for a mismatch; nothing more for the last two. Written only.
void to_json(nlohmann::ordered_json& json, const LocalRepositoryWriteError& error);

}  // namespace quorla::local_db
