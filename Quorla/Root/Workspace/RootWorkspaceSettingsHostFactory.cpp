/*
 * Builds the two hosts that the workspace settings place, giving each raw pointers into the
 * environment and passing `owner` to its constructor. The background image host gets everything at
 * construction. The notification host also gets callbacks that look the environment up when they
 * are called, and a connection that hands it each replaced account link.
 */
#include "Quorla/Root/Workspace/RootWorkspaceSettingsHostFactory.h"

#include <memory>
#include <optional>
#include <utility>

#include <QObject>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Notifications/NotificationStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/RootClocks.h"
#include "Quorla/Root/Workspace/RootNotificationSettingsLauncher.h"
#include "Quorla/Root/Workspace/RootWorkspaceBackgroundImageHost.h"
#include "Quorla/Root/Workspace/RootWorkspaceNotificationSettingsHost.h"
#include "Runtime/BundleInfo.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {

RootWorkspaceBackgroundImageHost* makeRootWorkspaceBackgroundImageHost(
    AppEnvironment& environment, ui::DisplaySettingsStore* displaySettings, std::string workspaceID,
    QObject* owner) {
    return new RootWorkspaceBackgroundImageHost(
        {.taskList = &environment.taskList(displaySettings).store(),
         .accountData = environment.accountData.get(),
         .images = environment.workspaceBackgrounds.get(),
         .notices = environment.notices.get(),
         .displaySettings = displaySettings},
        std::move(workspaceID), owner);
}

RootWorkspaceNotificationSettingsHost* makeRootWorkspaceNotificationSettingsHost(
    AppEnvironment& environment, ui::DisplaySettingsStore* displaySettings,
    domain::WorkspaceId workspaceID, QObject* owner) {
    // Needs the environment to be held by a shared_ptr: otherwise this weak pointer is empty, both
    // lookups below return null and replaced account links are ignored.
    const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
    // Read once here and moved into `openSettings`, so opening the settings later does not touch
    // the environment.
    std::optional<std::string> bundleIdentifier =
        environment.services().bundle.text(runtime::kBundleIdentifierInfoKey);
    auto* host = new RootWorkspaceNotificationSettingsHost(
        RootWorkspaceNotificationSettingsInputs{
            .accountData = environment.accountData.get(),
            .accountLink = &environment.accountLink(),
            .notificationStore = [weak]() -> std::shared_ptr<app_composition::NotificationStore> {
                const std::shared_ptr<AppEnvironment> held = weak.lock();
                return held ? held->notificationStore() : nullptr;
            },
            .featureRPC = [weak](const std::optional<std::string>& userID)
                -> std::shared_ptr<app_logic::TaskAppRPC> {
                const std::shared_ptr<AppEnvironment> held = weak.lock();
                // `held` keeps the environment alive while the factory is fetched and called with
                // it; once the environment is gone the result is null.
                return held ? held->featureRPCFactory()(*held, userID) : nullptr;
            },
            .notices = environment.notices.get(),
            .displaySettings = displaySettings,
            .openSettings =
                [bundleIdentifier = std::move(bundleIdentifier)] {
                    openNotificationSettings(bundleIdentifier, RootProgramLauncher::system());
                },
            .operationID = [] { return newLowerCaseUUID(); },
        },
        std::move(workspaceID), owner);
    // The host was given a raw account link pointer, so a replacement must be passed on. With
    // `host` as the connection's context object, its destruction ends the connection, so the
    // captured raw `host` is not used afterwards.
    QObject::connect(&environment, &AppEnvironment::accountLinkChanged, host, [host, weak] {
        if (const std::shared_ptr<AppEnvironment> held = weak.lock()) {
            host->setAccountLink(&held->accountLink());
        }
    });
    return host;
}

}  // namespace quorla::app
