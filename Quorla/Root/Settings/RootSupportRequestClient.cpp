/*
 * Sends each support submission through a freshly made server client and turns exceptions into
 * failure results. The factory reads the signed-in user once and gives that identifier to both the
 * transport and the diagnostics callback, so the two agree. The callback compares it with the
 * current user on both sides of its wait, which makes an account switch in between end in a
 * rejected authentication.
 */
#include "Quorla/Root/Settings/RootSupportRequestClient.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <QPointer>

#include "AppComposition/Settings/RPCSupportRequestClient.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/Support/SupportRequestRPCLogic.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/SessionTransports.h"
#include "Quorla/Root/RootPurge.h"

namespace quorla::app {
namespace {

app_logic::RPCFailure supportClientUnauthenticated() {
    return app_logic::RPCFailure(app_logic::RPCFailure::AuthenticationRejected{std::nullopt});
}

// Throws unless `uid` is the user signed in now.
void requireSignedIn(const firebase_adapters::FirebaseAuthAdapter& authentication,
                     const std::string& uid) {
    const auto user = authentication.currentUser();
    if (!user || user->uid != uid) {
        throw supportClientUnauthenticated();
    }
}

// Takes its arguments by value so that they live in the coroutine's frame across the wait.
// `diagnostics` is a plain pointer and must outlive the collection.
QCoro::Task<app_logic::SupportRequestDiagnostics> collectSupportDiagnostics(
    std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> authentication, std::string uid,
    QPointer<const app_composition::TaskListStore> taskList,
    app_composition::SupportRequestDiagnosticsSource* diagnostics) {
    requireSignedIn(*authentication, uid);
    // The registration's own user is not compared: the state's user decides below.
    std::optional<app_logic::UserConfigSyncState> sync;
    if (const auto& active = ActiveUserConfig::current(); active && active->store) {
        sync = active->store->state();
    }
    std::optional<domain::WorkspaceId> workspace;
    // A requested workspace wins over the loaded one, which serves only when nothing is requested.
    // A list store destroyed in the meantime reads as null and names no workspace.
    if (taskList) {
        workspace = taskList->requestedWorkspaceID();
        if (!workspace && taskList->ready() != nullptr) {
            workspace = taskList->ready()->workspace.id;
        }
    }
    // The sync state may belong to someone else: with uid "a" and a state for "b", this is false
    // even if "b" has a pending change.
    const bool pending = sync && sync->userId().value == uid && sync->pending().has_value();
    auto collecting = diagnostics->collect(uid, std::move(workspace), pending);
    app_logic::SupportRequestDiagnostics collected = co_await std::move(collecting);
    // The user can change while the collection is suspended, so the check is repeated before the
    // result is handed out.
    requireSignedIn(*authentication, uid);
    co_return collected;
}

}  // namespace

QCoro::Task<app_logic::SupportRequestClientResult> RootSupportRequestClient::submit(
    app_logic::SupportRequestSubmission submission, runtime::CallContext context) {
    std::shared_ptr<app_composition::RPCSupportRequestClient> client;
    try {
        // Throws when nobody is signed in or the environment is gone, and neither case may escape
        // the port.
        client = makeClient_();
    } catch (...) {
        co_return app_logic::SupportRequestClientResult::failure(
            app_logic::SupportRequestRPCLogic::failure(std::current_exception()));
    }
    std::exception_ptr failure;
    try {
        auto submitting = client->submit(std::move(submission), std::move(context));
        co_return co_await std::move(submitting);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return app_logic::SupportRequestClientResult::failure(
        app_logic::SupportRequestRPCLogic::failure(failure));
}

RootSupportRequestClient::MakeClient rootSupportRequestClients(
    AppEnvironment& environment, const app_composition::TaskListStore* taskList,
    app_composition::SupportRequestDiagnosticsSource* diagnostics) {
    app_composition::SupportRequestDiagnosticsSource* source =
        diagnostics != nullptr ? diagnostics
                               : &app_composition::SupportRequestDiagnosticsSource::shared();
    // The weak reference keeps a stored factory from prolonging the environment's life; the lock
    // holds it for the length of one call.
    return [weak = environment.weak_from_this(), taskList = QPointer(taskList), source] {
        const std::shared_ptr<AppEnvironment> held = weak.lock();
        if (!held) {
            throw std::runtime_error("the application is ending");
        }
        AppEnvironment& environment = *held;
        const auto user = environment.authentication->currentUser();
        if (!user) {
            throw supportClientUnauthenticated();
        }
        return std::make_shared<app_composition::RPCSupportRequestClient>(
            makeFeatureRPC(environment, user->uid),
            [authentication = environment.authentication, uid = user->uid, taskList, source] {
                return collectSupportDiagnostics(authentication, uid, taskList, source);
            });
    };
}

}  // namespace quorla::app
