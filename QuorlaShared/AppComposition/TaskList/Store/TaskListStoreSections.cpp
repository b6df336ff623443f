/*
 * Keeps one previous-completed section per list, each fed by a count observation and a page query
 * that share the same cutoff. A sync creates sections for the lists it is given and configures a
 * section only when it is new or its boundary has changed. Without a completed boundary, it stops
 * and drops them all. Collapsing leaves the sections and their boundaries in place.
 */
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"

namespace quorla::app_composition {

void TaskListStore::syncPreviousCompleted(const std::unordered_set<domain::ListId>& listIDs) {
    if (!completedBoundary_) {
        for (const auto& [listID, section] : previousCompleted_) {
            section->stop();
        }
        previousCompleted_.clear();
        Q_EMIT previousCompletedChanged();
        return;
    }
    const domain::Instant cutoff = *completedBoundary_;
    const bool hidesImmediately = visibility_ == domain::CompletedTaskVisibility::immediately;
    const HistoryBoundary boundary{.cutoff = cutoff, .hidesImmediately = hidesImmediately};
    for (const domain::ListId& listID : listIDs) {
        auto [entry, created] = previousCompleted_.try_emplace(listID);
        // A section given a new boundary tells its own changes.
        if (created) {
            entry->second = std::make_unique<TaskListPreviousCompletedStore>();
            Q_EMIT previousCompletedChanged();
        }
        // historyBoundary_ keeps its entries when the sections are cleared above, so a matching
        // boundary proves nothing for a section just created; that one must still be configured.
        if (const auto configured = historyBoundary_.find(listID);
            !created && configured != historyBoundary_.end() && configured->second == boundary) {
            continue;
        }
        historyBoundary_.insert_or_assign(listID, boundary);
        const auto& controller = accountData_->controller();
        entry->second->configure(
            controller->observePreviousCompletedTaskCount(listID, cutoff, hidesImmediately),
            [store = QPointer(this), listID, cutoff,
             hidesImmediately](const std::optional<local_db::PreviousCompletedTaskCursor>& cursor)
                -> std::optional<TaskListPreviousCompletedStore::PageQuery> {
                // The section keeps this query and may call it after the store is gone; nullopt
                // then means there is no page to observe.
                if (!store) {
                    return std::nullopt;
                }
                return store->accountData_->controller()->observePreviousCompletedTasks(
                    listID, cutoff, hidesImmediately, cursor,
                    local_db::PreviousCompletedTaskCursor::pageSize);
            });
    }
}

void TaskListStore::collapsePreviousCompleted() {
    for (const auto& [listID, section] : previousCompleted_) {
        section->collapse();
    }
}

}  // namespace quorla::app_composition
