// The workspace flows of the root that outlive one screen: personal use, the new-workspace
// sheet's completion and the invitation of a workspace created there, the invitations the task
// list and the task detail ask for, and the pending invitation link kept in step with the account.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>

#include "AppLogic/Navigation/Route.h"
#include "AppLogic/WorkspaceSharing/InvitationLinkState.h"
#include "Domain/Core/Identifiers.h"
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"
#include "Quorla/Root/Workspace/RootWorkspaceHostFactory.h"
#include "Runtime/TaskHandle.h"
#include "UI/Navigation/RouteValue.h"

namespace quorla::app_composition {
class WorkspaceSharingStore;
}

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::app {

class AppEnvironment;

// Main thread only; made over an environment that outlives it, its notices worded after
// `displaySettings` (none: the fallback language), which outlive it too. It follows the
// environment's stores (a replaced account link store too) and runs the root's change handlers
// on their changes; every late result is checked again against the user, the workspace and the
// sheet it started with.
class RootWorkspaceFlows final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root")
    // The stack inside the new-workspace sheet.
    Q_PROPERTY(QList<quorla::ui::RouteValue> newWorkspacePath READ newWorkspacePathValues WRITE
                   setNewWorkspacePathValues NOTIFY newWorkspacePathChanged)
    Q_PROPERTY(bool accountLinkReady READ accountLinkReady NOTIFY accountLinkStateChanged)
    // The share sheet's invitation of a created workspace, {message, url}, or null when closed.
    Q_PROPERTY(
        QVariant createdInvitation READ createdInvitationValue NOTIFY createdInvitationChanged)

public:
    RootWorkspaceFlows(std::shared_ptr<AppEnvironment> environment,
                       ui::DisplaySettingsStore* displaySettings, QObject* parent = nullptr);
    ~RootWorkspaceFlows() override;

    // The new-workspace sheet's hosts: completed through `complete`, their stores kept as the
    // sheet's.
    [[nodiscard]] MakeRootWorkspaceHost newWorkspaceHosts();
    // The settings route's hosts: inviting at once for the awaited workspace, their stores kept
    // as the settings'.
    [[nodiscard]] MakeRootWorkspaceHost settingsHosts();
    // The task list's "invite members".
    [[nodiscard]] std::function<void()> inviteMembers();
    // The task detail's: opens the workspace settings from the detail when a workspace shows.
    [[nodiscard]] std::function<void()> inviteMembersFromTaskDetail();

    // The view without workspaces: personal use for `userID`, one run at a time.
    QCoro::Task<void> ensurePersonalWorkspace(std::string userID);
    // The new-workspace sheet's completion; `shared` only for a shared workspace created there.
    QCoro::Task<void> complete(domain::WorkspaceId workspaceId, bool shared);
    // The new-workspace sheet has been dismissed.
    Q_INVOKABLE void newWorkspaceDidDismiss();
    QCoro::Task<void> shareCreatedWorkspaceInvitation(domain::WorkspaceId workspaceId);
    void resetWorkspaceFlows();
    // The window's state: an active one leads the pending invitation on.
    void applicationStateChanged(Qt::ApplicationState state);

    [[nodiscard]] app_logic::InvitationLinkSession invitationLinkSession() const;
    [[nodiscard]] bool showsFirstListWithoutWorkspaces() const;
    [[nodiscard]] bool startingPersonalWorkspace() const { return startingPersonalWorkspace_; }
    // A completion's selection of its workspace is under way.
    [[nodiscard]] bool selectingWorkspace() const {
        return selectionTask_ && !selectionTask_->isFinished();
    }

    [[nodiscard]] const std::vector<app_logic::Route>& newWorkspacePath() const {
        return newWorkspacePath_;
    }
    [[nodiscard]] QList<ui::RouteValue> newWorkspacePathValues() const;
    void setNewWorkspacePathValues(const QList<ui::RouteValue>& path);
    // The feedback's link inside the sheet: the account-link screen on the sheet's stack.
    Q_INVOKABLE void pushNewWorkspaceAuth();
    // A screen of the sheet's stack closed itself.
    Q_INVOKABLE void popNewWorkspaceRoute();

    [[nodiscard]] bool accountLinkReady() const;
    [[nodiscard]] const std::optional<WorkspaceInvitationPresentation>& createdInvitation() const {
        return createdInvitation_;
    }
    [[nodiscard]] QVariant createdInvitationValue() const;
    // The share sheet closed.
    Q_INVOKABLE void closeCreatedInvitation();
    [[nodiscard]] const std::optional<domain::WorkspaceId>& pendingCreatedWorkspaceInvitation()
        const {
        return pendingCreatedInvitation_;
    }
    [[nodiscard]] const std::optional<domain::WorkspaceId>& workspaceAwaitingInvitation() const {
        return *awaited_;
    }
    [[nodiscard]] const std::shared_ptr<app_composition::WorkspaceSharingStore>& newWorkspaceStore()
        const {
        return newWorkspaceStore_;
    }
    [[nodiscard]] const std::shared_ptr<app_composition::WorkspaceSharingStore>&
    settingsWorkspaceStore() const {
        return settingsWorkspaceStore_;
    }

    // The notices of the sheet's store, whichever it is, owned by `owner`; its link asked for
    // opens the account-link screen inside the sheet.
    Q_INVOKABLE QObject* makeNewWorkspaceFeedback(QObject* owner);

Q_SIGNALS:
    void newWorkspacePathChanged();
    void accountLinkStateChanged();
    void createdInvitationChanged();
    void newWorkspaceStoreChanged();
    void startingPersonalWorkspaceChanged();

private:
    struct Observed {
        bool newWorkspacePresented = false;
        std::vector<app_logic::Route> joinedPath;
        bool gateReady = false;
        bool showsFirstList = false;
        app_logic::InvitationLinkSession session = app_logic::InvitationLinkSession::loading;
    };

    void follow();
    void followAccountLink();
    // The change handlers, in the order the root attaches them, over what changed since the
    // last look.
    void storesChanged();
    void listDeletionRefused();
    void setNewWorkspacePath(std::vector<app_logic::Route> path);
    void setNewWorkspaceStore(std::shared_ptr<app_composition::WorkspaceSharingStore> store);
    void cancelSelection();
    void showNotice(const std::string& message, const std::string_view& identifier);
    [[nodiscard]] Observed observe() const;

    std::shared_ptr<AppEnvironment> environment_;
    ui::DisplaySettingsStore* displaySettings_;
    RootAwaitedInvitation awaited_;
    Observed observed_;
    std::optional<domain::WorkspaceId> pendingCreatedInvitation_;
    std::optional<WorkspaceInvitationPresentation> createdInvitation_;
    std::optional<runtime::TaskHandle<bool>> selectionTask_;
    std::optional<runtime::TaskHandle<void>> sharingTask_;
    bool startingPersonalWorkspace_ = false;
    std::shared_ptr<app_composition::WorkspaceSharingStore> newWorkspaceStore_;
    std::shared_ptr<app_composition::WorkspaceSharingStore> settingsWorkspaceStore_;
    std::vector<app_logic::Route> newWorkspacePath_;
    QMetaObject::Connection accountLinkUser_;
    QMetaObject::Connection accountLinkState_;
};

}  // namespace quorla::app
