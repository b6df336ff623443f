// The notice key of a failed sharing call.
#pragma once

#include <exception>
#include <optional>

#include "AppLogic/WorkspaceSharing/WorkspaceSharingFeedbackKey.h"

namespace quorla::app_logic::WorkspaceInvitationFailureLogic {

// `linkRequired` for a sharing refusal because the account must be linked first; none for any
// other error whose notice was already offered (the other refusals, every RPCFailure); `failed`
// for everything else, no error at all included.
[[nodiscard]] std::optional<WorkspaceSharingFeedbackKey> feedbackKey(
    const std::exception_ptr& error);

}  // namespace quorla::app_logic::WorkspaceInvitationFailureLogic
