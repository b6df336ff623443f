// One of the user's workspaces that the user is a member of, with its task-list context.
#pragma once

#include <expected>

#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"

namespace quorla::local_db {

// `context` is what `observeTaskListContext(user, none, workspace.id)` reads; its failure is this
// workspace's alone.
struct LocalMemberWorkspaceContext {
    domain::Workspace workspace;
    std::expected<LocalInitialTaskListState, LocalRepositoryReadError> context;

    bool operator==(const LocalMemberWorkspaceContext&) const = default;
};

}  // namespace quorla::local_db
