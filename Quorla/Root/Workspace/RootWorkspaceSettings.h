// The workspace settings screen over a workspace host: every value the screen shows, read from the
// host's store and the current workspace, and what each of its callbacks does; also the
// invitation-profile sheet's editor inputs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "Domain/Core/Identifiers.h"
#include "UI/Workspace/WorkspaceAsyncAction.h"
#include "UI/Workspace/WorkspaceExitSectionValues.h"
#include "UI/Workspace/WorkspaceInvitationProfileConfiguration.h"
#include "UI/Workspace/WorkspaceMemberRow.h"
#include "UI/Workspace/WorkspaceProfileActions.h"
#include "UI/Workspace/WorkspaceSettingsActions.h"

namespace quorla::app_composition {
class WorkspaceSharingStore;
}

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::app {

class AppEnvironment;
class RootWorkspaceHost;

// What a leave or a deletion knew of the account when it started.
struct RootWorkspaceExitContext {
    domain::UserId userId;
    std::optional<domain::WorkspaceId> personalWorkspaceId;
    std::vector<domain::WorkspaceId> workspaceIds;
};

// After `exited` was left or deleted: the personal workspace's first list when it remains, else
// the first remaining workspace's, else the first list without a workspace. Nothing unless the
// context's user is still signed in; the account's fresher ready state of that user wins over the
// context's identifiers.
void rootReturnToTaskList(AppEnvironment& environment, const domain::WorkspaceId& exited,
                          const RootWorkspaceExitContext& context);

// Main thread only; made by its host's view and owned by it, over a host and an environment that
// outlive it. Values are read afresh, `changed` following the host and its store.
class RootWorkspaceSettings final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the workspace host")
    Q_PROPERTY(QString workspaceId READ workspaceId NOTIFY changed)
    Q_PROPERTY(QString storageUsage READ storageUsage NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool compressAttachmentImages READ compressAttachmentImages NOTIFY changed)
    Q_PROPERTY(QVariantList members READ members NOTIFY changed)
    Q_PROPERTY(bool personal READ personal NOTIFY changed)
    Q_PROPERTY(bool canInvite READ canInvite NOTIFY changed)
    Q_PROPERTY(bool canRename READ canRename NOTIFY changed)
    Q_PROPERTY(bool renameDisabled READ renameDisabled NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QVariant nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QVariantList pendingMembers READ pendingMembers NOTIFY changed)
    Q_PROPERTY(QVariant pendingMembersWorkspaceName READ pendingMembersWorkspaceName NOTIFY changed)
    Q_PROPERTY(bool hasProfileError READ hasProfileError NOTIFY changed)
    Q_PROPERTY(qint64 profileValidationRevision READ profileValidationRevision NOTIFY changed)
    Q_PROPERTY(qint64 profileSaveRevision READ profileSaveRevision NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceSettingsActions actions READ actions CONSTANT)
    Q_PROPERTY(bool exitInProgress READ exitInProgress NOTIFY changed)
    // The exit section's: none without a ready account.
    Q_PROPERTY(bool hasExitSection READ hasExitSection NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceValue exitWorkspace READ exitWorkspace NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceLeaveAvailabilityValue leaveAvailability READ leaveAvailability
                   NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceDeleteAvailabilityValue deleteAvailability READ
                   deleteAvailability NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceAsyncAction leaveAction READ leaveAction CONSTANT)
    Q_PROPERTY(quorla::ui::WorkspaceAsyncAction deleteAction READ deleteAction CONSTANT)
    // The invitation-profile sheet: shown while the store asks for it.
    Q_PROPERTY(bool invitationProfilePresented READ invitationProfilePresented NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceInvitationProfileConfiguration invitationProfile READ
                   invitationProfile NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceProfileActions invitationProfileActions READ
                   invitationProfileActions CONSTANT)
    // The share sheet's invitation, {message, url}, or null when closed.
    Q_PROPERTY(QVariant invitation READ invitation NOTIFY changed)

public:
    RootWorkspaceSettings(std::shared_ptr<AppEnvironment> environment, RootWorkspaceHost& host,
                          ui::DisplaySettingsStore* displaySettings, QObject* parent = nullptr);
    ~RootWorkspaceSettings() override;
    RootWorkspaceSettings(const RootWorkspaceSettings&) = delete;
    RootWorkspaceSettings& operator=(const RootWorkspaceSettings&) = delete;

    [[nodiscard]] QString workspaceId() const;
    // The bytes the workspace's attachments use against its storage limit, as the server last
    // published them; empty while no limit resolves.
    [[nodiscard]] QString storageUsage() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] bool compressAttachmentImages() const;
    [[nodiscard]] std::vector<ui::WorkspaceMemberRow> memberRows() const;
    [[nodiscard]] QVariantList members() const;
    [[nodiscard]] bool personal() const;
    [[nodiscard]] bool canInvite() const;
    [[nodiscard]] bool canRename() const;
    [[nodiscard]] bool renameDisabled() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] QVariant nameError() const;
    [[nodiscard]] QVariantList pendingMembers() const;
    [[nodiscard]] QVariant pendingMembersWorkspaceName() const;
    [[nodiscard]] bool hasProfileError() const;
    [[nodiscard]] qint64 profileValidationRevision() const;
    [[nodiscard]] qint64 profileSaveRevision() const;
    [[nodiscard]] const ui::WorkspaceSettingsActions& actions() const { return actions_; }
    [[nodiscard]] bool exitInProgress() const;
    [[nodiscard]] bool hasExitSection() const { return exitContext().has_value(); }
    [[nodiscard]] ui::WorkspaceValue exitWorkspace() const;
    [[nodiscard]] ui::WorkspaceLeaveAvailabilityValue leaveAvailability() const;
    [[nodiscard]] ui::WorkspaceDeleteAvailabilityValue deleteAvailability() const;
    [[nodiscard]] const ui::WorkspaceAsyncAction& leaveAction() const { return leaveAction_; }
    [[nodiscard]] const ui::WorkspaceAsyncAction& deleteAction() const { return deleteAction_; }
    [[nodiscard]] bool invitationProfilePresented() const;
    [[nodiscard]] ui::WorkspaceInvitationProfileConfiguration invitationProfile() const;
    [[nodiscard]] const ui::WorkspaceProfileActions& invitationProfileActions() const {
        return invitationProfileActions_;
    }
    [[nodiscard]] QVariant invitation() const;
    // The ready user's identifiers, none when the task list is not ready.
    [[nodiscard]] std::optional<RootWorkspaceExitContext> exitContext() const;

    // The screen's two-way writes and plain callbacks.
    Q_INVOKABLE void writeName(const QString& text) const;
    Q_INVOKABLE void writeCompression(bool compress);
    Q_INVOKABLE void profileDismissed() const;
    Q_INVOKABLE void navigate(const QVariant& route) const;
    // The invitation-profile sheet: the user closed it (nothing once an invitation was made), its
    // close button, and its dismissal by any path.
    Q_INVOKABLE void invitationProfileClosed() const;
    Q_INVOKABLE void cancelInvitationProfile() const;
    Q_INVOKABLE void invitationProfileDismissed() const;
    // The share sheet closed.
    Q_INVOKABLE void closeInvitation() const;
    // The host views the screen places, owned by `owner`.
    Q_INVOKABLE QObject* makeBackgroundImageHost(QObject* owner) const;
    Q_INVOKABLE QObject* makeNotificationSettingsHost(QObject* owner) const;

Q_SIGNALS:
    void changed();

private:
    void followStore();
    [[nodiscard]] std::optional<domain::UserId> readyUserId() const;

    std::shared_ptr<AppEnvironment> environment_;
    QPointer<RootWorkspaceHost> host_;
    ui::DisplaySettingsStore* displaySettings_;
    app_composition::WorkspaceSharingStore* followed_ = nullptr;
    std::vector<QMetaObject::Connection> storeConnections_;
    ui::WorkspaceSettingsActions actions_;
    ui::WorkspaceAsyncAction leaveAction_;
    ui::WorkspaceAsyncAction deleteAction_;
    ui::WorkspaceProfileActions invitationProfileActions_;
};

}  // namespace quorla::app
