// The observable store behind the task list screen of the signed-in account.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <QCoro/QCoroTask>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QString>

#include "AppComposition/TaskList/Store/TaskListPageState.h"
#include "AppComposition/TaskList/Store/TaskListStoreValues.h"
#include "AppComposition/TaskList/TaskListLiveQuery.h"
#include "AppComposition/TaskList/TaskListPreviousCompletedStore.h"
#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "AppLogic/AIExtraction/AIExtractionList.h"
#include "AppLogic/AIExtraction/AIExtractionMode.h"
#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "AppLogic/Actions/AccountActionError.h"
#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "AppLogic/BatchAssignee/BatchAssigneeSelection.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "AppLogic/TaskList/ComposerDue.h"
#include "AppLogic/TaskList/TaskListComposerDraft.h"
#include "AppLogic/TaskList/TaskListDueEnvironment.h"
#include "AppLogic/TaskList/TaskListSelectionLogic.h"
#include "AppLogic/TaskList/TaskRowMenu.h"
#include "AppLogic/TaskList/TranslateFunction.h"
#include "Domain/Task/CompletedTaskVisibility.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/SyncStore/Reads/ListTaskPage.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Observation.h"

namespace quorla::app_logic {
class AIExtractionClient;
class AIExtractionDirectClient;
class SubtaskActions;
class TaskActions;
}  // namespace quorla::app_logic

namespace quorla::runtime {
class Clock;
class NotificationCenter;
}  // namespace quorla::runtime

namespace quorla::app_composition {

class AIExtractionStore;
class AccountDataStore;
class DisplayTimeZoneSource;
class DisplayTimeZoneStore;
class TaskDueTimeHistoryStore;
class TaskListComposerListSelectionStore;

namespace testing {
struct TaskListStoreTesting;
}

// Main thread only; one for the process. Follows the account data store and shows, through live
// queries of the account's controller, the selected list and its neighbours, the visible columns,
// the Today list and the older completed tasks of each observed list. Observed fields signal only
// on a real change; the maps whose values have no equality (`previousCompleted`,
// `completingListTasks`, `completingTodayTasks`) signal on every write. Callbacks handed to
// queries and subscriptions hold the store by `QPointer`; every subscription it drops it cancels.
class TaskListStore final : public QObject {
    Q_OBJECT

public:
    using Selection = app_logic::TaskListRoute::Selection;
    using ListTasksQuery =
        local_db::ReactiveQuery<std::vector<domain::Task>, local_db::LocalRepositoryReadError>;
    using CommentCountsQuery =
        local_db::ReactiveQuery<std::unordered_map<domain::TaskId, std::int64_t>,
                                local_db::LocalRepositoryReadError>;
    // The live rows of a list, as changes, for the cut-off and whether completed tasks hide at
    // once.
    using ListTasksObserver = std::function<std::optional<local_db::VisibleListTaskChangesQuery>(
        const domain::ListId&, const std::optional<domain::Instant>&, bool)>;
    // A list's first open tasks in display order, and whether they are all of them.
    using ListFirstRowsQuery =
        local_db::ReactiveQuery<local_db::ListTaskRun, local_db::LocalRepositoryReadError>;

    // How many open tasks a list page that shows no rows yet reads first: more than a screen
    // holds, shown while the whole list is read.
    static constexpr std::int64_t kListFirstRows = 100;

    // The construction arguments in the order the composition root passes them, and a clock for
    // the row-motion sleeps (the application's monotonic clock, a fake one in tests). The stores
    // are the application's and outlive this one.
    struct Arguments {
        AccountDataStore* accountData = nullptr;
        TaskDueTimeHistoryStore* dueTimeHistory = nullptr;
        TaskListComposerListSelectionStore* composerListSelection = nullptr;
        std::string locale;
        std::shared_ptr<const DisplayTimeZoneSource> timeZoneSource;
        runtime::NotificationCenter& notificationCenter;
        // None: the store makes its own over `timeZoneSource` and `notificationCenter`.
        DisplayTimeZoneStore* displayTimeZone = nullptr;
        // Milliseconds since 1970.
        std::function<double()> nowMilliseconds;
        // The identifier of a task created from the composer.
        std::function<std::string()> taskID;
        std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics;
        // Awaited between completing a row and letting it leave; ends early once the token is
        // cancelled.
        std::function<QCoro::Task<void>(runtime::CancellationToken)> completionPause;
        // Runs a change of row state inside an animation.
        std::function<void(std::function<void()>)> animateRowChanges;
        // How long a row takes to leave; none means no animation.
        std::function<std::optional<std::chrono::milliseconds>()> rowDepartureDuration;
        // Given: called with the list alone. None: the controller's visible list tasks.
        std::function<std::optional<ListTasksQuery>(const domain::ListId&)> observeListTasks;
        // Given: called with the list alone. None: the controller's first `kListFirstRows` open
        // tasks when `observeListTasks` is none too, else no first rows are read.
        std::function<std::optional<ListFirstRowsQuery>(const domain::ListId&)>
            observeListFirstRows;
        // Both read and watched: `read` and `subscribe` are required.
        runtime::TrackedValue<domain::CompletedTaskVisibility> completedTaskVisibility;
        runtime::TrackedValue<bool> commentCountsEnabled;
        // None: the controller's comment counts.
        std::function<std::optional<CommentCountsQuery>()> observeTaskCommentCounts;
        runtime::Clock& clock;
    };

    explicit TaskListStore(Arguments arguments, QObject* parent = nullptr);
    ~TaskListStore() override;

    // Observed fields.
    [[nodiscard]] const std::optional<domain::WorkspaceId>& requestedWorkspaceID() const {
        return requestedWorkspaceID_;
    }
    [[nodiscard]] const Selection& selection() const { return selection_; }
    [[nodiscard]] const std::optional<domain::ListId>& resolvedFirstListID() const {
        return resolvedFirstListID_;
    }
    [[nodiscard]] const std::optional<domain::WorkspaceId>& resolvedFirstWorkspaceID() const {
        return resolvedFirstWorkspaceID_;
    }
    // The rows of the selected list, each a value shared with whoever keeps it: a task that did
    // not change keeps its value from one result to the next, so the screen keeps it uncopied.
    [[nodiscard]] const std::vector<std::shared_ptr<const domain::Task>>& sharedTasks() const {
        return tasks_;
    }
    // What the last `tasksChanged` changed, when that was one row alone; none otherwise.
    [[nodiscard]] const std::optional<TaskListShownRowChange>& shownRowChange() const {
        return shownRowChange_;
    }
    // The same rows copied.
    [[nodiscard]] std::vector<domain::Task> tasks() const;
    [[nodiscard]] const std::vector<domain::Workspace>& workspaces() const { return workspaces_; }
    // The older-completed section of each observed list.
    [[nodiscard]] TaskListPreviousCompletedStore* previousCompleted(
        const domain::ListId& listID) const;
    [[nodiscard]] std::vector<domain::ListId> previousCompletedListIDs() const;
    [[nodiscard]] const std::unordered_map<domain::ListId, TaskListPageState>& listPageStates()
        const {
        return listPageStates_;
    }
    // Moves on with every change `listPageStatesChanged` tells, before any signal goes out: a
    // page read at this revision already holds the change a later signal tells. A column's read
    // tells the selected list's `tasksChanged` first, so a screen renders such a change once.
    [[nodiscard]] std::uint64_t listPagesRevision() const { return listPagesRevision_; }
    // A list page as the screen shows it: while the workspace's first sync still brings its
    // tasks, a page without rows yet is loading, not empty.
    [[nodiscard]] const TaskListPageState& shownPageState(const TaskListPageState& state) const;
    // The same for the Today query's state.
    [[nodiscard]] const app_logic::AccountTaskQueryState& shownPageState(
        const app_logic::AccountTaskQueryState& state) const;
    [[nodiscard]] const std::unordered_map<domain::TaskId, std::int64_t>& commentCounts() const {
        return commentCounts_;
    }
    [[nodiscard]] const app_logic::AccountTaskQueryState& todayQueryState() const {
        return todayQueryState_;
    }
    [[nodiscard]] const app_logic::TaskListComposerDraft& composerDraft() const {
        return composerDraft_;
    }
    [[nodiscard]] const app_logic::TaskListComposerListState& composerDestination() const {
        return composerDestination_;
    }
    [[nodiscard]] bool columnsActive() const { return columnsActive_; }
    [[nodiscard]] const std::unordered_map<Selection, domain::TaskId>& firstVisibleTaskIDs() const {
        return firstVisibleTaskIDs_;
    }
    [[nodiscard]] const std::optional<domain::TaskId>& addedTaskID() const { return addedTaskID_; }
    [[nodiscard]] const std::optional<Selection>& addedTaskColumn() const {
        return addedTaskColumn_;
    }
    [[nodiscard]] const app_logic::TaskListSelectionState& batchSelection() const {
        return batchSelection_;
    }
    [[nodiscard]] bool savingBatchAssignees() const { return savingBatchAssignees_; }
    [[nodiscard]] const std::unordered_map<domain::TaskId, domain::Task>& batchSelectedTasks()
        const {
        return batchSelectedTasks_;
    }
    [[nodiscard]] bool reordering() const { return reordering_; }
    [[nodiscard]] bool rowMotionActive() const { return rowMotionActive_; }
    [[nodiscard]] const std::unordered_set<domain::TaskId>& reopeningListTaskIDs() const {
        return reopeningListTaskIDs_;
    }
    [[nodiscard]] const std::optional<std::string>& updatingTaskID() const {
        return updatingTaskID_;
    }
    [[nodiscard]] const std::optional<TaskListReopenAllConfirmation>& reopenAllConfirmation()
        const {
        return reopenAllConfirmation_;
    }
    [[nodiscard]] bool reopeningAll() const { return reopeningAll_; }
    [[nodiscard]] const std::optional<TaskListReopenAllScope>& reopenAllScope() const {
        return reopenAllScope_;
    }
    [[nodiscard]] std::uint64_t reopenAllGeneration() const { return reopenAllGeneration_; }
    [[nodiscard]] const std::unordered_map<domain::TaskId, TaskListCompletingTodayTask>&
    completingListTasks() const {
        return completingListTasks_;
    }
    [[nodiscard]] const std::unordered_map<domain::TaskId, TaskListCompletingTodayTask>&
    completingTodayTasks() const {
        return completingTodayTasks_;
    }
    [[nodiscard]] const std::optional<TaskListNotice>& notice() const { return notice_; }
    [[nodiscard]] const std::string& locale() const { return locale_; }
    void setLocale(std::string locale);
    [[nodiscard]] const std::shared_ptr<app_logic::ProductAnalyticsReporting>& analytics() const {
        return analytics_;
    }
    void setAnalytics(std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics);
    void setOnAIExtractionMetadataFailure(std::function<void(bool, bool)> callback);

    // The injected stores.
    [[nodiscard]] AccountDataStore* accountData() const { return accountData_; }
    [[nodiscard]] TaskListComposerListSelectionStore* composerListSelection() const {
        return composerListSelection_;
    }
    [[nodiscard]] TaskDueTimeHistoryStore* dueTimeHistory() const { return dueTimeHistory_; }
    [[nodiscard]] DisplayTimeZoneStore* displayTimeZone() const { return displayTimeZone_; }

    // Views, observed through what they read.
    // The ready account state, or none.
    [[nodiscard]] const local_db::LocalReadyTaskListState* ready() const;
    [[nodiscard]] const std::string& deviceTimeZone() const;
    [[nodiscard]] const app_logic::ComposerDueState& composer() const {
        return composerDraft_.state;
    }
    [[nodiscard]] const std::optional<std::string>& composerErrorCode() const {
        return composerDraft_.errorCode;
    }
    [[nodiscard]] bool creating() const { return composerDraft_.creating; }

    // The list the tab selection stands for; none while not ready or on Today.
    [[nodiscard]] std::optional<domain::ListId> selectedListID() const;
    // The rows of the Today tab: the query's Today tasks with the rows whose completion is still
    // shown put back in place.
    [[nodiscard]] std::vector<domain::Task> todayTasks() const;
    // The number on the Today tab, without the held rows.
    [[nodiscard]] std::int64_t todayCount() const;

    // Records the first visible row of a list or of Today of the ready workspace.
    void rememberFirstVisibleTask(const domain::TaskId& taskID, const Selection& selection,
                                  const domain::WorkspaceId& workspaceID);
    void setColumnLayoutActive(bool active);
    void setListColumnVisible(const domain::ListId& listID, bool visible);
    // The list of a task the store shows or still holds while its completion is shown.
    [[nodiscard]] std::optional<domain::ListId> taskListID(const std::string& taskID) const;
    // The task among those the store holds: list pages, older completed sections, the ready
    // state's tasks and the Today query.
    [[nodiscard]] std::optional<domain::Task> findTask(const std::string& taskID) const;
    // Closes the open section of every observed list.
    void collapsePreviousCompleted();

    // Moves the completed-task cut-off to now; also renews the zone and Today. A cut-off moved
    // forward under the same visibility drops what it hides from the shown pages (their queries
    // already hold every task it keeps); any other change opens the list pages again with it
    // (the shown results stay until the new ones report).
    void refreshClock();
    // The rows of a list column other than the selected list (whose rows are `tasks`), each
    // the page's own value but for the held rows.
    [[nodiscard]] TaskListPageState::SharedTasks listTasks(
        const TaskListPageState::SharedTasks& tasks, const domain::ListId& listID) const;
    // The rows of the list held in place while their completion is shown.
    [[nodiscard]] std::unordered_set<domain::TaskId> retainedCompletionTaskIDs(
        const domain::ListId& listID) const;

    // The composer, computed on every read with the zone, the locale and one reading of now.
    // The lists that can receive a new task, in display order.
    [[nodiscard]] std::vector<domain::List> availableLists() const;
    // The list a new task would go to.
    [[nodiscard]] std::optional<domain::List> composerList() const;
    [[nodiscard]] bool composerAvailable() const;
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] std::optional<app_logic::ComposerDueSuggestion> dueSuggestion() const;
    // The due a new task would get; on Today, today's quick due when nothing was chosen.
    [[nodiscard]] std::optional<domain::Due> composerDue() const;
    // The quick choices, from the chosen or applied due only.
    [[nodiscard]] std::vector<app_logic::ComposerQuickDueOption> composerDueOptions() const;
    [[nodiscard]] std::optional<std::string> composerDueLabel(
        const app_logic::TranslateFunction& translate) const;
    [[nodiscard]] std::optional<std::string> composerDueAccessibilityLabel() const;
    [[nodiscard]] std::optional<app_logic::TaskScheduleFormFields> composerScheduleFields() const;
    [[nodiscard]] std::optional<app_logic::TaskScheduleDay> composerScheduleToday() const;
    // The ready workspace's members in membership order.
    [[nodiscard]] std::vector<app_logic::TaskRowAssigneeCandidate> composerAssigneeCandidates()
        const;
    // Picks the composer's list when it is available; on Today it is remembered per workspace.
    void selectComposerList(const std::string& listID);

    // What the screen shows. Identifiers are taken as given. Each selection tidies the transient
    // states first, then tells the controller and applies the account state again; Today is the
    // store's own view and tells the controller nothing.
    // Selects the route's workspace when it names another than the requested one, then its
    // selection unless `token` was cancelled meanwhile.
    QCoro::Task<void> applyRoute(app_logic::TaskListRoute route,
                                 runtime::CancellationToken token = {});
    // Only a workspace of the ready user other than the requested one; it shows its first list.
    QCoro::Task<void> selectWorkspace(std::string workspaceID);
    void selectToday();
    // Only a list of the ready workspace; the list already shown keeps its transient states.
    QCoro::Task<void> selectList(std::string listID);
    QCoro::Task<void> selectFirstList();
    // Waits for the controller to select the shared workspace; true when the store shows it.
    QCoro::Task<bool> selectWorkspaceAfterSharing(domain::WorkspaceId workspaceID,
                                                  runtime::CancellationToken token = {});
    // The route that replaces a stale one (a workspace not the user's, a list gone from the
    // requested workspace); none keeps the route.
    [[nodiscard]] std::optional<app_logic::TaskListRoute> replacingUnavailableDestination(
        const app_logic::TaskListRoute& route) const;
    // Reads the shown columns again (without waiting) and retries the account connection.
    QCoro::Task<void> retry();
    QCoro::Task<void> retryColumn(Selection selection);
    void clearNotice();

    // The composer's edits; every one does nothing while a submission runs.
    void changeComposerText(std::string text);
    void changeComposerFocus(bool focused);
    // Applies the phrase recognised in the text, or removes the applied one.
    void toggleComposerDue();
    void selectComposerDue(app_logic::ComposerQuickDueDay day);
    void clearComposerDue();
    void selectComposerDay(const app_logic::TaskScheduleDay& day);
    // Fields that cannot make a due yet stay in `scheduleDraft`, without a notice.
    void selectComposerSchedule(const app_logic::TaskScheduleFormFields& fields);
    // Only a member of the ready workspace.
    void toggleComposerAssignee(const std::string& userID);
    void clearComposerAssignees();

    // Creates a task from the composer in its list, above the list's open unpinned tasks, then
    // gives it the composer's due and assignees, each its own write; the composer is emptied once
    // the task exists. Nothing while batch selecting, creating or without an available composer.
    QCoro::Task<void> submit();

    // Starts a batch with the task (replacing one under way); not while its assignees are saved.
    void beginBatchSelection(const std::string& taskID);
    // Adds or removes the task while selecting.
    void toggleBatchSelection(const std::string& taskID);
    // The selected tasks known so far, by identifier in byte order.
    [[nodiscard]] std::vector<app_logic::BatchAssigneeSelectionTask> batchAssigneeTasks() const;
    // Writes each selected task whose assignees changed, one after another, in the workspace the
    // apply began in, then ends the batch. Nothing unless selecting, not saving and ready.
    QCoro::Task<void> applyBatchAssignees(
        std::vector<app_logic::BatchAssigneeSelectionResult> results);

    // Moves a dragged open task of a shown column: the new order shows at once and, once saved,
    // stays until the rows as stored come (a result that came meanwhile, or the read the move's
    // change notice starts); a refused move takes the newest result or the order before the drag.
    // True once saved.
    QCoro::Task<bool> reorder(std::vector<std::string> orderedTaskIDs, std::string movedTaskID);

    // Completes an open task or reopens a completed one from its row's control, in the column
    // shown (first form) or the given one. One status write at a time: a click while another is
    // saved is dropped. A completed row shown in a list or Today stays in place for the pause and
    // then leaves; a second click on it meanwhile reopens the task.
    QCoro::Task<void> toggleCompletion(std::string taskID);
    QCoro::Task<void> toggleCompletion(std::string taskID, Selection column);

    // A row's due set to today or tomorrow (the time of its due kept, else the default time), or
    // removed with its reminders. A repeating task is refused with "taskList.dueFailedMessage".
    QCoro::Task<void> quickDue(std::string taskID, app_logic::QuickDueDay day);
    QCoro::Task<void> clearDue(std::string taskID);

    // A row's menu: one member toggled as assignee (assignees no longer members kept after the
    // members), a move to the end of another list of the workspace, and the deletion (asked for by
    // the screen). Failures raise the operation's notice.
    QCoro::Task<void> toggleAssignee(std::string taskID, std::string userID);
    QCoro::Task<void> moveToList(std::string taskID, std::string listID);
    QCoro::Task<void> deleteTask(std::string taskID);
    // The task a row shows: a held Today row's, else a held list row's, else the loaded one.
    [[nodiscard]] std::optional<domain::Task> presentationTask(const std::string& taskID) const;

    // Reopening every completed task of a shown list: the list is read and, when it has completed
    // tasks, a confirmation with their number is published; confirming reopens them one by one
    // (and every completed subtask of every task), in the caller's task, until the list is done,
    // an action fails or the run is cancelled or leaves its workspace. Nothing is rolled back.
    QCoro::Task<void> prepareReopenAll(std::string listID);
    QCoro::Task<void> confirmReopenAll();

    // Following the account. `start()` (the constructor's last step) arms the four change
    // reactions and aligns the store once; on a started store it does nothing. `stop()` drops
    // every subscription; a reaction armed before it does nothing, even after a new `start()`.
    void start();
    void stop();
    // Aligns every subscription and all per-account state with the account state.
    void syncAccountState();
    // Ends the batch selection, unless its assignees are being saved.
    void endBatchSelection();
    // Forgets a pending or running reopen-all; a running one applies none of its later results.
    void cancelReopenAll();

    // An extraction store for the ready workspace and the composer's list; none without a ready
    // account, an available composer or a composer list. It reads the workspace's lists and adds
    // each accepted draft as a task of the local account, both only while the ready workspace is
    // still the one it was made for; `remaining` is its reader of the monthly allowance and this
    // store's clock its time.
    [[nodiscard]] std::shared_ptr<AIExtractionStore> makeAIExtraction(
        std::shared_ptr<app_logic::AIExtractionClient> client,
        std::shared_ptr<app_logic::AIExtractionDirectClient> directClient,
        app_logic::AIExtractionMode initialMode,
        std::function<void(app_logic::AIExtractionMode)> onModeChanged,
        bool initialAddsWithoutConfirmation,
        std::function<void(bool)> onAddsWithoutConfirmationChanged,
        std::function<std::int64_t(app_logic::AIExtractionMode)> remaining);

Q_SIGNALS:
    void requestedWorkspaceIDChanged();
    void selectionChanged();
    void resolvedFirstListChanged();
    void tasksChanged();
    void workspacesChanged();
    void previousCompletedChanged();
    void listPageStatesChanged();
    void commentCountsChanged();
    void todayQueryStateChanged();
    void composerDraftChanged();
    void composerDestinationChanged();
    void columnsActiveChanged();
    void firstVisibleTaskIDsChanged();
    void addedTaskIDChanged();
    void addedTaskColumnChanged();
    void batchSelectionChanged();
    void savingBatchAssigneesChanged();
    void batchSelectedTasksChanged();
    void reorderingChanged();
    void rowMotionActiveChanged();
    void reopeningListTaskIDsChanged();
    void updatingTaskIDChanged();
    void reopenAllConfirmationChanged();
    void reopeningAllChanged();
    void reopenAllScopeChanged();
    void reopenAllGenerationChanged();
    void completingListTasksChanged();
    void completingTodayTasksChanged();
    void noticeChanged();
    void localeChanged();
    // Around row changes the list view animates (the composition root's row motion): the
    // length in milliseconds and the easing, then the end.
    void rowChangesAnimating(int durationMilliseconds, QEasingCurve::Type easing);
    void rowChangesAnimated();

private:
    friend struct testing::TaskListStoreTesting;

    // Writes an observed field, signalling only a change (every write for a type without
    // equality).
    template <class Field, class Value>
    void write(Field& field, Value&& value, void (TaskListStore::*signal)()) {
        runtime::assignIfChanged(field, std::forward<Value>(value), [this, signal] {
            Q_EMIT(this->*signal)();
        });
    }

    // Writes a field whose values have no equality, signalling every write.
    template <class Field, class Value>
    void replace(Field& field, Value&& value, void (TaskListStore::*signal)()) {
        field = std::forward<Value>(value);
        Q_EMIT(this->*signal)();
    }

    // The change reactions kept armed while the store follows the account.
    enum class Reaction { timeZone, commentCounts, completedTaskSetting, account };
    // Watches the next change of what the reaction's work reads, for the current generation.
    void armReaction(Reaction reaction);
    void runReaction(Reaction reaction, std::uint64_t generation);
    void syncCommentCounts(const local_db::LocalReadyTaskListState& ready);
    void stopCommentCounts();
    void receiveCommentCounts(std::unordered_map<domain::TaskId, std::int64_t> counts);
    // Keeps the workspaces subscription in line with the ready user.
    void observeWorkspaces(const local_db::LocalReadyTaskListState& ready);
    void receiveWorkspaces(std::vector<domain::Workspace> workspaces, const domain::UserId& userID);
    void stopWorkspaces();
    // Keeps the composer for the same workspace and user, resets it for another.
    void reconcileComposer(const local_db::LocalReadyTaskListState& ready);
    // Whether a reopen-all still belongs to what is on screen.
    [[nodiscard]] bool isReopenAllScopeCurrent(const TaskListReopenAllScope& scope) const;
    // Turns one accepted draft into a task of the list, in the workspace it was made for.
    static QCoro::Task<void> addExtractedCandidate(QPointer<TaskListStore> store,
                                                   app_logic::AIExtractionDraft draft,
                                                   domain::ListId listID,
                                                   domain::WorkspaceId workspaceID);
    // The lists of the workspace while it is still the ready one; else none.
    [[nodiscard]] std::vector<app_logic::AIExtractionList> extractionLists(
        const domain::WorkspaceId& workspaceID) const;
    // Brings the list pages in line with the selection, the columns and the account.
    void reconcileListPages(const local_db::LocalReadyTaskListState& ready);
    // Drops every list page and what is kept per list.
    void stopListPages();
    [[nodiscard]] std::optional<domain::ListId> selectedListID(
        const local_db::LocalReadyTaskListState& ready) const;
    // A column's read, from the query made for that workspace and user: its changes applied to
    // the column's tasks, or a failure (none).
    void receiveListPageChanges(std::optional<local_db::VisibleListTaskChanges> changes,
                                const domain::ListId& listID,
                                const domain::WorkspaceId& workspaceID,
                                const domain::UserId& userID);
    void receiveListPageState(TaskListPageState state, const domain::ListId& listID);
    // What a new page reads before its full rows, when a first rows observer is set and the page
    // shows no rows: its first rows.
    [[nodiscard]] TaskListPageSubscription::Lead listFirstRowsLead(
        const domain::ListId& listID, const local_db::LocalReadyTaskListState& ready);
    static QCoro::Task<void> readListFirstRows(QPointer<TaskListStore> store,
                                               ListFirstRowsQuery query, domain::ListId listID,
                                               domain::WorkspaceId workspaceID,
                                               domain::UserId userID,
                                               std::weak_ptr<const TaskListPageSubscription> page);
    // Shown while the page still loads, unless they are all its open tasks (the full rows then
    // come about as fast) or a remembered first visible task is not among them.
    void receiveListFirstRows(local_db::ListTaskRun rows, const domain::ListId& listID,
                              const domain::WorkspaceId& workspaceID, const domain::UserId& userID);
    // Changes that leave every row where it was, as `placesInPlace` found them: the rows read
    // replace those at their places.
    void applyListPageChangesInPlace(
        const std::vector<std::pair<std::size_t, domain::Task*>>& places,
        const domain::ListId& listID);
    // Changes that only took rows out of the column (a deletion, a move elsewhere): those rows go
    // and the others stay where they are, uncopied.
    void removeListPageRowsInPlace(const std::set<std::string>& removed,
                                   const domain::ListId& listID);
    // A change that only put `task` into the column at `at` of its order (a new task, one moved
    // in): the others stay where they are, uncopied.
    void insertListPageRowInPlace(std::size_t at, domain::Task task, const domain::ListId& listID);
    // The open tasks among `tasks` that a reopen waits to see.
    [[nodiscard]] std::unordered_set<domain::TaskId> observedReopenedTasks(
        const TaskListPageState::SharedTasks& tasks) const;
    // Drops from every shown page the completed tasks the current cut-off hides.
    void narrowListPages();
    void applyListPageState(TaskListPageState state, const domain::ListId& listID,
                            const std::unordered_set<domain::TaskId>& observedReopened);
    // The rows a change took out of a list's page, the page otherwise as it was at
    // `fromRevision`.
    struct PageRowsTakenOut {
        domain::ListId listID;
        std::uint64_t fromRevision = 0;
        std::unordered_set<const domain::Task*> rows;
    };
    // The one row a change put into a list's page, new or read anew in the place of `replaced`,
    // the page otherwise as it was at `fromRevision`.
    struct PageRowPutIn {
        domain::ListId listID;
        std::uint64_t fromRevision = 0;
        std::shared_ptr<const domain::Task> row;
        std::shared_ptr<const domain::Task> replaced;
    };
    using PageRowsChange = std::variant<PageRowsTakenOut, PageRowPutIn>;
    // After a column's tasks changed: the reopens seen end, and the shown rows follow.
    void finishListPageState(const std::unordered_set<domain::TaskId>& observedReopened,
                             const PageRowsChange* change = nullptr);
    // Moves the pages' revision on, then tells it.
    void tellListPagesChanged();
    // Replaces the Today query when its workspace, day or zone changed.
    void refreshTodayQuery();
    void receiveTodayState(const app_logic::AccountTaskQueryState& state, std::uint64_t generation);
    // Recomputes `tasks` and what each older-completed section leaves out; a `change` of the
    // page the shown rows were made from, with no row held or hidden, takes its rows out of them
    // or puts its row in where they stand.
    void updateVisibleTasks(const PageRowsChange* change = nullptr);
    // Shows `tasks` as the selected list's rows, signalling only a change; a row that reads as
    // before keeps its shared value.
    void writeTasks(const std::vector<domain::Task>& tasks);
    // The rows of a list built from a result, with the held rows put back where they stood.
    [[nodiscard]] std::vector<domain::Task> visibleListTasks(
        const TaskListPageState::SharedTasks& tasks, const domain::ListId& listID,
        const std::optional<domain::TaskId>& excluding) const;
    [[nodiscard]] std::vector<const domain::Task*> visibleListRows(
        const TaskListPageState::SharedTasks& tasks, const domain::ListId& listID,
        const std::optional<domain::TaskId>& excluding) const;
    [[nodiscard]] std::vector<TaskListCompletionRowPlacement> rowPlacements(
        const TaskListPageState::SharedTasks& tasks, const domain::ListId& listID,
        const std::optional<domain::TaskId>& completing) const;
    // Whether two results differ only by completions (seen or still pending).
    [[nodiscard]] bool isCompletionOnlyChange(const std::vector<domain::Task>& from,
                                              const std::vector<domain::Task>& to) const;
    [[nodiscard]] bool isCompletionOnlyChange(const TaskListPageState::SharedTasks& from,
                                              const TaskListPageState::SharedTasks& to) const;
    [[nodiscard]] std::vector<domain::TaskId> todayTaskIDs(
        const std::vector<domain::Task>& tasks,
        const std::optional<domain::TaskId>& excluding) const;

    // Drops the pending changes that the list and Today results now show.
    void settlePendingCompletions();
    void recordCompletionResult(const app_logic::AccountActionResult<domain::Task>& result,
                                const domain::TaskId& taskID, const QUuid& token);
    // Lets a held list row leave in its departure motion, then releases it.
    QCoro::Task<void> departListRow(domain::TaskId taskID, QUuid token);
    void finishListCompletion(const domain::TaskId& taskID);
    void finishTodayCompletion(const domain::TaskId& taskID);
    QCoro::Task<void> endRowMotion(std::chrono::milliseconds duration);
    void observeReopenResult(const domain::Task& task, bool saved);
    void revealReopenedRow(const domain::TaskId& taskID);
    void removeCompletingListTask(const domain::TaskId& taskID);

    using TaskWriteBody = std::function<QCoro::Task<app_logic::AccountActionResult<domain::Task>>(
        app_logic::TaskActions)>;
    void editComposerDraft(const std::function<void(app_logic::TaskListComposerDraft&)>& edit);
    void setCreating(bool creating);
    // The task operation's outcome for product analytics, when a reporter is set.
    void reportTaskOperation(app_logic::ProductTaskAction action, bool succeeded);
    // A save's outcome reported, with the notice of the key when it failed.
    void reportOutcome(bool succeeded, app_logic::ProductTaskAction action, const char* noticeKey);
    // Caches the selected task and follows it while the account is ready.
    void followBatchTask(domain::Task task);
    // The latest value of a followed task, for the account it was followed in.
    void receiveBatchTask(std::optional<domain::Task> latest, const domain::TaskId& taskID,
                          const domain::UserId& userID, const domain::WorkspaceId& workspaceID);
    void stopBatchTask(const domain::TaskId& taskID);
    // Shows the rows as the list's ready page, and as `tasks` for the selected list.
    void showListPage(const domain::ListId& listID, std::vector<domain::Task> tasks);
    void writeListPage(const domain::ListId& listID, std::vector<domain::Task> tasks);
    // The task as it is now: from the database for a held list row, from its list for a held Today
    // row, else from what the store holds; none while the shown rows load or when it is not found.
    QCoro::Task<std::optional<domain::Task>> resolveTask(std::string taskID, domain::ListId listID);
    // The task of a row, resolved in its list; none without a known list.
    QCoro::Task<std::optional<domain::Task>> resolveRowTask(std::string taskID);
    // The row's task for a due change; none (after the due notice) when it repeats.
    QCoro::Task<std::optional<domain::Task>> resolveDueRowTask(std::string taskID);
    // Saves one action on the task and reports its outcome (while the store exists); true when
    // saved.
    QCoro::Task<bool> saveReported(TaskWriteBody body, app_logic::ProductTaskAction action,
                                   const char* noticeKey);
    // The held rows of Today or of the lists.
    [[nodiscard]] const std::unordered_map<domain::TaskId, TaskListCompletingTodayTask>& heldRows(
        bool today) const;
    void setHeldRows(bool today,
                     std::unordered_map<domain::TaskId, TaskListCompletingTodayTask> rows);
    void editHeldRow(bool today, const domain::TaskId& taskID,
                     const std::function<void(TaskListCompletingTodayTask&)>& edit);
    // A second click that came to nothing: a row whose pause is over is finished, else the
    // owner's pause finishes it.
    void undoSecondClick(bool today, const domain::TaskId& taskID);
    // A new error notice of the key, replacing the shown one.
    void raiseNotice(const char* translationKey);
    // Requests the workspace, shows its first list once resolved and drops the list pages.
    void showFirstListOf(const domain::WorkspaceId& workspaceID);
    void retryListColumn(const domain::ListId& listID);
    void retryToday();
    // A computed due becomes the composer's chosen due; a failure only raises the notice.
    void applyComposerDue(std::expected<domain::Due, app_logic::TaskListScheduleError> result);

    [[nodiscard]] app_logic::TaskListDueEnvironment dueEnvironment() const;
    [[nodiscard]] std::optional<domain::Due> composerDue(
        const app_logic::TaskListDueEnvironment& environment) const;
    [[nodiscard]] std::optional<app_logic::TaskScheduleFormFields> composerScheduleFields(
        const app_logic::TaskListDueEnvironment& environment) const;
    // Aligns the composer's tab with the selection.
    void syncComposerTab();
    [[nodiscard]] std::vector<domain::Task> todayTasks(
        const std::vector<domain::Task>& tasks,
        const std::optional<domain::TaskId>& excluding) const;
    // Creates and configures the older-completed sections of the observed lists.
    void syncPreviousCompleted(const std::unordered_set<domain::ListId>& listIDs);

    // 1-3: the injected stores and the workspace navigation asked for.
    AccountDataStore* accountData_;
    TaskListComposerListSelectionStore* composerListSelection_;
    TaskDueTimeHistoryStore* dueTimeHistory_;
    std::optional<domain::WorkspaceId> requestedWorkspaceID_;
    // 5-7: the tab, and the list that `firstList` stands for in which workspace.
    Selection selection_ = app_logic::TaskListRoute::FirstList{};
    std::optional<domain::ListId> resolvedFirstListID_;
    std::optional<domain::WorkspaceId> resolvedFirstWorkspaceID_;
    // 8-13: what the queries delivered.
    std::vector<std::shared_ptr<const domain::Task>> tasks_;
    std::uint64_t listPagesRevision_ = 0;
    // What `tasks_` was last made from, while nothing else wrote it and no row was held or
    // hidden: made again from the same page it would only compare every row to itself.
    struct ShownRowsSource {
        domain::ListId listID;
        std::uint64_t listPagesRevision = 0;

        bool operator==(const ShownRowsSource&) const = default;
    };
    std::optional<ShownRowsSource> shownRowsSource_;
    // How often the shown rows were made from a page: a long list pays for each.
    std::uint64_t shownRowsMade_ = 0;
    std::optional<TaskListShownRowChange> shownRowChange_;
    std::vector<domain::Workspace> workspaces_;
    std::unordered_map<domain::ListId, std::unique_ptr<TaskListPreviousCompletedStore>>
        previousCompleted_;
    std::unordered_map<domain::ListId, TaskListPageState> listPageStates_;
    // The lists whose page the store wrote itself (a drag's order) since a read last gave their
    // order: a change that places one task by its neighbour reads them in full instead.
    std::unordered_set<domain::ListId> writtenListPages_;
    std::unordered_map<domain::TaskId, std::int64_t> commentCounts_;
    app_logic::AccountTaskQueryState todayQueryState_{app_logic::AccountTaskQueryState::Loading{}};
    // 14-20: the composer, the columns, scroll memory and the added task.
    app_logic::TaskListComposerDraft composerDraft_ = app_logic::TaskListComposerDraft::empty();
    app_logic::TaskListComposerListState composerDestination_;
    bool columnsActive_ = false;
    // The ready state's: the workspace's tasks are still on their first download.
    bool tasksArriving_ = false;
    std::unordered_map<Selection, domain::TaskId> firstVisibleTaskIDs_;
    std::unordered_set<domain::ListId> visibleColumnListIDs_;
    std::optional<domain::TaskId> addedTaskID_;
    std::optional<Selection> addedTaskColumn_;
    // 21-24: the batch selection.
    app_logic::TaskListSelectionState batchSelection_;
    bool savingBatchAssignees_ = false;
    std::unordered_map<domain::TaskId, domain::Task> batchSelectedTasks_;
    std::unordered_map<domain::TaskId, std::shared_ptr<TaskListSelectedTaskSubscription>>
        batchTaskSubscriptions_;
    // 25-36: reordering, row motion, completion and reopen-all bookkeeping.
    bool reordering_ = false;
    bool rowMotionActive_ = false;
    std::unordered_set<domain::TaskId> reopeningListTaskIDs_;
    std::unordered_set<domain::TaskId> reopeningAwaitingObservation_;
    int activeRowMotions_ = 0;
    std::optional<std::string> updatingTaskID_;
    std::optional<TaskListReopenAllConfirmation> reopenAllConfirmation_;
    bool reopeningAll_ = false;
    std::optional<TaskListReopenAllScope> reopenAllScope_;
    std::uint64_t reopenAllGeneration_ = 0;
    std::unordered_map<domain::TaskId, TaskListCompletingTodayTask> completingListTasks_;
    std::unordered_map<domain::TaskId, TaskListCompletingTodayTask> completingTodayTasks_;
    // 37-47: the notice, the locale, time, and what the composition root injected.
    std::optional<TaskListNotice> notice_;
    std::string locale_;
    DisplayTimeZoneStore* displayTimeZone_;
    std::function<double()> nowMilliseconds_;
    std::function<QCoro::Task<void>(runtime::CancellationToken)> completionPause_;
    std::function<void(std::function<void()>)> animateRowChanges_;
    std::function<std::optional<std::chrono::milliseconds>()> rowDepartureDuration_;
    std::unordered_map<domain::TaskId, TaskListCompletionChange> pendingCompletionChanges_;
    std::function<std::string()> taskID_;
    std::function<void(bool, bool)> onAIExtractionMetadataFailure_;
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics_;
    // 48-54: the completed-task cut-off and the query makers.
    runtime::TrackedValue<domain::CompletedTaskVisibility> completedTaskVisibility_;
    std::optional<domain::Instant> completedBoundary_;
    std::unordered_map<domain::ListId, HistoryBoundary> historyBoundary_;
    std::optional<domain::CompletedTaskVisibility> visibility_;
    ListTasksObserver observeListTasks_;
    std::function<std::optional<CommentCountsQuery>()> observeTaskCommentCounts_;
    runtime::TrackedValue<bool> commentCountsEnabled_;
    // 55-60: the list pages and comment counts, with the account state they were made for.
    std::unordered_map<domain::ListId, std::shared_ptr<TaskListPageSubscription>>
        pageSubscriptions_;
    std::optional<domain::WorkspaceId> pageWorkspaceID_;
    std::optional<domain::UserId> pageUserID_;
    std::shared_ptr<TaskListCommentCountsSubscription> commentCountsSubscription_;
    std::optional<domain::WorkspaceId> commentCountsWorkspaceID_;
    std::optional<domain::UserId> commentCountsUserID_;
    // 61-65: the Today query and what identifies it.
    std::shared_ptr<app_logic::AccountTaskQuerySubscription> todaySubscription_;
    std::optional<domain::WorkspaceId> queryWorkspaceID_;
    std::optional<std::int64_t> queryBoundary_;
    std::optional<std::string> queryTimeZone_;
    std::uint64_t queryGeneration_ = 0;
    // 66-68: list rows held back while a reorder is saved.
    std::optional<std::vector<domain::Task>> reorderLatestTasks_;
    std::optional<domain::WorkspaceId> reorderWorkspaceID_;
    std::optional<domain::ListId> reorderListID_;
    // 69-74: observation, the workspaces query and the composer's account.
    bool observing_ = false;
    std::uint64_t observationGeneration_ = 0;
    std::shared_ptr<TaskListWorkspacesSubscription> workspacesSubscription_;
    std::optional<domain::UserId> workspacesUserID_;
    std::optional<domain::WorkspaceId> composerWorkspaceID_;
    std::optional<domain::UserId> composerUserID_;

    // The first rows of a new page, and the pages that show only them: a drag among them, or a new
    // task placed by them, would miss the rows after.
    std::function<std::optional<ListFirstRowsQuery>(const domain::ListId&)> observeListFirstRows_;
    std::unordered_set<domain::ListId> firstRowsPages_;
    // The display time zone store made here when none was given.
    std::unique_ptr<DisplayTimeZoneStore> ownedDisplayTimeZone_;
    runtime::Clock& clock_;
    // Cancelled when the store goes: the waits of row motions and reopen deadlines end with it.
    runtime::CancellationSource rowMotions_;
};

}  // namespace quorla::app_composition
