// Reaches the task list store's private steps and fields from tests.
#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "AppComposition/TaskList/TaskListStore.h"

namespace quorla::app_composition::testing {

struct TaskListStoreTesting {
    // With the ready account state; none when it is not ready.
    static void reconcileListPages(TaskListStore& store) {
        if (const auto* ready = store.ready()) {
            store.reconcileListPages(*ready);
        }
    }
    static void refreshTodayQuery(TaskListStore& store) { store.refreshTodayQuery(); }
    static void syncPreviousCompleted(TaskListStore& store,
                                      const std::unordered_set<domain::ListId>& listIDs) {
        store.syncPreviousCompleted(listIDs);
    }
    static std::vector<domain::Task> todayTasks(const TaskListStore& store,
                                                const std::vector<domain::Task>& tasks,
                                                const std::optional<domain::TaskId>& excluding) {
        return store.todayTasks(tasks, excluding);
    }

    static void setSelection(TaskListStore& store, TaskListStore::Selection selection) {
        store.write(store.selection_, std::move(selection), &TaskListStore::selectionChanged);
    }
    static void setCompletedBoundary(TaskListStore& store, std::optional<domain::Instant> cutoff,
                                     std::optional<domain::CompletedTaskVisibility> visibility) {
        store.completedBoundary_ = cutoff;
        store.visibility_ = visibility;
    }
    static void setTodayQueryState(TaskListStore& store, app_logic::AccountTaskQueryState state) {
        store.write(store.todayQueryState_, std::move(state),
                    &TaskListStore::todayQueryStateChanged);
    }
    static void setCompletingTodayTasks(
        TaskListStore& store,
        std::unordered_map<domain::TaskId, TaskListCompletingTodayTask> completing) {
        store.replace(store.completingTodayTasks_, std::move(completing),
                      &TaskListStore::completingTodayTasksChanged);
    }
    static void setCompletingListTasks(
        TaskListStore& store,
        std::unordered_map<domain::TaskId, TaskListCompletingTodayTask> completing) {
        store.replace(store.completingListTasks_, std::move(completing),
                      &TaskListStore::completingListTasksChanged);
    }
    static void setAddedTaskID(TaskListStore& store, std::optional<domain::TaskId> taskID) {
        store.write(store.addedTaskID_, std::move(taskID), &TaskListStore::addedTaskIDChanged);
    }
    static void holdPendingCompletion(TaskListStore& store, TaskListCompletionChange change) {
        store.pendingCompletionChanges_.insert_or_assign(change.task.id, std::move(change));
    }

    // The lists that hold a live page query now.
    [[nodiscard]] static std::unordered_set<domain::ListId> pagedLists(const TaskListStore& store) {
        std::unordered_set<domain::ListId> lists;
        for (const auto& [listID, page] : store.pageSubscriptions_) {
            lists.insert(listID);
        }
        return lists;
    }
    [[nodiscard]] static std::size_t pendingCompletions(const TaskListStore& store) {
        return store.pendingCompletionChanges_.size();
    }
    [[nodiscard]] static bool holdsCompletingListTasks(const TaskListStore& store) {
        return !store.completingListTasks_.empty();
    }
    [[nodiscard]] static const std::optional<domain::ListId>& resolvedFirstListID(
        const TaskListStore& store) {
        return store.resolvedFirstListID_;
    }
    [[nodiscard]] static const std::unordered_map<domain::ListId, HistoryBoundary>& historyBoundary(
        const TaskListStore& store) {
        return store.historyBoundary_;
    }
    [[nodiscard]] static bool observing(const TaskListStore& store) { return store.observing_; }
    [[nodiscard]] static std::uint64_t observationGeneration(const TaskListStore& store) {
        return store.observationGeneration_;
    }
    [[nodiscard]] static std::uint64_t queryGeneration(const TaskListStore& store) {
        return store.queryGeneration_;
    }
};

}  // namespace quorla::app_composition::testing
