/*
 * Keeps one chosen list per workspace in two layers: a map for this run, asked first, and a
 * persisted text, asked when the map has no entry. A new choice goes to both. The Qt signal
 * follows the map and the notification follows the remembered value, so the signal can fire
 * without the notification.
 */
#include "AppComposition/TaskList/TaskListComposerListSelectionStore.h"

#include <utility>

#include "Runtime/NotificationCenter.h"

namespace quorla::app_composition {

TaskListComposerListSelectionStore::TaskListComposerListSelectionStore(
    std::unique_ptr<TaskListComposerListSelectionPersistence> persistence, QObject* parent)
    : QObject(parent), persistence_(std::move(persistence)) {}

TaskListComposerListSelectionStore::~TaskListComposerListSelectionStore() = default;

std::string TaskListComposerListSelectionStore::storageKey(const domain::WorkspaceId& workspaceID) {
    return std::string(storageKeyPrefix) + workspaceID.value;
}

std::optional<domain::ListId> TaskListComposerListSelectionStore::rememberedListID(
    const domain::WorkspaceId& workspaceID) const {
    if (const auto found = selections_.find(workspaceID); found != selections_.end()) {
        return found->second;
    }
    auto stored = persistence_->string(storageKey(workspaceID));
    if (!stored) {
        return std::nullopt;
    }
    // Stored text that does not make a list id counts as no choice.
    auto listID = domain::Identifiers::createListId(std::move(*stored));
    return listID ? std::optional(std::move(*listID)) : std::nullopt;
}

void TaskListComposerListSelectionStore::select(const domain::ListId& listID,
                                                const domain::WorkspaceId& workspaceID) {
    // Compared before the map changes, since afterwards the remembered list would be `listID`
    // itself. With "a" stored and nothing chosen in this run, selecting "a" emits
    // `selectionsChanged` for the new entry but posts nothing.
    const bool changed = rememberedListID(workspaceID) != listID;
    const auto [entry, inserted] = selections_.try_emplace(workspaceID, listID);
    if (inserted || entry->second != listID) {
        entry->second = listID;
        Q_EMIT selectionsChanged();
    }
    persistence_->set(listID.value, storageKey(workspaceID));
    if (changed) {
        runtime::NotificationCenter::defaultCenter().post(didChangeNotification);
    }
}

}  // namespace quorla::app_composition
