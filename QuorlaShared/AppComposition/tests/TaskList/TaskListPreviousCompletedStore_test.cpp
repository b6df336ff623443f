/*
 * Exercises the section of previously completed tasks: its count, its paging and how it recovers
 * from failures. Two gated queries stand in for the database, one for the count and one for the
 * pages, and let a test hold a read, choose its answer and count the reads started. A test
 * configures the section, opens it with toggle() and shows the last row to ask for more. A load
 * reads again from the first page on, which is why the expected read totals grow by one, two and
 * then three.
 */
#include "AppComposition/TaskList/TaskListPreviousCompletedStore.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/testing/GatedLiveQuery.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::testing::testTask;
using local_db::LocalRepositoryReadError;
using local_db::PreviousCompletedTaskCursor;
using Tasks = std::vector<domain::Task>;

// The task at `position` of the page order: newest completion first.
domain::Task completedTask(std::size_t position) {
    // Room for "c", up to six digits and the terminator. Three padded digits keep the ids in page
    // order as text too: position 7 gives "c007".
    char id[8];
    std::snprintf(id, sizeof id, "c%03zu", position);
    domain::Task task = testTask(id);
    task.status = domain::TaskStatus::completed;
    // One second older for each position, so position 0 is the newest and no two completion times
    // are equal.
    task.completedAt = domain::Instant{
        .seconds = 1'700'000'000 - static_cast<std::int64_t>(position), .nanoseconds = 0};
    return task;
}

std::vector<std::string> idsOf(const Tasks& tasks) {
    std::vector<std::string> ids;
    for (const domain::Task& task : tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

// A section over a list of completed tasks in page order, whose count query may count more than
// the page query returns. Count reads answer at once; page reads too unless a test holds them.
class TaskListPreviousCompletedStoreTest : public ::testing::Test {
protected:
    // The order matters: the section stops listening first, then held reads are let go, and then
    // the offloaded work is waited for. The queries capture this fixture, so no read may still run
    // when its members are destroyed.
    void TearDown() override {
        store_.stop();
        pages_.releaseReads();
        runtime::finishOffloadedWork();
    }

    // Configures the section over `stored` tasks of which `counted` are counted.
    void configure(std::size_t stored, std::int64_t counted, bool holdPages = false) {
        // Appends to tasks_, so a second call in one test would store the same ids twice.
        for (std::size_t position = 0; position < stored; ++position) {
            tasks_.push_back(completedTask(position));
        }
        counted_ = counted;
        counts_.releaseReads();
        if (!holdPages) {
            pages_.releaseReads();
        }
        // The count is read from counted_ when the query runs, not when it is made.
        store_.configure(counts_.query([this] { return CountResult(counted_); }),
                         [this](const std::optional<PreviousCompletedTaskCursor>& cursor) {
                             // The cursor is copied into the query, because the read runs after
                             // this factory has returned.
                             return std::optional(pages_.query(
                                 [this, cursor] { return PageResult(pageAfter(cursor)); }));
                         });
        settle();
    }
    // Lets every read run and its results arrive.
    static void settle() { runtime::finishOffloadedWork(); }
    // The screen shows the last loaded row.
    void showLastRow() {
        // Needs at least one loaded row, since back() on an empty vector is undefined.
        store_.setTaskVisible(store_.loadedTasks().back().id.value, true);
        settle();
    }
    // The page that follows the cursor, or the first page without one. With 120 tasks and the
    // cursor on "c049", it starts at index 50 and ends at 50 + min(50, 70) = 100. After "c099"
    // just 20 are left. The cursor has to name a stored task: otherwise the search gives the end
    // and the + 1 steps past it.
    [[nodiscard]] Tasks pageAfter(const std::optional<PreviousCompletedTaskCursor>& cursor) const {
        auto first = tasks_.begin();
        if (cursor) {
            first = std::ranges::find(tasks_, cursor->taskID,
                                      [](const domain::Task& task) { return task.id.value; }) +
                    1;
        }
        const auto last = first + std::min<std::ptrdiff_t>(PreviousCompletedTaskCursor::pageSize,
                                                           tasks_.end() - first);
        return {first, last};
    }

    using CountResult = std::expected<std::int64_t, LocalRepositoryReadError>;
    using PageResult = std::expected<Tasks, LocalRepositoryReadError>;

    Tasks tasks_;
    std::int64_t counted_ = 0;
    testing::GatedLiveQuery<std::int64_t, LocalRepositoryReadError> counts_;
    testing::GatedLiveQuery<Tasks, LocalRepositoryReadError> pages_;
    // Declared last and so destroyed first, while the queries and the tasks they read still exist.
    TaskListPreviousCompletedStore store_;
};

TEST_F(TaskListPreviousCompletedStoreTest, AnOpenSectionLoadsAPageMoreEachTimeTheLastRowShows) {
    configure(120, 120);
    EXPECT_EQ(store_.count(), 120);
    EXPECT_TRUE(store_.loadedTasks().empty());
    // A closed section knows its count but has not read a page.
    EXPECT_EQ(pages_.readsStarted(), 0U);

    store_.toggle();
    EXPECT_TRUE(store_.loading());
    settle();
    EXPECT_EQ(store_.loadedTasks().size(), 50U);
    EXPECT_FALSE(store_.loading());
    EXPECT_EQ(pages_.readsStarted(), 1U);

    showLastRow();
    EXPECT_EQ(store_.loadedTasks().size(), 100U);
    // The second load reads pages one and two again: 1 + 2 = 3.
    EXPECT_EQ(pages_.readsStarted(), 3U);

    showLastRow();
    EXPECT_EQ(store_.loadedTasks(), tasks_);
    // The third load reads 50, 50 and 20 rows: 3 + 3 = 6.
    EXPECT_EQ(pages_.readsStarted(), 6U);

    showLastRow();
    // The loaded rows have reached the count, so showing the last one again starts no read.
    EXPECT_EQ(pages_.readsStarted(), 6U);
    EXPECT_FALSE(store_.failed());
}

TEST_F(TaskListPreviousCompletedStoreTest, ExactlyOneFullPageAsksForNoMore) {
    configure(50, 50);
    store_.toggle();
    settle();

    showLastRow();

    EXPECT_EQ(store_.loadedTasks().size(), 50U);
    // 50 loaded rows equal the count of 50, so no empty second page is fetched to find the end.
    EXPECT_EQ(pages_.readsStarted(), 1U);
}

// The count holds rows that no page returns: the short page ends the paging instead of reloading
// for as long as the last row stays on screen.
TEST_F(TaskListPreviousCompletedStoreTest, AShortPageEndsThePagingWhenTheCountSaysMore) {
    configure(55, 60);
    store_.toggle();
    settle();

    showLastRow();
    showLastRow();

    EXPECT_EQ(store_.loadedTasks().size(), 55U);
    // One read for the first load and two for the second, whose last page holds 5 rows. The third
    // showing reads nothing, although 55 is still below the count of 60.
    EXPECT_EQ(pages_.readsStarted(), 3U);
    EXPECT_FALSE(store_.loading());
}

TEST_F(TaskListPreviousCompletedStoreTest, RetainedTasksLeaveTheCountAndTheRowsButNeverBelowZero) {
    configure(7, 7);
    QSignalSpy retainedChanges(&store_, &TaskListPreviousCompletedStore::retainedTaskIDsChanged);

    store_.setRetainedTaskIDs({domain::TaskId{"c000"}, domain::TaskId{"c001"}});
    EXPECT_EQ(store_.count(), 5);
    EXPECT_TRUE(store_.tasks().empty());
    store_.toggle();
    settle();
    EXPECT_EQ(idsOf(store_.tasks()),
              (std::vector<std::string>{"c002", "c003", "c004", "c005", "c006"}));

    // None of these ids is stored, yet the count drops: it subtracts the size of the set, and 7 -
    // 9 is held at 0.
    std::unordered_set<domain::TaskId> nine;
    for (int index = 0; index < 9; ++index) {
        nine.insert(domain::TaskId{"r" + std::to_string(index)});
    }
    store_.setRetainedTaskIDs(nine);
    store_.setRetainedTaskIDs(nine);
    EXPECT_EQ(store_.count(), 0);
    // Setting the same nine ids again is no change and sends no signal.
    EXPECT_EQ(retainedChanges.count(), 2);
}

TEST_F(TaskListPreviousCompletedStoreTest,
       AFailedPageKeepsThePreviousRowsUntilARetryReadsAllPages) {
    configure(120, 120);
    store_.toggle();
    settle();
    showLastRow();
    ASSERT_EQ(pages_.readsStarted(), 3U);
    // The next load reads three pages; its second fails.
    pages_.open(4, std::unexpected(LocalRepositoryReadError::queryFailed));

    showLastRow();
    EXPECT_TRUE(store_.failed());
    EXPECT_FALSE(store_.loading());
    EXPECT_EQ(store_.loadedTasks().size(), 100U);
    EXPECT_EQ(store_.count(), 120);

    store_.retry();
    settle();
    EXPECT_FALSE(store_.failed());
    EXPECT_EQ(store_.loadedTasks().size(), 120U);
    // The failed load stopped at its second page, 3 + 2 = 5, and the retry read three pages: 5 + 3
    // = 8.
    EXPECT_EQ(pages_.readsStarted(), 8U);
}

TEST_F(TaskListPreviousCompletedStoreTest, ACountChangeDuringALoadDropsIt) {
    configure(120, 120, true);
    store_.toggle();
    // The page read is held, so the test waits for its start and not for its end.
    ASSERT_TRUE(runtime::runUntil([&] { return pages_.readsStarted() == 1; }));

    // The number stays 120; the notification alone is enough to start the load again.
    counts_.notifyChange();
    ASSERT_TRUE(runtime::runUntil([&] { return pages_.readsStarted() == 2; }));
    pages_.open(1, pageAfter(std::nullopt));
    // The dropped read answers with the second page's rows, so they would be noticed if they
    // replaced the first page.
    pages_.open(0, Tasks(tasks_.begin() + 50, tasks_.begin() + 100));
    settle();

    EXPECT_EQ(store_.loadedTasks(), pageAfter(std::nullopt));
}

TEST_F(TaskListPreviousCompletedStoreTest, ClosingAndReopeningStartsAgainFromOnePage) {
    configure(120, 120);
    store_.toggle();
    settle();
    showLastRow();

    store_.collapse();
    EXPECT_FALSE(store_.expanded());
    EXPECT_TRUE(store_.loadedTasks().empty());
    store_.toggle();
    settle();

    // One page, not the 100 rows shown before closing.
    EXPECT_EQ(store_.loadedTasks().size(), 50U);
}

TEST_F(TaskListPreviousCompletedStoreTest, AMissingQueryFails) {
    counts_.releaseReads();
    store_.configure(counts_.query([] { return CountResult(3); }),
                     [](const std::optional<PreviousCompletedTaskCursor>&) {
                         return std::optional<TaskListPreviousCompletedStore::PageQuery>();
                     });
    settle();
    // The missing page query goes unnoticed until the section is opened and needs a page.
    EXPECT_FALSE(store_.failed());
    EXPECT_EQ(store_.count(), 3);

    store_.toggle();
    settle();
    EXPECT_TRUE(store_.failed());
    EXPECT_FALSE(store_.loading());

    store_.configure(std::nullopt, {});
    settle();
    EXPECT_TRUE(store_.failed());
    // Configuring without a count query also ends the subscription to the earlier one.
    EXPECT_EQ(counts_.subscribers(), 0U);
}

TEST_F(TaskListPreviousCompletedStoreTest, AStoppedSectionHearsNoMoreChanges) {
    configure(7, 7);
    ASSERT_EQ(counts_.readsStarted(), 1U);

    store_.stop();
    counts_.notifyChange();
    settle();

    EXPECT_EQ(counts_.readsStarted(), 1U);
    EXPECT_EQ(counts_.subscribers(), 0U);
    // Stopping keeps the last known count.
    EXPECT_EQ(store_.count(), 7);
}

}  // namespace
}  // namespace quorla::app_composition
