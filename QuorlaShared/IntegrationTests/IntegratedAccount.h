// One signed-in account assembled from the real parts, for flows that cross the modules.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QNetworkAccessManager>

#include "AppLogic/AccountData/AccountActionBundle.h"
#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "AppLogic/InitialSync/InitialAccountSync.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"
#include "AppLogic/Push/PushWorker.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncPorts.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncRemoteSource.h"
#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Time/Instant.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::integration {

// The account's user and its one workspace, as the sync documents of AppLogic's testing library
// name them.
inline constexpr char kUserID[] = "u1";
inline constexpr char kWorkspaceID[] = "w1";

// The account database of "u1" in a temporary folder (Persistence); AppLogic's action sets, task
// push worker, initial sync and local MCP tool service over it; RPC's task service transport to
// the gRPC-Web server at `host`. Stand-ins remain only where nothing real exists on this platform:
// the remote document source (the test feeds it), the ID token, the list push worker and the
// maintenance ports. The push debounce waits on a fake clock. Main thread only.
class IntegratedAccount {
public:
    explicit IntegratedAccount(const std::string& host);
    // Stops the sync and the push worker and closes the database.
    ~IntegratedAccount();
    IntegratedAccount(const IntegratedAccount&) = delete;
    IntegratedAccount& operator=(const IntegratedAccount&) = delete;

    // The initial sync of "u1", who has "w1": `lists` and then `tasks` each arrive on one page
    // that is the last, so the workspace is caught up. Answers the sync's result.
    [[nodiscard]] app_logic::InitialAccountSyncResult synchronize(
        const std::vector<domain::List>& lists, const std::vector<domain::Task>& tasks);
    // Delivers `tasks` on the live tasks listener of "w1", as a later change on the server.
    void receiveLiveTasks(const std::vector<domain::Task>& tasks, std::int64_t updatedSeconds);

    // What the database holds: the ids of the list's tasks in display order (the task-list read),
    // the tasks collection's progress, and how many task mutations wait in the outbox.
    [[nodiscard]] std::vector<std::string> taskIDs(const std::string& listID) const;
    [[nodiscard]] local_db::LocalSyncCollectionProgress tasksProgress() const;
    [[nodiscard]] std::size_t pendingTaskMutations() const;

    [[nodiscard]] runtime::FakeClock& clock() { return *clock_; }
    [[nodiscard]] const app_logic::AccountActionBundle& actions() const { return actions_; }
    [[nodiscard]] app_logic::TaskPushWorker& taskPush() { return *taskPush_; }
    [[nodiscard]] const std::vector<app_logic::PushWorkerError>& pushErrors() const {
        return *pushErrors_;
    }
    // The page requests the sync made.
    [[nodiscard]] const std::vector<app_logic::testing::FakePageRequest>& pageRequests() const {
        return remote_.state->pageRequests;
    }
    // A live task search of "w1" over the database, as the account data controller starts one.
    [[nodiscard]] std::shared_ptr<app_logic::AccountTaskQuerySubscription> observeTaskSearch(
        const std::string& query,
        app_logic::AccountTaskQuerySubscription::StateHandler onStateChange) const;
    // The application's opening of the database, for what sits beside the account's session.
    [[nodiscard]] const persistence::AccountDatabaseSession& database() const { return session_; }
    // The database opened a second time, as the widget extension opens it.
    [[nodiscard]] persistence::AccountDatabaseSession openForExtension() const;
    // A tool service whose clock reads `now` and whose zone is "UTC".
    [[nodiscard]] std::shared_ptr<app_logic::LocalMCPToolService> localMCPToolService(
        domain::Instant now) const;

private:
    persistence::testing::TemporaryDatabaseFolder folder_;
    std::shared_ptr<runtime::FakeClock> clock_;
    persistence::AccountDatabaseSession session_;
    std::shared_ptr<const local_db::LocalInitialSyncStore> store_;
    app_logic::testing::FakeInitialSyncRemoteSource remote_;
    std::shared_ptr<app_logic::InitialAccountSync> sync_;
    QNetworkAccessManager network_;
    runtime::FakeClock callClock_{0};
    std::shared_ptr<rpc::FakeIDTokenProvider> tokens_ =
        std::make_shared<rpc::FakeIDTokenProvider>();
    rpc::NoticeRecorder notices_;
    std::shared_ptr<std::vector<app_logic::PushWorkerError>> pushErrors_ =
        std::make_shared<std::vector<app_logic::PushWorkerError>>();
    std::shared_ptr<app_logic::TaskPushWorker> taskPush_;
    app_logic::AccountActionBundle actions_;
};

}  // namespace quorla::integration
