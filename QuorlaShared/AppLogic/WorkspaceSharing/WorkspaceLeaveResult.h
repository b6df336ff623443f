// The outcome of leaving a workspace that the server accepted.
#pragma once

namespace quorla::app_logic {

enum class WorkspaceLeaveResult { left };

}  // namespace quorla::app_logic
