// What the task list screen reads once an account is open: which of the four states the stored
// rows are in, and, when ready, the lists, tasks and comments it shows.
#pragma once

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "Domain/Workspace/User.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/Queries/LocalWorkspaceFigures.h"

namespace quorla::local_db {

// The selected workspace and list with everything the screen shows. `selectedList` is one of
// `lists`; `taskComments` has one entry per task, in the same order (both empty for a context
// read).
struct LocalReadyTaskListState {
    std::vector<domain::List> lists;
    domain::List selectedList;
    std::vector<domain::Task> tasks;
    std::vector<domain::TaskComments> taskComments;
    domain::User user;
    domain::Workspace workspace;
    // The bytes the workspace's attachments use and its resolved limits, as last published.
    LocalWorkspaceFigures workspaceFigures{};
    // The workspace's lists are in but its tasks are still on their first download: what has
    // arrived is shown, and a list without rows yet is not empty.
    bool tasksArriving = false;

    bool operator==(const LocalReadyTaskListState&) const = default;
};

// One of `loading`, `noAccount`, `noWorkspaces` (with the signed-in user) and `ready`.
struct LocalInitialTaskListState {
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    struct NoAccount {
        bool operator==(const NoAccount&) const = default;
    };
    struct NoWorkspaces {
        domain::User user;

        bool operator==(const NoWorkspaces&) const = default;
    };

    std::variant<Loading, NoAccount, NoWorkspaces, LocalReadyTaskListState> value;

    [[nodiscard]] static LocalInitialTaskListState loading() { return {Loading{}}; }
    [[nodiscard]] static LocalInitialTaskListState noAccount() { return {NoAccount{}}; }
    [[nodiscard]] static LocalInitialTaskListState noWorkspaces(domain::User user) {
        return {NoWorkspaces{std::move(user)}};
    }
    [[nodiscard]] static LocalInitialTaskListState ready(LocalReadyTaskListState state) {
        return {std::move(state)};
    }

    // The user of `noWorkspaces` or `ready`; none for the other two.
    [[nodiscard]] std::optional<domain::User> user() const;

    bool operator==(const LocalInitialTaskListState&) const = default;
};

// {"lists", "selectedList", "tasks", "taskComments", "user", "workspace"}, in that order.
void to_json(nlohmann::ordered_json& json, const LocalReadyTaskListState& state);
void from_json(const nlohmann::ordered_json& json, LocalReadyTaskListState& state);

// {"status": "LOADING" | "NO_ACCOUNT" | "NO_WORKSPACES" | "READY"}; "NO_WORKSPACES" adds "user",
// "READY" the ready state's members beside "status". Any other status fails decoding with a
// data-corrupted error at "status" ending in "Invalid initial task list status".
void to_json(nlohmann::ordered_json& json, const LocalInitialTaskListState& state);
void from_json(const nlohmann::ordered_json& json, LocalInitialTaskListState& state);

}  // namespace quorla::local_db
