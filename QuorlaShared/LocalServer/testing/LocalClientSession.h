// The client's account session of one signed-in user of a local server, opened by the
// application's own session composition over a real account database in a temporary folder: its
// actions, outboxes, push workers and task service transport, and its initial sync and live
// listeners over the client's document adapters.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigLocalSource.h"
#include "AppLogic/AccountData/OpenedAccountDataSession.h"
#include "AppLogic/Push/PushWorkerError.h"
#include "Domain/Task/Task.h"
#include "Domain/Workspace/Workspace.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::app_logic::testing {
class RecordingProductAnalytics;
}

namespace quorla::local_server::testing {

class LocalServerClient;

// Main thread only; the client outlives it. Every clock of the session is the client's fake
// clock: a test moves the push debounce, the retries and the listeners' back-off by advancing it.
class LocalClientSession {
public:
    // Opens the session of the client's signed-in user; starts nothing.
    explicit LocalClientSession(LocalServerClient& client);
    // Stops the push and the sync and closes the database.
    ~LocalClientSession();
    LocalClientSession(const LocalClientSession&) = delete;
    LocalClientSession& operator=(const LocalClientSession&) = delete;

    // One synchronisation pass (throws the sync's failure), a full one when `full` (what the
    // application runs after a permanent rejection); the live listeners go on after it.
    void synchronize(bool full = false);
    // The same pass as a task, for a test that moves the clock while it runs.
    [[nodiscard]] QCoro::Task<void> synchronizing();
    void startPush();
    // Pushes what is pending now and returns when both workers have.
    void flushPush();

    [[nodiscard]] const app_logic::AccountActionBundle& actions() const;

    // Queues `command` under `operationId` with `nextTask` as the device's copy, as an action
    // commits it but without the action's checks: what a client holding other rules would send.
    void queueUnchecked(const domain::Task& nextTask, sync::TaskMutationCommand command,
                        const std::string& operationId);

    // The task as the device shows it now; none when it has no such task.
    [[nodiscard]] std::optional<domain::Task> task(const std::string& workspaceId,
                                                   const std::string& taskId) const;
    // The user's workspaces as the device holds them now, in the user's order; none while the
    // device has no user row or misses a workspace row of it.
    [[nodiscard]] std::optional<std::vector<domain::Workspace>> workspaces() const;
    // The user's configuration as the device's own copy holds it now; none before it has one.
    [[nodiscard]] std::optional<firestore::UserConfig> userConfig() const;
    // The task mutations that wait in the outbox, in flight or not.
    [[nodiscard]] std::size_t pendingTaskMutations() const;
    [[nodiscard]] std::size_t pendingListMutations() const;
    // What the push workers reported, in order.
    [[nodiscard]] const std::vector<app_logic::PushWorkerError>& pushFailures() const {
        return *pushFailures_;
    }
    // How often the server refused a pushed mutation for good.
    [[nodiscard]] int permanentRejections() const { return *permanentRejections_; }

private:
    [[nodiscard]] persistence::AccountDatabaseSession openSecondConnection() const;

    LocalServerClient& client_;
    std::string uid_;
    persistence::testing::TemporaryDatabaseFolder folder_;
    std::shared_ptr<runtime::Clock> clock_;
    persistence::AccountDatabaseEnvironment environment_;
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics_;
    app_composition::UserConfigLocalSource userConfig_;
    app_composition::SupportRequestDiagnosticsSource diagnostics_;
    std::shared_ptr<std::vector<app_logic::PushWorkerError>> pushFailures_ =
        std::make_shared<std::vector<app_logic::PushWorkerError>>();
    std::shared_ptr<int> permanentRejections_ = std::make_shared<int>(0);
    std::optional<app_logic::OpenedAccountDataSession> session_;
};

}  // namespace quorla::local_server::testing
