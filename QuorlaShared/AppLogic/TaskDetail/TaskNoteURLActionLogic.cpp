#include "AppLogic/TaskDetail/TaskNoteURLActionLogic.h"

#include <utility>

#include "Runtime/MainQueue.h"

namespace quorla::app_logic::TaskNoteURLActionLogic {

QCoro::Task<TaskNoteURLActionResult> open(std::string address, TaskNoteURLOpener opener) {
    auto result = TaskNoteURLActionResult::opened;
    try {
        auto opening = opener(std::move(address));
        co_await std::move(opening);
    } catch (...) {
        result = TaskNoteURLActionResult::unavailable;
    }
    // The opener may have finished elsewhere; the answer belongs to the main thread.
    co_await runtime::yieldToLoop();
    co_return result;
}

}  // namespace quorla::app_logic::TaskNoteURLActionLogic
