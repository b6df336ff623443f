/*
 * Answers the local store's queries from plain data that a test sets and changes. An observe
 * method does no work itself: it returns a reader that locks, logs its name and computes the
 * answer from the data of that moment. Subscribers get an inert subscription, so a change becomes
 * visible on the next read and not by notification. Queries built with unused() fail and leave no
 * log entry. The helpers taskList, workspaceTasks and recordRead read shared data without locking,
 * so their callers must hold `mutex_`.
 */
#include "AppLogic/testing/LocalMCP/FakeLocalMCPStore.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>

#include "Domain/List/OrderKey.h"

namespace quorla::app_logic::testing {

// Wraps `answer` in a reader that runs it afresh on each read. The reader keeps a plain `this`, so
// the store must outlive the query.
template <class Value, class Answer>
FakeLocalMCPStore::LocalQuery<Value> FakeLocalMCPStore::query(std::string name,
                                                              Answer answer) const {
    return {.reader =
                [this, name = std::move(name), answer = std::move(answer)] {
                    // Held until the answer is built, so `answer` may use `data_` directly and
                    // hand out copies.
                    std::lock_guard lock(mutex_);
                    // Comes before the failure check, so failed reads are logged too, and a
                    // pending change that sets `failing` already affects this read.
                    recordRead(name);
                    if (data_.failing) {
                        return typename LocalQuery<Value>::Result(
                            std::unexpected(local_db::LocalRepositoryReadError::queryFailed));
                    }
                    return typename LocalQuery<Value>::Result(answer());
                },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
}

// For queries this fake does not answer. The reader fails whatever `failing` says, and touches
// neither the data nor the log, so reads() does not show it.
template <class Value>
FakeLocalMCPStore::LocalQuery<Value> FakeLocalMCPStore::unused() const {
    return {.reader =
                [] {
                    return typename LocalQuery<Value>::Result(
                        std::unexpected(local_db::LocalRepositoryReadError::queryFailed));
                },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
}

template <class Filter>
std::vector<domain::Task> FakeLocalMCPStore::workspaceTasks(const domain::WorkspaceId& workspaceId,
                                                            Filter filter) const {
    std::vector<domain::Task> found;
    std::ranges::copy_if(data_.tasks, std::back_inserter(found), [&](const domain::Task& task) {
        // The workspace is compared first, so `filter` sees only tasks of that workspace. Matches
        // keep their stored order.
        return task.workspaceId == workspaceId && filter(task);
    });
    return found;
}

void FakeLocalMCPStore::update(const std::function<void(FakeLocalMCPData&)>& change) {
    std::lock_guard lock(mutex_);
    // Runs under the lock, so a reader on another thread sees all of the change or none of it.
    change(data_);
}

FakeLocalMCPData FakeLocalMCPStore::data() const {
    std::lock_guard lock(mutex_);
    // The copy is made before the lock is released, so the caller can inspect it while other
    // threads go on reading.
    return data_;
}

std::vector<std::string> FakeLocalMCPStore::reads() const {
    std::lock_guard lock(mutex_);
    return reads_;
}

// `reads` counts all logged reads, not those after this call. With 2, the first two reads see the
// old data and the third sees the change; if two are already logged, the next read applies it. A
// second call replaces a change still pending.
void FakeLocalMCPStore::changeAfterReads(std::size_t reads,
                                         std::function<void(FakeLocalMCPData&)> change) {
    std::lock_guard lock(mutex_);
    changeAfter_ = reads;
    pendingChange_ = std::move(change);
}

void FakeLocalMCPStore::recordRead(std::string name) const {
    if (pendingChange_ && reads_.size() >= changeAfter_) {
        // exchange empties `pendingChange_` before the change runs, so it is applied once.
        std::exchange(pendingChange_, nullptr)(data_);
    }
    // Logged after the check above, so the count compared there leaves out the current read.
    reads_.push_back(std::move(name));
}

FakeLocalMCPStore::LocalQuery<local_db::LocalInitialTaskListState>
FakeLocalMCPStore::observeInitialTaskList(
    const domain::UserId& userId, const std::optional<domain::ListId>& listId,
    const std::optional<domain::WorkspaceId>& workspaceId) const {
    // The arguments are captured by value, because the reader may run after the caller's
    // references have ended.
    return query<local_db::LocalInitialTaskListState>(
        "observeInitialTaskList", [this, userId, listId, workspaceId] {
            return taskList(userId, listId, workspaceId, true);
        });
}

FakeLocalMCPStore::LocalQuery<local_db::LocalInitialTaskListState>
FakeLocalMCPStore::observeTaskListContext(
    const domain::UserId& userId, const std::optional<domain::ListId>& listId,
    const std::optional<domain::WorkspaceId>& workspaceId) const {
    return query<local_db::LocalInitialTaskListState>(
        "observeTaskListContext", [this, userId, listId, workspaceId] {
            // Same choice of workspace and list as the initial task list, but `tasks` stays empty.
            return taskList(userId, listId, workspaceId, false);
        });
}

FakeLocalMCPStore::LocalQuery<std::optional<domain::Task>> FakeLocalMCPStore::observeTask(
    const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const {
    return query<std::optional<domain::Task>>("observeTask", [this, workspaceId, taskId] {
        const auto found = std::ranges::find_if(data_.tasks, [&](const domain::Task& task) {
            return task.workspaceId == workspaceId && task.id == taskId;
        });
        // A missing task is a successful read of nullopt, not an error.
        return found == data_.tasks.end() ? std::nullopt : std::optional(*found);
    });
}

FakeLocalMCPStore::LocalQuery<local_db::ListTaskPage> FakeLocalMCPStore::observeListTaskPage(
    const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
    const local_db::ListTaskPageRequest& request) const {
    // The limit is part of the logged name, so a test can check page sizes: a limit of 50 logs
    // "observeListTaskPage 50".
    return query<local_db::ListTaskPage>(
        "observeListTaskPage " + std::to_string(request.limit),
        [this, workspaceId, listId, request] {
            // Reads one run of a page: filters the list's tasks, drops those up to the cursor,
            // sorts by the given order and cuts to the limit. The order passed in must be the one
            // the cursor came from.
            const auto run =
                [&](bool openOnly, const std::optional<local_db::ListTaskKey>& after,
                    bool (*precedes)(const local_db::ListTaskKey&, const local_db::ListTaskKey&)) {
                    // Keyed once: the keys hold copies of the texts.
                    std::vector<std::pair<local_db::ListTaskKey, const domain::Task*>> keyed;
                    for (const domain::Task& task : data_.tasks) {
                        if (task.workspaceId != workspaceId || task.listId != listId ||
                            (openOnly && task.status != domain::TaskStatus::open) ||
                            (request.assignee &&
                             std::ranges::find(task.assigneeUserIds, *request.assignee) ==
                                 task.assigneeUserIds.end())) {
                            continue;
                        }
                        local_db::ListTaskKey key = local_db::listTaskKey(task);
                        // `after` is exclusive: the task whose key equals the cursor was the last
                        // of the previous run and is not repeated.
                        if (!after || precedes(*after, key)) {
                            keyed.emplace_back(std::move(key), &task);
                        }
                    }
                    std::ranges::sort(keyed, [&](const auto& a, const auto& b) {
                        return precedes(a.first, b.first);
                    });
                    local_db::ListTaskRun read;
                    // Judged before the cut, and only a short run counts as ended. With limit 3,
                    // two matches end the run; exactly three do not, and the next read then
                    // returns none and ends. The limit must not be negative, since it is cast to
                    // an unsigned size below.
                    read.ended = std::cmp_less(keyed.size(), request.limit);
                    if (!read.ended) {
                        keyed.resize(static_cast<std::size_t>(request.limit));
                    }
                    if (!keyed.empty()) {
                        // Taken after the cut, so it is the key of the last task returned and can
                        // serve as the next `after`.
                        read.last = keyed.back().first;
                    }
                    // The pointers lead into `data_.tasks`, which the lock held by the reader
                    // keeps unchanged until these copies are made.
                    for (const auto& [key, task] : keyed) {
                        read.tasks.push_back(*task);
                    }
                    return read;
                };
            local_db::ListTaskPage page;
            // Places cover tasks of any status and have their own order and cursor, apart from the
            // open run. They are skipped unless asked for.
            if (request.readsPlaces) {
                page.places = run(false, request.placesAfter, &local_db::placePrecedes);
            }
            page.open = run(true, request.openAfter, &local_db::openTaskPrecedes);
            return page;
        });
}

FakeLocalMCPStore::LocalQuery<domain::TaskComments> FakeLocalMCPStore::observeTaskComments(
    const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const {
    return query<domain::TaskComments>("observeTaskComments", [this, workspaceId, taskId] {
        const auto found =
            std::ranges::find_if(data_.comments, [&](const domain::TaskComments& comments) {
                return comments.workspaceId == workspaceId && comments.taskId == taskId;
            });
        // A task without stored comments gives an empty collection that still carries the
        // requested ids.
        return found == data_.comments.end() ? domain::TaskComments{.comments = {},
                                                                    .taskId = taskId,
                                                                    .workspaceId = workspaceId}
                                             : *found;
    });
}

local_db::LocalSyncReadResult<std::vector<domain::Workspace>> FakeLocalMCPStore::readWorkspaces(
    const domain::UserId& userId) const {
    std::lock_guard lock(mutex_);
    recordRead("readWorkspaces");
    // An unknown user is reported as an error here, whereas taskList answers with the noAccount
    // state.
    if (data_.failing || !data_.user || data_.user->id != userId) {
        return std::unexpected(local_db::LocalSyncReadError{});
    }
    std::vector<domain::Workspace> found;
    for (const domain::WorkspaceId& id : data_.user->workspaceIds) {
        const auto workspace = std::ranges::find(data_.workspaces, id, &domain::Workspace::id);
        // One missing workspace fails the whole read: with ids "w1" and "w2" and just "w1" stored,
        // the caller gets an error, not a partial list.
        if (workspace == data_.workspaces.end()) {
            return std::unexpected(local_db::LocalSyncReadError{});
        }
        found.push_back(*workspace);
    }
    return found;
}

FakeLocalMCPStore::LocalSyncQuery<std::vector<domain::Workspace>>
FakeLocalMCPStore::observeWorkspaces(const domain::UserId& userId) const {
    // Locking and logging are left to readWorkspaces, so this read appears in the log as
    // "readWorkspaces".
    return {.reader = [this, userId] { return readWorkspaces(userId); },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
}

FakeLocalMCPStore::LocalQuery<bool> FakeLocalMCPStore::observeUserCreatedTaskExists() const {
    return unused<bool>();
}

FakeLocalMCPStore::LocalQuery<std::int64_t> FakeLocalMCPStore::observeWorkspaceTaskCount(
    const domain::WorkspaceId& /*workspaceId*/) const {
    return unused<std::int64_t>();
}

FakeLocalMCPStore::LocalQuery<std::vector<domain::Task>> FakeLocalMCPStore::observeVisibleListTasks(
    const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
    const std::optional<domain::Instant>& /*completedAfter*/, bool /*hidesImmediately*/) const {
    return unused<std::vector<domain::Task>>();
}

FakeLocalMCPStore::LocalQuery<std::int64_t> FakeLocalMCPStore::observePreviousCompletedTaskCount(
    const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
    const domain::Instant& /*completedThrough*/, bool /*hidesImmediately*/) const {
    return unused<std::int64_t>();
}

FakeLocalMCPStore::LocalQuery<std::vector<domain::Task>>
FakeLocalMCPStore::observePreviousCompletedTasks(
    const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
    const domain::Instant& /*completedThrough*/, bool /*hidesImmediately*/,
    const std::optional<local_db::PreviousCompletedTaskCursor>& /*after*/,
    std::int64_t /*limit*/) const {
    return unused<std::vector<domain::Task>>();
}

FakeLocalMCPStore::LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>>
FakeLocalMCPStore::observeTaskCommentCounts(const domain::WorkspaceId& /*workspaceId*/) const {
    return unused<std::unordered_map<domain::TaskId, std::int64_t>>();
}

FakeLocalMCPStore::LocalQuery<std::vector<domain::Task>>
FakeLocalMCPStore::observeOpenTasksDueBefore(const domain::WorkspaceId& workspaceId,
                                             std::int64_t seconds) const {
    return query<std::vector<domain::Task>>(
        "observeOpenTasksDueBefore " + std::to_string(seconds), [this, workspaceId, seconds] {
            return workspaceTasks(workspaceId, [seconds](const domain::Task& task) {
                if (task.status != domain::TaskStatus::open) {
                    return false;
                }
                // A scheduled task is judged by its due time alone, even when it recurs. The bound
                // is strict: for 100, a task due at 99 is found and one due at 100 is not.
                if (const auto* due = std::get_if<domain::ScheduledDue>(&task.due)) {
                    return due->at.seconds < seconds;
                }
                // Without a scheduled due time, a task counts only if it recurs and has appeared
                // before the bound.
                return task.recurrence && task.appearedAt && task.appearedAt->seconds < seconds;
            });
        });
}

FakeLocalMCPStore::LocalQuery<local_db::LocalWorkspaceAttachmentCollection>
FakeLocalMCPStore::observeWorkspaceAttachments(const domain::WorkspaceId& /*workspaceId*/) const {
    return unused<local_db::LocalWorkspaceAttachmentCollection>();
}

FakeLocalMCPStore::LocalQuery<std::vector<domain::Task>> FakeLocalMCPStore::observeTaskSearch(
    const domain::WorkspaceId& workspaceId, const std::string& searchText,
    std::optional<std::int64_t> /*pages*/) const {
    return query<std::vector<domain::Task>>("observeTaskSearch", [this, workspaceId, searchText] {
        return workspaceTasks(workspaceId, [&searchText](const domain::Task& task) {
            const auto holds = [&searchText](const std::string& text) {
                // Every string contains the empty string, so without the first test an empty
                // search would match all tasks. The match is an exact, case-sensitive substring.
                return !searchText.empty() && text.contains(searchText);
            };
            return holds(task.title.value) || (task.note && holds(task.note->value)) ||
                   std::ranges::any_of(task.subtasks, [&](const domain::Subtask& subtask) {
                       return holds(subtask.text.value);
                   });
        });
    });
}

FakeLocalMCPStore::LocalSyncQuery<std::vector<domain::WorkspacePendingMember>>
FakeLocalMCPStore::observeWorkspacePendingMembers(
    const domain::WorkspaceId& /*workspaceId*/) const {
    // Spelled out because unused() yields the other error type; this reader fails in the same way
    // and is not logged either.
    return {
        .reader =
            [] {
                return local_db::LocalSyncReadResult<std::vector<domain::WorkspacePendingMember>>(
                    std::unexpected(local_db::LocalSyncReadError{}));
            },
        .subscriber =
            [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
}

// Settles the state in a fixed order: no account, no workspaces, loading, ready. The first two
// therefore win even while `loading` is set.
local_db::LocalInitialTaskListState FakeLocalMCPStore::taskList(
    const domain::UserId& userId, const std::optional<domain::ListId>& listId,
    const std::optional<domain::WorkspaceId>& workspaceId, bool withTasks) const {
    if (!data_.user || data_.user->id != userId) {
        return local_db::LocalInitialTaskListState::noAccount();
    }
    const domain::User& user = *data_.user;
    if (user.workspaceIds.empty()) {
        return local_db::LocalInitialTaskListState::noWorkspaces(user);
    }
    // A requested workspace counts only if the user lists it; otherwise the personal one is used,
    // then the first. With "w1" and "w2", personal "w2" and a request for "w9", the result is
    // "w2". front() is evaluated even when a personal id exists, so the empty check above must
    // come first.
    const domain::WorkspaceId chosen =
        workspaceId && std::ranges::find(user.workspaceIds, *workspaceId) != user.workspaceIds.end()
            ? *workspaceId
            : user.personalWorkspaceId.value_or(user.workspaceIds.front());
    const auto workspace = std::ranges::find(data_.workspaces, chosen, &domain::Workspace::id);
    std::vector<domain::List> lists;
    std::ranges::copy_if(data_.lists, std::back_inserter(lists),
                         [&](const domain::List& list) { return list.workspaceId == chosen; });
    // A workspace that is absent or has no lists also reads as loading. This keeps `lists`
    // non-empty for the front() call below.
    if (data_.loading || workspace == data_.workspaces.end() || lists.empty()) {
        return local_db::LocalInitialTaskListState::loading();
    }
    // Sorted before the selection, so the fallback is the first list in sibling order; ties keep
    // their stored order.
    std::ranges::stable_sort(lists, domain::precedesInSiblingOrder<domain::List>);
    const auto requested = std::ranges::find_if(
        lists, [&](const domain::List& list) { return listId && list.id == *listId; });
    // `lists` is copied, not moved, because the next initializer still reads from it.
    local_db::LocalReadyTaskListState ready{
        .lists = lists,
        .selectedList = requested == lists.end() ? lists.front() : *requested,
        .tasks = {},
        .taskComments = {},
        .user = user,
        .workspace = *workspace};
    if (withTasks) {
        std::ranges::copy_if(
            data_.tasks, std::back_inserter(ready.tasks), [&](const domain::Task& task) {
                // Compares with the list actually selected, so a request for an unknown list gives
                // the tasks of the fallback list. Completed tasks are included.
                return task.workspaceId == chosen && task.listId == ready.selectedList.id;
            });
        std::ranges::stable_sort(ready.tasks, domain::precedesInSiblingOrder<domain::Task>);
    }
    return local_db::LocalInitialTaskListState::ready(std::move(ready));
}

}  // namespace quorla::app_logic::testing
