// What a commit found when its queued mutation names another target than the change it carries.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::local_db {

// "Actual" is the target the queued task mutation names, "expected" the committed change's.
struct TaskMutationTargetMismatch {
    domain::TaskId actualTaskId;
    domain::WorkspaceId actualWorkspaceId;
    domain::TaskId expectedTaskId;
    domain::WorkspaceId expectedWorkspaceId;
    sync::LocalOperationId localOperationId;

    bool operator==(const TaskMutationTargetMismatch&) const = default;
};

// The same for a list mutation.
struct ListMutationTargetMismatch {
    domain::ListId actualListId;
    domain::WorkspaceId actualWorkspaceId;
    domain::ListId expectedListId;
    domain::WorkspaceId expectedWorkspaceId;
    sync::LocalOperationId localOperationId;

    bool operator==(const ListMutationTargetMismatch&) const = default;
};

// The five fields under their own names in field order, all required; identifiers unchecked.
void to_json(nlohmann::ordered_json& json, const TaskMutationTargetMismatch& mismatch);
void from_json(const nlohmann::ordered_json& json, TaskMutationTargetMismatch& mismatch);
void to_json(nlohmann::ordered_json& json, const ListMutationTargetMismatch& mismatch);
void from_json(const nlohmann::ordered_json& json, ListMutationTargetMismatch& mismatch);

}  // namespace quorla::local_db
