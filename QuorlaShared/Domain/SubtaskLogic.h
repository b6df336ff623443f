// The rules that turn raw subtask input into a Subtask.
#pragma once

#include <cstddef>
#include <expected>

#include "Domain/DomainError.h"
#include "Domain/Subtask.h"

namespace quorla::domain::SubtaskLogic {

// Most Unicode scalars in a subtask text.
inline constexpr std::size_t SUBTASK_TEXT_MAX_LENGTH = 300;
// Most subtasks in one task.
inline constexpr std::size_t TASK_SUBTASK_LIMIT = 100;

// Builds a subtask from new input. The text is taken as given (nothing trimmed or normalised) and
// counted in Unicode scalars: none gives "SUBTASK_TEXT_REQUIRED", more than 300
// "SUBTASK_TEXT_TOO_LONG". The reading is never checked.
[[nodiscard]] std::expected<Subtask, DomainError> createSubtask(CreateSubtaskInput input);

// Rebuilds a stored subtask without the length checks, so stored data stay readable when the limit
// changes: an empty text and a text of any length are accepted.
[[nodiscard]] std::expected<Subtask, DomainError> createSubtaskFromStored(CreateSubtaskInput input);

}  // namespace quorla::domain::SubtaskLogic
