// One signed-in account for tests of the local MCP tool service: an in-memory store, the real
// action sets over a recording repository, a fixed clock and numbered identifiers.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/AccountData/AccountActionBundle.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/Actions/FakeMutationRepository.h"
#include "AppLogic/testing/LocalMCP/FakeLocalMCPStore.h"
#include "AppLogic/testing/Push/FakePushWorker.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic::testing {

inline constexpr char kTestUserID[] = "u";
inline constexpr char kTestWorkspaceID[] = "w1";
// 2024-01-01T00:00:00Z.
inline constexpr std::int64_t kTestNowSeconds = 1704067200;

// Limits no test call reaches unless it means to.
inline constexpr LocalMCPToolLimits kRoomyLimits{
    .pageSize = 100, .responseBytes = 1 << 20, .mutationsPerCall = 100};

inline domain::List testList(std::string id, std::string orderKey,
                             std::string workspaceId = kTestWorkspaceID) {
    return {.id = {id},
            .name = {"List " + id},
            .orderKey = {std::move(orderKey)},
            .workspaceId = {std::move(workspaceId)}};
}

// An open task of the test workspace with only the required fields.
inline domain::Task testTask(std::string id, std::string listId = "l1",
                             std::string orderKey = "a") {
    domain::Task task;
    task.createdByUserId = {kTestUserID};
    task.id = {std::move(id)};
    task.listId = {std::move(listId)};
    task.orderKey = {std::move(orderKey)};
    task.title = {"Task"};
    task.workspaceId = {kTestWorkspaceID};
    return task;
}

// A workspace whose members are `members`, each a plain member.
inline domain::Workspace testWorkspace(std::string id, const std::vector<std::string>& members) {
    domain::Workspace workspace;
    workspace.id = {id};
    workspace.name = "Team";
    for (const std::string& member : members) {
        workspace.memberships.push_back(
            domain::testing::membershipOf(member, domain::MembershipRole::member, id));
    }
    return workspace;
}

// Tasks of "w1" in lists "l1" and "l2" for a search for "milk": it is in the title of "title", the
// note of "note" and a subtask of "subtask", each open, and in the title of the completed "done";
// "other" does not mention it. Completed tasks carry their completion time.
inline std::vector<domain::Task> milkSearchTasks() {
    domain::Task title = testTask("title", "l1", "c");
    title.title = {"Buy milk"};
    domain::Task note = testTask("note", "l2", "a");
    note.note = domain::TaskNote{"milk run"};
    domain::Task subtask = testTask("subtask", "l1", "b");
    subtask.subtasks = {{.completed = false,
                         .id = {"s"},
                         .orderKey = {"a"},
                         .text = {"oat milk"},
                         .textReadingJa = std::nullopt}};
    domain::Task done = testTask("done", "l1", "d");
    done.title = {"milk"};
    done.status = domain::TaskStatus::completed;
    done.completedAt = domain::Instant{.seconds = kTestNowSeconds, .nanoseconds = 0};
    return {title, done, testTask("other"), note, subtask};
}

// User "u" in workspace "w1" (members "u" and "m") with lists "l1" (key "a") and "l2" (key "b"),
// no tasks and no comments.
inline FakeLocalMCPData testAccountData() {
    return {.user = domain::User{.id = {kTestUserID},
                                 .personalWorkspaceId = std::nullopt,
                                 .workspaceIds = {{kTestWorkspaceID}}},
            .workspaces = {testWorkspace(kTestWorkspaceID, {kTestUserID, "m"})},
            .lists = {testList("l1", "a"), testList("l2", "b")},
            .tasks = {},
            .comments = {},
            .loading = false,
            .failing = false};
}

// Main thread only. `isCurrent` and `now` are read through this object on every call, so a test
// may change them while a service built here runs; the account must outlive its services.
class LocalMCPTestAccount {
public:
    std::shared_ptr<FakeLocalMCPStore> store =
        std::make_shared<FakeLocalMCPStore>(testAccountData());
    std::shared_ptr<FakeMutationRepository> repository = std::make_shared<FakeMutationRepository>();
    std::shared_ptr<std::vector<std::string>> pushLog =
        std::make_shared<std::vector<std::string>>();
    // Identifiers the service generates for the entities it creates: "id1", "id2", ...
    std::shared_ptr<CountingUUIDGenerator> entityIDs =
        std::make_shared<CountingUUIDGenerator>("id");
    domain::Instant clock{.seconds = kTestNowSeconds, .nanoseconds = 0};
    std::function<bool()> isCurrent = [] { return true; };
    AccountActionBundle actions = wireAccountActionBundle({
        .userId = {kTestUserID},
        .store = store,
        .taskMutations = repository,
        .listMutations = repository,
        .commentMutations = repository,
        .taskPush = std::make_shared<FakePushWorker>("task", pushLog),
        .listPush = std::make_shared<FakePushWorker>("list", pushLog),
        .operationIDs = std::make_shared<CountingUUIDGenerator>("op"),
        .subtaskIDs = std::make_shared<CountingUUIDGenerator>("sub"),
        .commentIDs = std::make_shared<CountingUUIDGenerator>("comment"),
        .now = [this] { return clock; },
        .readingLanguageHint = [] { return sync::ReadingLanguageHint::none; },
        .onTaskCompleted = []() -> QCoro::Task<void> { co_return; },
    });

    LocalMCPTestAccount() = default;
    LocalMCPTestAccount(const LocalMCPTestAccount&) = delete;
    LocalMCPTestAccount& operator=(const LocalMCPTestAccount&) = delete;

    // The kinds of the task commands committed so far, in order ("UPDATE_TASK_CONTENT", ...).
    [[nodiscard]] std::vector<std::string> taskCommands() const {
        std::vector<std::string> kinds;
        for (const auto& input : repository->taskMutations) {
            kinds.emplace_back(input.outboxEntry.mutation.command.kind());
        }
        return kinds;
    }

    [[nodiscard]] std::shared_ptr<LocalMCPToolService> service() {
        return LocalMCPToolService::create(
            {kTestUserID}, store, actions, [this] { return clock; },
            [ids = entityIDs] { return ids->generate(); }, "page-key", "Asia/Tokyo",
            [this] { return isCurrent(); });
    }
};

// Runs `task` on the event loop and answers the code of what it threw as a tool call would
// report it, or "" when it succeeded.
template <class T>
std::string thrownCode(QCoro::Task<T> task) {
    try {
        runtime::runToCompletion(std::move(task));
    } catch (...) {
        return toolFailureCode(std::current_exception());
    }
    return "";
}

}  // namespace quorla::app_logic::testing
