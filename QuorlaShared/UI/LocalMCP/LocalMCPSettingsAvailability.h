// The rule the root keeps the settings' availability in step with the server's phase by.
#pragma once

#include "AppComposition/LocalMCP/LocalMCPLifecycleController.h"
#include "UI/LocalMCP/LocalMCPSettingsStore.h"

namespace quorla::ui {

// portConflict only while the server's port is taken; listening in every other phase, also
// before the server ever started. The root calls it after the start and on every phase change.
[[nodiscard]] LocalMCPSettingsAvailability localMCPSettingsAvailability(
    app_composition::LocalMCPPhase phase);

}  // namespace quorla::ui
