// The host of every workspace flow: the new-workspace and join screens, and the settings of the
// current workspace. It builds one sharing store for the signed-in user and the current workspace,
// rebuilds it when either changes, and binds the screens to it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariant>

#include "AppLogic/WorkspaceSharing/InvitationPreviewState.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Workspace/MembershipProfile.h"
#include "Domain/Workspace/WorkspacePendingMember.h"
#include "L10n/Runtime/AppLocale.h"
#include "Quorla/RootView/RootKeyedTask.h"
#include "UI/TaskList/TaskListAvatarData.h"
#include "UI/Workspace/WorkspaceAsyncAction.h"

class QNetworkAccessManager;

namespace quorla::app_composition {
class InvitationPreviewStore;
class WorkspaceSharingStore;
}  // namespace quorla::app_composition

namespace quorla::local_db {
struct LocalReadyTaskListState;
}

namespace quorla::ui {
class DisplaySettingsStore;
class InvitationJoinStoreBinding;
class NewWorkspaceStoreBinding;
class WorkspaceProfileStoreBinding;
}  // namespace quorla::ui

namespace quorla::app {

class AppEnvironment;

// A created invitation handed to the share sheet; each presentation has its own identity.
struct WorkspaceInvitationPresentation {
    QUuid id;
    std::string message;
    std::string url;

    bool operator==(const WorkspaceInvitationPresentation&) const = default;
};

// The host's inputs, fixed for its life but for the invitation token.
struct RootWorkspaceHostInputs {
    bool isNew = false;
    std::optional<std::string> invitationToken;
    // The settings were opened to invite at once.
    bool autoInvite = false;
    // After a workspace was created, started or joined; `createdShared` only for a new shared one.
    std::function<QCoro::Task<void>(domain::WorkspaceId workspaceId, bool createdShared)>
        onComplete;
    std::function<void()> onAutomaticInvitationShared;
    // Every store built, right after it is built.
    std::function<void(const std::shared_ptr<app_composition::WorkspaceSharingStore>&)> onPrepared;
    // The settings' notices and views are worded after it (none: the fallback language); it
    // outlives the host.
    ui::DisplaySettingsStore* displaySettings = nullptr;
};

// An inviter's avatar on the join screen: an emoji or a picture at its public address (none for
// a key that gives no address, or a base that is no valid one), else a picture without address;
// always palette 0. None unless the preview is ready.
[[nodiscard]] std::optional<ui::TaskListAvatarData> rootInviterAvatar(
    const app_logic::InvitationPreviewState& preview,
    const std::optional<std::string>& publicAssetsBaseURL);

// Main thread only; owned by its view and made over an environment that outlives it. Every value
// is read afresh when asked, `changed` following each change of what they read. The keyed tasks
// start at `appear()` and end at `disappear()` and with the host.
class RootWorkspaceHost final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root's destinations")
    Q_MOC_INCLUDE("UI/Workspace/InvitationJoinStoreBinding.h")
    Q_MOC_INCLUDE("UI/Workspace/NewWorkspaceStoreBinding.h")
    Q_MOC_INCLUDE("UI/Workspace/WorkspaceProfileStoreBinding.h")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY changed)
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QString invitationToken READ invitationTokenText WRITE setInvitationTokenText NOTIFY
                   changed)
    // "state", "join", "new", "settings", "exitProgress" or "" (nothing).
    Q_PROPERTY(QString content READ content NOTIFY changed)
    // The state view's: "error" or "loading", the title, the message and the identifier.
    Q_PROPERTY(QString stateVariant READ stateVariant NOTIFY changed)
    Q_PROPERTY(QString stateTitle READ stateTitle NOTIFY changed)
    Q_PROPERTY(QString stateMessage READ stateMessage NOTIFY changed)
    Q_PROPERTY(QString stateIdentifier READ stateIdentifier CONSTANT)
    Q_PROPERTY(bool backHidden READ backHidden NOTIFY changed)
    Q_PROPERTY(bool completionInProgress READ completionInProgress NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool profileFieldsDisabled READ profileFieldsDisabled NOTIFY changed)
    Q_PROPERTY(bool profileImageDisabled READ profileImageDisabled NOTIFY changed)
    Q_PROPERTY(bool hasPersonalWorkspace READ hasPersonalWorkspace NOTIFY changed)
    // taskListAvatar values, or undefined.
    Q_PROPERTY(QVariant currentAvatar READ currentAvatarValue NOTIFY changed)
    Q_PROPERTY(QVariant inviterAvatar READ inviterAvatarValue NOTIFY changed)
    // The store's bindings; null without a store.
    Q_PROPERTY(quorla::ui::NewWorkspaceStoreBinding* newWorkspace READ newWorkspace NOTIFY changed)
    Q_PROPERTY(quorla::ui::InvitationJoinStoreBinding* join READ join NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceProfileStoreBinding* profile READ profile NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceAsyncAction createAction READ createAction CONSTANT)
    Q_PROPERTY(quorla::ui::WorkspaceAsyncAction personalAction READ personalAction CONSTANT)
    Q_PROPERTY(quorla::ui::WorkspaceAsyncAction joinAction READ joinAction CONSTANT)

public:
    RootWorkspaceHost(std::shared_ptr<AppEnvironment> environment, RootWorkspaceHostInputs inputs,
                      QObject* parent = nullptr);
    ~RootWorkspaceHost() override;

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] bool isNew() const { return inputs_.isNew; }
    [[nodiscard]] const std::optional<std::string>& invitationToken() const {
        return inputs_.invitationToken;
    }
    void setInvitationToken(std::optional<std::string> token);
    [[nodiscard]] QString invitationTokenText() const;
    void setInvitationTokenText(const QString& token);

    [[nodiscard]] QString content() const;
    [[nodiscard]] QString stateVariant() const;
    [[nodiscard]] QString stateTitle() const;
    [[nodiscard]] QString stateMessage() const;
    [[nodiscard]] QString stateIdentifier() const;
    [[nodiscard]] bool backHidden() const;
    [[nodiscard]] bool completionInProgress() const { return completionInProgress_; }
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool profileFieldsDisabled() const;
    [[nodiscard]] bool profileImageDisabled() const;
    [[nodiscard]] bool hasPersonalWorkspace() const;
    [[nodiscard]] bool configurationFailed() const { return configurationFailed_; }

    [[nodiscard]] const std::shared_ptr<app_composition::WorkspaceSharingStore>& store() const {
        return store_;
    }
    [[nodiscard]] app_composition::InvitationPreviewStore& invitationPreview() const {
        return *invitationPreview_;
    }
    [[nodiscard]] const std::vector<domain::WorkspacePendingMember>& pendingMembers() const {
        return pendingMembers_;
    }
    [[nodiscard]] const std::optional<WorkspaceInvitationPresentation>& invitation() const {
        return invitation_;
    }

    // The ready local state when it belongs to the signed-in user, else none.
    [[nodiscard]] const local_db::LocalReadyTaskListState* currentWorkspace() const;
    [[nodiscard]] std::optional<domain::MembershipProfile> ownMembershipProfile() const;
    [[nodiscard]] std::optional<domain::WorkspaceId> profileWorkspaceId() const;
    // The user's identifier, then the profile workspace's (always empty when new), as bytes.
    [[nodiscard]] std::vector<std::string> preparationIdentity() const;
    [[nodiscard]] std::vector<std::string> preparationKey() const;

    [[nodiscard]] std::optional<ui::TaskListAvatarData> currentAvatar() const;
    [[nodiscard]] std::optional<ui::TaskListAvatarData> inviterAvatar() const;
    [[nodiscard]] QVariant currentAvatarValue() const;
    [[nodiscard]] QVariant inviterAvatarValue() const;

    [[nodiscard]] ui::NewWorkspaceStoreBinding* newWorkspace() const;
    [[nodiscard]] ui::InvitationJoinStoreBinding* join() const;
    [[nodiscard]] ui::WorkspaceProfileStoreBinding* profile() const;
    [[nodiscard]] const ui::WorkspaceAsyncAction& createAction() const { return createAction_; }
    [[nodiscard]] const ui::WorkspaceAsyncAction& personalAction() const { return personalAction_; }
    [[nodiscard]] const ui::WorkspaceAsyncAction& joinAction() const { return joinAction_; }

    // The screens' actions, each guarded by `completionInProgress` through the awaited completion.
    QCoro::Task<void> submitNewSharedWorkspace();
    QCoro::Task<void> startPersonalWorkspace();
    QCoro::Task<void> joinInvitation();
    // Asks the store for an invitation; shows it at once when no profile input is needed.
    QCoro::Task<void> invite();
    void presentCreatedInvitation();
    // The share sheet closed.
    void clearInvitation();

    // The view is on display: the keyed tasks start (the preparation again for the same key).
    Q_INVOKABLE void appear();
    // The view went: the tasks end.
    Q_INVOKABLE void disappear();
    // The screens' close: the new-workspace sheet closes.
    Q_INVOKABLE void close() const;
    Q_INVOKABLE void retryInvitationPreview();
    // The settings screen's values and callbacks over this host, owned by `owner`.
    Q_INVOKABLE QObject* makeSettings(QObject* owner);
    // The feedback of this host's store, whichever it is, owned by `owner`: a link asked for
    // opens the account-link screen.
    Q_INVOKABLE QObject* makeFeedback(QObject* owner);

Q_SIGNALS:
    void changed();

private:
    struct Views;
    struct Observed {
        std::vector<std::string> workspaceIds;
        std::optional<int> kind;
        std::optional<std::string> profileFingerprint;
        std::optional<std::string> name;
        std::optional<bool> compressImages;

        bool operator==(const Observed&) const = default;
    };

    [[nodiscard]] Observed observe() const;
    [[nodiscard]] std::optional<std::string> signedInUserID() const;
    [[nodiscard]] std::vector<domain::WorkspaceId> readyWorkspaceIds() const;
    [[nodiscard]] std::optional<std::string> profileFingerprint() const;
    void follow();
    // Re-reads the observed values and the keys after any change of what they read.
    void refresh();
    void restartTasks(bool force);
    void discardStore();
    void keepStore(std::shared_ptr<app_composition::WorkspaceSharingStore> store,
                   std::vector<std::string> identity);
    QCoro::Task<void> prepareStore(runtime::CancellationToken token);
    QCoro::Task<void> observePendingMembers(runtime::CancellationToken token);
    QCoro::Task<void> loadInvitationPreview(runtime::CancellationToken token);
    QCoro::Task<void> complete(bool shared);
    [[nodiscard]] std::shared_ptr<app_composition::WorkspaceSharingStore> buildStore(
        const std::string& userID);

    std::shared_ptr<AppEnvironment> environment_;
    RootWorkspaceHostInputs inputs_;
    l10n::AppLocale locale_ = l10n::fallback;
    std::shared_ptr<app_composition::WorkspaceSharingStore> store_;
    std::unique_ptr<Views> views_;
    std::optional<std::vector<std::string>> preparedIdentity_;
    bool configurationFailed_ = false;
    bool completionInProgress_ = false;
    bool shown_ = false;
    std::optional<WorkspaceInvitationPresentation> invitation_;
    std::vector<domain::WorkspacePendingMember> pendingMembers_;
    std::unique_ptr<app_composition::InvitationPreviewStore> invitationPreview_;
    QNetworkAccessManager* network_;
    Observed observed_;
    QMetaObject::Connection accountLinkConnection_;
    RootKeyedTask<std::vector<std::string>> preparationTask_;
    RootKeyedTask<std::vector<std::string>> pendingMembersTask_;
    RootKeyedTask<std::optional<std::string>> previewTask_;
    ui::WorkspaceAsyncAction createAction_;
    ui::WorkspaceAsyncAction personalAction_;
    ui::WorkspaceAsyncAction joinAction_;
};

}  // namespace quorla::app
