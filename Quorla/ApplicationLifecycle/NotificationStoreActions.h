// What the notification store is given to reach the application: the device's registration with
// the server, the local data a tapped notification points at, the workspace selection and the
// navigation.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "AppComposition/Notifications/NotificationStore.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/Notifications/NotificationTapLocalState.h"
#include "AppLogic/Notifications/NotificationTapTarget.h"
#include "RPC/Protocol/HttpExchange.h"
#include "Runtime/CallContext.h"

namespace quorla::app_composition {
class AccountDataStore;
}

namespace quorla::app_logic {
class AccountDataController;
class ClientMetadataProviding;
class RPCErrorSessionScope;
}  // namespace quorla::app_logic

namespace quorla::firebase_adapters {
class FirebaseAuthAdapter;
}

namespace quorla::ui {
class AppNavigator;
}

namespace quorla::app {

class AppEnvironment;

// Main thread only; a value, copied into each action, that keeps nothing between calls. Local
// reads never throw: a missing session or state, a mismatch or a failed read is no value.
class NotificationStoreActions {
public:
    struct Inputs {
        // The server's base URL.
        std::string host;
        std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> authentication;
        std::shared_ptr<const app_logic::ClientMetadataProviding> metadata;
        // Its network parents each registration's own; its clock times the calls.
        std::function<rpc::RPCHttpClient()> makeHttpClient;
        std::weak_ptr<app_logic::RPCErrorSessionScope> rpcErrorSession;
        std::shared_ptr<app_logic::AccountDataController> controller;
        QPointer<app_composition::AccountDataStore> accountData;
        QPointer<ui::AppNavigator> navigator;
    };

    explicit NotificationStoreActions(Inputs inputs);
    // Over the environment's server, metadata, notices, account data and navigator, with the
    // authentication adapter made with the store.
    [[nodiscard]] static NotificationStoreActions of(
        AppEnvironment& environment,
        std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> authentication);

    // Sets the store's seven actions to these.
    void install(app_composition::NotificationStore::Arguments& arguments) const;

    // A new transport over a new HTTP session for every call, its token `userID`'s and its notices
    // the error session's for `userID`; the request goes as the store built it, and the
    // transport's error is thrown.
    [[nodiscard]] QCoro::Task<taskapp::v1::RegisterDeviceResponse> registerDevice(
        std::string userID, taskapp::v1::RegisterDeviceRequest request,
        runtime::CallContext context) const;
    // The ready state of the workspace: its lists in order and no tasks.
    [[nodiscard]] QCoro::Task<std::optional<app_logic::NotificationTapWorkspace>>
    readTargetWorkspace(std::string workspaceID) const;
    [[nodiscard]] app_logic::TaskListRoute::Selection currentTaskListSelection() const;
    // The task of a task or comment target in the ready workspace, with every comment of a comment
    // target (none when they cannot be read); none when the user or the workspace shown changed
    // while it read.
    [[nodiscard]] QCoro::Task<std::optional<app_logic::NotificationTapTask>> readTargetTask(
        app_logic::NotificationTapTarget target) const;
    // Leaves the task detail first, then selects the workspace.
    [[nodiscard]] QCoro::Task<void> selectWorkspace(std::string workspaceID) const;
    void navigate(const app_logic::Route& route) const;
    // The selection shared by the two above: an identifier that is not a workspace's does nothing.
    [[nodiscard]] QCoro::Task<void> selectValidWorkspace(std::string workspaceID) const;

private:
    std::shared_ptr<const Inputs> inputs_;
};

}  // namespace quorla::app
