/*
 * Applies the sharing rules as functions over values: each checks its argument in a fixed order
 * and returns new values, without changing its input or storing anything. Expected failures return
 * a DomainError. A workspace whose memberships or kind change is rebuilt and passed through
 * WorkspaceLogic::createWorkspace, where a refusal turns into a WorkspaceSharingInvariantError.
 * Creating and joining return a user together with a workspace, because a membership is recorded
 * on both sides, so a caller has to keep the two in step.
 */
#include "Domain/Workspace/WorkspaceSharingLogic.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "Domain/Text/Base64Url.h"
#include "Domain/Workspace/MembershipLogic.h"
#include "Domain/Workspace/UserLogic.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"
#include "Domain/Workspace/WorkspaceLogic.h"

namespace quorla::domain::WorkspaceSharingLogic {
namespace {

// Tokens and digests share one format of 32 encoded bytes, so this check cannot tell them apart;
// only the wrapper types InvitationToken and InvitationTokenDigest do.
bool hasTokenFormat(std::string_view text) {
    return isCanonicalUnpaddedBase64Url(text, INVITATION_TOKEN_BYTE_LENGTH);
}

using InvariantCase = WorkspaceSharingInvariantError::Case;

// The returned std::unexpected converts to std::expected<T, DomainError> for whatever T the
// calling rule returns.
std::unexpected<DomainError> refuse(WorkspaceSharingRejectionCode code) {
    return std::unexpected(DomainError{std::string(toRawValue(code))});
}

// False both for an absent profile and for a profile without a name.
bool hasDisplayName(const std::optional<MembershipProfile>& profile) {
    return profile && profile->displayName;
}

// The user with `workspaceId` appended, validated as new data. Any refusal other than the limit
// means the id was already listed.
std::expected<User, DomainError> addWorkspaceToUser(const User& user,
                                                    const WorkspaceId& workspaceId) {
    User changed = user;
    // Appended before validation so that createUser counts the new entry: a user with 99
    // workspaces is checked with 100 and passes, one with 100 is checked with 101 and hits the
    // limit.
    changed.workspaceIds.push_back(workspaceId);
    auto validated = UserLogic::createUser(changed);
    if (validated) {
        return validated;
    }
    if (validated.error().code ==
        toRawValue(WorkspaceSharingRejectionCode::userWorkspaceLimitExceeded)) {
        return refuse(WorkspaceSharingRejectionCode::userWorkspaceLimitExceeded);
    }
    return refuse(WorkspaceSharingRejectionCode::duplicateMembership);
}

// Validates a rebuilt workspace as new data, throwing `invariant` on any refusal.
Workspace requireValidWorkspace(const Workspace& workspace, InvariantCase invariant) {
    // The rules for new data apply, so a workspace that only createWorkspaceFromStored admits, say
    // with a name of 60 scalars, throws here even if the name was not touched. The code of the
    // refusal is dropped; the exception tells only which operation failed.
    auto validated = WorkspaceLogic::createWorkspace(workspace);
    if (!validated) {
        throw WorkspaceSharingInvariantError(invariant);
    }
    return std::move(*validated);
}

// Carries over everything but the memberships. A field added to Workspace has to be passed on here
// too, or joining, profile changes and removals would not keep it.
Workspace rebuiltWithMemberships(const Workspace& workspace, std::vector<Membership> memberships) {
    return makeWorkspace(workspace.id, workspace.kind, std::move(memberships), workspace.name,
                         workspace.compressAttachmentImages);
}

}  // namespace

std::expected<InvitationToken, DomainError> createInvitationToken(std::string value) {
    if (!hasTokenFormat(value)) {
        return std::unexpected(DomainError{kInvalidInvitationToken});
    }
    return InvitationToken{std::move(value)};
}

std::expected<InvitationTokenDigest, DomainError> createInvitationTokenDigest(std::string value) {
    if (!hasTokenFormat(value)) {
        return std::unexpected(DomainError{kInvalidInvitationTokenDigest});
    }
    return InvitationTokenDigest{std::move(value)};
}

std::expected<CreatedSharedWorkspace, DomainError> createSharedWorkspace(
    const CreateSharedWorkspaceInput& input) {
    auto name = WorkspaceLogic::createWorkspaceName(input.name);
    if (!name) {
        return std::unexpected(name.error());
    }
    if (!hasDisplayName(input.ownerProfile)) {
        return refuse(WorkspaceSharingRejectionCode::profileRequired);
    }
    // With a duplicate ruled out here, the limit is the refusal to expect from addWorkspaceToUser
    // below.
    if (std::ranges::find(input.user.workspaceIds, input.workspaceId) !=
        input.user.workspaceIds.end()) {
        return refuse(WorkspaceSharingRejectionCode::duplicateMembership);
    }
    Membership owner = MembershipLogic::createMembership(
        CreateMembershipInput{.joinedAt = input.createdAt,
                              .notificationSettings = std::nullopt,
                              .profile = input.ownerProfile,
                              .role = MembershipRole::owner,
                              .userId = input.user.id,
                              .workspaceId = input.workspaceId});
    // The creator's single owner membership meets the rule that a shared workspace has at least
    // one owner. This runs before the user's list is extended, so an invalid workspace throws even
    // when that list is full.
    Workspace workspace =
        requireValidWorkspace(makeWorkspace(input.workspaceId, WorkspaceKind::shared,
                                            {std::move(owner)}, std::move(*name), true),
                              InvariantCase::invalidNewSharedWorkspace);
    // Has to run before the return statement, which moves the workspace and its id away.
    auto user = addWorkspaceToUser(input.user, workspace.id);
    if (!user) {
        return std::unexpected(user.error());
    }
    return CreatedSharedWorkspace{std::move(*user), std::move(workspace)};
}

std::expected<CreatedWorkspaceInvitation, DomainError> createWorkspaceInvitation(
    const CreateWorkspaceInvitationInput& input) {
    const Workspace& workspace = input.workspace;
    const Membership* issuer = findMembership(workspace, input.issuer.id);
    // The role is read from the workspace's own membership, so an outsider and a plain member get
    // the same refusal.
    if (issuer == nullptr || issuer->role != MembershipRole::owner) {
        return refuse(WorkspaceSharingRejectionCode::ownerRequired);
    }
    if (!issuer->profile.displayName) {
        return refuse(WorkspaceSharingRejectionCode::profileRequired);
    }
    // Issuing adds nobody, yet a full workspace is refused already: 7 memberships pass, 8 do not.
    // acceptWorkspaceInvitation counts again, since others may have joined in between.
    if (workspace.memberships.size() >= WorkspaceLogic::WORKSPACE_MEMBERSHIP_LIMIT) {
        return refuse(WorkspaceSharingRejectionCode::workspaceMembershipLimitExceeded);
    }
    // Summed in doubles: an integer sum could overflow, and the instant rule refuses anything
    // beyond 2^53-1 anyway.
    const auto expiresAt =
        InstantLogic::createInstant(static_cast<double>(input.createdAt.seconds) +
                                        static_cast<double>(INVITATION_VALIDITY_SECONDS),
                                    static_cast<double>(input.createdAt.nanoseconds));
    // A createdAt of 1000 seconds gives 260200, three days later. For a createdAt that is itself
    // in range, this fails only when fewer than 259200 seconds are left below the upper limit.
    if (!expiresAt) {
        throw WorkspaceSharingInvariantError(InvariantCase::invitationExpirationOverflow);
    }
    // A workspace that is already shared is returned as it came; only a conversion goes through
    // createWorkspace.
    Workspace shared = workspace;
    if (workspace.kind != WorkspaceKind::shared) {
        shared = requireValidWorkspace(
            makeWorkspace(workspace.id, WorkspaceKind::shared, workspace.memberships,
                          workspace.name, workspace.compressAttachmentImages),
            InvariantCase::invalidPersonalWorkspaceConversion);
    }
    User user = input.issuer;
    // Only the personal reference is cleared. The issuer's workspaceIds stay as they are, so the
    // workspace remains listed. An issuer whose reference is unset or names another workspace
    // comes back unchanged.
    if (workspace.kind == WorkspaceKind::personal &&
        input.issuer.personalWorkspaceId == workspace.id) {
        user.personalWorkspaceId.reset();
        auto validated = UserLogic::createUser(user);
        if (!validated) {
            throw WorkspaceSharingInvariantError(
                InvariantCase::invalidPersonalWorkspaceReferenceClear);
        }
        user = std::move(*validated);
    }
    return CreatedWorkspaceInvitation{PendingInvitation{.createdAt = input.createdAt,
                                                        .expiresAt = *expiresAt,
                                                        .issuerUserId = input.issuer.id,
                                                        .tokenDigest = input.tokenDigest,
                                                        .workspaceId = workspace.id},
                                      std::move(user), std::move(shared)};
}

std::expected<AcceptedWorkspaceInvitation, DomainError> acceptWorkspaceInvitation(
    const AcceptWorkspaceInvitationInput& input) {
    const Workspace& workspace = input.workspace;
    const User& member = input.member;
    // Tested before the invitation's state, so a used invitation of another workspace reads as not
    // found, not as already used.
    if (input.invitation.workspaceId() != workspace.id) {
        return refuse(WorkspaceSharingRejectionCode::invitationNotFound);
    }
    // Points into input.invitation and is needed again at the end, where the accepted form is made
    // from it.
    const auto* pending = std::get_if<PendingInvitation>(&input.invitation.value);
    if (pending == nullptr) {
        return refuse(WorkspaceSharingRejectionCode::invitationAlreadyUsed);
    }
    if (!isAcceptedInTime(*pending, input.acceptedAt)) {
        return refuse(WorkspaceSharingRejectionCode::invitationExpired);
    }
    if (!hasDisplayName(input.memberProfile)) {
        return refuse(WorkspaceSharingRejectionCode::profileRequired);
    }
    // Both records are searched, so a membership known to only one side, the user's list or the
    // workspace, is refused as well.
    if (std::ranges::find(member.workspaceIds, workspace.id) != member.workspaceIds.end() ||
        findMembership(workspace, member.id) != nullptr) {
        return refuse(WorkspaceSharingRejectionCode::duplicateMembership);
    }
    // Counted before the new member is added: 7 become 8, while 8 are refused. Without this check
    // a ninth membership would reach requireValidWorkspace and throw instead of returning a
    // refusal.
    if (workspace.memberships.size() >= WorkspaceLogic::WORKSPACE_MEMBERSHIP_LIMIT) {
        return refuse(WorkspaceSharingRejectionCode::workspaceMembershipLimitExceeded);
    }
    if (member.workspaceIds.size() >= UserLogic::USER_WORKSPACE_LIMIT) {
        return refuse(WorkspaceSharingRejectionCode::userWorkspaceLimitExceeded);
    }
    std::vector<Membership> memberships = workspace.memberships;
    memberships.push_back(MembershipLogic::createMembership(
        CreateMembershipInput{.joinedAt = input.acceptedAt,
                              .notificationSettings = std::nullopt,
                              .profile = input.memberProfile,
                              .role = MembershipRole::member,
                              .userId = member.id,
                              .workspaceId = workspace.id}));
    Workspace joined =
        requireValidWorkspace(rebuiltWithMemberships(workspace, std::move(memberships)),
                              InvariantCase::invalidMembershipAddition);
    // The kind is carried over, not converted here; a workspace turns shared when
    // createWorkspaceInvitation issues the invitation.
    if (joined.kind != WorkspaceKind::shared) {
        throw WorkspaceSharingInvariantError(InvariantCase::invalidMembershipAddition);
    }
    auto user = addWorkspaceToUser(member, workspace.id);
    if (!user) {
        return std::unexpected(user.error());
    }
    return AcceptedWorkspaceInvitation{
        makeAcceptedInvitation(input.acceptedAt, member.id, *pending), std::move(*user),
        std::move(joined)};
}

std::expected<Workspace, DomainError> updateWorkspaceMembershipProfile(
    const UpdateWorkspaceMembershipProfileInput& input) {
    const Workspace& workspace = input.workspace;
    const auto found = std::ranges::find(workspace.memberships, input.userId, &Membership::userId);
    if (found == workspace.memberships.end()) {
        return std::unexpected(DomainError{kMembershipNotFound});
    }
    if (!input.profile.displayName) {
        return refuse(WorkspaceSharingRejectionCode::profileRequired);
    }
    std::vector<Membership> memberships = workspace.memberships;
    // The iterator belongs to the input's vector, so its offset is used to find the same entry in
    // the copy: the third member has offset 2 and is memberships[2].
    Membership& changed =
        memberships[static_cast<std::size_t>(found - workspace.memberships.begin())];
    // The new membership is complete before it is assigned, so the old entry can serve as source
    // and target at once. Join time, notification settings and role survive the change.
    changed = MembershipLogic::createMembership(
        CreateMembershipInput{.joinedAt = changed.joinedAt,
                              .notificationSettings = changed.notificationSettings,
                              .profile = input.profile,
                              .role = changed.role,
                              .userId = changed.userId,
                              .workspaceId = changed.workspaceId});
    return requireValidWorkspace(rebuiltWithMemberships(workspace, std::move(memberships)),
                                 InvariantCase::invalidProfileUpdate);
}

// Returns only the workspace: the removed user's own workspaceIds are not changed here.
std::expected<Workspace, DomainError> removeWorkspaceMember(
    const RemoveWorkspaceMemberInput& input) {
    const Workspace& workspace = input.workspace;
    const Membership* actor = findMembership(workspace, input.actorUserId);
    if (actor == nullptr || actor->role != MembershipRole::owner) {
        return refuse(WorkspaceSharingRejectionCode::ownerRequired);
    }
    const Membership* removed = findMembership(workspace, input.memberUserId);
    if (removed == nullptr) {
        return std::unexpected(DomainError{kMembershipNotFound});
    }
    // This covers the actor too, who is known to be an owner by now, so an owner cannot remove
    // themselves. A plain member cannot either, being stopped by the actor check above.
    if (removed->role == MembershipRole::owner) {
        return std::unexpected(DomainError{kOwnerCannotBeRemoved});
    }
    std::vector<Membership> remaining;
    std::ranges::copy_if(workspace.memberships, std::back_inserter(remaining),
                         [&](const Membership& m) { return m.userId != input.memberUserId; });
    return requireValidWorkspace(rebuiltWithMemberships(workspace, std::move(remaining)),
                                 InvariantCase::invalidMemberRemoval);
}

}  // namespace quorla::domain::WorkspaceSharingLogic
