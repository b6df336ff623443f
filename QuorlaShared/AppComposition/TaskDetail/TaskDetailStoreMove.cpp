// Moving the task to the end of another list of its workspace.
#include <algorithm>
#include <utility>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDetailErrorCodes.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"

namespace quorla::app_composition {

void TaskDetailStore::startMoveToList(const QString& listID) {
    startInScope(moveToList(listID.toStdString()));
}

QCoro::Task<void> TaskDetailStore::moveToList(std::string listID) {
    return moveToListOf(weak_from_this(), std::move(listID));
}

QCoro::Task<void> TaskDetailStore::moveToListOf(std::weak_ptr<TaskDetailStore> weak,
                                                std::string listID) {
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    auto queued = self->beginTaskWrite();
    self.reset();
    co_await std::move(queued);
    // A store that is gone dropped its turn at once.
    self = weak.lock();
    if (!self) {
        co_return;
    }
    const auto destinations = self->moveDestinations();
    const auto destination = std::ranges::find(
        destinations, listID, [](const domain::List& list) { return list.id.value; });
    if (!self->task_ || destination == destinations.end()) {
        self->endTaskWrite();
        co_return;
    }
    const domain::ListId destinationID = destination->id;
    auto controller = self->accountData_->controller();
    self.reset();
    auto reading = controller->readListTasks(destinationID);
    auto listTasks = co_await std::move(reading);
    self = weak.lock();
    if (!self) {
        co_return;
    }
    const auto* readyState = self->ready();
    if (!listTasks || !self->task_ || readyState == nullptr ||
        self->task_->workspaceId != readyState->workspace.id) {
        self->raiseNotice(kChildFailedMessage);
        self->endTaskWrite();
        co_return;
    }
    const domain::Task task = *self->task_;
    std::erase_if(*listTasks, [&](const domain::Task& each) { return each.id == task.id; });
    auto ordered = app_logic::TaskListReorderLogic::ordered(std::move(*listTasks));
    // At the end of the destination: after the last task it shows, pinned ones first.
    app_logic::TaskMovePlacement placement{
        .listId = destinationID,
        .nextTask = std::nullopt,
        .previousTask = ordered.empty() ? std::nullopt : std::optional(std::move(ordered.back()))};
    self.reset();
    auto moving = controller->performTaskAction<domain::Task>(
        [task, placement](app_logic::TaskActions actions) {
            return actions.move(task, placement);
        });
    const auto moved = co_await std::move(moving);
    self = weak.lock();
    if (!self) {
        co_return;
    }
    self->report(app_logic::ProductTaskAction::updated, moved.has_value());
    if (!moved) {
        self->raiseNotice(kChildFailedMessage);
        self->endTaskWrite();
        co_return;
    }
    const auto savedAfter = self->taskReads_.begun;
    self.reset();
    auto selecting = controller->selectList(destinationID);
    co_await std::move(selecting);
    self = weak.lock();
    if (!self) {
        co_return;
    }
    // The refreshed observation reads the moved task as stored, again if a later read took its
    // place.
    auto refreshing = self->refreshObservation();
    self.reset();
    co_await std::move(refreshing);
    auto rereading = readSavedTask(weak, savedAfter);
    co_await std::move(rereading);
    if (!(self = weak.lock())) {
        co_return;
    }
    // A read that landed first may have asked for the list already; the controller then answers
    // the same list at once, before it published the state read for it.
    if (const auto* ready = self->ready();
        ready != nullptr && ready->selectedList.id != destinationID) {
        self.reset();
        auto publishing = controller->refreshLocalState();
        co_await std::move(publishing);
        if (!(self = weak.lock())) {
            co_return;
        }
    }
    self->endTaskWrite();
}

}  // namespace quorla::app_composition
