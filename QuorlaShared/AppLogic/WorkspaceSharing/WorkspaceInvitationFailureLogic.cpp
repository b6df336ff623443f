/*
 * Chooses the notice for a failed sharing call by looking at the exception's type and then at
 * whether its notice was already handled.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceInvitationFailureLogic.h"

#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_logic::WorkspaceInvitationFailureLogic {

bool hasOwnPrompt(taskapp::v1::WorkspaceSharingRejectionReason reason) {
    return reason == taskapp::v1::WORKSPACE_SHARING_REJECTION_REASON_AUTH_LINK_REQUIRED;
}

std::optional<WorkspaceSharingFeedbackKey> feedbackKey(const std::exception_ptr& error) {
    // Rethrowing a null pointer is undefined behaviour, so no error skips the type test.
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const WorkspaceSharingRPCError& sharingError) {
            // Tested ahead of the handled check, because a refusal counts as handled there and
            // would give no key, losing the link prompt.
            if (sharingError.errorCase() == WorkspaceSharingRPCError::Case::sharingRejected &&
                hasOwnPrompt(static_cast<taskapp::v1::WorkspaceSharingRejectionReason>(
                    sharingError.reason()))) {
                return WorkspaceSharingFeedbackKey::linkRequired;
            }
        } catch (...) {
            // Any other error is judged by its notice flag below.
        }
    }
    if (RPCErrorPresentation::isHandled(error)) {
        return std::nullopt;
    }
    return WorkspaceSharingFeedbackKey::failed;
}

}  // namespace quorla::app_logic::WorkspaceInvitationFailureLogic
