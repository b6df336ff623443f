// The desktop's way of opening a link of a task's note: the user's browser.
#pragma once

#include <string>

#include <QCoro/QCoroTask>

namespace quorla::app_composition {

// Hands an http or https address to the desktop (QDesktopServices::openUrl). Throws
// std::runtime_error for any other address and when the desktop did not open it.
QCoro::Task<void> openNoteURLOnDesktop(std::string address);

}  // namespace quorla::app_composition
