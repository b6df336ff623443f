/*
 * Runs the host's save as a detached task.
 */
#include "UI/Workspace/WorkspaceProfileActions.h"

#include "Runtime/TaskHandle.h"

namespace quorla::ui {

void WorkspaceProfileActions::startSave() const {
    if (!onSave) {
        return;
    }
    // The task holds its own copy of `onSave`, so these actions may be replaced or destroyed
    // meanwhile.
    runtime::spawn([save = onSave]() -> QCoro::Task<void> { co_await save(); });
}

}  // namespace quorla::ui
