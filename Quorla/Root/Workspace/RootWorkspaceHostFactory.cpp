/*
 * Returns closures that make workspace hosts, or open the settings, at the moment they are called,
 * so each call reads the environment's state of that time. The invite action and the settings
 * maker work together through one shared optional: the action writes the workspace's identifier
 * and navigates, and the next settings host made reads it, decides whether to invite and clears
 * it. Both must therefore be given the same pointer, which must not be null.
 */
#include "Quorla/Root/Workspace/RootWorkspaceHostFactory.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::app {

MakeRootWorkspaceHost rootNewWorkspaceHosts(AppEnvironment& environment,
                                            RootWorkspaceCompletion onComplete,
                                            RootWorkspaceStorePrepared onPrepared) {
    // Needs an environment owned by a shared pointer; otherwise this is empty and each call
    // returns null.
    const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
    return [weak, onComplete = std::move(onComplete),
            onPrepared = std::move(onPrepared)](QObject* owner) -> RootWorkspaceHost* {
        const auto environment = weak.lock();
        if (!environment) {
            return nullptr;
        }
        std::optional<std::string> token;
        // Read at each call, so a link that arrived after the maker was built is still picked up.
        // Empty text becomes no token, because the host takes even an empty string for a token to
        // preview.
        if (const auto* navigator = environment->navigator();
            navigator != nullptr && !navigator->invitationTokenText().isEmpty()) {
            token = navigator->invitationTokenText().toStdString();
        }
        // The host holds the environment strongly from here on. The callbacks are copied, not
        // moved, since the same closure can make further hosts.
        return new RootWorkspaceHost(environment,
                                     {.isNew = true,
                                      .invitationToken = std::move(token),
                                      .autoInvite = false,
                                      .onComplete = onComplete,
                                      .onAutomaticInvitationShared = {},
                                      .onPrepared = onPrepared,
                                      .displaySettings = nullptr},
                                     owner);
    };
}

std::function<void()> rootInviteMembers(AppEnvironment& environment,
                                        RootAwaitedInvitation awaited) {
    const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
    return [weak, awaited = std::move(awaited)] {
        const auto environment = weak.lock();
        if (!environment) {
            return;
        }
        const auto* ready = environment->taskList(nullptr).store().ready();
        auto* navigator = environment->navigator();
        // Leaves `awaited` as it was, so a press without a ready task list or navigator does not
        // arm a later invitation.
        if (ready == nullptr || navigator == nullptr) {
            return;
        }
        *awaited = ready->workspace.id;
        // Navigates only after `awaited` is set, because opening the route can make the settings
        // host, which reads it.
        navigator->navigate(app_logic::WorkspaceSettingsRoute{});
    };
}

MakeRootWorkspaceHost rootWorkspaceSettingsHosts(AppEnvironment& environment,
                                                 ui::DisplaySettingsStore* displaySettings,
                                                 RootAwaitedInvitation awaited,
                                                 RootWorkspaceStorePrepared onPrepared) {
    const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
    return [weak, displaySettings, awaited = std::move(awaited),
            onPrepared = std::move(onPrepared)](QObject* owner) -> RootWorkspaceHost* {
        const auto environment = weak.lock();
        if (!environment) {
            return nullptr;
        }
        const auto* ready = environment->taskList(nullptr).store().ready();
        // Worked out before the reset below. Awaiting workspace 1 with 1 shown gives true; with 2
        // shown, no ready task list or nothing awaited it gives false.
        const bool autoInvite = *awaited && ready != nullptr && ready->workspace.id == **awaited;
        // Cleared even when the workspaces differ, so one request serves at most one host and
        // opening the settings later does not invite by surprise.
        awaited->reset();
        return new RootWorkspaceHost(environment,
                                     {.isNew = false,
                                      .invitationToken = std::nullopt,
                                      .autoInvite = autoInvite,
                                      .onComplete = {},
                                      .onAutomaticInvitationShared = {},
                                      .onPrepared = onPrepared,
                                      .displaySettings = displaySettings},
                                     owner);
    };
}

}  // namespace quorla::app
