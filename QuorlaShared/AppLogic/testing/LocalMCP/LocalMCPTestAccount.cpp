/*
 * Builds the data and objects of one test account: lists, tasks and a workspace with fixed values,
 * and the account that joins them to a tool service. The account's constructor seeds an in-memory
 * store with the default data, then wires the action sets over that store and one recording
 * repository. Services built from one account share its store, actions and identifier counter. The
 * task mutations the repository recorded can afterwards be read back as command kinds.
 */
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"

#include <utility>

#include "Domain/testing/WorkspaceFixtures.h"

namespace quorla::app_logic::testing {

domain::List testList(std::string id, std::string orderKey, std::string workspaceId) {
    // Copied, not moved, because the name below reads `id` again: "l1" gives "List l1".
    return {.id = {id},
            .name = {"List " + id},
            .orderKey = {std::move(orderKey)},
            .workspaceId = {std::move(workspaceId)}};
}

domain::Task testTask(std::string id, std::string listId, std::string orderKey) {
    domain::Task task;
    task.createdByUserId = {kTestUserID};
    task.id = {std::move(id)};
    task.listId = {std::move(listId)};
    task.orderKey = {std::move(orderKey)};
    task.title = {"Task"};
    task.workspaceId = {kTestWorkspaceID};
    return task;
}

domain::Workspace testWorkspace(std::string id, const std::vector<std::string>& members) {
    domain::Workspace workspace;
    workspace.id = {id};
    workspace.name = "Team";
    for (const std::string& member : members) {
        workspace.memberships.push_back(
            domain::testing::membershipOf(member, domain::MembershipRole::member, id));
    }
    return workspace;
}

std::vector<domain::Task> milkSearchTasks() {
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
    // Stored order differs from key order on purpose of comparison: "l1" by key is other (a),
    // subtask (b), title (c), done (d), while a search answering in stored order gives title,
    // done, note, subtask.
    return {title, done, testTask("other"), note, subtask};
}

FakeLocalMCPData testAccountData() {
    // With no personal workspace, a task-list read that requests none falls back to the first
    // workspace, "w1".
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

// `actions` must be initialized last, since it takes the store, repository and push log made
// before it. Its clock lambda holds `this`, which is why the account can't be copied.
LocalMCPTestAccount::LocalMCPTestAccount()
    : store(std::make_shared<FakeLocalMCPStore>(testAccountData())),
      repository(std::make_shared<FakeMutationRepository>()),
      pushLog(std::make_shared<std::vector<std::string>>()),
      entityIDs(std::make_shared<CountingUUIDGenerator>("id")),
      isCurrent([] { return true; }),
      actions(wireAccountActionBundle({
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
      })) {}

// Covers task mutations only; those of lists and comments are left out.
std::vector<std::string> LocalMCPTestAccount::taskCommands() const {
    std::vector<std::string> kinds;
    for (const auto& input : repository->taskMutations) {
        kinds.emplace_back(input.outboxEntry.mutation.command.kind());
    }
    return kinds;
}

// Each call makes a new service, but numbering continues: after "id2" from one service, the next
// gets "id3". The clock starts at midnight UTC, which is 09:00 the same day in Tokyo.
std::shared_ptr<LocalMCPToolService> LocalMCPTestAccount::service() {
    return LocalMCPToolService::create(
        {kTestUserID}, store, actions, [this] { return clock; },
        [ids = entityIDs] { return ids->generate(); }, "page-key", "Asia/Tokyo",
        [this] { return isCurrent(); });
}

}  // namespace quorla::app_logic::testing
