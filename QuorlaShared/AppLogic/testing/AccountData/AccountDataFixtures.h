// Small local task-list states for tests of the account data state and controller.
#pragma once

#include <string>
#include <vector>

#include "Domain/List/List.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"

namespace quorla::app_logic::testing {

inline domain::List listOf(std::string id, std::string orderKey, std::string workspaceId = "w1") {
    return {.id = {id},
            .name = {"List " + id},
            .orderKey = {std::move(orderKey)},
            .workspaceId = {std::move(workspaceId)}};
}

// A ready state of `userId` in `workspaceId` whose selected list is the first of `lists`; the
// user belongs to that workspace.
inline local_db::LocalInitialTaskListState readyState(std::string userId = "u",
                                                      std::string workspaceId = "w1",
                                                      std::vector<domain::List> lists = {}) {
    if (lists.empty()) {
        lists = {listOf("l1", "a", workspaceId)};
    }
    domain::Workspace workspace;
    workspace.id = {workspaceId};
    domain::List selected = lists.front();
    return local_db::LocalInitialTaskListState::ready({
        .lists = std::move(lists),
        .selectedList = std::move(selected),
        .tasks = {},
        .taskComments = {},
        .user = {.id = {std::move(userId)},
                 .personalWorkspaceId = {},
                 .workspaceIds = {{workspaceId}}},
        .workspace = std::move(workspace),
    });
}

inline local_db::LocalInitialTaskListState noWorkspacesState(std::string userId = "u") {
    return local_db::LocalInitialTaskListState::noWorkspaces(
        {.id = {std::move(userId)}, .personalWorkspaceId = {}, .workspaceIds = {}});
}

}  // namespace quorla::app_logic::testing
