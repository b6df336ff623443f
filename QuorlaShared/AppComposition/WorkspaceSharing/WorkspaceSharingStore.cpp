/*
 * Holds the editable state of a workspace's sharing screens and merges values received from
 * outside into it. For the profile, name and compression setting it keeps the last received value
 * beside the draft, so that a new value can replace an untouched draft without silently
 * overwriting an edited one. Flags for a running operation, a pending retry, an image selection
 * and an invitation attempt decide which changes are let in. Drafts, feedback and notices change
 * together with their signals, and the revision counters and notice ids let observers tell
 * repeated events apart.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"

#include <utility>
#include <variant>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingDraftImageError.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStoreOperations.h"
#include "AppLogic/WorkspaceSharing/WorkspaceInvitationFailureLogic.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileEditorLogic.h"
#include "Domain/Core/Json.h"
#include "Domain/Text/NameText.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "Domain/Workspace/WorkspaceLogic.h"

namespace quorla::app_composition {

namespace {

using app_logic::WorkspaceSharingFeedbackKey;
using workspace_sharing_detail::isImageAvatar;

// The profile's JSON text with sorted keys ("null" for none); none when it cannot be encoded
// (text that is not UTF-8).
std::optional<std::string> sharingProfileEncoding(
    const std::optional<domain::MembershipProfile>& profile) {
    try {
        const nlohmann::json json = profile ? nlohmann::json(*profile) : nlohmann::json(nullptr);
        return json.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// The name goes into both the draft and the last received name, which marks it as unedited.
// `name_` must be initialized first, because the other one moves the same string.
WorkspaceSharingStore::WorkspaceSharingStore(
    std::optional<domain::WorkspaceId> workspaceId,
    std::optional<domain::WorkspaceKind> workspaceKind,
    std::optional<domain::MembershipProfile> profile, std::string name,
    bool compressAttachmentImages, std::shared_ptr<app_logic::WorkspaceSharingRemote> remote,
    std::shared_ptr<WorkspaceProfileUpdateAttemptPort> attempts, HasLinkedAccount hasLinkedAccount,
    OperationID operationID, Upload upload, CancelImage cancelImage,
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics, domain::RandomSource random,
    QObject* parent)
    : QObject(parent),
      compressAttachmentImages_(compressAttachmentImages),
      name_(name),
      workspaceId_(std::move(workspaceId)),
      lastReceivedImageCompression_(compressAttachmentImages),
      lastReceivedName_(std::move(name)),
      remote_(std::move(remote)),
      attempts_(std::move(attempts)),
      hasLinkedAccount_(std::move(hasLinkedAccount)),
      operationID_(std::move(operationID)),
      upload_(std::move(upload)),
      cancelImage_(std::move(cancelImage)),
      analytics_(std::move(analytics)),
      random_(std::move(random)),
      workspaceKind_(workspaceKind) {
    // Without a profile the draft needs its emoji and avatar from here: receiveProfile then
    // compares none with none and returns before it resets anything. With a profile, it goes on
    // and fills in the rest of the draft.
    if (profile) {
        avatar_ = profile->avatar;
        emoji_ = app_logic::WorkspaceProfileEditorLogic::initialEmoji(profile->avatar, random_);
    } else {
        emoji_ = domain::MembershipProfileLogic::randomEmoji(random_);
        avatar_ = {domain::MembershipAvatar::Emoji{emoji_}};
    }
    receiveProfile(std::move(profile));
}

WorkspaceSharingStore::~WorkspaceSharingStore() = default;

void WorkspaceSharingStore::setAnalytics(
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics) {
    analytics_ = std::move(analytics);
}

// The invitation seed wins over the received profile, and the draft is not consulted, so the
// offered list does not shift while the user tries out emojis.
std::vector<std::string> WorkspaceSharingStore::emojiCandidates() const {
    if (invitationProfileSeed_) {
        return app_logic::WorkspaceProfileEditorLogic::emojiCandidates(
            invitationProfileSeed_->profile.avatar);
    }
    if (currentProfile_) {
        return app_logic::WorkspaceProfileEditorLogic::emojiCandidates(currentProfile_->avatar);
    }
    return app_logic::WorkspaceProfileEditorLogic::emojiCandidates(std::nullopt);
}

// Falls back in the same order as emojiCandidates, but ends at the draft. After the user switches
// from an image to an emoji, the received image can thus still be offered. The result may be an
// emoji avatar, so callers must check its kind.
domain::MembershipAvatar WorkspaceSharingStore::imageAvatar() const {
    if (invitationProfileSeed_) {
        return invitationProfileSeed_->profile.avatar;
    }
    if (currentProfile_) {
        return currentProfile_->avatar;
    }
    return avatar_;
}

// A pending retry keeps saving enabled even when the draft has no new edits, since the earlier
// update is still unsettled.
bool WorkspaceSharingStore::saveDisabled() const {
    return busy_ || imageSelectionInProgress_ || !workspaceId_ ||
           (!profileDirty_ && !profileRetryPending_);
}

bool WorkspaceSharingStore::invitationSubmitDisabled() const {
    if (busy_ || imageSelectionInProgress_) {
        return true;
    }
    return invitationNeedsWorkspaceName_ &&
           !domain::WorkspaceLogic::createWorkspaceName(invitationWorkspaceName_).has_value();
}

void WorkspaceSharingStore::receiveProfile(std::optional<domain::MembershipProfile> profile) {
    // An unchanged profile must return here; going on would wipe the user's edits each time the
    // same value arrives.
    if (sharingProfileEncoding(profile) == sharingProfileEncoding(currentProfile_)) {
        return;
    }
    // Decided before the profile is moved away below. A profile that is the echo of the user's own
    // submission must not be reported as a conflict, although the draft is still marked as edited.
    const bool ownSubmission = receivedProfileMatchesInvitationAttempt(profile);
    if (profileDirty_ && !profileRetryPending_ && !ownSubmission) {
        raiseNotice(WorkspaceSharingFeedbackKey::profileConflict);
    } else if (ownSubmission) {
        invitationProfileSeed_.reset();
    }
    assign(displayNameFeedback_, std::nullopt, &WorkspaceSharingStore::displayNameFeedbackChanged);
    assign(currentProfile_, std::move(profile), &WorkspaceSharingStore::currentProfileChanged);
    // During an invitation attempt the draft stays, as it is what was submitted. Otherwise the
    // received profile wins: if the name was "Sam", the draft says "Sami" and "Samuel" arrives,
    // the conflict notice is raised and the draft becomes "Samuel".
    if (!invitationProfileAttempt_) {
        resetProfileDraft();
        refreshInvitationRequirements();
    }
}

void WorkspaceSharingStore::receiveAccountDisplayName(std::optional<std::string> name) {
    accountDisplayName_ = std::move(name);
    const bool profileNamed = currentProfile_ && currentProfile_->displayName;
    // The account name is only a default. It fills the draft while there are no edits, no name in
    // the profile and no invitation data; in other cases it is just remembered for the next reset.
    if (!profileDirty_ && !profileNamed && !invitationProfileSeed_ && !invitationProfileAttempt_) {
        assign(displayName_, accountDisplayName_.value_or(std::string()),
               &WorkspaceSharingStore::displayNameChanged);
    }
}

void WorkspaceSharingStore::receiveName(std::string name) {
    // Equality means the user has not edited the name. With "Team" last received, an untouched
    // field follows to "Crew", while "Team 2" stays. The comparison has to come before the last
    // received name is replaced, which happens in both cases.
    if (name_ == lastReceivedName_) {
        assign(name_, name, &WorkspaceSharingStore::nameChanged);
        assign(nameFeedback_, std::nullopt, &WorkspaceSharingStore::nameFeedbackChanged);
    }
    lastReceivedName_ = std::move(name);
}

void WorkspaceSharingStore::receiveWorkspaceKind(domain::WorkspaceKind kind) {
    workspaceKind_ = kind;
    refreshInvitationRequirements();
}

void WorkspaceSharingStore::receiveImageCompression(bool compressAttachmentImages) {
    lastReceivedImageCompression_ = compressAttachmentImages;
    // While a save is running the shown value is left alone, so an older value arriving late does
    // not flip the switch back; it is still recorded.
    if (!imageCompressionSaving_) {
        assign(compressAttachmentImages_, compressAttachmentImages,
               &WorkspaceSharingStore::compressAttachmentImagesChanged);
    }
}

void WorkspaceSharingStore::changeInvitationWorkspaceName(const std::string& text) {
    // The name must not change under a submission that is already running.
    if (busy_) {
        return;
    }
    assign(invitationWorkspaceName_, domain::NameText::normalizeSingleLineName(text),
           &WorkspaceSharingStore::invitationWorkspaceNameChanged);
    assign(invitationWorkspaceNameFeedback_, std::nullopt,
           &WorkspaceSharingStore::invitationWorkspaceNameFeedbackChanged);
}

void WorkspaceSharingStore::setImageSelectionInProgress(bool inProgress) {
    // Only the start can be refused. The end is accepted even when busy, otherwise the flag could
    // stay set and keep saving and submitting disabled.
    if (inProgress && (busy_ || profileRetryPending_)) {
        return;
    }
    assign(imageSelectionInProgress_, inProgress,
           &WorkspaceSharingStore::imageSelectionInProgressChanged);
}

bool WorkspaceSharingStore::canPickImage() const {
    return !busy_ && !profileRetryPending_;
}

void WorkspaceSharingStore::increment(qint64& counter, void (WorkspaceSharingStore::*changed)()) {
    ++counter;
    Q_EMIT(this->*changed)();
}

// Each call takes a higher number than the one before, so comparing the returned number with the
// current one shows whether a later operation has begun.
std::int64_t WorkspaceSharingStore::beginOperation() {
    ++generation_;
    assign(busy_, true, &WorkspaceSharingStore::busyChanged);
    return generation_;
}

void WorkspaceSharingStore::raiseNotice(WorkspaceSharingFeedbackKey key) {
    ++nextNoticeID_;
    assign(notice_, WorkspaceSharingNotice{.id = nextNoticeID_, .key = key},
           &WorkspaceSharingStore::noticeChanged);
}

std::optional<WorkspaceSharingFeedbackKey> WorkspaceSharingStore::failureFeedbackKey(
    const std::exception_ptr& error) {
    // Rethrowing is the way to learn the type behind the pointer, which must not be null. The
    // upload failure is sorted out here, and the rest goes to the shared logic, which may give no
    // key.
    try {
        std::rethrow_exception(error);
    } catch (const WorkspaceSharingDraftImageError&) {
        return WorkspaceSharingFeedbackKey::imageUploadFailed;
    } catch (...) {
        return app_logic::WorkspaceInvitationFailureLogic::feedbackKey(error);
    }
}

bool WorkspaceSharingStore::validateNameField(const std::string& text,
                                              std::optional<WorkspaceSharingFeedback>& feedback,
                                              void (WorkspaceSharingStore::*feedbackChanged)(),
                                              qint64& revision,
                                              void (WorkspaceSharingStore::*revisionChanged)()) {
    if (!domain::WorkspaceLogic::createWorkspaceName(text)) {
        assign(feedback,
               WorkspaceSharingFeedback{.key = WorkspaceSharingFeedbackKey::nameInvalid,
                                        .isError = true},
               feedbackChanged);
        // The feedback is the same for each failure, so the counter is what shows that a second
        // attempt failed again.
        increment(revision, revisionChanged);
        return false;
    }
    assign(feedback, std::nullopt, feedbackChanged);
    return true;
}

bool WorkspaceSharingStore::validateWorkspaceName() {
    return validateNameField(name_, nameFeedback_, &WorkspaceSharingStore::nameFeedbackChanged,
                             nameValidationRevision_,
                             &WorkspaceSharingStore::nameValidationRevisionChanged);
}

// When no name is needed this passes without looking at the text or touching its feedback.
bool WorkspaceSharingStore::validateInvitationWorkspaceName() {
    return !invitationNeedsWorkspaceName_ ||
           validateNameField(
               invitationWorkspaceName_, invitationWorkspaceNameFeedback_,
               &WorkspaceSharingStore::invitationWorkspaceNameFeedbackChanged,
               invitationWorkspaceNameValidationRevision_,
               &WorkspaceSharingStore::invitationWorkspaceNameValidationRevisionChanged);
}

void WorkspaceSharingStore::refreshInvitationRequirements() {
    // The form's requirements are frozen during an operation or attempt, so fields do not appear
    // or vanish while their contents are being submitted.
    if (!invitationProfilePresented_ || busy_ || invitationProfileAttempt_) {
        return;
    }
    // An unknown kind does not equal personal, so no name is asked for until the kind arrives.
    assign(invitationNeedsWorkspaceName_, workspaceKind_ == domain::WorkspaceKind::personal,
           &WorkspaceSharingStore::invitationNeedsWorkspaceNameChanged);
    assign(invitationNeedsProfile_, !currentProfile_ || !currentProfile_->displayName,
           &WorkspaceSharingStore::invitationNeedsProfileChanged);
}

void WorkspaceSharingStore::resetProfileDraft() {
    std::optional<domain::MembershipAvatar> currentAvatar;
    if (currentProfile_) {
        currentAvatar = currentProfile_->avatar;
    }
    std::optional<std::string> profileName;
    if (currentProfile_) {
        profileName = currentProfile_->displayName;
    }
    assign(displayName_, profileName.value_or(accountDisplayName_.value_or(std::string())),
           &WorkspaceSharingStore::displayNameChanged);
    // The emoji has to be set before the avatar, which falls back to it when there is no received
    // profile.
    assign(emoji_, app_logic::WorkspaceProfileEditorLogic::initialEmoji(currentAvatar, random_),
           &WorkspaceSharingStore::emojiChanged);
    assign(
        avatar_,
        currentAvatar.value_or(domain::MembershipAvatar{domain::MembershipAvatar::Emoji{emoji_}}),
        &WorkspaceSharingStore::avatarChanged);
    assign(imageAvatarSelected_, isImageAvatar(avatar_),
           &WorkspaceSharingStore::imageAvatarSelectedChanged);
    assign(draftImageData_, std::nullopt, &WorkspaceSharingStore::draftImageDataChanged);
    assign(displayNameFeedback_, std::nullopt, &WorkspaceSharingStore::displayNameFeedbackChanged);
    assign(profileDirty_, false, &WorkspaceSharingStore::profileDirtyChanged);
}

WorkspaceSharingStore::InvitationProfileInput WorkspaceSharingStore::currentInvitationProfileInput()
    const {
    return {.displayNameBytes = displayName_,
            .avatar = avatar_,
            .imageAvatarSelected = imageAvatarSelected_,
            .draftImageData = draftImageData_};
}

bool WorkspaceSharingStore::receivedProfileMatchesInvitationAttempt(
    const std::optional<domain::MembershipProfile>& profile) const {
    // With an uploaded image in the attempt, the match is exact: once the names agree and the
    // received avatar is an image, the object key alone decides. It returns there, because the
    // looser check below would accept any image.
    if (invitationProfileAttempt_) {
        using Source = app_logic::WorkspaceProfileUpdateSource;
        using Avatar = app_logic::EditableMembershipAvatar;
        const auto* submitted =
            std::get_if<Source::NewProfile>(&invitationProfileAttempt_->source.value);
        const auto* uploaded =
            submitted ? std::get_if<Avatar::UploadedImage>(&submitted->profile.avatar.value)
                      : nullptr;
        if (uploaded && profile &&
            domain::toCanonicalText(profile->displayName) == submitted->profile.displayName) {
            if (const auto* image = std::get_if<domain::ImageAvatar>(&profile->avatar.value)) {
                return image->objectKey == uploaded->objectKey.value;
            }
        }
    }
    // Without such a match the live draft is compared, and only while the invitation form is
    // presented and busy; outside of that an equal profile is not taken for the user's own
    // submission.
    if (!invitationProfilePresented_ || !busy_ || !profile || !profile->displayName ||
        *profile->displayName != displayName_) {
        return false;
    }
    // The draft does not tell under which key its image will be stored, so any image avatar
    // counts; an emoji has to be equal.
    if (imageAvatarSelected_) {
        return isImageAvatar(profile->avatar);
    }
    return profile->avatar == avatar_;
}

}  // namespace quorla::app_composition
