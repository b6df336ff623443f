/*
 * Turns each outcome of a sharing call into one small value: a case and an integer reason. The six
 * refusal factories take six different contract enums and cast them into the same field, so a
 * reason can be read only together with its case. The two outcomes without a server reason store
 * 0. The case alone then decides what `rpcNoticeHandled` and `what` answer.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"

namespace quorla::app_logic {

WorkspaceSharingRPCError WorkspaceSharingRPCError::personalWorkspaceRejected(
    taskapp::v1::PersonalWorkspaceRejectionReason reason) {
    // The cast drops the enum type, so equal numbers from two factories still make different
    // errors: reason 2 here and reason 2 from `leaveRejected` compare unequal because the cases
    // differ.
    return {Case::personalWorkspaceRejected, static_cast<int>(reason)};
}

WorkspaceSharingRPCError WorkspaceSharingRPCError::sharingRejected(
    taskapp::v1::WorkspaceSharingRejectionReason reason) {
    return {Case::sharingRejected, static_cast<int>(reason)};
}

WorkspaceSharingRPCError WorkspaceSharingRPCError::memberRemovalRejected(
    taskapp::v1::RemoveWorkspaceMemberRejectionReason reason) {
    return {Case::memberRemovalRejected, static_cast<int>(reason)};
}

WorkspaceSharingRPCError WorkspaceSharingRPCError::leaveRejected(
    taskapp::v1::LeaveWorkspaceRejectionReason reason) {
    return {Case::leaveRejected, static_cast<int>(reason)};
}

WorkspaceSharingRPCError WorkspaceSharingRPCError::workspaceDeletionRejected(
    taskapp::v1::DeleteWorkspaceRejectionReason reason) {
    return {Case::workspaceDeletionRejected, static_cast<int>(reason)};
}

WorkspaceSharingRPCError WorkspaceSharingRPCError::profileUpdateRejected(
    taskapp::v1::UpdateMembershipProfileRejectionReason reason) {
    return {Case::profileUpdateRejected, static_cast<int>(reason)};
}

WorkspaceSharingRPCError WorkspaceSharingRPCError::invalidResponse() {
    return {Case::invalidResponse, 0};
}

WorkspaceSharingRPCError WorkspaceSharingRPCError::invalidProfileSource() {
    return {Case::invalidProfileSource, 0};
}

bool WorkspaceSharingRPCError::rpcNoticeHandled() const noexcept {
    // Decided by exclusion, so a case added to the enum counts as handled until it is named here.
    return case_ != Case::invalidResponse && case_ != Case::invalidProfileSource;
}

const char* WorkspaceSharingRPCError::what() const noexcept {
    // There is no default branch, which lets a compiler warn when a new case has no name here. The
    // literals live for the whole program, so the pointer outlasts the error.
    switch (case_) {
        case Case::personalWorkspaceRejected:
            return "personalWorkspaceRejected";
        case Case::sharingRejected:
            return "sharingRejected";
        case Case::memberRemovalRejected:
            return "memberRemovalRejected";
        case Case::leaveRejected:
            return "leaveRejected";
        case Case::workspaceDeletionRejected:
            return "workspaceDeletionRejected";
        case Case::profileUpdateRejected:
            return "profileUpdateRejected";
        case Case::invalidResponse:
            return "invalidResponse";
        case Case::invalidProfileSource:
            return "invalidProfileSource";
    }
    return "invalidResponse";
}

}  // namespace quorla::app_logic
