// The state behind one workspace-sharing flow: the workspace's name and image compression, the
// member-profile draft, the invitation sheet, and the server operations that change them.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include "AppComposition/WorkspaceSharing/WorkspaceProfileUpdateAttemptPort.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingFeedback.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingNotice.h"
#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "AppLogic/WorkspaceSharing/WorkspaceLeaveResult.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateResult.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSource.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingInvitation.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRemote.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RandomSource.h"
#include "Domain/Workspace/Membership.h"
#include "Domain/Workspace/MembershipAvatar.h"
#include "Domain/Workspace/MembershipProfile.h"
#include "Domain/Workspace/Workspace.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::app_composition {

namespace testing {
struct WorkspaceSharingStoreTesting;
}

namespace workspace_sharing_detail {

// What a remote call answers, with an empty value for a call that answers nothing.
struct NoAnswer {
    bool operator==(const NoAnswer&) const = default;
};
template <class T>
struct CallAnswer {
    using type = T;
};
template <>
struct CallAnswer<void> {
    using type = NoAnswer;
};
template <class MakeCall>
using CallAnswerOf = typename CallAnswer<
    typename std::invoke_result_t<MakeCall, app_logic::WorkspaceSharingRemote&>::value_type>::type;

}  // namespace workspace_sharing_detail

// Main thread only. Server operations run one at a time under `busy`; each takes a new generation
// when it starts and drops its result silently when a later operation or a cancel took another
// one meanwhile. Synchronized values are merged with the user's edits as they arrive: the profile
// draft follows every changed profile, the name field follows the synchronized name until the
// user edits it, the compression flag follows the synchronized flag except while an update saves.
// Every change signal fires only on a real change; the revision counters on every step. The store
// has no teardown: destroying it cancels nothing, and a running operation then ends unseen. The
// draft image is uploaded only when a profile is sent, as its own task that the cancels stop.
class WorkspaceSharingStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool compressAttachmentImages READ compressAttachmentImages NOTIFY
                   compressAttachmentImagesChanged)
    Q_PROPERTY(bool imageCompressionSaving READ imageCompressionSaving NOTIFY
                   imageCompressionSavingChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(qint64 nameValidationRevision READ nameValidationRevision NOTIFY
                   nameValidationRevisionChanged)
    Q_PROPERTY(qint64 profileValidationRevision READ profileValidationRevision NOTIFY
                   profileValidationRevisionChanged)
    Q_PROPERTY(
        qint64 profileSaveRevision READ profileSaveRevision NOTIFY profileSaveRevisionChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    Q_PROPERTY(bool imageSelectionInProgress READ imageSelectionInProgress NOTIFY
                   imageSelectionInProgressChanged)
    Q_PROPERTY(QString emoji READ emoji NOTIFY emojiChanged)
    Q_PROPERTY(bool imageAvatarSelected READ imageAvatarSelected NOTIFY imageAvatarSelectedChanged)
    Q_PROPERTY(bool invitationProfilePresented READ invitationProfilePresented NOTIFY
                   invitationProfilePresentedChanged)
    Q_PROPERTY(QString invitationWorkspaceName READ invitationWorkspaceName NOTIFY
                   invitationWorkspaceNameChanged)
    Q_PROPERTY(qint64 invitationWorkspaceNameValidationRevision READ
                   invitationWorkspaceNameValidationRevision NOTIFY
                       invitationWorkspaceNameValidationRevisionChanged)
    Q_PROPERTY(bool invitationNeedsWorkspaceName READ invitationNeedsWorkspaceName NOTIFY
                   invitationNeedsWorkspaceNameChanged)
    Q_PROPERTY(bool invitationNeedsProfile READ invitationNeedsProfile NOTIFY
                   invitationNeedsProfileChanged)
    Q_PROPERTY(QString createdInvitationWorkspaceName READ createdInvitationWorkspaceName NOTIFY
                   createdInvitationWorkspaceNameChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool workspaceExitInProgress READ workspaceExitInProgress NOTIFY
                   workspaceExitInProgressChanged)
    Q_PROPERTY(bool profileDirty READ profileDirty NOTIFY profileDirtyChanged)
    Q_PROPERTY(bool profileRetryPending READ profileRetryPending NOTIFY profileRetryPendingChanged)

public:
    using HasLinkedAccount = std::function<bool()>;
    using OperationID = std::function<sync::LocalOperationId()>;
    // Uploads avatar image bytes under the operation id and answers the uploaded object key.
    using Upload = std::function<QCoro::Task<std::string>(QByteArray, sync::LocalOperationId,
                                                          runtime::CancellationToken)>;
    using CancelImage = std::function<void()>;
    // The flag the synchronized workspace holds now, or none when the host cannot tell.
    using SynchronizedImageCompression = std::function<std::optional<bool>()>;

    // `workspaceId` is absent for a workspace still to be created. `random` draws the emoji
    // offered for a profile without an emoji avatar.
    WorkspaceSharingStore(std::optional<domain::WorkspaceId> workspaceId,
                          std::optional<domain::WorkspaceKind> workspaceKind,
                          std::optional<domain::MembershipProfile> profile, std::string name,
                          bool compressAttachmentImages,
                          std::shared_ptr<app_logic::WorkspaceSharingRemote> remote,
                          std::shared_ptr<WorkspaceProfileUpdateAttemptPort> attempts,
                          HasLinkedAccount hasLinkedAccount, OperationID operationID, Upload upload,
                          CancelImage cancelImage,
                          std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics,
                          domain::RandomSource random = domain::uniformUnitRandom,
                          QObject* parent = nullptr);
    ~WorkspaceSharingStore() override;

    [[nodiscard]] bool compressAttachmentImages() const { return compressAttachmentImages_; }
    [[nodiscard]] bool imageCompressionSaving() const { return imageCompressionSaving_; }
    [[nodiscard]] QString name() const { return QString::fromStdString(name_); }
    [[nodiscard]] const std::optional<WorkspaceSharingFeedback>& nameFeedback() const {
        return nameFeedback_;
    }
    [[nodiscard]] qint64 nameValidationRevision() const { return nameValidationRevision_; }
    [[nodiscard]] qint64 profileValidationRevision() const { return profileValidationRevision_; }
    [[nodiscard]] qint64 profileSaveRevision() const { return profileSaveRevision_; }
    [[nodiscard]] QString displayName() const { return QString::fromStdString(displayName_); }
    [[nodiscard]] const std::optional<WorkspaceSharingFeedback>& displayNameFeedback() const {
        return displayNameFeedback_;
    }
    [[nodiscard]] const std::optional<QByteArray>& draftImageData() const {
        return draftImageData_;
    }
    [[nodiscard]] bool imageSelectionInProgress() const { return imageSelectionInProgress_; }
    [[nodiscard]] const domain::MembershipAvatar& avatar() const { return avatar_; }
    [[nodiscard]] QString emoji() const { return QString::fromStdString(emoji_); }
    [[nodiscard]] bool imageAvatarSelected() const { return imageAvatarSelected_; }
    [[nodiscard]] const std::optional<app_logic::WorkspaceSharingInvitation>& createdInvitation()
        const {
        return createdInvitation_;
    }
    [[nodiscard]] bool invitationProfilePresented() const { return invitationProfilePresented_; }
    [[nodiscard]] QString invitationWorkspaceName() const {
        return QString::fromStdString(invitationWorkspaceName_);
    }
    [[nodiscard]] const std::optional<WorkspaceSharingFeedback>& invitationWorkspaceNameFeedback()
        const {
        return invitationWorkspaceNameFeedback_;
    }
    [[nodiscard]] qint64 invitationWorkspaceNameValidationRevision() const {
        return invitationWorkspaceNameValidationRevision_;
    }
    [[nodiscard]] bool invitationNeedsWorkspaceName() const {
        return invitationNeedsWorkspaceName_;
    }
    [[nodiscard]] bool invitationNeedsProfile() const { return invitationNeedsProfile_; }
    [[nodiscard]] QString createdInvitationWorkspaceName() const {
        return QString::fromStdString(createdInvitationWorkspaceName_);
    }
    [[nodiscard]] const std::optional<WorkspaceSharingNotice>& notice() const { return notice_; }
    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] bool workspaceExitInProgress() const { return workspaceExitInProgress_; }
    [[nodiscard]] bool profileDirty() const { return profileDirty_; }
    [[nodiscard]] bool profileRetryPending() const { return profileRetryPending_; }
    [[nodiscard]] const std::optional<domain::MembershipProfile>& currentProfile() const {
        return currentProfile_;
    }

    [[nodiscard]] const std::optional<domain::WorkspaceId>& workspaceId() const {
        return workspaceId_;
    }
    [[nodiscard]] const std::shared_ptr<app_logic::ProductAnalyticsReporting>& analytics() const {
        return analytics_;
    }
    void setAnalytics(std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics);

    // Derived values; they notify through the fields they read.
    [[nodiscard]] std::vector<std::string> emojiCandidates() const;
    // The avatar of the invitation's seed profile, else of the current profile, else the draft's.
    [[nodiscard]] domain::MembershipAvatar imageAvatar() const;
    [[nodiscard]] bool saveDisabled() const;
    [[nodiscard]] bool invitationSubmitDisabled() const;
    [[nodiscard]] const std::optional<QByteArray>& previewImageData() const {
        return draftImageData_;
    }

    // The synchronized values of the workspace and of the user's membership; never refused.
    void receiveProfile(std::optional<domain::MembershipProfile> profile);
    // The name the account has from its sign-in: the display name's first value wherever the
    // profile names none, in the draft now unless it was edited or seeded, and in every draft
    // made afresh from then on.
    void receiveAccountDisplayName(std::optional<std::string> name);
    void receiveName(std::string name);
    void receiveWorkspaceKind(domain::WorkspaceKind kind);
    void receiveImageCompression(bool compressAttachmentImages);

    // Ignored while busy; the name in its one-line form.
    void changeInvitationWorkspaceName(const std::string& text);
    // True is ignored while busy or while a profile retry is pending; false is always taken.
    void setImageSelectionInProgress(bool inProgress);
    [[nodiscard]] bool canPickImage() const;

    // The workspace-name field in its one-line form; taken also while busy. From now on the
    // synchronized names leave the field alone until one equals it.
    void changeName(const std::string& text);
    // Sends the name field as it is; true when the server accepted it and the result is current.
    QCoro::Task<bool> renameWorkspace();
    // Shows `compressAttachmentImages` at once; `synchronizedValue` is asked once, only after a
    // current success. A current failure shows the last synchronized flag again.
    QCoro::Task<void> updateImageCompression(bool compressAttachmentImages,
                                             SynchronizedImageCompression synchronizedValue);
    // The member list follows the synchronized workspace, not this call.
    QCoro::Task<void> removeMember(domain::UserId userId);
    // The server's result when it is current, else none.
    QCoro::Task<std::optional<app_logic::WorkspaceLeaveResult>> leaveWorkspace();
    // True when the server deleted the workspace and the result is current.
    QCoro::Task<bool> deleteWorkspace();

    // The profile draft's edits; each is ignored while busy or while a profile retry is pending.
    // The display name is kept exactly as typed; the emoji is checked only when it is sent.
    void changeDisplayName(const std::string& text);
    void selectEmojiAvatar();
    void selectEmoji(const std::string& emoji);
    // The picked bytes as they are; they are processed and uploaded only when a profile is sent.
    void selectImage(QByteArray data);
    // A failed pick: the notice only.
    void imageSelectionFailed();
    // Ends picking and any upload; resets an edited draft unless another operation runs or a
    // retry is pending.
    void discardProfileDraft();
    void cancelImageUpload();
    // Sends the draft (or, while a retry is pending, the stored attempt) under a stored operation
    // id, so that a failed send goes again with the same id.
    QCoro::Task<void> saveProfile();
    // Called once right after construction: resends the workspace's stored profile update. Only
    // the first call does anything, whatever it finds.
    QCoro::Task<void> start();

    // The user's personal workspace, or none when the operation did not complete.
    QCoro::Task<std::optional<domain::WorkspaceId>> ensurePersonalWorkspace(
        rpc_contract::BootstrapLocale locale);
    // A new shared workspace under the name field, with the draft as the user's profile; none
    // when nothing was created or the result is not current.
    QCoro::Task<std::optional<domain::WorkspaceId>> createSharedWorkspace(
        rpc_contract::BootstrapLocale locale);
    // Invites at once, or opens the invitation profile sheet when the invitation needs a shared
    // workspace name or a profile; `initialProfile` (another workspace's membership) may seed it.
    QCoro::Task<void> createInvitation(std::optional<domain::Membership> initialProfile);
    // The sheet's submit; the sheet closes when the invitation was created.
    QCoro::Task<void> saveProfileAndCreateInvitation();
    // Closes the sheet, drops its fields and the created invitation, and ends any operation.
    void cancelInvitationProfile();
    // Closes the sheet and ends any operation; the created invitation and the name field stay.
    void cancelPresentation();
    // The joined workspace, or none; the store has shown what went wrong.
    QCoro::Task<std::optional<domain::WorkspaceId>> acceptInvitation(std::string token);

Q_SIGNALS:
    void compressAttachmentImagesChanged();
    void imageCompressionSavingChanged();
    void nameChanged();
    void nameFeedbackChanged();
    void nameValidationRevisionChanged();
    void profileValidationRevisionChanged();
    void profileSaveRevisionChanged();
    void displayNameChanged();
    void displayNameFeedbackChanged();
    void draftImageDataChanged();
    void imageSelectionInProgressChanged();
    void avatarChanged();
    void emojiChanged();
    void imageAvatarSelectedChanged();
    void createdInvitationChanged();
    void invitationProfilePresentedChanged();
    void invitationWorkspaceNameChanged();
    void invitationWorkspaceNameFeedbackChanged();
    void invitationWorkspaceNameValidationRevisionChanged();
    void invitationNeedsWorkspaceNameChanged();
    void invitationNeedsProfileChanged();
    void createdInvitationWorkspaceNameChanged();
    void noticeChanged();
    void busyChanged();
    void workspaceExitInProgressChanged();
    void profileDirtyChanged();
    void profileRetryPendingChanged();
    void currentProfileChanged();

private:
    friend struct testing::WorkspaceSharingStoreTesting;

    // The draft as it was submitted with an invitation.
    struct InvitationProfileInput {
        std::string displayNameBytes;
        domain::MembershipAvatar avatar;
        bool imageAvatarSelected = false;
        std::optional<QByteArray> draftImageData;

        bool operator==(const InvitationProfileInput&) const = default;
    };
    // An invitation submission that carried a profile.
    struct InvitationProfileAttempt {
        InvitationProfileInput input;
        app_logic::WorkspaceProfileUpdateSource source;
    };

    // How an awaited server call ended for its operation.
    enum class OperationEnd {
        // The store was destroyed meanwhile: the operation touches nothing.
        released,
        // A later operation or a cancel took another generation.
        stale,
        succeeded,
        failed,
    };
    template <class T>
    struct OperationOutcome {
        OperationEnd end = OperationEnd::released;
        // Only for a current success.
        std::optional<T> value;
    };
    template <class Field, class Value>
    void assign(Field& field, Value&& value, void (WorkspaceSharingStore::*changed)());
    void increment(qint64& counter, void (WorkspaceSharingStore::*changed)());

    std::int64_t beginOperation();
    void raiseNotice(app_logic::WorkspaceSharingFeedbackKey key);
    [[nodiscard]] static std::optional<app_logic::WorkspaceSharingFeedbackKey> failureFeedbackKey(
        const std::exception_ptr& error);
    // Awaits the remote call that `makeCall` starts, under `generation` of beginOperation(). A
    // current end clears `busy` and raises the failure's notice; a stale one changes nothing.
    template <class MakeCall>
    QCoro::Task<OperationOutcome<workspace_sharing_detail::CallAnswerOf<MakeCall>>>
    completeOperation(std::int64_t generation, MakeCall makeCall);
    // A leave or delete: holds `workspaceExitInProgress` from its start to its very end.
    template <class MakeCall>
    QCoro::Task<std::optional<workspace_sharing_detail::CallAnswerOf<MakeCall>>> exitWorkspace(
        MakeCall makeCall);

    // The check of a workspace-name field, with its feedback and revision.
    bool validateNameField(const std::string& text,
                           std::optional<WorkspaceSharingFeedback>& feedback,
                           void (WorkspaceSharingStore::*feedbackChanged)(), qint64& revision,
                           void (WorkspaceSharingStore::*revisionChanged)());
    bool validateWorkspaceName();
    bool validateInvitationWorkspaceName();
    void refreshInvitationRequirements();
    void resetProfileDraft();
    [[nodiscard]] bool receivedProfileMatchesInvitationAttempt(
        const std::optional<domain::MembershipProfile>& profile) const;
    [[nodiscard]] InvitationProfileInput currentInvitationProfileInput() const;

    // The profile-editing steps, shared with the creation and invitation operations.
    void markProfileEdited();
    // The checked display name; none, with the field's feedback, when it is invalid.
    std::optional<std::string> validateDisplayNameField();
    // A new profile of the emoji avatar and the display name field; none when either is invalid.
    std::optional<app_logic::WorkspaceProfileUpdateSource> emojiProfileSource();
    // `source`, or the new profile with the uploaded draft image in its place. Throws
    // CancellationError when the operation went stale, the upload was cancelled or the store went.
    QCoro::Task<app_logic::WorkspaceProfileUpdateSource> uploadDraftImageIfNeeded(
        app_logic::WorkspaceProfileUpdateSource source, std::int64_t generation);
    // The upload under the completion rule: a current failure clears `busy` and raises its
    // notice; a success leaves `busy` to the call that follows.
    QCoro::Task<OperationOutcome<app_logic::WorkspaceProfileUpdateSource>> uploadForOperation(
        app_logic::WorkspaceProfileUpdateSource source, std::int64_t generation);
    QCoro::Task<void> resumePendingProfileUpdate();
    QCoro::Task<void> submitProfileUpdate(domain::WorkspaceId workspaceId,
                                          app_logic::WorkspaceProfileUpdateSource profileSource);
    [[nodiscard]] static app_logic::WorkspaceProfileUpdateResult profileUpdateResult(
        const std::exception_ptr& error);
    void applyProfileUpdateResult(const app_logic::WorkspaceProfileUpdateResult& result,
                                  bool retained,
                                  const app_logic::WorkspaceProfileUpdateSource& sent,
                                  bool noticeShown);

    // The creation and invitation steps.
    std::optional<app_logic::WorkspaceProfileUpdateSource> makeProfileSource();
    // A creation or a join: the upload, then the call `makeCall(remote, source)`, then the
    // product event of `action` after a current success.
    template <class MakeCall>
    QCoro::Task<std::optional<domain::WorkspaceId>> joinWithProfile(
        app_logic::WorkspaceProfileUpdateSource source, app_logic::ProductMembershipAction action,
        MakeCall makeCall);
    QCoro::Task<bool> sendInvitation(
        domain::WorkspaceId workspaceId,
        std::optional<app_logic::WorkspaceProfileUpdateSource> profileSource);
    [[nodiscard]] static bool keepsInvitationAttempt(const std::exception_ptr& error);

    bool compressAttachmentImages_ = false;
    bool imageCompressionSaving_ = false;
    std::string name_;
    std::optional<WorkspaceSharingFeedback> nameFeedback_;
    qint64 nameValidationRevision_ = 0;
    qint64 profileValidationRevision_ = 0;
    qint64 profileSaveRevision_ = 0;
    std::string displayName_;
    std::optional<WorkspaceSharingFeedback> displayNameFeedback_;
    std::optional<QByteArray> draftImageData_;
    bool imageSelectionInProgress_ = false;
    domain::MembershipAvatar avatar_;
    std::string emoji_;
    bool imageAvatarSelected_ = false;
    std::optional<app_logic::WorkspaceSharingInvitation> createdInvitation_;
    bool invitationProfilePresented_ = false;
    std::string invitationWorkspaceName_;
    std::optional<WorkspaceSharingFeedback> invitationWorkspaceNameFeedback_;
    qint64 invitationWorkspaceNameValidationRevision_ = 0;
    bool invitationNeedsWorkspaceName_ = false;
    bool invitationNeedsProfile_ = false;
    std::string createdInvitationWorkspaceName_;
    std::optional<WorkspaceSharingNotice> notice_;
    bool busy_ = false;
    bool workspaceExitInProgress_ = false;
    bool profileDirty_ = false;
    bool profileRetryPending_ = false;
    std::optional<domain::MembershipProfile> currentProfile_;
    std::optional<std::string> accountDisplayName_;

    const std::optional<domain::WorkspaceId> workspaceId_;
    bool lastReceivedImageCompression_ = false;
    std::string lastReceivedName_;
    const std::shared_ptr<app_logic::WorkspaceSharingRemote> remote_;
    const std::shared_ptr<WorkspaceProfileUpdateAttemptPort> attempts_;
    const HasLinkedAccount hasLinkedAccount_;
    const OperationID operationID_;
    const Upload upload_;
    const CancelImage cancelImage_;
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics_;
    const domain::RandomSource random_;
    std::int64_t generation_ = 0;
    std::int64_t nextNoticeID_ = 0;
    bool resumed_ = false;
    std::optional<runtime::TaskHandle<std::string>> imageTask_;
    std::optional<domain::Membership> invitationProfileSeed_;
    std::optional<InvitationProfileAttempt> invitationProfileAttempt_;
    std::optional<domain::WorkspaceKind> workspaceKind_;
};

}  // namespace quorla::app_composition
