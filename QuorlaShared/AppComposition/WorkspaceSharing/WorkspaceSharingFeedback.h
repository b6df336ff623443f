// What a sharing screen says under one input field.
#pragma once

#include "AppLogic/WorkspaceSharing/WorkspaceSharingFeedbackKey.h"

namespace quorla::app_composition {

struct WorkspaceSharingFeedback {
    app_logic::WorkspaceSharingFeedbackKey key = app_logic::WorkspaceSharingFeedbackKey::failed;
    bool isError = true;

    bool operator==(const WorkspaceSharingFeedback&) const = default;
};

}  // namespace quorla::app_composition
