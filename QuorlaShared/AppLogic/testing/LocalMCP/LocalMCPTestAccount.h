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
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic::testing {

inline constexpr char kTestUserID[] = "u";
inline constexpr char kTestWorkspaceID[] = "w1";
// 2024-01-01T00:00:00Z.
inline constexpr std::int64_t kTestNowSeconds = 1704067200;

// Limits no test call reaches unless it means to.
inline constexpr LocalMCPToolLimits kRoomyLimits{
    .pageSize = 100, .responseBytes = 1 << 20, .mutationsPerCall = 100};

domain::List testList(std::string id, std::string orderKey,
                      std::string workspaceId = kTestWorkspaceID);

// An open task of the test workspace with only the required fields.
domain::Task testTask(std::string id, std::string listId = "l1", std::string orderKey = "a");

// A workspace whose members are `members`, each a plain member.
domain::Workspace testWorkspace(std::string id, const std::vector<std::string>& members);

// Tasks of "w1" in lists "l1" and "l2" for a search for "milk": it is in the title of "title", the
// note of "note" and a subtask of "subtask", each open, and in the title of the completed "done";
// "other" does not mention it. Completed tasks carry their completion time.
std::vector<domain::Task> milkSearchTasks();

// User "u" in workspace "w1" (members "u" and "m") with lists "l1" (key "a") and "l2" (key "b"),
// no tasks and no comments.
FakeLocalMCPData testAccountData();

// Main thread only. `isCurrent` and `now` are read through this object on every call, so a test
// may change them while a service built here runs; the account must outlive its services.
class LocalMCPTestAccount {
public:
    std::shared_ptr<FakeLocalMCPStore> store;
    std::shared_ptr<FakeMutationRepository> repository;
    std::shared_ptr<std::vector<std::string>> pushLog;
    // Identifiers the service generates for the entities it creates: "id1", "id2", ...
    std::shared_ptr<CountingUUIDGenerator> entityIDs;
    domain::Instant clock{.seconds = kTestNowSeconds, .nanoseconds = 0};
    std::function<bool()> isCurrent;
    AccountActionBundle actions;

    LocalMCPTestAccount();
    LocalMCPTestAccount(const LocalMCPTestAccount&) = delete;
    LocalMCPTestAccount& operator=(const LocalMCPTestAccount&) = delete;

    // The kinds of the task commands committed so far, in order ("UPDATE_TASK_CONTENT", ...).
    [[nodiscard]] std::vector<std::string> taskCommands() const;

    [[nodiscard]] std::shared_ptr<LocalMCPToolService> service();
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
