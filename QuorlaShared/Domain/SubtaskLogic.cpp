/*
 * Builds subtasks from new and stored input through one shared path, where a flag decides whether
 * the text length is checked. The input is taken by value and its strings are moved into the
 * result.
 */
#include "Domain/SubtaskLogic.h"

#include <utility>

#include "Domain/UnicodeText.h"

namespace quorla::domain::SubtaskLogic {
namespace {

std::expected<Subtask, DomainError> buildSubtask(CreateSubtaskInput input, bool checkLength) {
    if (checkLength) {
        // Scalars, not bytes: 300 four-byte emoji (1200 bytes) pass and 301 fail. A single space
        // counts as text.
        const std::size_t length = scalarCount(input.text);
        if (length == 0) {
            return std::unexpected(DomainError{"SUBTASK_TEXT_REQUIRED"});
        }
        if (length > SUBTASK_TEXT_MAX_LENGTH) {
            return std::unexpected(DomainError{"SUBTASK_TEXT_TOO_LONG"});
        }
    }
    return Subtask{input.completed, std::move(input.id), std::move(input.orderKey),
                   SubtaskText{std::move(input.text)}, std::move(input.textReadingJa)};
}

}  // namespace

std::expected<Subtask, DomainError> createSubtask(CreateSubtaskInput input) {
    return buildSubtask(std::move(input), true);
}

std::expected<Subtask, DomainError> createSubtaskFromStored(CreateSubtaskInput input) {
    return buildSubtask(std::move(input), false);
}

}  // namespace quorla::domain::SubtaskLogic
