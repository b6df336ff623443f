// A list column follows the database by changes: after its first read, each commit's touched
// tasks are read alone and placed by the list's order. What the column and its live query show
// after a change must be exactly what a full read shows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <QObject>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/TaskList/TaskListLiveQuery.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace task_list_store_live_changes_test {

using app_logic::AccountTaskQueryState;
using app_logic::testing::listOf;
using app_logic::testing::testTask;
using local_db::VisibleListTaskChanges;
using Tasks = std::vector<domain::Task>;

// 2027-01-01 10:00 UTC, on the account's and the store's clocks.
constexpr std::int64_t kNowMilliseconds = 1'798'797'600'000;
// Task instants hold seconds while the clocks are set in milliseconds; the division is exact and
// gives 1798797600.
constexpr std::int64_t kNowSeconds = kNowMilliseconds / 1000;

domain::Task titled(const char* id, const char* listID, const char* orderKey, const char* title) {
    domain::Task task = testTask(id, listID, orderKey);
    task.title = domain::TaskTitle{title};
    return task;
}

// Status and time are set together, as the reopening case clears them together. The task is taken
// by value, so a caller's own copy stays as it was.
domain::Task completedAt(domain::Task task, std::int64_t seconds) {
    task.status = domain::TaskStatus::completed;
    task.completedAt = domain::Instant{.seconds = seconds, .nanoseconds = 0};
    return task;
}

domain::Task pinnedAt(domain::Task task, std::int64_t seconds) {
    task.pinnedAt = domain::Instant{.seconds = seconds, .nanoseconds = 0};
    return task;
}

// "l1": the open "a", "b", "c", "d" by order key, "p" pinned first, "done" completed an hour
// ago; "l2": "x".
Tasks seededTasks() {
    // The keys leave gaps for the cases to use: "e" falls between Bravo's "d" and Charlie's "f",
    // "g" between Charlie and Delta, "a" before them all. "p" has the last key of the open tasks,
    // so only its pin puts it first.
    return {titled("a", "l1", "b", "Alpha"),
            titled("b", "l1", "d", "Bravo"),
            titled("c", "l1", "f", "Charlie"),
            titled("d", "l1", "h", "Delta"),
            pinnedAt(titled("p", "l1", "j", "Pinned"), kNowSeconds - 7200),
            completedAt(titled("done", "l1", "l", "Done"), kNowSeconds - 3600),
            titled("x", "l2", "b", "Elsewhere")};
}

// Every read of a list's live query, and what they add up to.
class ChangesProbe {
public:
    // Folds each delivery into the rows held so far, as a consumer of the live query would.
    // Comparing the sum with a full read shows whether the changes alone are enough to follow the
    // list.
    ChangesProbe(const testing::LocalAccountFixture& account, const char* listID)
        : subscription_(startTaskListPageSubscription(
              *account.controller()->observeVisibleListTaskChanges(domain::ListId{listID},
                                                                   std::nullopt, false),
              [this](std::optional<VisibleListTaskChanges> changes) {
                  // A delivery without a value is a failed read; it is counted, and the rows
                  // gathered so far stay.
                  if (!changes) {
                      ++failures_;
                      return;
                  }
                  // Read before the next line moves the changes away.
                  full_ += changes->full ? 1 : 0;
                  applied_ = local_db::appliedTo(applied_, std::move(*changes));
                  ++reads_;
              })) {}
    // The callback holds a pointer to this probe, so the subscription must end with it. For the
    // same reason the probe cannot be copied.
    ~ChangesProbe() { subscription_->cancel(); }
    ChangesProbe(const ChangesProbe&) = delete;
    ChangesProbe& operator=(const ChangesProbe&) = delete;

    [[nodiscard]] const Tasks& applied() const { return applied_; }
    [[nodiscard]] int reads() const { return reads_; }
    [[nodiscard]] int fullReads() const { return full_; }
    [[nodiscard]] int failures() const { return failures_; }

private:
    Tasks applied_;
    int reads_ = 0;
    int full_ = 0;
    int failures_ = 0;
    // Declared last, so the rows and counters the callback writes to are initialised before the
    // subscription starts.
    std::shared_ptr<TaskListPageSubscription> subscription_;
};

// Needed ahead of its definition because the two types refer to each other: a case takes the
// fixture, and the fixture is parameterised by the case.
class TaskListStoreLiveChangesTest;

struct Case {
    const char* name;
    std::function<void(TaskListStoreLiveChangesTest&)> change;
    // The store names the change of the shown rows as that of one row.
    bool namesOneRow = false;
};

// Found by the test framework when it prints a parameter; without it a failing case would show as
// raw bytes.
void PrintTo(const Case& each, std::ostream* out) {
    *out << each.name;
}

// The members are public because the cases change them from lambdas outside the class.
class TaskListStoreLiveChangesTest : public ::testing::TestWithParam<Case> {
public:
    void SetUp() override {
        // Both clocks are set before the store is made, so the store and the account agree on the
        // time from its first read.
        account_.clock()->setNowMilliseconds(kNowMilliseconds);
        harness_.clock.setNowMilliseconds(kNowMilliseconds);
        harness_.zoneSource->set("UTC");
        store_ = harness_.makeStore(true, false);
        // Six rows are "a" to "d", "p" and "done". Waiting for the probe as well fixes the
        // baseline at one read, the full one, which the test later requires to stay the only one.
        ASSERT_TRUE(runtime::runUntil([&] {
            return rows(*store_).size() == 6 && probe_.reads() == 1 && probe_.applied().size() == 6;
        }));
    }
    void TearDown() override { harness_.clock.cancelSleepers(); }

    // The column "l1" as the store's live query last delivered it.
    [[nodiscard]] static Tasks rows(const TaskListStore& store) {
        // A page that is missing or not ready gives no rows, so a caller waiting for certain rows
        // simply goes on waiting.
        const auto found = store.listPageStates().find(domain::ListId{"l1"});
        if (found == store.listPageStates().end()) {
            return {};
        }
        const auto* ready = std::get_if<TaskListPageState::Ready>(&found->second.value);
        return ready == nullptr ? Tasks{} : testing::pageTasks(ready->tasks);
    }
    [[nodiscard]] Tasks fullRead() const {
        // Calls the reader of a new observation directly, so none of the change tracking under
        // test takes part. The rows come in the query's order, not the screen's, and are therefore
        // compared with the page and the probe, not with the store's tasks().
        auto read = account_.controller()
                        ->observeVisibleListTasks(domain::ListId{"l1"}, std::nullopt, false)
                        ->reader();
        return read ? *read : Tasks{};
    }
    // The id must be stored, as the result is dereferenced unchecked. The caller gets its own copy
    // to edit and send back as if it came from another device.
    [[nodiscard]] domain::Task stored(const char* taskID) const {
        return *account_.storedTask(taskID);
    }
    // Completes through the row, waiting out the completion pause.
    void complete(const char* taskID) {
        auto completing = store_->toggleCompletion(taskID);
        // The coroutine is now waiting on the fake clock. The count must be exactly one, so
        // completions have to run one after the other.
        ASSERT_TRUE(runtime::runUntil([&] { return harness_.clock.sleeperCount() == 1; }));
        // One minute on the harness clock ends the pause; the account's clock is not advanced
        // here.
        harness_.clock.advanceBy(60'000);
        runtime::runToCompletion(std::move(completing));
        // The row must have left the completing set, or the comparison that follows could still
        // see it held there.
        ASSERT_TRUE(runtime::runUntil([&] { return store_->completingListTasks().empty(); }));
    }

    // The order of these members matters: the harness and the probe are built from the account,
    // and the store from the harness. Destruction runs backwards, so the store goes first and the
    // account last.
    testing::LocalAccountFixture account_{{listOf("l1", "a"), listOf("l2", "b")}, seededTasks()};
    testing::TaskListStoreHarness harness_{account_.controller()};
    ChangesProbe probe_{account_, "l1"};
    std::unique_ptr<TaskListStore> store_;
};

// Watches one change from three sides: the probe's sum of reads, a screen that renders on signals,
// and the single row changes the store names. The watchers are all connected before the change
// runs, and the checks follow once the reads have settled.
TEST_P(TaskListStoreLiveChangesTest, TheColumnAfterAChangeIsWhatAFreshFullReadShows) {
    const int readsBefore = probe_.reads();
    // Holding the shared pointers keeps the old values alive, so no new value can take a freed
    // address and pass for an unchanged row in the pointer comparison below.
    std::unordered_map<std::string, std::shared_ptr<const domain::Task>> shownBefore;
    for (const auto& task : store_->sharedTasks()) {
        shownBefore.emplace(task->id.value, task);
    }
    // A screen that renders on each change of the shown rows, and on the pages' signal only for a
    // revision of the pages it has not rendered yet, as the app's host does.
    std::uint64_t renderedRevision = store_->listPagesRevision();
    Tasks renderedPage = rows(*store_);
    const auto render = [&] {
        renderedRevision = store_->listPagesRevision();
        renderedPage = rows(*store_);
    };
    // Serves as the context of the connections, which end when it is destroyed and so do not
    // outlive this test body.
    const QObject screen;
    QObject::connect(store_.get(), &TaskListStore::tasksChanged, &screen, render);
    QObject::connect(store_.get(), &TaskListStore::listPageStatesChanged, &screen, [&] {
        // A pages signal for a revision already rendered through tasksChanged is skipped. If the
        // store changed the pages without moving the revision on, this screen would go stale and
        // fail the last comparison of its rows.
        if (store_->listPagesRevision() != renderedRevision) {
            render();
        }
    });
    // Each change of the shown rows the store names as one row's is exactly that change: the
    // other rows keep their shared values.
    std::vector<std::shared_ptr<const domain::Task>> shownRows = store_->sharedTasks();
    int namedChanges = 0;
    QObject::connect(store_.get(), &TaskListStore::tasksChanged, &screen, [&] {
        // Without a value the change is not claimed to be one row's, and the snapshot just moves
        // on to the new rows.
        if (const auto& change = store_->shownRowChange()) {
            ++namedChanges;
            auto expected = shownRows;
            const auto at = static_cast<std::ptrdiff_t>(change->index);
            // The index means different things by kind: for an insertion it is a place among the
            // rows after, otherwise among the rows before. Deleting "b" from p, a, b, c, d is
            // named at 2 and must leave p, a, c, d.
            if (change->kind == TaskListShownRowChange::Kind::inserted) {
                // Named at its place among the rows after.
                ASSERT_LT(change->index, store_->sharedTasks().size());
                EXPECT_EQ(store_->sharedTasks()[change->index]->id, change->taskID);
                expected.insert(expected.begin() + at, store_->sharedTasks()[change->index]);
                // The elements are shared pointers, so the rows around the inserted one must be
                // the same objects, not equal copies.
                EXPECT_EQ(expected, store_->sharedTasks());
                shownRows = store_->sharedTasks();
                return;
            }
            // A fatal assertion in this lambda leaves the lambda alone; the failure is recorded
            // and the test body runs on.
            ASSERT_LT(change->index, shownRows.size());
            EXPECT_EQ(shownRows[change->index]->id, change->taskID);
            if (change->kind == TaskListShownRowChange::Kind::removed) {
                expected.erase(expected.begin() + at);
            } else if (store_->sharedTasks().size() == expected.size()) {
                // Compares the tasks themselves: a row named as changed must differ in value, not
                // just in address.
                EXPECT_NE(*expected[change->index], *store_->sharedTasks()[change->index]);
                expected[change->index] = store_->sharedTasks()[change->index];
            }
            // If the row count changed without a removal being named, the expected rows were left
            // as they were and the mismatch shows here.
            EXPECT_EQ(expected, store_->sharedTasks());
        }
        shownRows = store_->sharedTasks();
    });
    GetParam().change(*this);

    // The live query's reads add up to a full read of the database as it is now...
    const Tasks expected = fullRead();
    ASSERT_TRUE(runtime::runUntil([&] {
        // The read count matters where "l1" itself does not change, as when "x" is renamed in
        // "l2": the rows already match, and without the count the wait would end before the
        // commit's read arrived.
        return probe_.reads() > readsBefore && probe_.applied() == expected;
    })) << ::testing::PrintToString(testing::taskIDs(probe_.applied()));
    // ...each read after the first one by the tasks it touched.
    EXPECT_EQ(probe_.fullReads(), 1);
    // A failed read leaves the gathered rows alone and could go unnoticed in the comparison above.
    EXPECT_EQ(probe_.failures(), 0);

    // And a store that reads the list afresh shows the same rows in the same order.
    const auto fresh = harness_.makeStore(true, false);
    ASSERT_TRUE(runtime::runUntil([&] {
        return rows(*fresh) == expected && rows(*store_) == expected &&
               store_->tasks() == fresh->tasks();
    })) << ::testing::PrintToString(testing::taskIDs(store_->tasks()))
        << " != " << ::testing::PrintToString(testing::taskIDs(fresh->tasks()));
    // The other cases are not required to name a row, but whatever they do name has been checked
    // by the slot above.
    if (GetParam().namesOneRow) {
        EXPECT_GE(namedChanges, 1);
    }
    // That screen missed no change of the pages.
    EXPECT_EQ(renderedRevision, store_->listPagesRevision());
    // The revision alone proves too little; the rows rendered at that revision must also be the
    // final ones.
    EXPECT_EQ(renderedPage, expected);

    // A row the change left as it was keeps its shared value, which the screen keeps uncopied.
    std::size_t kept = 0;
    for (const auto& task : store_->sharedTasks()) {
        const auto before = shownBefore.find(task->id.value);
        // Rows that are new or changed in value are passed over, as they rightly have a new
        // object.
        if (before != shownBefore.end() && *before->second == *task) {
            EXPECT_EQ(before->second, task) << task->id.value;
            ++kept;
        }
    }
    // Keeps the loop from passing with nothing compared. Even the case that completes "a" and "d"
    // leaves "b", "c", "p" and "done" untouched.
    EXPECT_GE(kept, 3U);
    // Each shown row is the page's own value, not a copy of it: a long list is held once.
    const auto& page =
        std::get<TaskListPageState::Ready>(store_->listPageStates().at(domain::ListId{"l1"}).value)
            .tasks;
    for (const auto& task : store_->sharedTasks()) {
        // The search compares pointers, so an equal copy of the row would not be found.
        EXPECT_NE(std::ranges::find(page, task), page.end()) << task->id.value;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TaskListStoreLiveChangesTest,
    ::testing::Values(Case{"RenamedOnAnotherDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               domain::Task renamed = test.stored("b");
                               renamed.title = domain::TaskTitle{"Bravo, renamed"};
                               test.account_.receiveTasks({renamed});
                           },
                           true},
                      Case{"CompletedOnThisDevice",
                           [](TaskListStoreLiveChangesTest& test) { test.complete("c"); }},
                      Case{"TwoCompletedOnThisDeviceOrderedByTheirSequence",
                           [](TaskListStoreLiveChangesTest& test) {
                               // The second completion starts after the first has fully ended,
                               // which gives the two a definite sequence.
                               test.complete("a");
                               test.complete("d");
                           }},
                      Case{"CompletedOnAnotherDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               // A minute ago is later than the hour of "done", so the two
                               // completed rows have different times to be ordered by.
                               test.account_.receiveTasks(
                                   {completedAt(test.stored("a"), kNowSeconds - 60)});
                           }},
                      Case{"ReopenedOnThisDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               // Unlike completing, reopening finishes here without the clock
                               // being moved.
                               runtime::runToCompletion(test.store_->toggleCompletion("done"));
                           }},
                      Case{"ReopenedOnAnotherDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               domain::Task reopened = test.stored("done");
                               reopened.status = domain::TaskStatus::open;
                               reopened.completedAt = std::nullopt;
                               test.account_.receiveTasks({reopened});
                           }},
                      Case{"DraggedOnThisDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               // Lists the open rows without "done". The dragged "d" goes from
                               // last to directly below the pinned "p".
                               ASSERT_TRUE(runtime::runToCompletion(
                                   test.store_->reorder({"p", "d", "a", "b", "c"}, "d")));
                           }},
                      Case{"ReorderedOnAnotherDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               domain::Task moved = test.stored("a");
                               // "g" lies between the keys of "c" and "d", so "a" goes from the
                               // first unpinned place to b, c, a, d.
                               moved.orderKey = domain::OrderKey{"g"};
                               test.account_.receiveTasks({moved});
                           }},
                      Case{"UnpinnedOnAnotherDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               domain::Task unpinned = test.stored("p");
                               // Without its pin "p" is placed by its key "j" and drops from the
                               // top to below "d".
                               unpinned.pinnedAt = std::nullopt;
                               test.account_.receiveTasks({unpinned});
                           }},
                      Case{"DeletedOnThisDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               runtime::runToCompletion(test.store_->deleteTask("b"));
                           },
                           true},
                      Case{"DeletedOnAnotherDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               test.account_.receiveDeletion(test.stored("c"));
                           },
                           true},
                      Case{"MovedToAnotherListOnThisDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               runtime::runToCompletion(test.store_->moveToList("a", "l2"));
                           }},
                      Case{"MovedToAnotherListOnAnotherDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               domain::Task moved = test.stored("d");
                               // The task still exists, but for "l1" it is gone: the column has to
                               // drop a row whose task was changed, not deleted.
                               moved.listId = domain::ListId{"l2"};
                               test.account_.receiveTasks({moved});
                           }},
                      Case{"AnotherListsTaskRenamedOnAnotherDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               // The touched task is outside "l1", so the column must keep its
                               // rows although a commit has taken place.
                               domain::Task renamed = test.stored("x");
                               renamed.title = domain::TaskTitle{"Elsewhere, renamed"};
                               test.account_.receiveTasks({renamed});
                           }},
                      Case{"DeletedWithAnotherListsTaskChangedOnAnotherDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               domain::Task renamed = test.stored("x");
                               renamed.title = domain::TaskTitle{"Elsewhere, renamed"};
                               // Arrives on its own before the deletion, so a commit about another
                               // list comes directly ahead of one that removes a row here.
                               test.account_.receiveTasks({renamed});
                               test.account_.receiveDeletion(test.stored("a"));
                           }},
                      Case{"MovedInFromAnotherListOnAnotherDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               domain::Task moved = test.stored("x");
                               // "x" brings the key "b", the same as that of "a". Placing it among
                               // the held rows must settle this tie exactly as a full read does.
                               moved.listId = domain::ListId{"l1"};
                               test.account_.receiveTasks({moved});
                           },
                           true},
                      Case{"ArrivingFromSync",
                           [](TaskListStoreLiveChangesTest& test) {
                               // Two rows in one delivery at separate places: "new" between "b"
                               // and "c", "first" ahead of "a".
                               test.account_.receiveTasks({titled("new", "l1", "e", "New"),
                                                           titled("first", "l1", "a", "First")});
                           }},
                      Case{"SubtaskAddedOnAnotherDevice",
                           [](TaskListStoreLiveChangesTest& test) {
                               // The subtask changes the parent's value but not its key, so the
                               // row must be replaced where it stands.
                               domain::Task parent = test.stored("d");
                               parent.subtasks.push_back(
                                   domain::Subtask{.completed = false,
                                                   .id = domain::SubtaskId{"s1"},
                                                   .orderKey = domain::OrderKey{"a"},
                                                   .text = domain::SubtaskText{"Call"},
                                                   .textReadingJa = std::nullopt});
                               test.account_.receiveTasks({parent});
                           }},
                      Case{"ManyTasksInOnePage",
                           [](TaskListStoreLiveChangesTest& test) {
                               Tasks page;
                               for (int index = 0; index < 40; ++index) {
                                   const std::string id = "n" + std::to_string(index);
                                   // Even indexes go to "l1", so 20 of the 40 belong to the
                                   // column. Their keys "c100" to "c138" fall between those of "a"
                                   // and "b", and counting from 100 keeps three digits, so text
                                   // order is also number order.
                                   page.push_back(testTask(id, index % 2 == 0 ? "l1" : "l2",
                                                           "c" + std::to_string(100 + index)));
                               }
                               test.account_.receiveTasks(page);
                           }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace task_list_store_live_changes_test
}  // namespace quorla::app_composition
