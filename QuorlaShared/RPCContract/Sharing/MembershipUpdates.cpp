/*
 * Prepares changes to a member's profile and notification settings and reads the answer to a
 * profile update. The caller holds on to a PendingProfileUpdate: one function reuses or creates
 * it, the request is built from it, and the answer then decides whether it is kept, so repeating
 * the same change carries the same operation id. Notification changes have no such record, and
 * each request built for one gets a new id.
 */
#include "RPCContract/Sharing/MembershipUpdates.h"

#include "RPCContract/Reasons/MembershipNotificationKeys.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;
using domain::DomainError;

}  // namespace

PendingProfileUpdate pendingProfileUpdate(const std::optional<PendingProfileUpdate>& pending,
                                          const domain::WorkspaceId& workspaceId,
                                          const ProfileChoice& choice,
                                          const UuidRandomness& random) {
    // Workspace and choice must both match. Sending "Ann" again returns the stored update with its
    // id, while changing the name to "Anna" makes a new one.
    if (pending && pending->workspaceId == workspaceId && pending->choice == choice) {
        return *pending;
    }
    return {.workspaceId = workspaceId,
            .choice = choice,
            .operationId = makeUuidV4(random, UuidLetterCase::lower)};
}

bool keepsPendingProfileUpdate(const std::optional<ProfileUpdateAnswer>& answer) {
    // Without an answer the update may or may not have been applied, so its id must survive for
    // the next attempt.
    if (!answer) {
        return true;
    }
    if (answer->has_value()) {
        return false;
    }
    const auto* rejection =
        std::get_if<SharingRejection<v1::UpdateMembershipProfileRejectionReason>>(&answer->error());
    // An error that is not a rejection, such as an invalid response, leaves the outcome just as
    // open.
    if (rejection == nullptr) {
        return true;
    }
    // These two refusals keep the update; any other number, unlisted ones included, drops it, and
    // a later attempt starts with a new id.
    return rejection->reason ==
               v1::UPDATE_MEMBERSHIP_PROFILE_REJECTION_REASON_CLEANUP_SCHEDULING_FAILED ||
           rejection->reason == v1::UPDATE_MEMBERSHIP_PROFILE_REJECTION_REASON_TRANSACTION_FAILED;
}

std::expected<v1::UpdateMembershipProfileRequest, DomainError> makeUpdateMembershipProfileRequest(
    const PendingProfileUpdate& update) {
    auto profileSource = makeUpdateMembershipProfileSource(update.choice);
    if (!profileSource) {
        return std::unexpected(profileSource.error());
    }
    v1::UpdateMembershipProfileRequest request;
    request.mutable_workspace_id()->set_value(update.workspaceId.value);
    // The id is taken from the pending update and not generated here, so building the request
    // twice gives the same id.
    request.set_operation_id(update.operationId);
    *request.mutable_profile_source() = std::move(*profileSource);
    return request;
}

ProfileUpdateAnswer readUpdateMembershipProfileResponse(
    const v1::UpdateMembershipProfileResponse& response) {
    return readSharingResult(response, emptySuccess);
}

std::expected<v1::UpdateMembershipNotificationSettingsRequest, DomainError>
makeUpdateMembershipNotificationSettingsRequest(const domain::WorkspaceId& workspaceId,
                                                const NotificationSettingChange& change,
                                                const UuidRandomness& random) {
    v1::UpdateMembershipNotificationSettingsRequest request;
    // A change is either one kind's override or the mute flag, so a request sets one of the two
    // and not both.
    if (const auto* kind = std::get_if<NotificationKindChange>(&change)) {
        const auto key = membershipNotificationKey(kind->settingsKey);
        if (!key) {
            return std::unexpected(DomainError{kUnknownNotificationKey});
        }
        request.mutable_override()->set_key(*key);
        request.mutable_override()->set_enabled(kind->enabled);
    } else {
        request.set_muted(std::get<MuteChange>(change).muted);
    }
    // The common fields follow the branch, so an unknown key returns before an operation id is
    // made.
    request.mutable_workspace_id()->set_value(workspaceId.value);
    request.set_operation_id(makeUuidV4(random, UuidLetterCase::lower));
    return request;
}

}  // namespace quorla::rpc_contract
