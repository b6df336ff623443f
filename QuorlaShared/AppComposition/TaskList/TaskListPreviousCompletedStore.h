// The section of older completed tasks under one list's rows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <QObject>

#include "Domain/Task/Task.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/Reads/PreviousCompletedTaskCursor.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuerySubscription.h"

namespace quorla::app_composition {

// Main thread only; made, configured and stopped by the task list store. Collapsed, it keeps the
// total up to date through the live count; expanded, it reads keyset pages of 50 from the first
// one up to `pageCount` on every load, and asks for one page more when the last loaded row comes
// on screen. Every load supersedes the one before: only the newest may write. A failed load keeps
// the rows and total of the last good one and sets `failed` until something loads again.
class TaskListPreviousCompletedStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)

public:
    using CountQuery = local_db::ReactiveQuery<std::int64_t, local_db::LocalRepositoryReadError>;
    using PageQuery =
        local_db::ReactiveQuery<std::vector<domain::Task>, local_db::LocalRepositoryReadError>;
    // The query of the page after the cursor (none: the first page); none when there is none.
    using PageQueryFactory = std::function<std::optional<PageQuery>(
        const std::optional<local_db::PreviousCompletedTaskCursor>&)>;

    explicit TaskListPreviousCompletedStore(QObject* parent = nullptr);
    ~TaskListPreviousCompletedStore() override;

    // As the count query last reported.
    [[nodiscard]] std::int64_t totalCount() const { return totalCount_; }
    // The loaded pages in the page query's order.
    [[nodiscard]] const std::vector<domain::Task>& loadedTasks() const { return loadedTasks_; }
    // Tasks the list's rows still show while their completion runs.
    [[nodiscard]] const std::unordered_set<domain::TaskId>& retainedTaskIDs() const {
        return retainedTaskIDs_;
    }
    [[nodiscard]] bool expanded() const { return expanded_; }
    [[nodiscard]] bool loading() const { return loading_; }
    [[nodiscard]] bool failed() const { return failed_; }

    // The total without the retained tasks, never below 0; notifies through `totalCountChanged`
    // and `retainedTaskIDsChanged`.
    [[nodiscard]] std::int64_t count() const;
    // The loaded tasks without the retained ones, order kept; notifies through
    // `loadedTasksChanged` and `retainedTaskIDsChanged`.
    [[nodiscard]] std::vector<domain::Task> tasks() const;

    // Opens a closed section or closes an open one, from one page.
    void toggle();
    // Closes an open section.
    void collapse();
    // The screen reports that the section's row of `taskID` came on screen or left it.
    void setTaskVisible(const std::string& taskID, bool visible);
    // Loads again with the pages shown now.
    void retry();

    // Installs the queries (ending the registration of the previous count query), listens to the
    // count's changes and loads.
    void configure(std::optional<CountQuery> countQuery, PageQueryFactory page);
    // Ends the section's work: no running load writes, the count is no longer heard and the
    // queries are dropped. The shown values stay.
    void stop();
    void setRetainedTaskIDs(std::unordered_set<domain::TaskId> taskIDs);

Q_SIGNALS:
    void totalCountChanged();
    void loadedTasksChanged();
    void retainedTaskIDsChanged();
    void expandedChanged();
    void loadingChanged();
    void failedChanged();

private:
    friend struct TaskListPreviousCompletedLoad;

    void reload();
    void loadMoreIfNeeded();
    void setTotalCount(std::int64_t count);
    void setLoadedTasks(std::vector<domain::Task> tasks);
    void setExpanded(bool expanded);
    void setLoading(bool loading);
    void setFailed(bool failed);

    std::int64_t totalCount_ = 0;
    std::vector<domain::Task> loadedTasks_;
    std::unordered_set<domain::TaskId> retainedTaskIDs_;
    bool expanded_ = false;
    bool loading_ = false;
    bool failed_ = false;
    std::optional<CountQuery> countQuery_;
    PageQueryFactory page_;
    std::optional<local_db::ReactiveQuerySubscription> subscription_;
    // The number of the current load; results of older loads are dropped.
    std::uint64_t generation_ = 0;
    int pageCount_ = 1;
    std::unordered_set<std::string> visibleTaskIDs_;
};

}  // namespace quorla::app_composition
