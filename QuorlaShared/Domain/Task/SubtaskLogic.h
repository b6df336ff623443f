// The rules that turn raw subtask input into a Subtask, and that add, replace, re-key and remove
// the subtasks of a task.
#pragma once

#include <cstddef>
#include <expected>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Task/Subtask.h"
#include "Domain/Task/Task.h"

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

// The operations below compare identifiers exactly and return a copy of the task in which only
// `subtasks` differs. Nothing is validated again and no order key is computed or compared.

// Appends the subtask. An identifier the task already holds gives "SUBTASK_ID_DUPLICATED", checked
// before a task of 100 or more subtasks gives "SUBTASK_LIMIT_EXCEEDED".
[[nodiscard]] std::expected<Task, DomainError> addSubtask(Task task, Subtask subtask);

// Replaces, at its index, the first subtask with the given one's identifier; "SUBTASK_NOT_FOUND"
// when there is none. Later copies of the identifier stay as they are.
[[nodiscard]] std::expected<Task, DomainError> updateSubtask(Task task, Subtask subtask);

// Gives the first subtask with `id` the key `orderKey`, as given, keeping its index; display order
// follows the keys. "SUBTASK_NOT_FOUND" when there is none.
[[nodiscard]] std::expected<Task, DomainError> moveSubtask(Task task, const SubtaskId& id,
                                                           OrderKey orderKey);

// Removes every subtask with `id`; "SUBTASK_NOT_FOUND" when there is none.
[[nodiscard]] std::expected<Task, DomainError> deleteSubtask(Task task, const SubtaskId& id);

}  // namespace quorla::domain::SubtaskLogic
