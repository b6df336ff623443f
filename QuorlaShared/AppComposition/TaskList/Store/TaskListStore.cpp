/*
 * Builds the store, tears it down and looks tasks up in the results it holds. For list rows, first
 * rows and comment counts, the constructor takes the caller's observer or makes one that asks the
 * account's controller; only then does it start following the account. Teardown ends the
 * registrations made since. The lookup walks the held results in a fixed order and copies out the
 * first match.
 */
#include "AppComposition/TaskList/Store/TaskListStore.h"

#include <utility>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Settings/DisplayTimeZoneStore.h"
#include "AppLogic/AccountData/AccountDataController.h"

namespace quorla::app_composition {

TaskListStore::TaskListStore(Arguments arguments, QObject* parent)
    : QObject(parent),
      accountData_(arguments.accountData),
      composerListSelection_(arguments.composerListSelection),
      dueTimeHistory_(arguments.dueTimeHistory),
      locale_(std::move(arguments.locale)),
      displayTimeZone_(arguments.displayTimeZone),
      nowMilliseconds_(std::move(arguments.nowMilliseconds)),
      completionPause_(std::move(arguments.completionPause)),
      animateRowChanges_(std::move(arguments.animateRowChanges)),
      rowDepartureDuration_(std::move(arguments.rowDepartureDuration)),
      taskID_(std::move(arguments.taskID)),
      analytics_(std::move(arguments.analytics)),
      completedTaskVisibility_(std::move(arguments.completedTaskVisibility)),
      commentCountsEnabled_(std::move(arguments.commentCountsEnabled)),
      clock_(arguments.clock) {
    // Must run before the block below moves `observeListTasks` out, since a moved-from function
    // may test as empty. With only `observeListTasks` given, `observeListFirstRows_` stays empty,
    // so test it before a call.
    if (arguments.observeListFirstRows) {
        observeListFirstRows_ = std::move(arguments.observeListFirstRows);
    } else if (!arguments.observeListTasks) {
        // Captures the account data pointer rather than `this`, and asks for the controller at
        // call time, so the query goes to whichever controller the account data store has then.
        observeListFirstRows_ =
            [accountData =
                 accountData_](const domain::ListId& listID) -> std::optional<ListFirstRowsQuery> {
            auto page =
                accountData->controller()->observeListTaskPage(listID, {.placesAfter = std::nullopt,
                                                                        .openAfter = std::nullopt,
                                                                        .readsPlaces = false,
                                                                        .assignee = std::nullopt,
                                                                        .limit = kListFirstRows});
            // No page from the controller means no first rows query, which callers must expect.
            if (!page) {
                return std::nullopt;
            }
            return ListFirstRowsQuery{
                .reader = [reader = std::move(page->reader)]() -> ListFirstRowsQuery::Result {
                    auto read = reader();
                    if (!read) {
                        return std::unexpected(read.error());
                    }
                    // Places were not requested above, so only the run of open tasks is passed on.
                    return std::move(read->open);
                },
                .subscriber = std::move(page->subscriber)};
        };
    }
    if (arguments.observeListTasks) {
        // A given observer knows its own cut-off: it gets the list alone.
        observeListTasks_ =
            [observe = std::move(arguments.observeListTasks)](
                const domain::ListId& listID,
                const std::optional<domain::Instant>& /*completedAfter*/,
                bool /*hidesImmediately*/) -> std::optional<local_db::VisibleListTaskChangesQuery> {
            auto query = observe(listID);
            if (!query) {
                return std::nullopt;
            }
            // Turns a query of whole task vectors into the changes query that `observeListTasks_`
            // returns, so later code handles both sources alike.
            return local_db::everyReadFull(std::move(*query));
        };
    } else {
        // Unlike a given observer, this one passes on the cut-off and the hiding flag, so a change
        // of either needs a new query.
        observeListTasks_ = [accountData = accountData_](
                                const domain::ListId& listID,
                                const std::optional<domain::Instant>& completedAfter,
                                bool hidesImmediately) {
            return accountData->controller()->observeVisibleListTaskChanges(listID, completedAfter,
                                                                            hidesImmediately);
        };
    }
    if (arguments.observeTaskCommentCounts) {
        observeTaskCommentCounts_ = std::move(arguments.observeTaskCommentCounts);
    } else {
        observeTaskCommentCounts_ = [accountData = accountData_] {
            return accountData->controller()->observeTaskCommentCounts();
        };
    }
    // After this block `displayTimeZone_` is set in either case, and `deviceTimeZone()`
    // dereferences it without a test. The owned pointer only keeps a store made here alive.
    if (displayTimeZone_ == nullptr) {
        ownedDisplayTimeZone_ = std::make_unique<DisplayTimeZoneStore>(
            std::move(arguments.timeZoneSource), arguments.notificationCenter);
        displayTimeZone_ = ownedDisplayTimeZone_.get();
    }
    // Stays last: following the account uses the observers and the time zone store set above.
    start();
}

// Releasing a subscription does not end its registration, so every one is cancelled here too.
TaskListStore::~TaskListStore() {
    rowMotions_.cancel();
    for (const auto& [listID, page] : pageSubscriptions_) {
        page->cancel();
    }
    for (const auto& [taskID, subscription] : batchTaskSubscriptions_) {
        subscription->cancel();
    }
    for (const auto& [listID, section] : previousCompleted_) {
        section->stop();
    }
    // This subscription and the two below are null while none is open, for example before an
    // account is ready.
    if (commentCountsSubscription_) {
        commentCountsSubscription_->cancel();
    }
    if (workspacesSubscription_) {
        workspacesSubscription_->cancel();
    }
    if (todaySubscription_) {
        todaySubscription_->unsubscribe();
    }
}

void TaskListStore::setLocale(std::string locale) {
    // Setting the locale already held emits nothing.
    write(locale_, std::move(locale), &TaskListStore::localeChanged);
}

void TaskListStore::setAnalytics(std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics) {
    // Not an observed field: replacing the reporter emits no signal.
    analytics_ = std::move(analytics);
}

void TaskListStore::setOnAIExtractionMetadataFailure(std::function<void(bool, bool)> callback) {
    onAIExtractionMetadataFailure_ = std::move(callback);
}

const local_db::LocalReadyTaskListState* TaskListStore::ready() const {
    // Null unless the local state is the ready alternative. The pointer leads into the account
    // data store's state, so read it again after anything that may replace that state, such as a
    // `co_await`.
    return std::get_if<local_db::LocalReadyTaskListState>(&accountData_->state().local.value);
}

const std::string& TaskListStore::deviceTimeZone() const {
    return displayTimeZone_->identifierText();
}

TaskListPreviousCompletedStore* TaskListStore::previousCompleted(
    const domain::ListId& listID) const {
    const auto found = previousCompleted_.find(listID);
    // The map keeps ownership; the returned pointer must not be deleted or kept past the section's
    // removal.
    return found == previousCompleted_.end() ? nullptr : found->second.get();
}

std::vector<domain::ListId> TaskListStore::previousCompletedListIDs() const {
    // The order is that of an unordered map, so callers that need a stable order must sort.
    std::vector<domain::ListId> listIDs;
    for (const auto& [listID, section] : previousCompleted_) {
        listIDs.push_back(listID);
    }
    return listIDs;
}

// The order of the sources decides which value wins. A task found both in a list page and in the
// ready state is returned as the page holds it, even if the two differ.
std::optional<domain::Task> TaskListStore::findTask(const std::string& taskID) const {
    const auto matches = [&taskID](const domain::Task& task) { return task.id.value == taskID; };
    for (const auto& [listID, state] : listPageStates_) {
        // Pages that are loading or failed hold no rows and are skipped.
        if (const auto* rows = std::get_if<TaskListPageState::Ready>(&state.value)) {
            if (const auto found = std::ranges::find_if(
                    rows->tasks, [&matches](const auto& task) { return matches(*task); });
                found != rows->tasks.end()) {
                // The iterator leads to a shared pointer, hence two dereferences; the copy stays
                // valid when the page is replaced.
                return **found;
            }
        }
    }
    for (const auto& [listID, section] : previousCompleted_) {
        // What the section shows: its rows still held by a completion are left out.
        const auto shown = section->tasks();
        // Both iterators must come from the same container, so the section's tasks are read once
        // into `shown`.
        if (const auto found = std::ranges::find_if(shown, matches); found != shown.end()) {
            return *found;
        }
    }
    // Reached only when no page or section has the task.
    if (const auto* state = ready()) {
        if (const auto found = std::ranges::find_if(state->tasks, matches);
            found != state->tasks.end()) {
            return *found;
        }
    }
    // Today comes last, and only while its query state is ready.
    if (const auto* today =
            std::get_if<app_logic::AccountTaskQueryState::Ready>(&todayQueryState_.value)) {
        if (const auto found = std::ranges::find_if(today->tasks, matches);
            found != today->tasks.end()) {
            return *found;
        }
    }
    return std::nullopt;
}

}  // namespace quorla::app_composition
