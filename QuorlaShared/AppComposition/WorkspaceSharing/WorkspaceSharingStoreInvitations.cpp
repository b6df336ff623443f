// The sharing store's operations that send a member profile with a workspace: creating one,
// inviting to one and joining one by an invitation token.
#include <utility>
#include <variant>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStoreOperations.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileEditorLogic.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "Domain/Workspace/WorkspaceSharingLogic.h"
#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_composition {

namespace {

using app_logic::WorkspaceProfileUpdateSource;
using app_logic::WorkspaceSharingFeedbackKey;

}  // namespace

// Picks one of three sources: a copy of the user's membership here, a copy of an image avatar from
// the workspace that holds it, or a new emoji profile. The display name is checked before the
// choice, so even a plain copy is refused while the field is invalid. Callers treat none as
// already reported to the user and just return.
std::optional<WorkspaceProfileUpdateSource> WorkspaceSharingStore::makeProfileSource() {
    if (!validateDisplayNameField()) {
        return std::nullopt;
    }
    // An untouched draft with a named profile needs no new data, so only the workspace to copy
    // from is sent. A store without a workspace id has nothing to copy here and goes on to the
    // cases below.
    if (!profileDirty_ && currentProfile_ && currentProfile_->displayName && workspaceId_) {
        return WorkspaceProfileUpdateSource{
            WorkspaceProfileUpdateSource::CopySource{*workspaceId_}};
    }
    if (imageAvatarSelected_ && !draftImageData_) {
        // The image avatar already on the server is copied from the workspace that holds it.
        const auto copyWorkspace = invitationProfileSeed_
                                       ? std::optional(invitationProfileSeed_->workspaceId)
                                       : workspaceId_;
        // The check answers in two layers, and both must hold a value before the name is read
        // through them. The failure ends in a notice because a missing copy workspace or a
        // non-image avatar is nothing the name field could explain.
        const auto checked = domain::MembershipProfileLogic::validateDisplayName(displayName_);
        if (!copyWorkspace || !workspace_sharing_detail::isImageAvatar(imageAvatar()) || !checked ||
            !*checked) {
            raiseNotice(WorkspaceSharingFeedbackKey::profileSaveFailed);
            return std::nullopt;
        }
        const auto& name = **checked;
        // The plain copy is enough only when the seed already carries the wanted name. With a seed
        // named "Ana", the field "Ana" gives CopySource and "Ana B" gives
        // CopySourceWithDisplayName. Without a seed the name always goes along, even when it is
        // unchanged.
        if (!invitationProfileSeed_ || invitationProfileSeed_->profile.displayName != name) {
            return WorkspaceProfileUpdateSource{
                WorkspaceProfileUpdateSource::CopySourceWithDisplayName{*copyWorkspace, name}};
        }
        return WorkspaceProfileUpdateSource{
            WorkspaceProfileUpdateSource::CopySource{*copyWorkspace}};
    }
    // With a picked image this is a placeholder that the upload replaces.
    return emojiProfileSource();
}

// Upload and server call share one generation, so a cancel during either makes the whole operation
// stale. Callers must have checked `busy_` and built the source first, because the operation
// begins here without further checks.
template <class MakeCall>
QCoro::Task<std::optional<domain::WorkspaceId>> WorkspaceSharingStore::joinWithProfile(
    WorkspaceProfileUpdateSource source, app_logic::ProductMembershipAction action,
    MakeCall makeCall) {
    const auto generation = beginOperation();
    auto upload = uploadForOperation(std::move(source), generation);
    auto uploaded = co_await std::move(upload);
    // Nothing is left to do here: a current failure has already cleared `busy_` and shown its
    // notice, and after a stale or released end no member may be touched.
    if (uploaded.end != OperationEnd::succeeded) {
        co_return std::nullopt;
    }
    // The reference captures hold because `makeCall` and `uploaded` live in this coroutine's
    // frame, which waits for the call to end. The source is moved out, so the lambda can run only
    // once.
    auto call = completeOperation(generation, [&makeCall, &uploaded](auto& remote) {
        return makeCall(remote, std::move(*uploaded.value));
    });
    auto outcome = co_await std::move(call);
    if (outcome.end != OperationEnd::succeeded) {
        co_return std::nullopt;
    }
    // A succeeded end also means that the store still exists, so the member can be read after the
    // awaits. The reporter is optional.
    if (analytics_) {
        analytics_->report({app_logic::ProductEvent::WorkspaceMembershipChanged{
            .action = action, .workspaceType = app_logic::ProductWorkspaceType::shared}});
    }
    co_return std::move(outcome.value);
}

// Sends no profile, so neither the name field nor the draft is checked, and a running image pick
// does not block it. The value is filled only for a current success, so it can be returned without
// looking at how the operation ended.
QCoro::Task<std::optional<domain::WorkspaceId>> WorkspaceSharingStore::ensurePersonalWorkspace(
    rpc_contract::BootstrapLocale locale) {
    if (busy_) {
        co_return std::nullopt;
    }
    const auto generation = beginOperation();
    auto call = completeOperation(
        generation, [locale](auto& remote) { return remote.ensurePersonalWorkspace(locale); });
    auto outcome = co_await std::move(call);
    co_return std::move(outcome.value);
}

QCoro::Task<std::optional<domain::WorkspaceId>> WorkspaceSharingStore::createSharedWorkspace(
    rpc_contract::BootstrapLocale locale) {
    // The name check comes last because it sets feedback and its revision; a call refused for
    // being busy must leave the field as it is.
    if (busy_ || imageSelectionInProgress_ || !validateWorkspaceName()) {
        co_return std::nullopt;
    }
    auto source = makeProfileSource();
    if (!source) {
        co_return std::nullopt;
    }
    auto create = joinWithProfile(std::move(*source), app_logic::ProductMembershipAction::created,
                                  [this, locale](auto& remote, auto profileSource) {
                                      // Read once the upload is done: the field as it stands.
                                      return remote.createSharedWorkspace(locale, name_,
                                                                          std::move(profileSource));
                                  });
    co_return co_await std::move(create);
}

QCoro::Task<std::optional<domain::WorkspaceId>> WorkspaceSharingStore::acceptInvitation(
    std::string token) {
    if (busy_ || imageSelectionInProgress_) {
        co_return std::nullopt;
    }
    // Account, token and profile are checked in this order and the first failure ends the call, so
    // the user sees one problem at a time. No generation is taken until all three pass.
    if (!hasLinkedAccount_()) {
        raiseNotice(WorkspaceSharingFeedbackKey::linkRequired);
        co_return std::nullopt;
    }
    auto checked = domain::WorkspaceSharingLogic::createInvitationToken(std::move(token));
    if (!checked) {
        raiseNotice(WorkspaceSharingFeedbackKey::tokenInvalid);
        co_return std::nullopt;
    }
    auto source = makeProfileSource();
    if (!source) {
        co_return std::nullopt;
    }
    // The lambda owns its copy of the checked token, so it does not depend on `checked` while the
    // upload runs.
    auto join = joinWithProfile(std::move(*source), app_logic::ProductMembershipAction::joined,
                                [token = checked->value](auto& remote, auto profileSource) {
                                    return remote.acceptInvitation(token, std::move(profileSource));
                                });
    co_return co_await std::move(join);
}

// Ends in one of three ways: it resends a kept attempt, opens the sheet and leaves the sending to
// saveProfileAndCreateInvitation(), or sends at once.
QCoro::Task<void> WorkspaceSharingStore::createInvitation(
    std::optional<domain::Membership> initialProfile) {
    if (busy_ || imageSelectionInProgress_) {
        co_return;
    }
    // Cleared before the account and workspace checks, so a refused call also takes the earlier
    // invitation off the screen.
    assign(createdInvitation_, std::nullopt, &WorkspaceSharingStore::createdInvitationChanged);
    if (!hasLinkedAccount_()) {
        raiseNotice(WorkspaceSharingFeedbackKey::linkRequired);
        co_return;
    }
    if (!workspaceId_) {
        raiseNotice(WorkspaceSharingFeedbackKey::failed);
        co_return;
    }
    const auto workspaceId = *workspaceId_;
    // This path skips the sheet and leaves the two need flags as they stand, so sendInvitation()
    // still adds the workspace name if one was needed.
    if (invitationProfileAttempt_) {
        // An earlier submission failed and kept its uploaded source: send it again.
        auto send = sendInvitation(workspaceId, invitationProfileAttempt_->source);
        co_await std::move(send);
        co_return;
    }
    // A kind that is not known yet compares unequal to personal, so no workspace name is asked for
    // in that case.
    assign(invitationNeedsWorkspaceName_, workspaceKind_ == domain::WorkspaceKind::personal,
           &WorkspaceSharingStore::invitationNeedsWorkspaceNameChanged);
    assign(invitationNeedsProfile_, !currentProfile_ || !currentProfile_->displayName,
           &WorkspaceSharingStore::invitationNeedsProfileChanged);
    if (invitationNeedsWorkspaceName_ || invitationNeedsProfile_) {
        assign(invitationWorkspaceName_, std::string(),
               &WorkspaceSharingStore::invitationWorkspaceNameChanged);
        assign(invitationWorkspaceNameFeedback_, std::nullopt,
               &WorkspaceSharingStore::invitationWorkspaceNameFeedbackChanged);
        // The reset has to come before the seeding below, which writes into the same draft fields.
        resetProfileDraft();
        // A seed is taken only when it can supply what is lacking: it must come from another
        // workspace and have a display name, which is dereferenced below.
        if (invitationNeedsProfile_ && initialProfile &&
            initialProfile->workspaceId != workspaceId && initialProfile->profile.displayName) {
            invitationProfileSeed_ = std::move(initialProfile);
            const auto& seed = invitationProfileSeed_->profile;
            assign(displayName_, *seed.displayName, &WorkspaceSharingStore::displayNameChanged);
            assign(avatar_, seed.avatar, &WorkspaceSharingStore::avatarChanged);
            assign(imageAvatarSelected_, workspace_sharing_detail::isImageAvatar(seed.avatar),
                   &WorkspaceSharingStore::imageAvatarSelectedChanged);
            assign(emoji_,
                   app_logic::WorkspaceProfileEditorLogic::initialEmoji(seed.avatar, random_),
                   &WorkspaceSharingStore::emojiChanged);
            // Set although the user typed nothing. While it holds, makeProfileSource() passes over
            // its first branch, so a seeded image avatar is copied from the seed's workspace and
            // not from this one.
            assign(profileDirty_, true, &WorkspaceSharingStore::profileDirtyChanged);
        }
        assign(invitationProfilePresented_, true,
               &WorkspaceSharingStore::invitationProfilePresentedChanged);
        co_return;
    }
    std::optional<WorkspaceProfileUpdateSource> source;
    // An unedited draft sends no profile at all; this point is reached only when the current
    // profile already has a display name.
    if (profileDirty_) {
        source = makeProfileSource();
        if (!source) {
            co_return;
        }
    }
    auto send = sendInvitation(workspaceId, std::move(source));
    co_await std::move(send);
}

// Submits the sheet. A sheet that asked only for a workspace name sends no profile source.
QCoro::Task<void> WorkspaceSharingStore::saveProfileAndCreateInvitation() {
    if (!invitationProfilePresented_ || busy_ || imageSelectionInProgress_) {
        co_return;
    }
    if (!hasLinkedAccount_()) {
        raiseNotice(WorkspaceSharingFeedbackKey::linkRequired);
        co_return;
    }
    if (!workspaceId_ || !validateInvitationWorkspaceName()) {
        co_return;
    }
    const auto workspaceId = *workspaceId_;
    std::optional<WorkspaceProfileUpdateSource> source;
    if (invitationNeedsProfile_) {
        // Checked here as well because a stored attempt bypasses makeProfileSource(), which
        // otherwise does this check.
        if (!validateDisplayNameField()) {
            co_return;
        }
        source = invitationProfileAttempt_ ? std::optional(invitationProfileAttempt_->source)
                                           : makeProfileSource();
        if (!source) {
            co_return;
        }
    }
    // The store can be destroyed during the await, so `self` is tested before any member is
    // touched. After a failure the sheet stays open with its fields for another try.
    const QPointer<WorkspaceSharingStore> self(this);
    auto send = sendInvitation(workspaceId, std::move(source));
    const bool created = co_await std::move(send);
    if (self && created) {
        assign(invitationProfilePresented_, false,
               &WorkspaceSharingStore::invitationProfilePresentedChanged);
    }
}

// Runs its own completion instead of completeOperation(), because a failure must also settle
// whether the stored attempt survives. True means that the invitation was created and the result
// is current. Callers must have checked `busy_`.
QCoro::Task<bool> WorkspaceSharingStore::sendInvitation(
    domain::WorkspaceId workspaceId, std::optional<WorkspaceProfileUpdateSource> profileSource) {
    if (!validateInvitationWorkspaceName()) {
        co_return false;
    }
    const QPointer<WorkspaceSharingStore> self(this);
    // The local pointer keeps the remote alive for the call even if the store is destroyed
    // meanwhile.
    const auto remote = remote_;
    std::optional<std::string> sharedWorkspaceName;
    if (invitationNeedsWorkspaceName_) {
        sharedWorkspaceName = invitationWorkspaceName_;
    }
    const auto generation = beginOperation();
    std::optional<WorkspaceProfileUpdateSource> sent;
    std::optional<app_logic::WorkspaceSharingInvitation> invitation;
    std::exception_ptr error;
    // Errors are only held here and judged after the generation check, so the failure of a
    // superseded send is dropped as silently as its success.
    try {
        // A stored attempt wins over the source passed in, and its image is not uploaded again.
        if (invitationProfileAttempt_) {
            sent = invitationProfileAttempt_->source;
        } else if (profileSource) {
            auto upload = uploadDraftImageIfNeeded(std::move(*profileSource), generation);
            sent = co_await std::move(upload);
        }
        // Stored before the call, so that a failing call finds it in place. Only uploaded images
        // are kept; emoji and copy sources cost nothing to build again.
        if (sent && workspace_sharing_detail::isUploadedImageProfile(*sent)) {
            // A retry sends the uploaded key again instead of uploading once more.
            invitationProfileAttempt_ =
                InvitationProfileAttempt{.input = currentInvitationProfileInput(), .source = *sent};
        }
        auto call = remote->createInvitation(workspaceId, sent, sharedWorkspaceName);
        invitation = co_await std::move(call);
    } catch (...) {
        error = std::current_exception();
    }
    // `self` must be tested first, since `generation_` is gone with the store. If this send runs
    // under generation 4 and a cancel makes it 5, the send returns here and leaves `busy_` to
    // whoever took the newer generation.
    if (!self || generation != generation_) {
        co_return false;
    }
    assign(busy_, false, &WorkspaceSharingStore::busyChanged);
    if (error) {
        if (!keepsInvitationAttempt(error)) {
            invitationProfileAttempt_.reset();
        }
        refreshInvitationRequirements();
        // A failure without a feedback key ends without a notice.
        if (const auto key = failureFeedbackKey(error)) {
            raiseNotice(*key);
        }
        co_return false;
    }
    // Must be read before the reset on the next line, because the comparison needs the stored
    // attempt. It can match when the synchronized profile arrived while the call was still
    // running.
    const bool ownSubmission = receivedProfileMatchesInvitationAttempt(currentProfile_);
    invitationProfileAttempt_.reset();
    if (sent) {
        assign(profileDirty_, false, &WorkspaceSharingStore::profileDirtyChanged);
        // The picked bytes are now on the server, so they are dropped while the image avatar stays
        // selected. A later edit of the name alone then copies that avatar instead of uploading it
        // again.
        if (workspace_sharing_detail::isUploadedImageProfile(*sent)) {
            assign(draftImageData_, std::nullopt, &WorkspaceSharingStore::draftImageDataChanged);
            assign(imageAvatarSelected_, true, &WorkspaceSharingStore::imageAvatarSelectedChanged);
        }
    }
    if (ownSubmission) {
        resetProfileDraft();
    }
    assign(createdInvitationWorkspaceName_, sharedWorkspaceName.value_or(lastReceivedName_),
           &WorkspaceSharingStore::createdInvitationWorkspaceNameChanged);
    // The new kind and name are applied without waiting for synchronization. The next
    // createInvitation() therefore finds a shared workspace and does not ask for a name again.
    if (sharedWorkspaceName) {
        workspaceKind_ = domain::WorkspaceKind::shared;
        receiveName(*sharedWorkspaceName);
    }
    // Assigned last, so whoever reacts to this signal already finds the matching workspace name.
    assign(createdInvitation_, std::move(invitation),
           &WorkspaceSharingStore::createdInvitationChanged);
    co_return true;
}

// Decides whether a failed submission may be sent again with the same uploaded image. Cases that
// return nothing inside the handlers fall through to the profile update's rule at the end.
bool WorkspaceSharingStore::keepsInvitationAttempt(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const app_logic::WorkspaceSharingRPCError& sharingError) {
        using Case = app_logic::WorkspaceSharingRPCError::Case;
        if (sharingError.errorCase() == Case::sharingRejected) {
            // Only a refusal this client cannot name may pass on a retry.
            return sharingError.reason() == 0 ||
                   !taskapp::v1::WorkspaceSharingRejectionReason_IsValid(sharingError.reason());
        }
        // A source or request judged invalid would be just as invalid when sent again, so the
        // attempt is dropped and the next try builds a new one.
        if (sharingError.errorCase() == Case::invalidProfileSource) {
            return false;
        }
    } catch (const app_logic::RPCFailure& failure) {
        if (std::holds_alternative<app_logic::RPCFailure::InvalidRequest>(failure.reason())) {
            return false;
        }
    } catch (...) {
        // Judged by the profile update's rule below.
    }
    return app_logic::WorkspaceProfileUpdateLogic::shouldRetainAttempt(profileUpdateResult(error));
}

void WorkspaceSharingStore::cancelInvitationProfile() {
    assign(invitationProfilePresented_, false,
           &WorkspaceSharingStore::invitationProfilePresentedChanged);
    invitationProfileSeed_.reset();
    assign(createdInvitation_, std::nullopt, &WorkspaceSharingStore::createdInvitationChanged);
    assign(invitationWorkspaceName_, std::string(),
           &WorkspaceSharingStore::invitationWorkspaceNameChanged);
    assign(invitationWorkspaceNameFeedback_, std::nullopt,
           &WorkspaceSharingStore::invitationWorkspaceNameFeedbackChanged);
    // The new generation makes a running operation stale, and `busy_` is cleared here because that
    // operation will no longer do it. Both must precede discardProfileDraft(), which does not
    // reset the draft while an operation runs.
    ++generation_;
    assign(busy_, false, &WorkspaceSharingStore::busyChanged);
    discardProfileDraft();
}

// Unlike cancelInvitationProfile(), this leaves the sheet's workspace name and its feedback in
// place as well; the next createInvitation() that opens the sheet clears them. Generation and
// `busy_` again have to change before the draft is discarded.
void WorkspaceSharingStore::cancelPresentation() {
    assign(invitationProfilePresented_, false,
           &WorkspaceSharingStore::invitationProfilePresentedChanged);
    invitationProfileSeed_.reset();
    ++generation_;
    assign(busy_, false, &WorkspaceSharingStore::busyChanged);
    discardProfileDraft();
}

}  // namespace quorla::app_composition
