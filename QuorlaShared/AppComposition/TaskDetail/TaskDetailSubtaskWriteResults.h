// The outcomes of the task detail's subtask write runner, made from the subtask actions' answers.
#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Actions/AccountActionError.h"
#include "Domain/Task/Task.h"

namespace quorla::app_composition {

// A write that always writes: its saved task, or its failure.
[[nodiscard]] QCoro::Task<app_logic::AccountActionResult<std::optional<domain::Task>>>
writtenSubtaskTask(QCoro::Task<app_logic::AccountActionResult<domain::Task>> writing);

// The domain failure `code`, without writing.
[[nodiscard]] QCoro::Task<app_logic::AccountActionResult<std::optional<domain::Task>>>
refusedSubtaskWrite(std::string code);

}  // namespace quorla::app_composition
