// The workspace hosts of the window over the environment: the new-workspace sheet's, made each
// time the sheet shows, and the workspace settings route's.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "Domain/Core/Identifiers.h"

class QObject;

namespace quorla::app_composition {
class WorkspaceSharingStore;
}

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::app {

class AppEnvironment;
class RootWorkspaceHost;

// A new host owned by `owner`; none once the environment is gone.
using MakeRootWorkspaceHost = std::function<RootWorkspaceHost*(QObject* owner)>;
using RootWorkspaceCompletion =
    std::function<QCoro::Task<void>(domain::WorkspaceId workspaceId, bool createdShared)>;
using RootWorkspaceStorePrepared =
    std::function<void(const std::shared_ptr<app_composition::WorkspaceSharingStore>&)>;

// The new-workspace sheet's hosts over the environment (held weakly), with the navigator's pending
// invitation token, finishing through `onComplete` and handing each store built to `onPrepared`.
[[nodiscard]] MakeRootWorkspaceHost rootNewWorkspaceHosts(AppEnvironment& environment,
                                                          RootWorkspaceCompletion onComplete,
                                                          RootWorkspaceStorePrepared onPrepared);

// The workspace whose members the user asked to invite, until its settings take it over.
using RootAwaitedInvitation = std::shared_ptr<std::optional<domain::WorkspaceId>>;

// The task list's "invite members": with a ready task list, awaits its workspace and opens the
// workspace settings; nothing otherwise.
[[nodiscard]] std::function<void()> rootInviteMembers(AppEnvironment& environment,
                                                      RootAwaitedInvitation awaited);

// The settings route's hosts over the environment (held weakly): the current workspace's
// settings, their notices worded after `displaySettings`, which outlive the hosts, each store
// built handed to `onPrepared`. A host made while `awaited` names the shown workspace invites at
// once; each host made ends the wait.
[[nodiscard]] MakeRootWorkspaceHost rootWorkspaceSettingsHosts(
    AppEnvironment& environment, ui::DisplaySettingsStore* displaySettings,
    RootAwaitedInvitation awaited, RootWorkspaceStorePrepared onPrepared = {});

}  // namespace quorla::app
