#include "Quorla/Root/Workspace/RootWorkspaceHostFactory.h"

#include <memory>
#include <optional>
#include <string>

#include <QPointer>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::app {
namespace {

QCoro::Task<void> rootNewWorkspaceCompleted(std::weak_ptr<AppEnvironment> weak,
                                            domain::WorkspaceId workspaceId, bool shared) {
    const auto environment = weak.lock();
    if (!environment) {
        co_return;
    }
    QPointer<ui::AppNavigator> navigator = environment->navigator();
    app_composition::TaskListStore& taskList = environment->taskList(nullptr).store();
    domain::WorkspaceId selected = workspaceId;
    runtime::CancellationToken uncancelled;
    const bool shown =
        co_await taskList.selectWorkspaceAfterSharing(std::move(selected), uncancelled);
    if (!shown || !navigator || !navigator->newWorkspacePresented()) {
        co_return;
    }
    const app_composition::InvitationLinkStore* links = environment->services().invitationLinks;
    if (!shared && links != nullptr && links->state().pending) {
        co_return;
    }
    navigator->showTaskList(app_logic::TaskListRoute{
        .selection = app_logic::TaskListRoute::FirstList{}, .workspaceId = workspaceId.value});
    navigator->setNewWorkspacePresented(false);
}

}  // namespace

MakeRootWorkspaceHost rootNewWorkspaceHosts(AppEnvironment& environment) {
    const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
    return [weak](QObject* owner) -> RootWorkspaceHost* {
        const auto environment = weak.lock();
        if (!environment) {
            return nullptr;
        }
        std::optional<std::string> token;
        if (const auto* navigator = environment->navigator();
            navigator != nullptr && !navigator->invitationTokenText().isEmpty()) {
            token = navigator->invitationTokenText().toStdString();
        }
        return new RootWorkspaceHost(environment,
                                     {.isNew = true,
                                      .invitationToken = std::move(token),
                                      .autoInvite = false,
                                      .onComplete = [weak](domain::WorkspaceId workspaceId,
                                                           bool shared) -> QCoro::Task<void> {
                                          return rootNewWorkspaceCompleted(
                                              weak, std::move(workspaceId), shared);
                                      },
                                      .onAutomaticInvitationShared = {},
                                      .onPrepared = {},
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
        if (ready == nullptr || navigator == nullptr) {
            return;
        }
        *awaited = ready->workspace.id;
        navigator->navigate(app_logic::WorkspaceSettingsRoute{});
    };
}

MakeRootWorkspaceHost rootWorkspaceSettingsHosts(AppEnvironment& environment,
                                                 ui::DisplaySettingsStore* displaySettings,
                                                 RootAwaitedInvitation awaited) {
    const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
    return [weak, displaySettings,
            awaited = std::move(awaited)](QObject* owner) -> RootWorkspaceHost* {
        const auto environment = weak.lock();
        if (!environment) {
            return nullptr;
        }
        const auto* ready = environment->taskList(nullptr).store().ready();
        const bool autoInvite = *awaited && ready != nullptr && ready->workspace.id == **awaited;
        awaited->reset();
        return new RootWorkspaceHost(environment,
                                     {.isNew = false,
                                      .invitationToken = std::nullopt,
                                      .autoInvite = autoInvite,
                                      .onComplete = {},
                                      .onAutomaticInvitationShared = {},
                                      .onPrepared = {},
                                      .displaySettings = displaySettings},
                                     owner);
    };
}

}  // namespace quorla::app
