// The live reads besides the task list state: tasks, comments, counts, attachments, search and
// workspaces.
#include <optional>
#include <utility>
#include <vector>

#include "LocalDBModel/Search/LocalTaskSearchText.h"
#include "LocalDBModel/SyncStore/InvalidStoredData.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/Reads/LocalDriverQueries.h"
#include "LocalDBModel/SyncStore/Reads/StoredProjectionReads.h"

namespace quorla::local_db {

// The reader captures a copy of the repository, not `this`, as the other queries below do. A query
// can therefore be kept and run after the object that built it is gone.
LocalInitialSyncRepository::LocalQuery<bool>
LocalInitialSyncRepository::observeUserCreatedTaskExists() const {
    return LocalDriverQueries::taskSideQuery(
        driver, [repository = *this] { return repository.driver->readUserCreatedTaskExists(); });
}

LocalInitialSyncRepository::LocalQuery<std::int64_t>
LocalInitialSyncRepository::observeWorkspaceTaskCount(
    const domain::WorkspaceId& workspaceId) const {
    return LocalDriverQueries::taskSideQuery(driver, [repository = *this, workspaceId] {
        return repository.driver->readWorkspaceTaskCount(workspaceId);
    });
}

// The cutoff and the hiding flag are copied in when the query is built, so each later read uses
// the same ones; a moved cutoff needs a new query. The row read is passed as a callback, which
// lets tasksReadTogether run it itself and turn the rows into tasks.
LocalInitialSyncRepository::LocalQuery<std::vector<domain::Task>>
LocalInitialSyncRepository::observeVisibleListTasks(
    const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
    const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) const {
    return LocalDriverQueries::taskSideQuery(
        driver, [repository = *this, workspaceId, listId, completedAfter, hidesImmediately] {
            LocalInitialSyncDriver& reads = *repository.driver;
            return StoredProjectionReads::tasksReadTogether(reads, [&] {
                return reads.readVisibleListTasks(workspaceId, listId.value, completedAfter,
                                                  hidesImmediately);
            });
        });
}

// Put together by hand rather than with taskSideQuery, because its reads depend on each other:
// each one takes the touched documents from the follower, then reads either the full list or only
// those documents. Building it is not inert, since the follower starts here. Copies of the query
// share that one follower, so a read through one copy uses up the changes for the others; give
// each consumer a query of its own.
LocalInitialSyncRepository::LocalQuery<VisibleListTaskChanges>
LocalInitialSyncRepository::observeVisibleListTaskChanges(
    const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
    const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) const {
    // Followed from now on: the first read is a full one, and each later one holds the commits
    // since the one before.
    std::shared_ptr<TouchedTaskFollower> touched = driver->followTouchedTasks(workspaceId);
    return {.reader = [repository = *this, touched, workspaceId, listId, completedAfter,
                       hidesImmediately]() -> LocalQuery<VisibleListTaskChanges>::Result {
                // Taken before the rows are read, so that a commit landing during the read is left
                // for the next one. Taken afterwards, it could be counted as handled though the
                // rows do not show it.
                UncheckedTaskDocuments unchecked =
                    touched ? touched->take() : UncheckedTaskDocuments{};
                LocalInitialSyncDriver& reads = *repository.driver;
                try {
                    // With `all` set there is no list of ids to narrow the read to, so the whole
                    // visible list is read.
                    if (unchecked.all) {
                        auto tasks = StoredProjectionReads::tasksReadTogether(reads, [&] {
                            return reads.readVisibleListTasks(workspaceId, listId.value,
                                                              completedAfter, hidesImmediately);
                        });
                        // A full answer carries only the tasks; the empty `touched` and `order`
                        // say nothing about the list. A consumer has to look at `full` before it
                        // uses the other members.
                        return VisibleListTaskChanges{.full = true,
                                                      .tasks = std::move(tasks),
                                                      .touched = {},
                                                      .order = {},
                                                      .keepsOrder = false,
                                                      .place = std::nullopt};
                    }
                    // Kept outside the callback, which can hand back only the rows; the order,
                    // `keepsOrder` and the place are picked up from here once the tasks are built.
                    VisibleListTaskRows read;
                    auto tasks = StoredProjectionReads::tasksReadTogether(reads, [&] {
                        read = reads.readVisibleListTasksAmong(workspaceId, listId.value,
                                                               completedAfter, hidesImmediately,
                                                               unchecked.documentIds);
                        return std::move(read.rows);
                    });
                    // `touched` names each document asked for, not just those that came back. With
                    // touched {A, B} and a task for A alone, B is either no longer visible or its
                    // row did not read, so a consumer must not take its absence for "unchanged".
                    return VisibleListTaskChanges{.full = false,
                                                  .tasks = std::move(tasks),
                                                  .touched = std::move(unchecked.documentIds),
                                                  .order = std::move(read.order),
                                                  .keepsOrder = read.keepsOrder,
                                                  .place = std::move(read.place)};
                } catch (...) {
                    // The ids taken above are used up, yet this read delivered nothing for them.
                    // Marking everything unchecked sends the next read down the full path; without
                    // it, that read would miss their changes.
                    if (touched) {
                        touched->uncheckAll();
                    }
                    return std::unexpected(LocalRepositoryReadError::queryFailed);
                }
            },
            .subscriber = LocalDriverQueries::everyChangeOf(driver)};
}

// Answers a number straight from the driver and builds no tasks. It takes the same cutoff and
// hiding flag as observePreviousCompletedTasks, so pass both the same values when the count is
// shown beside those pages.
LocalInitialSyncRepository::LocalQuery<std::int64_t>
LocalInitialSyncRepository::observePreviousCompletedTaskCount(
    const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
    const domain::Instant& completedThrough, bool hidesImmediately) const {
    return LocalDriverQueries::taskSideQuery(
        driver, [repository = *this, workspaceId, listId, completedThrough, hidesImmediately] {
            return repository.driver->readPreviousCompletedTaskCount(
                workspaceId, listId.value, completedThrough, hidesImmediately);
        });
}

// The cursor is fixed in the query, so one query stays on one page: a change reads the page after
// that same cursor again, and moving on takes a new query with the last task's keys.
LocalInitialSyncRepository::LocalQuery<std::vector<domain::Task>>
LocalInitialSyncRepository::observePreviousCompletedTasks(
    const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
    const domain::Instant& completedThrough, bool hidesImmediately,
    const std::optional<PreviousCompletedTaskCursor>& after, std::int64_t limit) const {
    return LocalDriverQueries::taskSideQuery(
        driver, [repository = *this, workspaceId, listId, completedThrough, hidesImmediately, after,
                 limit] {
            LocalInitialSyncDriver& reads = *repository.driver;
            return StoredProjectionReads::tasksReadTogether(reads, [&] {
                return reads.readPreviousCompletedTasks(workspaceId, listId.value, completedThrough,
                                                        hidesImmediately, after, limit);
            });
        });
}

LocalInitialSyncRepository::LocalQuery<ListTaskPage>
LocalInitialSyncRepository::observeListTaskPage(const domain::WorkspaceId& workspaceId,
                                                const domain::ListId& listId,
                                                const ListTaskPageRequest& request) const {
    return LocalDriverQueries::taskSideQuery(
        driver, [repository = *this, workspaceId, listId, request] {
            LocalInitialSyncDriver& reads = *repository.driver;
            // Takes the rows by mutable reference because the last key is moved out of them, so it
            // can run just once for each order.
            const auto run = [&](ListTaskRows& read) {
                return ListTaskRun{.tasks = StoredProjectionReads::tasksFromRows(reads, read.rows),
                                   .last = std::move(read.last),
                                   .ended = read.yielded < request.limit};
            };
            ListTaskPage page;
            // Both orders' rows and their child rows from one state of the list.
            reads.readInOneSnapshot([&] {
                ListTaskPageRows rows = reads.readListTaskPage(workspaceId, listId.value, request);
                // Both runs have to be built inside the callback, since tasksFromRows goes back to
                // the driver for more rows. Built after it, they could mix two states.
                page = ListTaskPage{.places = run(rows.places), .open = run(rows.open)};
            });
            return page;
        });
}

LocalInitialSyncRepository::LocalQuery<std::optional<domain::Task>>
LocalInitialSyncRepository::observeTask(const domain::WorkspaceId& workspaceId,
                                        const domain::TaskId& taskId) const {
    return LocalDriverQueries::taskSideQuery(driver, [repository = *this, workspaceId, taskId] {
        LocalInitialSyncDriver& reads = *repository.driver;
        // Wraps the single row in a vector of none or one so that it takes the same path as the
        // list reads.
        auto tasks = StoredProjectionReads::tasksReadTogether(reads, [&] {
            auto row = reads.readTask(workspaceId, taskId.value);
            return row ? std::vector{std::move(*row)} : std::vector<TaskProjectionRecord>{};
        });
        // A task with no row is a successful read of nullopt, not a failure, so a consumer can
        // tell "gone" from queryFailed.
        return tasks.empty() ? std::nullopt : std::optional(std::move(tasks.front()));
    });
}

LocalInitialSyncRepository::LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>>
LocalInitialSyncRepository::observeTaskCommentCounts(const domain::WorkspaceId& workspaceId) const {
    auto query = LocalDriverQueries::taskSideQuery(driver, [repository = *this, workspaceId] {
        return repository.driver->readTaskCommentCounts(workspaceId);
    });
    // Replaces the subscriber that taskSideQuery set, which hears every commit, with the driver's
    // own registration for this workspace's comment counts. The reader and its error handling stay
    // as built.
    query.subscriber = [repository = *this, workspaceId](std::function<void()> onChange) {
        return repository.driver->subscribeTaskCommentCounts(workspaceId, std::move(onChange));
    };
    return query;
}

// Answers one TaskComments value rather than an optional as observeTask does; whatever
// taskComments throws reaches the consumer as queryFailed.
LocalInitialSyncRepository::LocalQuery<domain::TaskComments>
LocalInitialSyncRepository::observeTaskComments(const domain::WorkspaceId& workspaceId,
                                                const domain::TaskId& taskId) const {
    return LocalDriverQueries::taskSideQuery(driver, [repository = *this, workspaceId, taskId] {
        return StoredProjectionReads::taskComments(*repository.driver, workspaceId, taskId);
    });
}

// The bound is a fixed number of seconds, not the current time. Reads repeat on commits and not as
// time passes, so a bound that follows the clock needs a new query.
LocalInitialSyncRepository::LocalQuery<std::vector<domain::Task>>
LocalInitialSyncRepository::observeOpenTasksDueBefore(const domain::WorkspaceId& workspaceId,
                                                      std::int64_t seconds) const {
    return LocalDriverQueries::taskSideQuery(driver, [repository = *this, workspaceId, seconds] {
        LocalInitialSyncDriver& reads = *repository.driver;
        return StoredProjectionReads::tasksReadTogether(
            reads, [&] { return reads.readOpenTasksDueBefore(workspaceId, seconds); });
    });
}

LocalInitialSyncRepository::LocalQuery<LocalWorkspaceAttachmentCollection>
LocalInitialSyncRepository::observeWorkspaceAttachments(
    const domain::WorkspaceId& workspaceId) const {
    return LocalDriverQueries::taskSideQuery(driver, [repository = *this, workspaceId] {
        LocalInitialSyncDriver& reads = *repository.driver;
        // Declared out here because the snapshot callback returns nothing; it fills these, and
        // they are used once it has ended.
        std::optional<StoredProjectionReads::StoredWorkspace> stored;
        std::vector<domain::List> lists;
        std::vector<domain::Task> tasks;
        // The figures, lists and tasks of one state of the workspace.
        reads.readInOneSnapshot([&] {
            stored = StoredProjectionReads::readWorkspaceWithFigures(reads, workspaceId);
            // Without the workspace the read fails below, so its lists and tasks are not read.
            if (stored) {
                lists = StoredProjectionReads::listsFromRows(reads, reads.readLists(workspaceId));
                tasks = StoredProjectionReads::tasksFromRows(
                    reads, reads.readTasksWithAttachments(workspaceId));
            }
        });
        // Thrown inside the query's body, so it reaches the consumer as queryFailed: a missing
        // workspace is a failed read, never an empty collection.
        if (!stored) {
            throw InitialSyncWrites::InvalidStoredData::invalid();
        }
        return LocalWorkspaceAttachmentCollection{.workspace = std::move(stored->workspace),
                                                  .lists = std::move(lists),
                                                  .tasks = std::move(tasks),
                                                  .figures = std::move(stored->figures)};
    });
}

LocalInitialSyncRepository::LocalQuery<std::vector<domain::Task>>
LocalInitialSyncRepository::observeTaskSearch(const domain::WorkspaceId& workspaceId,
                                              const std::string& searchText,
                                              std::optional<std::int64_t> pages) const {
    return LocalDriverQueries::taskSideQuery(
        driver, [repository = *this, workspaceId, searchText, pages] {
            const std::string folded = normalizeLocalTaskSearchText(searchText);
            // Text that folds to nothing matches no task and is answered without a driver read.
            // The test is on the folded text, because a search text that is not empty can still
            // fold to an empty one.
            if (folded.empty()) {
                return std::vector<domain::Task>{};
            }
            // Pages widen the limit instead of skipping ahead: 2 pages ask for up to twice
            // kLocalTaskSearchPageSize matches, with no offset. No limit is set when the caller
            // gives no page count or when this folded text is not one that is read in pages.
            const auto limit = pages && localTaskSearchReadsInPages(folded)
                                   ? std::optional(*pages * kLocalTaskSearchPageSize)
                                   : std::nullopt;
            LocalInitialSyncDriver& reads = *repository.driver;
            return StoredProjectionReads::tasksReadTogether(
                reads, [&] { return reads.readTaskSearchMatches(workspaceId, folded, limit); });
        });
}

// Does without taskSideQuery: the answer of readWorkspacePendingMembers is passed on as it is, and
// nothing is caught or turned into queryFailed here.
LocalInitialSyncRepository::LocalSyncQuery<std::vector<domain::WorkspacePendingMember>>
LocalInitialSyncRepository::observeWorkspacePendingMembers(
    const domain::WorkspaceId& workspaceId) const {
    return {[repository = *this, workspaceId] {
                return repository.readWorkspacePendingMembers(workspaceId);
            },
            LocalDriverQueries::everyChangeOf(driver)};
}

// Each read repeats the direct readWorkspaces call, so the live and the direct answer share one
// path. The subscriber hears every commit, related or not, so a consumer must expect repeated
// reads with an unchanged result.
LocalInitialSyncRepository::LocalSyncQuery<std::vector<domain::Workspace>>
LocalInitialSyncRepository::observeWorkspaces(const domain::UserId& userId) const {
    return {[repository = *this, userId] { return repository.readWorkspaces(userId); },
            LocalDriverQueries::everyChangeOf(driver)};
}

}  // namespace quorla::local_db
