/*
 * Wires a real account database to the sync, the push worker, the actions and the tool service,
 * and drives them on the event loop. Remote documents enter through remote_, whose state is both
 * the queue of pages and the place where opened listeners appear. The sync stores them through
 * session_, and the reading methods look at that same database. Failures of the set-up and of
 * reads are thrown, so a flow stops at the cause. synchronize must run before receiveLiveTasks,
 * which needs an open listener.
 */
#include "IntegratedAccount.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/LocalRepository/OffloadedInitialSyncStores.h"
#include "AppLogic/LocalRepository/OffloadedLocalMutationRepositories.h"
#include "AppLogic/LocalRepository/OffloadedLocalOutboxRepositories.h"
#include "AppLogic/Push/MutationRPCLogic.h"
#include "AppLogic/Push/RPCMutationPushClients.h"
#include "AppLogic/Push/TaskMutationPushBackend.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "AppLogic/testing/Push/FakePushWorker.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/SyncStore/RepositorySyncStore.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "RPC/testing/TestClientMetadata.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::integration {
namespace {

using app_logic::testing::InitialAccountSyncHarness;

constexpr double kStartMilliseconds = 1'700'000'000'000;

// Blocks until the opening has finished, which lets the constructor initialize session_ directly
// in its initializer list.
persistence::AccountDatabaseSession openSession(const std::filesystem::path& containers,
                                                std::shared_ptr<runtime::Clock> clock) {
    return runtime::runToCompletion(persistence::AccountDatabaseSession::open(
        kUserID, std::nullopt,
        persistence::testing::accountDatabaseTestEnvironment(containers, std::move(clock)),
        &app_logic::InitialSyncDocumentMapper::rebuildProjectionFromRawDocument));
}

constexpr char kContainers[] = "containers";

QCoro::Task<void> noMaintenance(app_logic::WorkspaceMaintenanceSnapshot,
                                runtime::CancellationToken) {
    co_return;
}

// Gives each document an update time one second after the one before: three tasks from 1700000500
// get 1700000500, 1700000501 and 1700000502. The last task of a page thus has the latest time,
// which flows rely on when they check the cursor.
std::vector<app_logic::RemoteDocumentSnapshot> taskDocuments(const std::vector<domain::Task>& tasks,
                                                             std::int64_t updatedSeconds) {
    std::vector<app_logic::RemoteDocumentSnapshot> documents;
    for (const domain::Task& task : tasks) {
        documents.push_back(InitialAccountSyncHarness::taskDocument(task, updatedSeconds++));
    }
    return documents;
}

// Turns a failed result into an exception that carries only `what`; the result's own error is
// dropped. The result is taken by value, so its content can be moved out.
template <class Result>
auto valueOrThrow(Result result, const char* what) {
    if (!result) {
        throw std::runtime_error(what);
    }
    return std::move(*result);
}

}  // namespace

// Members are initialized in the order of their declaration in the class, and each of these uses
// an earlier one: session_ needs folder_ and clock_, and store_ needs session_. Reordering the
// declarations would read members that are not yet constructed.
IntegratedAccount::IntegratedAccount(const std::string& host)
    : clock_(std::make_shared<runtime::FakeClock>(kStartMilliseconds)),
      session_(openSession(folder_.file(kContainers), clock_)),
      store_(std::make_shared<local_db::RepositorySyncStore>(session_.initialSyncRepository)) {
    // The sync writes through an offloading wrapper around the repository that store_ reads
    // directly. That wrapper is one reason why the destructor has to wait for offloaded work
    // before it closes the session.
    sync_ = app_logic::InitialAccountSync::create({
        .source = app_logic::InitialSyncRemoteBridge(remote_),
        .store = std::make_shared<
            app_logic::OffloadedLocalInitialSyncStore<local_db::LocalInitialSyncRepository>>(
            session_.initialSyncRepository),
        .clock = clock_,
        .retryClock = clock_,
        .attachmentCacheEvictions = std::make_shared<app_logic::testing::FakeEvictionEffects>(),
        .workspaceArtifacts = std::make_shared<app_logic::testing::FakeArtifactCleanup>(),
        .userConfigStore = nullptr,
        .observeRecurrenceRepair = &noMaintenance,
        .purgeExpiredCompletedTasks = &noMaintenance,
        .onUserConfigError = [](app_logic::InitialSyncRemoteError) -> QCoro::Task<void> {
            co_return;
        },
        .onError = [](app_logic::InitialAccountSyncError) -> QCoro::Task<void> { co_return; },
    });

    // The transport gets plain pointers to network_ and callClock_. Both are declared before
    // taskPush_ and actions_, which keep the transport in use, and so are destroyed after them.
    // callClock_ is separate from clock_, so moving the account's clock does not advance the time
    // of the calls.
    auto transport = std::make_shared<rpc::TaskAppServiceTransport>(
        host, tokens_, std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
        rpc::RPCHttpClient{.network = &network_, .clock = &callClock_}, notices_.factory());
    // Shared with the lambda below, so the repository lives as long as the backend keeps that
    // lambda.
    auto listOutbox = std::make_shared<app_logic::OffloadedLocalListOutboxRepository>(
        session_.listOutboxRepository);
    // Connects the task push to the real outbox and the real RPC client, and lets it see which
    // list mutations are still pending. The callbacks for changes, effects and a full sync finish
    // at once, so a flow that needs one of these reactions has to replace them here.
    auto backend = std::make_shared<app_logic::TaskMutationPushBackend>(
        app_logic::TaskMutationPushBackendBindings{
            .outbox = std::make_shared<app_logic::OffloadedLocalTaskOutboxRepository>(
                session_.taskOutboxRepository),
            .client = std::make_shared<app_logic::RPCTaskMutationPushClient>(std::move(transport)),
            .measureRequestBytes = &app_logic::MutationRPCLogic::measureTaskRequestBytes,
            .pendingListMutations =
                [listOutbox]() -> QCoro::Task<std::vector<local_db::LocalOutboxPosition>> {
                auto reading = listOutbox->readPendingMutationPositions();
                auto positions = co_await std::move(reading);
                // An unreadable list outbox is thrown out of the coroutine to whoever awaits it,
                // and so cannot be mistaken for an outbox without pending lists.
                co_return valueOrThrow(std::move(positions), "list outbox unreadable").value;
            },
            .pendingMutationsChanged = []() -> QCoro::Task<void> { co_return; },
            // The flows' answers state no projection change, so there is nothing to apply.
            .appliedEffect = [](sync::InFlightTaskOutboxEntry) -> QCoro::Task<void> { co_return; },
            .fullSync = []() -> QCoro::Task<void> { co_return; },
        });
    // The callbacks capture the shared clock and the shared error vector and not `this`, so they
    // stay valid for as long as the worker holds them.
    taskPush_ = std::make_shared<app_logic::TaskPushWorker>(
        app_logic::PushWorkerBindings<app_logic::TaskPushBackend>{
            .backend = std::move(backend),
            .clock = clock_,
            .nowMilliseconds = [clock = clock_] { return clock->nowMilliseconds(); },
            .onError = [errors = pushErrors_](
                           app_logic::PushWorkerError error) { errors->push_back(error); },
        });

    // Has to come after taskPush_ is set, as the bundle receives that worker. Only the list push
    // is a fake. The counting generators replace random ids, so that repeated runs yield the same
    // ones.
    actions_ = app_logic::wireAccountActionBundle({
        .userId = {kUserID},
        .store = store_,
        .taskMutations = std::make_shared<app_logic::OffloadedLocalTaskMutationRepository>(
            session_.taskMutationRepository),
        .listMutations = std::make_shared<app_logic::OffloadedLocalListMutationRepository>(
            session_.listMutationRepository),
        .commentMutations = std::make_shared<app_logic::OffloadedLocalCommentMutationRepository>(
            session_.commentMutationRepository),
        .taskPush = taskPush_,
        .listPush = std::make_shared<app_logic::testing::FakePushWorker>(
            "list", std::make_shared<std::vector<std::string>>()),
        .operationIDs = std::make_shared<app_logic::testing::CountingUUIDGenerator>("op"),
        .subtaskIDs = std::make_shared<app_logic::testing::CountingUUIDGenerator>("subtask"),
        .commentIDs = std::make_shared<app_logic::testing::CountingUUIDGenerator>("comment"),
        .now =
            [clock = clock_] {
                // The cast comes first because % does not work on a double. For 1'700'000'000'123
                // milliseconds the result is 1'700'000'000 seconds and 123 * 1'000'000 =
                // 123'000'000 nanoseconds.
                const auto milliseconds = static_cast<std::int64_t>(clock->nowMilliseconds());
                return domain::Instant{.seconds = milliseconds / 1000,
                                       .nanoseconds = milliseconds % 1000 * 1'000'000};
            },
        .readingLanguageHint = [] { return sync::ReadingLanguageHint::none; },
        .onTaskCompleted = []() -> QCoro::Task<void> { co_return; },
    });
}

// Stops the two parts that start work before waiting for work already handed to other threads.
// Closing the session earlier would take the database away from under that work.
IntegratedAccount::~IntegratedAccount() {
    sync_->stop();
    runtime::runToCompletion(taskPush_->stop());
    runtime::finishOffloadedWork();
    session_.close();
}

app_logic::InitialAccountSyncResult IntegratedAccount::synchronize(
    const std::vector<domain::List>& lists, const std::vector<domain::Task>& tasks) {
    std::vector<app_logic::RemoteDocumentSnapshot> listDocuments;
    for (const domain::List& list : lists) {
        // All lists share one update time, which lies before the first task's 1700000500.
        listDocuments.push_back(InitialAccountSyncHarness::listDocument(list, 1700000400));
    }
    // Both pages are queued before the sync starts, so they are there whenever it asks for them.
    // Each call appends one page per collection.
    auto& pages = remote_.state->pages;
    pages[{kWorkspaceID, sync::SyncCollection::lists}].push_back(
        app_logic::RemoteCollectionPage{.documents = std::move(listDocuments), .isLastPage = true});
    pages[{kWorkspaceID, sync::SyncCollection::tasks}].push_back(app_logic::RemoteCollectionPage{
        .documents = taskDocuments(tasks, 1700000500), .isLastPage = true});

    // Only started here and awaited at the end. The sync needs the user and workspace documents
    // that are sent below, so waiting for its result at this point would never get them delivered.
    auto waiting = sync_->start(domain::UserId{kUserID});
    // Runs the event loop until the sync has opened its listener. Without this wait, back() could
    // be called on an empty vector, which is undefined behaviour.
    if (!runtime::runUntil([this] { return !remote_.state->users.empty(); })) {
        throw std::runtime_error("no user listener opened");
    }
    // Names the workspace the user belongs to, which the sync needs before it opens the workspace
    // listener awaited next.
    remote_.state->users.back().send(InitialAccountSyncHarness::userDocument({kWorkspaceID}));
    if (!runtime::runUntil([this] { return !remote_.state->workspaces.empty(); })) {
        throw std::runtime_error("no workspace listener opened");
    }
    remote_.state->workspaces.back().send(
        InitialAccountSyncHarness::workspaceDocument(kWorkspaceID));
    // The benchmarks store up to 100,000 tasks in one sync: a millisecond a task on a busy core.
    const auto limit = std::chrono::seconds(10) + std::chrono::milliseconds(tasks.size());
    // The limit grows with the input: no tasks leave 10 seconds, and 100,000 tasks give 10 + 100 =
    // 110 seconds.
    return runtime::runToCompletion(std::move(waiting), limit);
}

void IntegratedAccount::receiveLiveTasks(const std::vector<domain::Task>& tasks,
                                         std::int64_t updatedSeconds) {
    // Delivers to the first tasks listener that is still open and then returns, so closed
    // listeners are passed over and no second one gets the same change.
    for (const auto& listener : remote_.state->collections) {
        if (listener.collection == sync::SyncCollection::tasks && !listener.isClosed()) {
            listener.send(taskDocuments(tasks, updatedSeconds));
            return;
        }
    }
    // Reached when no sync has opened a tasks listener yet or when all of them are closed.
    // Throwing keeps a flow from waiting for a change that was never sent.
    throw std::runtime_error("no live tasks listener");
}

std::vector<std::string> IntegratedAccount::taskIDs(const std::string& listID) const {
    const auto state =
        valueOrThrow(store_
                         ->observeInitialTaskList(domain::UserId{kUserID}, domain::ListId{listID},
                                                  domain::WorkspaceId{kWorkspaceID})
                         .reader(),
                     "task list unreadable");
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state.value);
    // Throws where an empty list would be ambiguous, so an empty result means a ready list without
    // tasks. The exception also leaves any polling condition that calls this method too early.
    if (ready == nullptr) {
        throw std::runtime_error("the task list is not ready");
    }
    std::vector<std::string> ids;
    for (const domain::Task& task : ready->tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

local_db::LocalSyncCollectionProgress IntegratedAccount::tasksProgress() const {
    return valueOrThrow(store_->readCollectionProgress(domain::WorkspaceId{kWorkspaceID},
                                                       sync::SyncCollection::tasks),
                        "progress unreadable");
}

std::size_t IntegratedAccount::pendingTaskMutations() const {
    // Asks the session's repository directly and not through the offloading wrapper that the push
    // worker uses, so the count is there on return without running the event loop.
    return valueOrThrow(session_.taskOutboxRepository.readPendingMutationPositions(),
                        "task outbox unreadable")
        .value.size();
}

std::shared_ptr<app_logic::AccountTaskQuerySubscription> IntegratedAccount::observeTaskSearch(
    const std::string& query,
    app_logic::AccountTaskQuerySubscription::StateHandler onStateChange) const {
    // Searches through the same store_ that taskIDs and the actions use, so all of them work on
    // one database.
    return app_logic::AccountTaskQuerySubscription::live(
        store_->observeTaskSearch(domain::WorkspaceId{kWorkspaceID}, query, std::nullopt),
        [] { return true; }, std::move(onStateChange));
}

// Uses the same user, folder name and clock as openSession, so that both openings lead to the same
// database. The caller owns the returned session; the destructor closes only session_.
persistence::AccountDatabaseSession IntegratedAccount::openForExtension() const {
    return persistence::AccountDatabaseSession::openForExtension(
        kUserID, std::nullopt,
        persistence::testing::accountDatabaseTestEnvironment(folder_.file(kContainers), clock_));
}

std::shared_ptr<app_logic::LocalMCPToolService> IntegratedAccount::localMCPToolService(
    domain::Instant now) const {
    // `now` is copied into the callback, so the service's time stays fixed even when clock() is
    // moved. The id generator is shared by all copies of its lambda, so the counting goes on
    // across calls and does not start again.
    return app_logic::LocalMCPToolService::create(
        domain::UserId{kUserID}, store_, actions_, [now] { return now; },
        [ids = std::make_shared<app_logic::testing::CountingUUIDGenerator>("id")] {
            return ids->generate();
        },
        "page-key", "UTC", [] { return true; });
}

}  // namespace quorla::integration
