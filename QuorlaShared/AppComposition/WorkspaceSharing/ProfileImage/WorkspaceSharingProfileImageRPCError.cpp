/*
 * Builds the errors of a profile image upload through named factories, each pairing a case with
 * one integer whose meaning depends on that case. The case alone decides the text of what() and
 * whether the notice counts as handled, while the integer only travels along for payload() and
 * comparison.
 */
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageRPCError.h"

namespace quorla::app_composition {

WorkspaceSharingProfileImageRPCError WorkspaceSharingProfileImageRPCError::uploadFailed(
    int statusCode) {
    return {Case::uploadFailed, statusCode};
}

WorkspaceSharingProfileImageRPCError WorkspaceSharingProfileImageRPCError::prepareRejected(
    taskapp::v1::PrepareAvatarUploadRejectionReason reason) {
    // Kept as a plain number like an HTTP status; equality also compares the case, so equal
    // numbers of different cases stay distinct.
    return {Case::prepareRejected, static_cast<int>(reason)};
}

WorkspaceSharingProfileImageRPCError WorkspaceSharingProfileImageRPCError::invalidResponse() {
    return {Case::invalidResponse, 0};
}

WorkspaceSharingProfileImageRPCError WorkspaceSharingProfileImageRPCError::uploadURLExpired() {
    return {Case::uploadURLExpired, 0};
}

bool WorkspaceSharingProfileImageRPCError::rpcNoticeHandled() const noexcept {
    return case_ == Case::prepareRejected;
}

const char* WorkspaceSharingProfileImageRPCError::what() const noexcept {
    switch (case_) {
        case Case::uploadFailed:
            return "uploadFailed";
        case Case::prepareRejected:
            return "prepareRejected";
        case Case::invalidResponse:
            return "invalidResponse";
        case Case::uploadURLExpired:
            return "uploadURLExpired";
    }
    // Keeps a return value on every path should case_ hold none of the enumerators.
    return "invalidResponse";
}

}  // namespace quorla::app_composition
