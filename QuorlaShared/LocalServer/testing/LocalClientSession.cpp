/*
 * Composes an account session from the client's sync source, transport and fake clock, and turns
 * its asynchronous calls into blocking ones for a test. Actions, synchronisation and pushing go
 * through the opened session, whose callbacks record push errors and rejections in state shared
 * with this object. Outbox counts and unchecked mutations use a short-lived second connection to
 * the same account database instead. Reads of tasks and workspaces go through the session's store,
 * and the user configuration through its local source.
 */
#include "LocalServer/testing/LocalClientSession.h"

#include <stdexcept>
#include <utility>

#include "AppComposition/AccountSession/AccountDataSessionFactory.h"
#include "AppComposition/AccountSession/SystemUUIDGenerator.h"
#include "AppLogic/Actions/TaskMutationCommit.h"
#include "AppLogic/LocalRepository/OffloadedLocalMutationRepositories.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncPorts.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_server::testing {
namespace {

QCoro::Task<std::int64_t> notDetermined() {
    co_return 0;
}

// Unwraps a read result by moving its value out, and turns a failed read into an exception that
// carries `what`. Taking the result by value lets callers pass a temporary and keep the answer
// after its source has closed.
template <class Result>
auto valueOrThrow(Result result, const char* what) {
    if (!result) {
        throw std::runtime_error(what);
    }
    return std::move(*result);
}

}  // namespace

LocalClientSession::LocalClientSession(LocalServerClient& client)
    : client_(client),
      // The client's clock, which the client owns and outlives this.
      clock_(std::shared_ptr<runtime::Clock>(&client.clock(), [](runtime::Clock*) {})),
      environment_(
          persistence::testing::accountDatabaseTestEnvironment(folder_.file("containers"), clock_)),
      analytics_(std::make_shared<app_logic::testing::RecordingProductAnalytics>()),
      userConfig_(environment_),
      diagnostics_(clock_, &notDetermined) {
    // The session is bound to this uid for its whole life, so a user has to be signed in before
    // construction.
    const auto user = client.auth().currentUser();
    if (!user) {
        throw std::runtime_error("nobody is signed in");
    }
    uid_ = user->uid;
    auto ids = std::make_shared<app_composition::SystemUUIDGenerator>();
    // The factory receives the addresses of userConfig_ and diagnostics_. session_ is declared
    // after both, so it is destroyed while they still exist. The rpc function ignores the user id
    // and hands out the client's one transport, again with a deleter that does nothing.
    const app_composition::AccountDataSessionFactory factory{
        .remoteSource = client.syncSource().makeInitialSyncRemoteBridge(),
        .rpc = [transport = std::shared_ptr<app_logic::TaskAppRPC>(&client.transport(),
                                                                   [](app_logic::TaskAppRPC*) {})](
                   const domain::UserId&) { return transport; },
        .clock = clock_,
        .waitClock = clock_,
        .attachmentCacheEvictions = std::make_shared<app_logic::testing::FakeEvictionEffects>(),
        .workspaceArtifacts = std::make_shared<app_logic::testing::FakeArtifactCleanup>(),
        .operationIDs = ids,
        .subtaskIDs = ids,
        .commentIDs = ids,
        .now =
            [clock = clock_] {
                const auto milliseconds = static_cast<std::int64_t>(clock->nowMilliseconds());
                // Splits milliseconds into whole seconds and the rest in nanoseconds: 1,234,567 ms
                // becomes 1,234 s and 567,000,000 ns.
                return domain::Instant{.seconds = milliseconds / 1000,
                                       .nanoseconds = milliseconds % 1000 * 1'000'000};
            },
        .readingLanguageHint = [] { return sync::ReadingLanguageHint::none; },
        .directory = std::nullopt,
        .environment = environment_,
        .analytics = analytics_,
        .userConfigLocalSource = &userConfig_,
        .supportDiagnosticsSource = &diagnostics_,
        .didStopPush = [] {},
        .onTaskCompleted = []() -> QCoro::Task<void> { co_return; },
    };
    // The callbacks hold the failure list and the counter by shared pointer rather than through
    // `this`, so they stay valid for as long as the session keeps them. A sync error is dropped
    // here because synchronize() reports it to its caller.
    app_logic::AccountDataSessionCallbacks callbacks{
        .syncFailed = [](app_logic::InitialAccountSyncError) -> QCoro::Task<void> { co_return; },
        .pushFailed = [failures =
                           pushFailures_](app_logic::PushWorkerError error) -> QCoro::Task<void> {
            failures->push_back(error);
            co_return;
        },
        .permanentlyRejected = [count = permanentRejections_]() -> QCoro::Task<void> {
            ++*count;
            co_return;
        },
        .listDeletionLimitExceeded = []() -> QCoro::Task<void> { co_return; },
    };
    session_ = runtime::runToCompletion(factory.open(domain::UserId{uid_}, std::move(callbacks)));
}

// The session is disposed first, then work still running off the main thread is finished, all
// before the members and the database folder are destroyed.
LocalClientSession::~LocalClientSession() {
    if (session_) {
        runtime::runToCompletion(session_->dispose(), std::chrono::seconds(60));
    }
    runtime::finishOffloadedWork();
}

void LocalClientSession::synchronize(bool full) {
    runtime::runToCompletion(session_->synchronize(full, runtime::CancellationToken()),
                             std::chrono::seconds(60));
}

// Nothing here drives the returned task: the caller has to run it, and this object must outlive
// it.
QCoro::Task<void> LocalClientSession::synchronizing() {
    return session_->synchronize(false, runtime::CancellationToken());
}

void LocalClientSession::startPush() {
    runtime::runToCompletion(session_->startPush());
}

void LocalClientSession::flushPush() {
    runtime::runToCompletion(session_->flushPush(), std::chrono::seconds(60));
}

const app_logic::AccountActionBundle& LocalClientSession::actions() const {
    return *session_->actions;
}

// Opens the session's own database again under the same uid and environment. The callers in this
// class close it when they are done.
persistence::AccountDatabaseSession LocalClientSession::openSecondConnection() const {
    return persistence::AccountDatabaseSession::openForExtension(uid_, std::nullopt, environment_);
}

// Commits straight to the task repository, bypassing the action bundle, so the mutation lands in
// the same outbox that the session pushes from.
void LocalClientSession::queueUnchecked(const domain::Task& nextTask,
                                        sync::TaskMutationCommand command,
                                        const std::string& operationId) {
    auto second = openSecondConnection();
    const auto committed = runtime::runToCompletion(app_logic::commitTaskMutation(
        std::make_shared<app_logic::OffloadedLocalTaskMutationRepository>(
            second.taskMutationRepository),
        nextTask, std::move(command), sync::LocalOperationId{operationId}));
    // The repository hands its work off the main thread, so that work has to end before the
    // connection closes. The result is checked after the close, so a refused commit does not leave
    // the connection open.
    runtime::finishOffloadedWork();
    second.close();
    if (!committed) {
        throw std::runtime_error("the unchecked mutation was not committed");
    }
}

// A failed read answers none here, whereas task() throws. None also differs from an empty vector,
// which means a read that found no workspaces.
std::optional<std::vector<domain::Workspace>> LocalClientSession::workspaces() const {
    auto read = session_->store->readWorkspaces(domain::UserId{uid_});
    if (!read) {
        return std::nullopt;
    }
    return std::move(*read);
}

std::optional<firestore::UserConfig> LocalClientSession::userConfig() const {
    const auto& query = userConfig_.query();
    if (!query) {
        return std::nullopt;
    }
    const auto read = query->reader();
    // Two conditions give none at this point: the read failed, or it succeeded and found no
    // configuration.
    if (!read || !*read) {
        return std::nullopt;
    }
    return (*read)->config;
}

// Runs the observation's reader once for a snapshot and subscribes to nothing. Call it again to
// see a later state.
std::optional<domain::Task> LocalClientSession::task(const std::string& workspaceId,
                                                     const std::string& taskId) const {
    return valueOrThrow(
        session_->store->observeTask(domain::WorkspaceId{workspaceId}, domain::TaskId{taskId})
            .reader(),
        "the task does not read");
}

// Counts stored outbox rows, not attempts. The positions are held by value, so they can be counted
// after the connection has closed.
std::size_t LocalClientSession::pendingTaskMutations() const {
    auto second = openSecondConnection();
    const auto positions = valueOrThrow(second.taskOutboxRepository.readPendingMutationPositions(),
                                        "the task outbox does not read");
    second.close();
    return positions.value.size();
}

// Covers the list outbox alone: with two task mutations and one list mutation waiting, this
// answers 1 and pendingTaskMutations() answers 2.
std::size_t LocalClientSession::pendingListMutations() const {
    auto second = openSecondConnection();
    const auto positions = valueOrThrow(second.listOutboxRepository.readPendingMutationPositions(),
                                        "the list outbox does not read");
    second.close();
    return positions.value.size();
}

}  // namespace quorla::local_server::testing
