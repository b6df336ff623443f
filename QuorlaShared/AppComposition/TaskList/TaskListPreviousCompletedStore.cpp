/*
 * Keeps the section's count and rows current by reading them afresh in whole loads. Each reload()
 * raises generation_ and spawns one load, which reads the count, then the wanted pages, and
 * publishes only at its end, so the rows on show stay until their replacement is complete. A
 * finished load or a visibility report runs loadMoreIfNeeded(), which may raise pageCount_ and
 * reload again. expanded_ and pageCount_ are copied when a load starts, so they have to be set
 * before reload() is called.
 */
#include "AppComposition/TaskList/TaskListPreviousCompletedStore.h"

#include <algorithm>
#include <utility>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/MainQueue.h"
#include "Runtime/Observation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

using local_db::PreviousCompletedTaskCursor;

// One load of the section; it writes only while its number is still the store's current one.
struct TaskListPreviousCompletedLoad {
    using Store = TaskListPreviousCompletedStore;

    static QCoro::Task<void> run(QPointer<Store> store, std::optional<Store::CountQuery> countQuery,
                                 std::uint64_t number, int pagesToLoad,
                                 Store::PageQueryFactory page) {
        // False once the store is destroyed or a newer reload() or stop() has raised the number.
        // It is asked again after each co_await and after the page factory ran, since either may
        // have let that happen.
        const auto current = [&store, number] { return store && store->generation_ == number; };
        if (!current()) {
            co_return;
        }
        // Without a count query, as after stop(), a load ends as failed, even for a closed
        // section.
        if (!countQuery) {
            fail(*store);
            co_return;
        }
        const auto count = co_await app_logic::read(*countQuery);
        if (!current()) {
            co_return;
        }
        if (!count) {
            fail(*store);
            co_return;
        }
        std::vector<domain::Task> result;
        std::optional<PreviousCompletedTaskCursor> cursor;
        // A closed section asks for 0 pages, so the loop is skipped and the load publishes the
        // count with no rows. With 3 pages wanted and 120 rows stored, the reads give 50, 50 and
        // 20, and the short third page ends the loop.
        for (int pagesRead = 0; pagesRead < pagesToLoad;) {
            const auto query = page ? page(cursor) : std::nullopt;
            if (!current()) {
                co_return;
            }
            // An empty factory and a factory that answers none both fail the load; rows gathered
            // from earlier pages are dropped with it.
            if (!query) {
                fail(*store);
                co_return;
            }
            auto tasks = co_await app_logic::read(*query);
            if (!current()) {
                co_return;
            }
            if (!tasks) {
                fail(*store);
                co_return;
            }
            // Only a full page can have a successor. When exactly 50 rows exist and 2 pages are
            // wanted, the second read comes back empty and ends the loop.
            const bool full = std::ssize(*tasks) == PreviousCompletedTaskCursor::pageSize;
            result.insert(result.end(), std::make_move_iterator(tasks->begin()),
                          std::make_move_iterator(tasks->end()));
            if (!full) {
                break;
            }
            // The next page starts after the last row read. A full page holds rows, so result has
            // a last one here.
            cursor = PreviousCompletedTaskCursor::fromTask(result.back());
            ++pagesRead;
        }
        store->setTotalCount(*count);
        store->setLoadedTasks(std::move(result));
        // Loading has to be off before the next call, which does nothing while loading_ is set.
        store->setLoading(false);
        // The last row may already be on screen, in which case no new visibility report would come
        // to ask for the next page.
        store->loadMoreIfNeeded();
    }

    // Total and rows are left alone. failed_ also blocks loadMoreIfNeeded() until the next
    // reload() clears it, so a visible last row does not repeat a failing load.
    static void fail(Store& store) {
        store.setLoading(false);
        store.setFailed(true);
    }
};

TaskListPreviousCompletedStore::TaskListPreviousCompletedStore(QObject* parent) : QObject(parent) {}

TaskListPreviousCompletedStore::~TaskListPreviousCompletedStore() = default;

// With a total of 12 and 2 retained tasks this gives 10; with a total of 1 and 2 retained it gives
// 0 instead of -1.
std::int64_t TaskListPreviousCompletedStore::count() const {
    return std::max<std::int64_t>(0, totalCount_ - std::ssize(retainedTaskIDs_));
}

// Filtering happens on reading, so loadedTasks_ keeps its full length, which the page arithmetic
// in loadMoreIfNeeded() depends on.
std::vector<domain::Task> TaskListPreviousCompletedStore::tasks() const {
    std::vector<domain::Task> shown;
    std::ranges::copy_if(loadedTasks_, std::back_inserter(shown), [this](const domain::Task& task) {
        return !retainedTaskIDs_.contains(task.id);
    });
    return shown;
}

void TaskListPreviousCompletedStore::toggle() {
    setExpanded(!expanded_);
    pageCount_ = 1;
    setLoadedTasks({});
    visibleTaskIDs_.clear();
    reload();
}

// The early return keeps a closed section from starting a load it does not need.
void TaskListPreviousCompletedStore::collapse() {
    if (!expanded_) {
        return;
    }
    setExpanded(false);
    setLoadedTasks({});
    pageCount_ = 1;
    visibleTaskIDs_.clear();
    reload();
}

void TaskListPreviousCompletedStore::setTaskVisible(const std::string& taskID, bool visible) {
    if (visible) {
        visibleTaskIDs_.insert(taskID);
    } else {
        visibleTaskIDs_.erase(taskID);
    }
    loadMoreIfNeeded();
}

// pageCount_ was raised before the load that failed, so a failure on the way to page 2 is retried
// with both pages.
void TaskListPreviousCompletedStore::retry() {
    reload();
}

// Only the count query is subscribed to; a change it reports reloads the pages along with the
// count. expanded_ and pageCount_ carry over to the new queries.
void TaskListPreviousCompletedStore::configure(std::optional<CountQuery> countQuery,
                                               PageQueryFactory page) {
    if (subscription_) {
        subscription_->unsubscribe();
    }
    countQuery_ = std::move(countQuery);
    page_ = std::move(page);
    subscription_.reset();
    if (countQuery_) {
        // Called on the committing thread: only the main thread looks at the store.
        subscription_ = countQuery_->subscribe([store = QPointer(this)] {
            runtime::runOnMainThread([store] {
                if (store) {
                    store->reload();
                }
            });
        });
    }
    reload();
}

void TaskListPreviousCompletedStore::stop() {
    // Raising the number without starting a load makes a running one stop at its next current()
    // check.
    ++generation_;
    if (subscription_) {
        subscription_->unsubscribe();
        subscription_.reset();
    }
    countQuery_.reset();
    page_ = nullptr;
    visibleTaskIDs_.clear();
}

void TaskListPreviousCompletedStore::setRetainedTaskIDs(
    std::unordered_set<domain::TaskId> taskIDs) {
    runtime::assignIfChanged(retainedTaskIDs_, std::move(taskIDs),
                             [this] { Q_EMIT retainedTaskIDsChanged(); });
}

void TaskListPreviousCompletedStore::reload() {
    const std::uint64_t number = ++generation_;
    const int pagesToLoad = expanded_ ? pageCount_ : 0;
    // A closed section refreshes its count without showing as loading.
    setLoading(expanded_);
    setFailed(false);
    runtime::spawn(
        [store = QPointer(this), countQuery = countQuery_, number, pagesToLoad, page = page_] {
            // The arguments are passed by value and so live in the coroutine's own frame. A later
            // configure() or stop() does not change the queries a running load uses.
            return TaskListPreviousCompletedLoad::run(store, countQuery, number, pagesToLoad, page);
        });
}

void TaskListPreviousCompletedStore::loadMoreIfNeeded() {
    if (!expanded_ || loading_ || failed_ || loadedTasks_.empty() ||
        !visibleTaskIDs_.contains(loadedTasks_.back().id.value) ||
        std::ssize(loadedTasks_) >= totalCount_) {
        return;
    }
    // A load that ended on a short page has read everything the page query holds; when the count
    // holds a row that no page returns, asking again would load without end.
    if (std::ssize(loadedTasks_) !=
        static_cast<std::ptrdiff_t>(pageCount_) * PreviousCompletedTaskCursor::pageSize) {
        return;
    }
    // With 50 rows loaded, a total of 120 and the last row on screen, the count goes from 1 to 2
    // and the reload reads both pages from the start.
    ++pageCount_;
    reload();
}

void TaskListPreviousCompletedStore::setTotalCount(std::int64_t count) {
    runtime::assignIfChanged(totalCount_, count, [this] { Q_EMIT totalCountChanged(); });
}

void TaskListPreviousCompletedStore::setLoadedTasks(std::vector<domain::Task> tasks) {
    runtime::assignIfChanged(loadedTasks_, std::move(tasks),
                             [this] { Q_EMIT loadedTasksChanged(); });
}

void TaskListPreviousCompletedStore::setExpanded(bool expanded) {
    runtime::assignIfChanged(expanded_, expanded, [this] { Q_EMIT expandedChanged(); });
}

void TaskListPreviousCompletedStore::setLoading(bool loading) {
    runtime::assignIfChanged(loading_, loading, [this] { Q_EMIT loadingChanged(); });
}

void TaskListPreviousCompletedStore::setFailed(bool failed) {
    runtime::assignIfChanged(failed_, failed, [this] { Q_EMIT failedChanged(); });
}

}  // namespace quorla::app_composition
