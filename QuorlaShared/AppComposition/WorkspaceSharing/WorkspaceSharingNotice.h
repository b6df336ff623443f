// A one-shot message of a sharing flow: shown once per `id`, so two notices with the same key
// are still two notices.
#pragma once

#include <cstdint>

#include "AppLogic/WorkspaceSharing/WorkspaceSharingFeedbackKey.h"

namespace quorla::app_composition {

struct WorkspaceSharingNotice {
    std::int64_t id = 0;
    app_logic::WorkspaceSharingFeedbackKey key = app_logic::WorkspaceSharingFeedbackKey::failed;

    bool operator==(const WorkspaceSharingNotice&) const = default;
};

}  // namespace quorla::app_composition
