/*
 * Hands the task its own copy of the callable, so the action may be destroyed meanwhile.
 */
#include "UI/Workspace/WorkspaceAsyncAction.h"

#include "Runtime/TaskHandle.h"

namespace quorla::ui {

void WorkspaceAsyncAction::start() const {
    if (!run_) {
        return;
    }
    runtime::spawn([run = run_]() -> QCoro::Task<void> { co_await run(); });
}

}  // namespace quorla::ui
