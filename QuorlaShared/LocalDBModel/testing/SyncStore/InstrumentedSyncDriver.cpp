/*
 * Puts a hook in front of another sync store driver: a read or transaction copies the stored
 * action under the mutex, runs the copy with the mutex free, and goes on to the wrapped driver
 * only if the action returned normally. Nothing is caught here, so what the action or the wrapped
 * driver throws reaches the caller unchanged. Row reports and subscriptions skip the action. The
 * mutex guards just the action and the commit count, so concurrent calls are not put in sequence
 * here; how they interleave is up to the wrapped driver.
 */
#include "LocalDBModel/testing/SyncStore/InstrumentedSyncDriver.h"

#include <utility>

namespace quorla::local_db::testing {

// `inner` must not be null: the forwarding methods dereference it without a check. Ownership is
// shared, so the wrapped driver lives at least as long as this one.
InstrumentedSyncDriver::InstrumentedSyncDriver(std::shared_ptr<LocalInitialSyncDriver> inner)
    : inner_(std::move(inner)) {}

// Replaces the action for calls that start afterwards. A call on another thread that has already
// copied the old action still runs the old one.
void InstrumentedSyncDriver::failWith(std::function<void()> action) {
    const std::scoped_lock lock(mutex_);
    failure_ = std::move(action);
}

int InstrumentedSyncDriver::committedTransactionCount() const {
    // The count is raised by whichever thread ran the transaction, so even this read takes the
    // lock; `mutex_` is mutable to allow that in a const method.
    const std::scoped_lock lock(mutex_);
    return committedTransactions_;
}

void InstrumentedSyncDriver::runFailureAction() {
    std::function<void()> failure;
    {
        // Copied, not moved out, so the action stays in place and runs again on each later call
        // until `failWith` replaces it. The inner block ends the lock before the call below:
        // `std::mutex` is not recursive, and an action that itself calls `failWith` or reads
        // through this driver would otherwise lock it twice.
        const std::scoped_lock lock(mutex_);
        failure = failure_;
    }
    // Calling an empty `std::function` throws `std::bad_function_call`, which would look like a
    // store failure. An action that returns without throwing lets the call continue, so it can
    // also just count or observe calls.
    if (failure) {
        failure();
    }
}

// Passed on without the action: a report is made while handling a bad row, and it still reaches
// the wrapped driver while reads are set to fail.
void InstrumentedSyncDriver::reportUnreadableRow(const LocalUnreadableRow& row) {
    inner_->reportUnreadableRow(row);
}

void InstrumentedSyncDriver::reindexTaskSearchProjections() {
    // The action comes first, so when it throws the wrapped driver has not begun to reindex and
    // its rows are unchanged.
    runFailureAction();
    inner_->reindexTaskSearchProjections();
}

std::vector<SubtaskProjectionRecord> InstrumentedSyncDriver::readSubtasks(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    runFailureAction();
    return inner_->readSubtasks(workspaceId, taskId);
}

std::vector<TaskAssigneeProjectionRecord> InstrumentedSyncDriver::readTaskAssignees(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    runFailureAction();
    return inner_->readTaskAssignees(workspaceId, taskId);
}

std::vector<TaskReminderProjectionRecord> InstrumentedSyncDriver::readTaskReminders(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    runFailureAction();
    return inner_->readTaskReminders(workspaceId, taskId);
}

std::unordered_map<domain::TaskId, std::int64_t> InstrumentedSyncDriver::readTaskCommentCounts(
    const domain::WorkspaceId& workspaceId) {
    runFailureAction();
    return inner_->readTaskCommentCounts(workspaceId);
}

std::vector<CommentProjectionRecord> InstrumentedSyncDriver::readComments(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    runFailureAction();
    return inner_->readComments(workspaceId, taskId);
}

std::optional<LocalRawDocumentRecord> InstrumentedSyncDriver::readRawDocument(
    const std::string& documentPath) {
    runFailureAction();
    return inner_->readRawDocument(documentPath);
}

LocalSyncCollectionProgress InstrumentedSyncDriver::readCollectionProgress(
    const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) {
    runFailureAction();
    return inner_->readCollectionProgress(workspaceId, collection);
}

std::optional<ListProjectionRecord> InstrumentedSyncDriver::readList(
    const domain::WorkspaceId& workspaceId, const std::string& listId) {
    runFailureAction();
    return inner_->readList(workspaceId, listId);
}

std::vector<ListProjectionRecord> InstrumentedSyncDriver::readLists(
    const domain::WorkspaceId& workspaceId) {
    runFailureAction();
    return inner_->readLists(workspaceId);
}

std::vector<MembershipProjectionRecord> InstrumentedSyncDriver::readMemberships(
    const domain::WorkspaceId& workspaceId) {
    runFailureAction();
    return inner_->readMemberships(workspaceId);
}

std::vector<TaskProjectionRecord> InstrumentedSyncDriver::readOpenTasksDueBefore(
    const domain::WorkspaceId& workspaceId, std::int64_t seconds) {
    runFailureAction();
    return inner_->readOpenTasksDueBefore(workspaceId, seconds);
}

std::vector<PendingWorkspaceArtifactCleanupRecord>
InstrumentedSyncDriver::readPendingWorkspaceArtifactCleanups(const domain::UserId& userId) {
    runFailureAction();
    return inner_->readPendingWorkspaceArtifactCleanups(userId);
}

std::vector<LocalAttachmentCacheEvictionRecord>
InstrumentedSyncDriver::readPendingAttachmentCacheEvictions(
    const domain::WorkspaceId& workspaceId) {
    runFailureAction();
    return inner_->readPendingAttachmentCacheEvictions(workspaceId);
}

std::vector<domain::WorkspaceId>
InstrumentedSyncDriver::readPendingAttachmentCacheEvictionWorkspaceIds() {
    runFailureAction();
    return inner_->readPendingAttachmentCacheEvictionWorkspaceIds();
}

bool InstrumentedSyncDriver::readUserCreatedTaskExists() {
    runFailureAction();
    return inner_->readUserCreatedTaskExists();
}

std::int64_t InstrumentedSyncDriver::readWorkspaceTaskCount(
    const domain::WorkspaceId& workspaceId) {
    runFailureAction();
    return inner_->readWorkspaceTaskCount(workspaceId);
}

std::vector<TaskProjectionRecord> InstrumentedSyncDriver::readTasks(
    const domain::WorkspaceId& workspaceId, const std::string& listId) {
    runFailureAction();
    return inner_->readTasks(workspaceId, listId);
}

ListTaskPageRows InstrumentedSyncDriver::readListTaskPage(const domain::WorkspaceId& workspaceId,
                                                          const std::string& listId,
                                                          const ListTaskPageRequest& request) {
    runFailureAction();
    return inner_->readListTaskPage(workspaceId, listId, request);
}

std::vector<TaskProjectionRecord> InstrumentedSyncDriver::readVisibleListTasks(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) {
    runFailureAction();
    return inner_->readVisibleListTasks(workspaceId, listId, completedAfter, hidesImmediately);
}

std::int64_t InstrumentedSyncDriver::readPreviousCompletedTaskCount(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const domain::Instant& completedThrough, bool hidesImmediately) {
    runFailureAction();
    return inner_->readPreviousCompletedTaskCount(workspaceId, listId, completedThrough,
                                                  hidesImmediately);
}

std::vector<TaskProjectionRecord> InstrumentedSyncDriver::readPreviousCompletedTasks(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const domain::Instant& completedThrough, bool hidesImmediately,
    const std::optional<PreviousCompletedTaskCursor>& after, std::int64_t limit) {
    runFailureAction();
    return inner_->readPreviousCompletedTasks(workspaceId, listId, completedThrough,
                                              hidesImmediately, after, limit);
}

std::optional<TaskProjectionRecord> InstrumentedSyncDriver::readTask(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    runFailureAction();
    return inner_->readTask(workspaceId, taskId);
}

std::vector<TaskProjectionRecord> InstrumentedSyncDriver::readTasksWithAttachments(
    const domain::WorkspaceId& workspaceId) {
    runFailureAction();
    return inner_->readTasksWithAttachments(workspaceId);
}

std::vector<TaskProjectionRecord> InstrumentedSyncDriver::readTaskSearchMatches(
    const domain::WorkspaceId& workspaceId, const std::string& normalizedQuery,
    std::optional<std::int64_t> limit) {
    runFailureAction();
    return inner_->readTaskSearchMatches(workspaceId, normalizedQuery, limit);
}

std::optional<UserProjectionRecord> InstrumentedSyncDriver::readUser(const domain::UserId& userId) {
    runFailureAction();
    return inner_->readUser(userId);
}

std::vector<UserWorkspaceAccessRecord> InstrumentedSyncDriver::readUserWorkspaceAccess(
    const domain::UserId& userId) {
    runFailureAction();
    return inner_->readUserWorkspaceAccess(userId);
}

std::optional<WorkspaceProjectionRecord> InstrumentedSyncDriver::readWorkspace(
    const domain::WorkspaceId& workspaceId) {
    runFailureAction();
    return inner_->readWorkspace(workspaceId);
}

// The callback is registered with the wrapped driver, which alone decides when it is called. Since
// the action is not run, a test can subscribe while reads are set to fail.
ReactiveQuerySubscription InstrumentedSyncDriver::subscribeTaskCommentCounts(
    const domain::WorkspaceId& workspaceId, LocalSyncChangeCallback onChange) {
    return inner_->subscribeTaskCommentCounts(workspaceId, std::move(onChange));
}

ReactiveQuerySubscription InstrumentedSyncDriver::subscribe(LocalSyncChangeCallback onChange) {
    return inner_->subscribe(std::move(onChange));
}

void InstrumentedSyncDriver::transaction(
    const std::function<void(LocalInitialSyncTransaction&)>& body) {
    // A throw here means `body` is never called and the wrapped driver never opens a transaction.
    runFailureAction();
    // An exception from the body or from the commit leaves this method here, before the counter.
    // Two successful transactions and one whose body throws therefore count as 2.
    inner_->transaction(body);
    // Locked only after the wrapped call has returned, so the body, and callbacks run during that
    // call, may use this driver without deadlock. Code running inside the wrapped call still sees
    // the count without this transaction.
    const std::scoped_lock lock(mutex_);
    ++committedTransactions_;
}

}  // namespace quorla::local_db::testing
