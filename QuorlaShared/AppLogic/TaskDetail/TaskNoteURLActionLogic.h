// Opening an address of a task's note, and what became of it.
#pragma once

#include <functional>
#include <string>

#include <QCoro/QCoroTask>

namespace quorla::app_logic {

enum class TaskNoteURLActionResult { opened, unavailable };

// Opens a link's address (the host's function; it throws when the address cannot be opened).
using TaskNoteURLOpener = std::function<QCoro::Task<void>(std::string address)>;

namespace TaskNoteURLActionLogic {

// `opened` once the opener returned, `unavailable` when it threw; answered on the main thread.
// The address is not looked at: only note links reach here.
[[nodiscard]] QCoro::Task<TaskNoteURLActionResult> open(std::string address,
                                                        TaskNoteURLOpener opener);

}  // namespace TaskNoteURLActionLogic
}  // namespace quorla::app_logic
