/*
 * Spawns a task that holds its own copy of the action and the choice.
 */
#include "UI/Environment/AsyncChoice.h"

#include "Runtime/TaskHandle.h"

namespace quorla::ui {

void AsyncChoice::start(bool choice) const {
    if (!choose_) {
        return;
    }
    runtime::spawn([choose = choose_, choice]() -> QCoro::Task<void> { co_await choose(choice); });
}

}  // namespace quorla::ui
