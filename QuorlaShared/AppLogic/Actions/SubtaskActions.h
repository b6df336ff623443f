// The optimistic local changes of single subtasks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Actions/AccountActionError.h"
#include "AppLogic/Actions/SubtaskPlacement.h"
#include "AppLogic/Actions/UUIDGenerator.h"
#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"
#include "Domain/Task/Task.h"
#include "SyncContract/ReadingLanguageHint.h"

namespace quorla::app_logic {

// Changes one subtask through the subtask rules and commits the whole changed task with the
// subtask's command. Answers the task as committed, a `domain` failure or the repository's
// `write` failure; never throws. Added and edited texts are stored without a Japanese reading.
struct SubtaskActions {
    std::shared_ptr<LocalTaskMutationRepositoryAPI> repository;
    // Local operation identifiers; a move or an add draws first and uses the string as key suffix.
    std::shared_ptr<UUIDGenerator> generator;
    // Identifiers of new subtasks, drawn only once the new key is made.
    std::shared_ptr<UUIDGenerator> itemGenerator;
    // Read once per add and per update, after validation. Callable from any thread.
    std::function<sync::ReadingLanguageHint()> readingLanguageHint;

    // Without a placement the new subtask goes after the last one in display order.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> add(
        domain::Task task, std::string text, std::optional<SubtaskPlacement> placement) const;
    // "SUBTASK_NOT_FOUND" (nothing drawn) when the task has no such subtask; keeps its key.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> update(domain::Task task,
                                                                        domain::SubtaskId itemId,
                                                                        bool completed,
                                                                        std::string text) const;
    // Neither neighbour is checked against the task: the key between them places the subtask.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> move(
        domain::Task task, domain::SubtaskId itemId, SubtaskPlacement placement) const;
    // `delete` is reserved in C++.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> remove(
        domain::Task task, domain::SubtaskId itemId) const;
};

}  // namespace quorla::app_logic
