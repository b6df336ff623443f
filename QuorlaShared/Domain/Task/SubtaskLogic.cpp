/*
 * Builds subtasks from raw input and edits the subtask list of a task. Both create functions share
 * one builder, and the origin they pass decides whether the text length is checked. The editing
 * functions work on their own by-value task and return it when the change succeeds, or an error in
 * its place.
 */
#include "Domain/Task/SubtaskLogic.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Domain/Core/InputOrigin.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::SubtaskLogic {
namespace {

std::expected<Subtask, DomainError> buildSubtask(CreateSubtaskInput input, InputOrigin origin) {
    if (origin == InputOrigin::newInput) {
        // Needed only for the two limits, so stored text is not counted at all. A text of 300
        // scalars passes and one of 301 is refused.
        const std::size_t length = scalarCount(input.text);
        if (length == 0) {
            return std::unexpected(DomainError{kSubtaskTextRequired});
        }
        if (length > SUBTASK_TEXT_MAX_LENGTH) {
            return std::unexpected(DomainError{kSubtaskTextTooLong});
        }
    }
    return Subtask{.completed = input.completed,
                   .id = std::move(input.id),
                   .orderKey = std::move(input.orderKey),
                   .text = SubtaskText{std::move(input.text)},
                   .textReadingJa = toCanonicalText(std::move(input.textReadingJa))};
}

std::unexpected<DomainError> notFound() {
    return std::unexpected(DomainError{kSubtaskNotFound});
}

std::vector<Subtask>::iterator firstWithId(std::vector<Subtask>& subtasks, const SubtaskId& id) {
    return std::ranges::find(subtasks, id, &Subtask::id);
}

}  // namespace

std::expected<Subtask, DomainError> createSubtask(CreateSubtaskInput input) {
    return buildSubtask(std::move(input), InputOrigin::newInput);
}

std::expected<Subtask, DomainError> createSubtaskFromStored(CreateSubtaskInput input) {
    return buildSubtask(std::move(input), InputOrigin::stored);
}

std::expected<Task, DomainError> addSubtask(Task task, Subtask subtask) {
    if (firstWithId(task.subtasks, subtask.id) != task.subtasks.end()) {
        return std::unexpected(DomainError{kSubtaskIdDuplicated});
    }
    // The new subtask is not in the size yet, hence >=: a task holding 99 grows to 100, and one
    // holding 100 is refused.
    if (task.subtasks.size() >= TASK_SUBTASK_LIMIT) {
        return std::unexpected(DomainError{kSubtaskLimitExceeded});
    }
    task.subtasks.push_back(std::move(subtask));
    return task;
}

std::expected<Task, DomainError> updateSubtask(Task task, Subtask subtask) {
    const auto found = firstWithId(task.subtasks, subtask.id);
    if (found == task.subtasks.end()) {
        return notFound();
    }
    *found = std::move(subtask);
    return task;
}

std::expected<Task, DomainError> moveSubtask(Task task, const SubtaskId& id, OrderKey orderKey) {
    const auto found = firstWithId(task.subtasks, id);
    if (found == task.subtasks.end()) {
        return notFound();
    }
    // Changes a copy so that the other fields are kept. updateSubtask then searches for the same
    // identifier and lands on the same first match, so the index does not change.
    Subtask moved = *found;
    moved.orderKey = std::move(orderKey);
    return updateSubtask(std::move(task), std::move(moved));
}

std::expected<Task, DomainError> deleteSubtask(Task task, const SubtaskId& id) {
    // std::erase_if returns how many elements it removed, so one pass both deletes and tells
    // whether the identifier was there.
    if (std::erase_if(task.subtasks, [&](const Subtask& subtask) { return subtask.id == id; }) ==
        0) {
        return notFound();
    }
    return task;
}

}  // namespace quorla::domain::SubtaskLogic
