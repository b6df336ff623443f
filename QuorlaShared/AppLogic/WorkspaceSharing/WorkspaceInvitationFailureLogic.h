// The notice key of a failed sharing call.
#pragma once

#include <exception>
#include <optional>

#include "AppLogic/WorkspaceSharing/WorkspaceSharingFeedbackKey.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace quorla::app_logic::WorkspaceInvitationFailureLogic {

// Whether a sharing refusal of `reason` is answered by a prompt of the client's own (the account
// must be linked first): the server's text for it is then shown nowhere.
[[nodiscard]] bool hasOwnPrompt(taskapp::v1::WorkspaceSharingRejectionReason reason);

// `linkRequired` for a sharing refusal that has its own prompt (hasOwnPrompt); none for any
// other error whose notice was already offered (the other refusals, every RPCFailure); `failed`
// for everything else, no error at all included.
[[nodiscard]] std::optional<WorkspaceSharingFeedbackKey> feedbackKey(
    const std::exception_ptr& error);

}  // namespace quorla::app_logic::WorkspaceInvitationFailureLogic
