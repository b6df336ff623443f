// The member-profile draft of the sharing store: its edits, the draft image's upload and the
// profile saves that a stored attempt makes retryable under one operation id.
#include <string_view>
#include <utility>
#include <variant>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingDraftImageError.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStoreOperations.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileEditorLogic.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "Runtime/CancellationError.h"
#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_composition {

namespace {

using app_logic::WorkspaceProfileUpdateResult;
using app_logic::WorkspaceProfileUpdateSource;
using app_logic::WorkspaceSharingClientFailure;
using app_logic::WorkspaceSharingFeedbackKey;

// The refusal of the server's reason number, matched by name; none for 0 and unknown numbers.
std::optional<app_logic::WorkspaceProfileUpdateRejection> profileUpdateRejection(int reason) {
    // The check comes before the cast, so a number that the generated enum doesn't declare ends
    // here with no refusal and has no name looked up for it.
    if (!taskapp::v1::UpdateMembershipProfileRejectionReason_IsValid(reason)) {
        return std::nullopt;
    }
    constexpr std::string_view prefix = "UPDATE_MEMBERSHIP_PROFILE_REJECTION_REASON_";
    std::string_view name = taskapp::v1::UpdateMembershipProfileRejectionReason_Name(
        static_cast<taskapp::v1::UpdateMembershipProfileRejectionReason>(reason));
    if (!name.starts_with(prefix)) {
        return std::nullopt;
    }
    // What follows the prefix is looked up as the raw value of the client's own enum. The two
    // enums are thus tied by spelling, not by number, and renaming a value on one side breaks the
    // match.
    name.remove_prefix(prefix.size());
    return domain::fromRawValue<app_logic::WorkspaceProfileUpdateRejection>(name);
}

WorkspaceProfileUpdateResult failedProfileUpdate(WorkspaceSharingClientFailure failure) {
    return {WorkspaceProfileUpdateResult::Failed{failure}};
}

}  // namespace

void WorkspaceSharingStore::changeDisplayName(const std::string& text) {
    // While a retry is pending, saveProfile sends the stored attempt instead of the draft. An edit
    // let in now would be left out of that request and then marked clean when it succeeds.
    if (busy_ || profileRetryPending_) {
        return;
    }
    assign(displayName_, text, &WorkspaceSharingStore::displayNameChanged);
    assign(displayNameFeedback_, std::nullopt, &WorkspaceSharingStore::displayNameFeedbackChanged);
    // Has to follow the field writes, because it compares the current input with the one kept in
    // the invitation attempt.
    markProfileEdited();
}

// Goes back to the emoji still held in emoji_, which selecting an image leaves untouched.
void WorkspaceSharingStore::selectEmojiAvatar() {
    if (busy_ || profileRetryPending_) {
        return;
    }
    assign(avatar_, domain::MembershipAvatar{domain::MembershipAvatar::Emoji{emoji_}},
           &WorkspaceSharingStore::avatarChanged);
    assign(imageAvatarSelected_, false, &WorkspaceSharingStore::imageAvatarSelectedChanged);
    // A draft image left here would send the next saveProfile down its upload branch, and the
    // image would win over the emoji just chosen.
    assign(draftImageData_, std::nullopt, &WorkspaceSharingStore::draftImageDataChanged);
    markProfileEdited();
}

void WorkspaceSharingStore::selectEmoji(const std::string& emoji) {
    if (busy_ || profileRetryPending_) {
        return;
    }
    assign(emoji_, emoji, &WorkspaceSharingStore::emojiChanged);
    assign(avatar_, domain::MembershipAvatar{domain::MembershipAvatar::Emoji{emoji}},
           &WorkspaceSharingStore::avatarChanged);
    // With this flag still true, saveProfile would replace the emoji source by PreserveAvatar and
    // send the name alone.
    assign(imageAvatarSelected_, false, &WorkspaceSharingStore::imageAvatarSelectedChanged);
    assign(draftImageData_, std::nullopt, &WorkspaceSharingStore::draftImageDataChanged);
    markProfileEdited();
}

// Holds the image as a local draft without touching avatar_; the upload waits for saveProfile.
void WorkspaceSharingStore::selectImage(QByteArray data) {
    if (busy_ || profileRetryPending_) {
        return;
    }
    assign(draftImageData_, std::move(data), &WorkspaceSharingStore::draftImageDataChanged);
    assign(imageAvatarSelected_, true, &WorkspaceSharingStore::imageAvatarSelectedChanged);
    markProfileEdited();
}

void WorkspaceSharingStore::imageSelectionFailed() {
    raiseNotice(WorkspaceSharingFeedbackKey::imageUploadFailed);
}

void WorkspaceSharingStore::markProfileEdited() {
    // An invitation attempt lives as long as its input equals the current one. Setting the name
    // "Ann" to "Ann" again keeps it; "Anna" drops it, and going back to "Ann" doesn't restore it.
    if (invitationProfileAttempt_ &&
        invitationProfileAttempt_->input != currentInvitationProfileInput()) {
        invitationProfileAttempt_.reset();
    }
    assign(profileDirty_, true, &WorkspaceSharingStore::profileDirtyChanged);
}

void WorkspaceSharingStore::cancelImageUpload() {
    assign(imageSelectionInProgress_, false,
           &WorkspaceSharingStore::imageSelectionInProgressChanged);
    if (imageTask_) {
        // The operation waiting for the upload ends stale.
        ++generation_;
        // An operation that ends stale leaves busy_ alone, so the flag has to be lowered here or
        // the store would go on refusing edits and saves.
        assign(busy_, false, &WorkspaceSharingStore::busyChanged);
        // The generation has already moved on, so a waiting coroutine finds itself stale however
        // soon the cancellation wakes it.
        imageTask_->cancel();
        // The upload clears this handle itself just when its generation is still current, which no
        // longer holds here.
        imageTask_.reset();
    }
    cancelImage_();
}

void WorkspaceSharingStore::discardProfileDraft() {
    invitationProfileAttempt_.reset();
    const bool untouched = !profileDirty_ && !draftImageData_ && !displayNameFeedback_;
    // Read before cancelImageUpload, which empties imageTask_ and would hide that the busy state
    // belonged to an upload.
    const bool uploadRunning = imageTask_.has_value();
    cancelImageUpload();
    // Some other operation is still running and will apply its result to this draft, so the fields
    // stay. If it was the upload, cancelImageUpload has already ended it and the reset may go on.
    if (!uploadRunning && busy_) {
        return;
    }
    if (!untouched && !profileRetryPending_) {
        resetProfileDraft();
    }
}

std::optional<std::string> WorkspaceSharingStore::validateDisplayNameField() {
    auto checked = app_logic::WorkspaceProfileEditorLogic::validateDisplayName(displayName_);
    if (!checked) {
        // Any validation error other than tooLong is shown as a missing name.
        const auto key =
            checked.error() == app_logic::WorkspaceProfileDisplayNameValidationError::tooLong
                ? WorkspaceSharingFeedbackKey::displayNameTooLong
                : WorkspaceSharingFeedbackKey::displayNameRequired;
        assign(displayNameFeedback_, WorkspaceSharingFeedback{.key = key, .isError = true},
               &WorkspaceSharingStore::displayNameFeedbackChanged);
        // The feedback signals a change of value alone, so a second save with the same invalid
        // name would go unnoticed. The revision moves on every failed check and lets observers
        // react again.
        increment(profileValidationRevision_,
                  &WorkspaceSharingStore::profileValidationRevisionChanged);
        return std::nullopt;
    }
    assign(displayNameFeedback_, std::nullopt, &WorkspaceSharingStore::displayNameFeedbackChanged);
    return std::move(*checked);
}

// An empty result means the user has already been told why, by field feedback or by a notice, so
// the caller just stops.
std::optional<WorkspaceProfileUpdateSource> WorkspaceSharingStore::emojiProfileSource() {
    if (!validateDisplayNameField()) {
        return std::nullopt;
    }
    const auto created = domain::MembershipProfileLogic::createMembershipProfile(
        {.avatar = {domain::MembershipAvatar::Emoji{emoji_}}, .displayName = displayName_});
    if (!created) {
        raiseNotice(WorkspaceSharingFeedbackKey::profileSaveFailed);
        return std::nullopt;
    }
    // The name sent is the canonical text of the created profile, not the raw text of the field.
    return WorkspaceProfileUpdateSource{WorkspaceProfileUpdateSource::NewProfile{
        {.avatar = {app_logic::EditableMembershipAvatar::Emoji{emoji_}},
         .displayName = domain::toCanonicalText(created->displayName)}}};
}

// Without a draft image the source passes through unchanged. With one, it is replaced by a new
// profile made of the uploaded object's key and displayName_, which can't be edited while busy_ is
// set.
QCoro::Task<WorkspaceProfileUpdateSource> WorkspaceSharingStore::uploadDraftImageIfNeeded(
    WorkspaceProfileUpdateSource source, std::int64_t generation) {
    if (!draftImageData_) {
        co_return source;
    }
    const QPointer<WorkspaceSharingStore> self(this);
    // The lambda gets its own copies of the upload function, the image and the id, so the upload
    // reads nothing from the store while it runs.
    auto task =
        runtime::spawn([upload = upload_, data = *draftImageData_, operationId = operationID_()](
                           runtime::CancellationToken token) -> QCoro::Task<std::string> {
            auto uploading = upload(data, operationId, std::move(token));
            co_return co_await std::move(uploading);
        });
    // Both handles stand for the same upload: cancelImageUpload cancels through the member, while
    // this coroutine still asks its local one after the member has been reset.
    imageTask_ = task;
    std::optional<std::string> objectKey;
    std::exception_ptr error;
    try {
        auto value = task.value();
        objectKey = co_await std::move(value);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        throw runtime::CancellationError();
    }
    const bool sameGeneration = generation == generation_;
    // Under another generation the member may already be empty or hold a later upload, so it is
    // left as it is.
    if (sameGeneration) {
        imageTask_.reset();
    }
    // Checked before the result, so an object key that arrives despite a cancellation is dropped
    // and not sent.
    if (!sameGeneration || task.isCancelled()) {
        throw runtime::CancellationError();
    }
    if (objectKey) {
        co_return WorkspaceProfileUpdateSource{WorkspaceProfileUpdateSource::NewProfile{
            {.avatar = {app_logic::EditableMembershipAvatar::UploadedImage{std::move(*objectKey)}},
             .displayName = domain::CanonicalText{displayName_}}}};
    }
    // An error counted as handled keeps its type for the caller's failureFeedbackKey; the others
    // become uploadFailed.
    if (app_logic::RPCErrorPresentation::isHandled(error)) {
        std::rethrow_exception(error);
    }
    throw WorkspaceSharingDraftImageError::uploadFailed;
}

// Ends an operation by the same rules as completeOperation, except that success leaves busy_ set.
// The caller still has work to do and must lower the flag itself.
QCoro::Task<WorkspaceSharingStore::OperationOutcome<WorkspaceProfileUpdateSource>>
WorkspaceSharingStore::uploadForOperation(WorkspaceProfileUpdateSource source,
                                          std::int64_t generation) {
    const QPointer<WorkspaceSharingStore> self(this);
    std::optional<WorkspaceProfileUpdateSource> uploaded;
    std::exception_ptr error;
    try {
        auto upload = uploadDraftImageIfNeeded(std::move(source), generation);
        uploaded = co_await std::move(upload);
    } catch (...) {
        error = std::current_exception();
    }
    // Comes first, since reading generation_ or assigning a field needs a living store.
    if (!self) {
        co_return OperationOutcome<WorkspaceProfileUpdateSource>{};
    }
    if (generation != generation_) {
        co_return OperationOutcome<WorkspaceProfileUpdateSource>{.end = OperationEnd::stale,
                                                                 .value = std::nullopt};
    }
    if (error) {
        assign(busy_, false, &WorkspaceSharingStore::busyChanged);
        if (const auto key = failureFeedbackKey(error)) {
            raiseNotice(*key);
        }
        co_return OperationOutcome<WorkspaceProfileUpdateSource>{.end = OperationEnd::failed,
                                                                 .value = std::nullopt};
    }
    co_return OperationOutcome<WorkspaceProfileUpdateSource>{.end = OperationEnd::succeeded,
                                                             .value = std::move(uploaded)};
}

QCoro::Task<void> WorkspaceSharingStore::saveProfile() {
    if (busy_ || imageSelectionInProgress_) {
        co_return;
    }
    if (!workspaceId_) {
        raiseNotice(WorkspaceSharingFeedbackKey::failed);
        co_return;
    }
    // The stored attempt takes precedence over the draft, and the save ends with it.
    if (profileRetryPending_) {
        auto resume = resumePendingProfileUpdate();
        co_await std::move(resume);
        co_return;
    }
    // Runs ahead of the upload, so an invalid name doesn't cost one.
    if (!validateDisplayNameField()) {
        co_return;
    }
    const auto workspaceId = *workspaceId_;
    if (draftImageData_) {
        const auto generation = beginOperation();
        // This source is a placeholder: with a draft image present, uploadDraftImageIfNeeded
        // returns a new profile in its place.
        auto upload = uploadForOperation(
            {WorkspaceProfileUpdateSource::PreserveAvatar{domain::CanonicalText{displayName_}}},
            generation);
        auto uploaded = co_await std::move(upload);
        if (uploaded.end != OperationEnd::succeeded) {
            co_return;
        }
        // submitProfileUpdate returns at once when busy_ is set and begins an operation of its
        // own, so the upload's hold must end first.
        assign(busy_, false, &WorkspaceSharingStore::busyChanged);
        auto submit = submitProfileUpdate(workspaceId, std::move(*uploaded.value));
        co_await std::move(submit);
        co_return;
    }
    auto source = emojiProfileSource();
    if (!source) {
        co_return;
    }
    if (imageAvatarSelected_) {
        // The image avatar on the server stays; only the name goes.
        source = WorkspaceProfileUpdateSource{
            WorkspaceProfileUpdateSource::PreserveAvatar{domain::CanonicalText{displayName_}}};
    }
    auto submit = submitProfileUpdate(workspaceId, std::move(*source));
    co_await std::move(submit);
}

QCoro::Task<void> WorkspaceSharingStore::start() {
    if (resumed_) {
        co_return;
    }
    // Set before the first suspension, so a second call made during the load returns without
    // resuming twice.
    resumed_ = true;
    auto resume = resumePendingProfileUpdate();
    co_await std::move(resume);
}

QCoro::Task<void> WorkspaceSharingStore::resumePendingProfileUpdate() {
    if (busy_ || !workspaceId_) {
        co_return;
    }
    const QPointer<WorkspaceSharingStore> self(this);
    const auto attempts = attempts_;
    const auto workspaceId = *workspaceId_;
    const auto generation = beginOperation();
    std::optional<app_logic::StoredWorkspaceProfileUpdateAttempt> attempt;
    bool failed = false;
    try {
        auto load = attempts->loadPending(workspaceId);
        attempt = co_await std::move(load);
    } catch (...) {
        failed = true;
    }
    if (!self || generation != generation_) {
        co_return;
    }
    // Lowered before the submit below, which would otherwise refuse to run.
    assign(busy_, false, &WorkspaceSharingStore::busyChanged);
    if (failed) {
        // After a failed load nobody knows whether an attempt exists. The flag locks the edits and
        // makes the next save load again; if that finds nothing, the flag falls and the save after
        // it sends the draft.
        assign(profileRetryPending_, true, &WorkspaceSharingStore::profileRetryPendingChanged);
        raiseNotice(WorkspaceSharingFeedbackKey::failed);
        co_return;
    }
    if (!attempt) {
        assign(profileRetryPending_, false, &WorkspaceSharingStore::profileRetryPendingChanged);
        co_return;
    }
    // The source alone is handed on. Its fingerprint leads submitProfileUpdate back to the stored
    // operation id.
    auto submit = submitProfileUpdate(workspaceId, std::move(attempt->profileSource));
    co_await std::move(submit);
}

QCoro::Task<void> WorkspaceSharingStore::submitProfileUpdate(
    domain::WorkspaceId workspaceId, WorkspaceProfileUpdateSource profileSource) {
    if (busy_) {
        co_return;
    }
    const QPointer<WorkspaceSharingStore> self(this);
    // The frame may outlive the store; it keeps what it calls.
    const auto attempts = attempts_;
    const auto remote = remote_;
    const auto generation = beginOperation();
    // Derived from the workspace and the source, so repeating the same save finds the same record,
    // while changed content is looked up separately.
    const auto fingerprint =
        app_logic::WorkspaceProfileUpdateLogic::fingerprint(workspaceId, profileSource);
    std::optional<sync::LocalOperationId> operationId;
    std::exception_ptr error;
    try {
        auto load = attempts->load(fingerprint, workspaceId);
        auto loaded = co_await std::move(load);
        if (!self || generation != generation_) {
            co_return;
        }
        // A known attempt keeps its id, which marks the repeated request as the same operation;
        // otherwise a new id is drawn.
        operationId = loaded ? std::move(*loaded) : operationID_();
        // Stored before the request goes out, so that if the app ends during the call, the next
        // start finds the attempt and can send it again.
        auto save = attempts->save(fingerprint, *operationId, profileSource, workspaceId);
        co_await std::move(save);
        if (!self || generation != generation_) {
            co_return;
        }
        auto update = remote->updateMembershipProfile(workspaceId, *operationId, profileSource);
        co_await std::move(update);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || generation != generation_) {
        // A stale end keeps the stored attempt for the next save or start.
        co_return;
    }
    assign(busy_, false, &WorkspaceSharingStore::busyChanged);
    const WorkspaceProfileUpdateResult result =
        error ? profileUpdateResult(error)
              : WorkspaceProfileUpdateResult{WorkspaceProfileUpdateResult::Succeeded{}};
    const bool retained = app_logic::WorkspaceProfileUpdateLogic::shouldRetainAttempt(result);
    // There is no id when the load itself threw, and then there is nothing to clear.
    if (!retained && operationId) {
        try {
            auto clear = attempts->clear(*operationId, workspaceId);
            co_await std::move(clear);
        } catch (...) {
            // A record left behind is matched by its fingerprint or replaced by the next save.
        }
        if (!self) {
            co_return;
        }
    }
    applyProfileUpdateResult(result, retained, profileSource,
                             app_logic::RPCErrorPresentation::isHandled(error));
}

void WorkspaceSharingStore::applyProfileUpdateResult(const WorkspaceProfileUpdateResult& result,
                                                     bool retained,
                                                     const WorkspaceProfileUpdateSource& sent,
                                                     bool noticeShown) {
    assign(profileRetryPending_, retained, &WorkspaceSharingStore::profileRetryPendingChanged);
    if (std::holds_alternative<WorkspaceProfileUpdateResult::Succeeded>(result.value)) {
        assign(profileDirty_, false, &WorkspaceSharingStore::profileDirtyChanged);
        increment(profileSaveRevision_, &WorkspaceSharingStore::profileSaveRevisionChanged);
        // The image is now on the server. Dropping the draft and selecting the image avatar makes
        // a later rename send PreserveAvatar instead of uploading again. The flag is set here
        // because the source may come from a stored attempt, with nothing selected in this
        // session.
        if (workspace_sharing_detail::isUploadedImageProfile(sent)) {
            assign(draftImageData_, std::nullopt, &WorkspaceSharingStore::draftImageDataChanged);
            assign(imageAvatarSelected_, true, &WorkspaceSharingStore::imageAvatarSelectedChanged);
        }
        return;
    }
    // An error already presented to the user isn't announced a second time.
    if (!std::holds_alternative<WorkspaceProfileUpdateResult::Failed>(result.value) ||
        noticeShown) {
        return;
    }
    if (const auto feedback = app_logic::WorkspaceProfileUpdateLogic::feedback(result)) {
        if (const auto key = app_logic::sharingFeedbackKey(feedback->key)) {
            raiseNotice(*key);
        }
    }
}

WorkspaceProfileUpdateResult WorkspaceSharingStore::profileUpdateResult(
    const std::exception_ptr& error) {
    // Rethrowing is how the stored exception's type is recovered, so the handlers below can sort
    // it.
    try {
        std::rethrow_exception(error);
    } catch (const app_logic::WorkspaceSharingRPCError& sharingError) {
        using Case = app_logic::WorkspaceSharingRPCError::Case;
        if (sharingError.errorCase() == Case::profileUpdateRejected) {
            // A reason without a client counterpart leaves the handler and ends as unexpected at
            // the bottom.
            if (const auto reason = profileUpdateRejection(sharingError.reason())) {
                return {WorkspaceProfileUpdateResult::Rejected{*reason}};
            }
        } else if (sharingError.errorCase() == Case::invalidProfileSource) {
            // A source no request can carry would be retained and sent again at every save.
            return failedProfileUpdate(WorkspaceSharingClientFailure::configuration);
        }
    } catch (const app_logic::RPCFailure& failure) {
        if (std::holds_alternative<app_logic::RPCFailure::Offline>(failure.reason())) {
            return failedProfileUpdate(WorkspaceSharingClientFailure::network);
        }
        if (std::holds_alternative<app_logic::RPCFailure::ServiceUnavailable>(failure.reason())) {
            return failedProfileUpdate(WorkspaceSharingClientFailure::unavailable);
        }
    } catch (...) {
        // Every other error is unexpected.
    }
    return failedProfileUpdate(WorkspaceSharingClientFailure::unexpected);
}

}  // namespace quorla::app_composition
