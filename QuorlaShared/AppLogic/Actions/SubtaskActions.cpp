/*
 * Turns a change to one subtask into a changed whole task plus the matching command, and hands
 * both to the task commit. The public methods are thin: each copies the action set into a
 * coroutine above, which applies the subtask rule, builds the command and ends in the shared
 * commit step. Rule results travel there unopened, so that step is the single place where a
 * refused task change stops. Adding and moving draw the operation identifier up front because the
 * order key needs it; updating and deleting leave the draw to the commit step.
 */
#include "AppLogic/Actions/SubtaskActions.h"

#include <algorithm>
#include <utility>

#include "AppLogic/Actions/LocalOperationIDLogic.h"
#include "AppLogic/Actions/NeighbourFields.h"
#include "AppLogic/Actions/SubtaskActionLogic.h"
#include "AppLogic/Actions/TaskMutationCommit.h"
#include "Domain/List/ListLogic.h"
#include "Domain/Task/SubtaskLogic.h"
#include "Domain/Task/TaskErrorCodes.h"

namespace quorla::app_logic {

namespace {

using domain::Subtask;
using domain::Task;
using SubtaskResult = AccountActionResult<Task>;

// Takes the earlier neighbour first, the reverse of the field order in the placement. The suffix
// is the operation identifier, so the caller has to commit with the same identifier it passes
// here.
std::expected<domain::OrderKey, domain::DomainError> keyBetween(
    const SubtaskPlacement& placement, const sync::LocalOperationId& operationId) {
    return domain::ListLogic::createFractionalOrderKey(neighbourOrderKey(placement.previousItem),
                                                       neighbourOrderKey(placement.nextItem),
                                                       operationId.value);
}

// The commit step: a refused rule draws nothing; the identifier is drawn here when none is given.
QCoro::Task<SubtaskResult> commitSubtaskChange(SubtaskActions actions,
                                               std::expected<Task, domain::DomainError> next,
                                               sync::TaskMutationCommand command,
                                               std::optional<sync::LocalOperationId> operationId) {
    // For an update or a deletion this check comes before the draw, so a refusal uses up no
    // identifier. An add or a move has already drawn its own.
    if (!next) {
        co_return domainFailure(std::move(next.error()));
    }
    // Only one branch runs: an identifier that was used as a key suffix is passed on, never
    // replaced by a second draw. The generator is read here, before the action set gives up its
    // repository below.
    sync::LocalOperationId localOperationId =
        operationId ? std::move(*operationId) : LocalOperationIDLogic::create(*actions.generator);
    auto pending = commitTaskMutation(std::move(actions.repository), std::move(*next),
                                      std::move(command), std::move(localOperationId));
    co_return co_await std::move(pending);
}

QCoro::Task<SubtaskResult> addSubtask(SubtaskActions actions, Task task, std::string text,
                                      std::optional<SubtaskPlacement> placement) {
    // Comes first because the key below is built from it; a refused key therefore still costs one
    // operation identifier.
    sync::LocalOperationId operationId = LocalOperationIDLogic::create(*actions.generator);
    // The stored order of the subtasks need not be the display order, hence the sort. With keys
    // "c" and "a" stored in that order, the display order is "a", "c", so the subtask with "c"
    // becomes the previous neighbour. A task without subtasks leaves both neighbours empty.
    if (!placement) {
        const std::vector<Subtask> ordered = SubtaskActionLogic::displayOrdered(task.subtasks);
        placement = SubtaskPlacement{.nextItem = std::nullopt,
                                     .previousItem = ordered.empty()
                                                         ? std::nullopt
                                                         : std::optional<Subtask>(ordered.back())};
    }
    auto orderKey = keyBetween(*placement, operationId);
    if (!orderKey) {
        co_return domainFailure(std::move(orderKey.error()));
    }
    // Drawn after the key check, so a refused key uses up no item identifier; a text refused just
    // below does.
    const domain::SubtaskId subtaskId{actions.itemGenerator->generate()};
    auto subtask = domain::SubtaskLogic::createSubtask({.completed = false,
                                                        .id = subtaskId,
                                                        .orderKey = *orderKey,
                                                        .text = std::move(text),
                                                        .textReadingJa = std::nullopt});
    if (!subtask) {
        co_return domainFailure(std::move(subtask.error()));
    }
    // The subtask is passed as a copy, because the command below still reads it. The result is not
    // checked here: the commit step turns a refusal into the failure.
    auto next = domain::SubtaskLogic::addSubtask(std::move(task), *subtask);
    // Identifier, text and key come from the validated subtask, so the command and the committed
    // task agree. This has to run before the action set is moved away, since it calls the hint
    // function.
    sync::AddSubtaskCommand command{.subtaskId = subtask->id,
                                    .completed = subtask->completed,
                                    .nextSubtaskId = neighbourId(placement->nextItem),
                                    .previousSubtaskId = neighbourId(placement->previousItem),
                                    .provisionalOrderKey = subtask->orderKey,
                                    .readingLanguageHint = actions.readingLanguageHint(),
                                    .text = subtask->text};
    auto pending = commitSubtaskChange(std::move(actions), std::move(next), {std::move(command)},
                                       std::move(operationId));
    co_return co_await std::move(pending);
}

// Rebuilds the subtask from the new values and the stored key instead of editing it in place, so
// the new text passes the same rule as that of a new subtask.
QCoro::Task<SubtaskResult> updateSubtask(SubtaskActions actions, Task task,
                                         domain::SubtaskId itemId, bool completed,
                                         std::string text) {
    // The iterator points into the task's own vector and is valid only until the task is moved
    // into the rule below.
    const auto found = std::ranges::find(task.subtasks, itemId, &Subtask::id);
    if (found == task.subtasks.end()) {
        co_return domainFailure({domain::kSubtaskNotFound});
    }
    // The reading is dropped even when the text stays the same, for instance when only the
    // completed flag changes.
    auto subtask = domain::SubtaskLogic::createSubtask({.completed = completed,
                                                        .id = itemId,
                                                        .orderKey = found->orderKey,
                                                        .text = std::move(text),
                                                        .textReadingJa = std::nullopt});
    if (!subtask) {
        co_return domainFailure(std::move(subtask.error()));
    }
    auto next = domain::SubtaskLogic::updateSubtask(std::move(task), *subtask);
    // Carries neither key nor neighbours, so an update never asks for a new position.
    sync::UpdateSubtaskCommand command{.subtaskId = subtask->id,
                                       .completed = subtask->completed,
                                       .readingLanguageHint = actions.readingLanguageHint(),
                                       .text = subtask->text};
    auto pending = commitSubtaskChange(std::move(actions), std::move(next), {std::move(command)},
                                       std::nullopt);
    co_return co_await std::move(pending);
}

QCoro::Task<SubtaskResult> moveSubtask(SubtaskActions actions, Task task, domain::SubtaskId itemId,
                                       SubtaskPlacement placement) {
    // Drawn before anything is checked: a key or a move that is refused later has already used up
    // this identifier.
    sync::LocalOperationId operationId = LocalOperationIDLogic::create(*actions.generator);
    auto orderKey = keyBetween(placement, operationId);
    if (!orderKey) {
        co_return domainFailure(std::move(orderKey.error()));
    }
    // Whether the task holds the subtask is not checked here; a refusal by the rule reaches the
    // caller through the commit step.
    auto next = domain::SubtaskLogic::moveSubtask(std::move(task), itemId, *orderKey);
    // Gives up the item identifier, so it has to follow the rule call that still needs it. The
    // neighbours go along by identifier only, next to the key computed from them.
    sync::MoveSubtaskCommand command{.subtaskId = std::move(itemId),
                                     .nextSubtaskId = neighbourId(placement.nextItem),
                                     .previousSubtaskId = neighbourId(placement.previousItem),
                                     .provisionalOrderKey = *orderKey};
    auto pending = commitSubtaskChange(std::move(actions), std::move(next), {std::move(command)},
                                       std::move(operationId));
    co_return co_await std::move(pending);
}

QCoro::Task<SubtaskResult> deleteSubtask(SubtaskActions actions, Task task,
                                         domain::SubtaskId itemId) {
    // The rule sees the identifier before it is moved into the command. No identifier is drawn
    // yet, so a refused deletion draws nothing.
    auto next = domain::SubtaskLogic::deleteSubtask(std::move(task), itemId);
    auto pending =
        commitSubtaskChange(std::move(actions), std::move(next),
                            {sync::DeleteSubtaskCommand{std::move(itemId)}}, std::nullopt);
    co_return co_await std::move(pending);
}

}  // namespace

QCoro::Task<SubtaskResult> SubtaskActions::add(Task task, std::string text,
                                               std::optional<SubtaskPlacement> placement) const {
    // Copying the action set into the coroutine's parameters keeps the repository and the
    // generators alive across suspensions, even if this object is destroyed meanwhile. The same
    // holds for the three methods below.
    return addSubtask(*this, std::move(task), std::move(text), std::move(placement));
}

QCoro::Task<SubtaskResult> SubtaskActions::update(Task task, domain::SubtaskId itemId,
                                                  bool completed, std::string text) const {
    return updateSubtask(*this, std::move(task), std::move(itemId), completed, std::move(text));
}

QCoro::Task<SubtaskResult> SubtaskActions::move(Task task, domain::SubtaskId itemId,
                                                SubtaskPlacement placement) const {
    return moveSubtask(*this, std::move(task), std::move(itemId), std::move(placement));
}

QCoro::Task<SubtaskResult> SubtaskActions::remove(Task task, domain::SubtaskId itemId) const {
    return deleteSubtask(*this, std::move(task), std::move(itemId));
}

}  // namespace quorla::app_logic
