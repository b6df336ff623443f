/*
 * Supplies the callbacks through which a notification store registers the device, looks up what a
 * tap points at and moves the application there. of() gathers the needed parts of the environment
 * into one constant Inputs, and install() puts a copy of the value into each callback that uses
 * it, all sharing that Inputs. The coroutines take what they need into locals before they first
 * suspend, because the callback that started them may be gone when they resume. Both ways of
 * selecting a workspace end in selectValidWorkspace().
 */
#include "Quorla/ApplicationLifecycle/NotificationStoreActions.h"

#include <utility>
#include <variant>
#include <vector>

#include <QNetworkAccessManager>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "AppLogic/RPCPolicy/RPCErrorSessionScope.h"
#include "Domain/Core/Identifiers.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/ApplicationLifecycle/NotificationIDTokenProvider.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Navigation/NotificationNavigationCoordinator.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app {
namespace {

using app_logic::NotificationTapTarget;

// The ready state shown now, when it is `workspaceID`'s; none otherwise.
const local_db::LocalReadyTaskListState* notificationReadyIn(
    const QPointer<app_composition::AccountDataStore>& accountData,
    const std::string& workspaceID) {
    if (accountData == nullptr) {
        return nullptr;
    }
    // The result points into the store's present state, so it must not be used after a suspension;
    // readTargetTask() looks it up again instead.
    const auto* ready =
        std::get_if<local_db::LocalReadyTaskListState>(&accountData->state().local.value);
    return ready != nullptr && ready->workspace.id.value == workspaceID ? ready : nullptr;
}

}  // namespace

// The Inputs cannot be altered after this, but its QPointers and the weak error session can still
// become empty and have to be tested at the time of use.
NotificationStoreActions::NotificationStoreActions(Inputs inputs)
    : inputs_(std::make_shared<const Inputs>(std::move(inputs))) {}

NotificationStoreActions NotificationStoreActions::of(
    AppEnvironment& environment,
    std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> authentication) {
    // The controller and the authentication are kept alive by the actions; the account data store
    // and the navigator are only watched.
    return NotificationStoreActions(Inputs{
        .host = environment.runtimeConfig.serverBaseURL,
        .authentication = std::move(authentication),
        .metadata = environment.metadataProvider,
        .makeHttpClient = environment.services().makeHttpClient,
        .rpcErrorSession = environment.rpcErrorSession,
        .controller = environment.accountDataController,
        .accountData = environment.accountData.get(),
        .navigator = environment.navigator(),
    });
}

void NotificationStoreActions::install(
    app_composition::NotificationStore::Arguments& arguments) const {
    // Each callback captures a copy, not this: install() may be called on a temporary, as
    // NotificationLifecycle::makeStore() does.
    arguments.registerDevice = [actions = *this](std::string userID,
                                                 taskapp::v1::RegisterDeviceRequest request,
                                                 runtime::CallContext context) {
        return actions.registerDevice(std::move(userID), std::move(request), std::move(context));
    };
    arguments.readTargetWorkspace = [actions = *this](std::string workspaceID) {
        return actions.readTargetWorkspace(std::move(workspaceID));
    };
    arguments.currentTaskListSelection = [actions = *this] {
        return actions.currentTaskListSelection();
    };
    arguments.readTargetTask = [actions = *this](NotificationTapTarget target) {
        return actions.readTargetTask(std::move(target));
    };
    arguments.selectWorkspace = [actions = *this](std::string workspaceID) {
        return actions.selectWorkspace(std::move(workspaceID));
    };
    arguments.navigate = [actions = *this](app_logic::Route route) { actions.navigate(route); };
    // Set to do nothing rather than left empty, since calling an empty std::function throws.
    arguments.onPermissionResolved = [] {};
}

QCoro::Task<taskapp::v1::RegisterDeviceResponse> NotificationStoreActions::registerDevice(
    std::string userID, taskapp::v1::RegisterDeviceRequest request,
    runtime::CallContext context) const {
    const std::shared_ptr<const Inputs> inputs = inputs_;
    const rpc::RPCHttpClient base = inputs->makeHttpClient();
    // A session of its own, under the process's network so that the exit finds its calls.
    const QPointer<QNetworkAccessManager> session = new QNetworkAccessManager(base.network.data());
    auto transport = std::make_shared<rpc::TaskAppServiceTransport>(
        inputs->host, std::make_shared<NotificationIDTokenProvider>(inputs->authentication, userID),
        inputs->metadata, rpc::RPCHttpClient{.network = session, .clock = base.clock},
        [scope = inputs->rpcErrorSession, userID]() -> QCoro::Task<app_logic::RPCNoticeHandler> {
            // Looked up when the transport asks for the handler. Once the error session is gone,
            // notices are dropped, while the call's own error still reaches the caller below.
            if (const auto held = scope.lock()) {
                co_return held->handler(userID);
            }
            co_return [](app_logic::RPCErrorNotice) -> QCoro::Task<void> { co_return; };
        });
    // Keeping the exception lets success and failure share one cleanup. Exactly one of the two is
    // set when the try block ends, so the response is there once the rethrow has been passed.
    std::exception_ptr failure;
    std::optional<taskapp::v1::RegisterDeviceResponse> response;
    try {
        response = co_await transport->registerDevice(request, std::move(context));
    } catch (...) {
        failure = std::current_exception();
    }
    // The transport is let go before the session it works over.
    transport.reset();
    // The session is null here if its parent network was destroyed during the call and took it
    // along. Otherwise deleteLater() waits for the event loop, as this code may be resuming from
    // within one of the session's own signals.
    if (session != nullptr) {
        session->deleteLater();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return std::move(*response);
}

QCoro::Task<std::optional<app_logic::NotificationTapWorkspace>>
NotificationStoreActions::readTargetWorkspace(std::string workspaceID) const {
    const std::shared_ptr<const Inputs> inputs = inputs_;
    const std::shared_ptr<app_logic::AccountDataController> controller = inputs->controller;
    // Taken as it is: the controller finds no state for what names no workspace of the user.
    domain::WorkspaceId workspace{std::move(workspaceID)};
    // Unlike readTargetTask(), this asks for the workspace by its identifier and does not require
    // it to be the one shown.
    const std::optional<local_db::LocalReadyTaskListState> ready =
        co_await controller->readWorkspaceContext(std::move(workspace));
    if (!ready) {
        co_return std::nullopt;
    }
    app_logic::NotificationTapWorkspace result{
        .id = ready->workspace.id.value, .lists = {}, .tasks = {}};
    for (const domain::List& list : ready->lists) {
        result.lists.push_back(list.id.value);
    }
    co_return result;
}

app_logic::TaskListRoute::Selection NotificationStoreActions::currentTaskListSelection() const {
    // The return type is not optional, so without a navigator the answer is the first list.
    if (inputs_->navigator == nullptr) {
        return app_logic::TaskListRoute::FirstList{};
    }
    return inputs_->navigator->state().taskList.selection;
}

QCoro::Task<std::optional<app_logic::NotificationTapTask>> NotificationStoreActions::readTargetTask(
    NotificationTapTarget target) const {
    const std::shared_ptr<const Inputs> inputs = inputs_;
    const std::optional<std::string> workspaceID = target.workspaceId();
    if (!workspaceID) {
        co_return std::nullopt;
    }
    const auto* before = notificationReadyIn(inputs->accountData, *workspaceID);
    if (before == nullptr) {
        co_return std::nullopt;
    }
    // Copied, because the state that `before` points into may be replaced at the first suspension;
    // the check at the end needs the user from the start.
    const domain::UserId userID = before->user.id;
    // Points into the target parameter, which the coroutine frame owns, so it stays valid across
    // the reads.
    const auto* comment = std::get_if<NotificationTapTarget::Comment>(&target.value);
    const std::optional<std::string> taskID = target.taskId();
    if (!taskID) {
        co_return std::nullopt;
    }
    const std::shared_ptr<app_logic::AccountDataController> controller = inputs->controller;
    auto taskQuery = controller->observeTask(domain::TaskId{*taskID});
    if (!taskQuery) {
        co_return std::nullopt;
    }
    const auto task = co_await app_logic::read(std::move(*taskQuery));
    // Two layers are tested: the outer is empty when the read failed, the inner when there is no
    // such task.
    if (!task || !task->has_value()) {
        co_return std::nullopt;
    }
    const domain::Task& loaded = **task;
    std::vector<std::string> commentIDs;
    // Only a comment target pays for the second read. If the comments cannot be read, the task is
    // still returned with an empty list.
    if (comment != nullptr) {
        if (auto commentsQuery = controller->observeTaskComments(loaded.id)) {
            const auto comments = co_await app_logic::read(std::move(*commentsQuery));
            if (comments) {
                for (const domain::Comment& each : comments->comments) {
                    commentIDs.push_back(each.id.value);
                }
            }
        }
    }
    // The shown state may have changed during the reads. If user "a" had workspace "w" open and
    // "b" has it open now, the workspace still matches but the user does not, and the task read
    // for "a" is dropped.
    const auto* after = notificationReadyIn(inputs->accountData, *workspaceID);
    if (after == nullptr || after->user.id != userID) {
        co_return std::nullopt;
    }
    co_return app_logic::NotificationTapTask{
        .id = loaded.id.value, .listId = loaded.listId.value, .commentIds = std::move(commentIDs)};
}

QCoro::Task<void> NotificationStoreActions::selectWorkspace(std::string workspaceID) const {
    // Copied before the wait, because this may belong to a callback that is gone when the
    // coroutine resumes.
    const NotificationStoreActions actions = *this;
    // The wait lets the task detail finish while the old workspace is still selected. Without a
    // navigator the selection goes ahead directly.
    if (const QPointer<ui::AppNavigator> navigator = inputs_->navigator) {
        co_await navigator->finishTaskDetailBeforeChangingWorkspace();
    }
    co_await actions.selectValidWorkspace(std::move(workspaceID));
}

void NotificationStoreActions::navigate(const app_logic::Route& route) const {
    // The coordinator is a local that ends with this call, and its action holds its own copy of
    // the actions. That action goes straight to selectValidWorkspace(), without the wait for the
    // task detail made in selectWorkspace().
    const ui::NotificationNavigationCoordinator coordinator{
        .navigator = inputs_->navigator,
        .selectWorkspaceAction = [actions = *this](std::string workspaceID) {
            return actions.selectValidWorkspace(std::move(workspaceID));
        }};
    coordinator.navigate(route);
}

QCoro::Task<void> NotificationStoreActions::selectValidWorkspace(std::string workspaceID) const {
    const std::shared_ptr<app_logic::AccountDataController> controller = inputs_->controller;
    auto workspace = domain::Identifiers::createWorkspaceId(std::move(workspaceID));
    // An identifier that fails validation ends here, before the controller is called, so the
    // present selection stays.
    if (!workspace) {
        co_return;
    }
    // The controller takes an optional selection; from here it is always given one that holds a
    // workspace.
    std::optional<domain::WorkspaceId> selected = std::move(*workspace);
    co_await controller->selectWorkspace(std::move(selected));
}

}  // namespace quorla::app
