/*
 * Exercises the account driver against a real migrated SQLite file: notifications and rollback of
 * transactions, the ordered and paged task reads, search and its reindexing, and the bookkeeping
 * tables. Each test gets its own folder, pool and driver. Rows are mostly written directly through
 * the pool, which allows states the driver's own writes might not produce, and are then read back
 * through the driver. A counting hook handed to the driver can be told to throw at a chosen call,
 * which is how refused writes are produced.
 */
#include "Persistence/Account/SqlAccountDriver.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "LocalDBModel/Repository/LocalMutationRepositories.h"
#include "LocalDBModel/Search/LocalTaskSearchText.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/Account/OpenTasksDueBefore.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Persistence/testing/CapturedWarnings.h"
#include "Persistence/testing/QueryPlan.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

const domain::WorkspaceId kOwn{"w-1"};
// The second workspace mostly holds decoys that a read of the first must not return.
const domain::WorkspaceId kShared{"w-2"};

class SqlAccountDriverTest : public ::testing::Test {
protected:
    // The driver member already exists when the migrations run, so constructing it must not depend
    // on the tables. A failed assertion here keeps the test body from running.
    void SetUp() override {
        SqlMigrationExecutor executor(*pool);
        ASSERT_TRUE(
            local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(), [] {
                return 1;
            }).has_value());
    }

    // A task row of list l-1 with the fields the reads sort and filter by.
    void insertTask(const domain::WorkspaceId& workspace, const std::string& id,
                    const std::string& status, std::optional<std::int64_t> completedSeconds,
                    std::int64_t completedNanoseconds = 0, const std::string& title = "Task") {
        // The order key is "k-" plus the id, so list order follows the ids unless a test changes
        // the key. Without completion seconds the nanoseconds are NULL too, and the folded title
        // comes from the same function the search relies on.
        pool->write([&](SqlConnection& writer) {
            writer.execute(
                "INSERT INTO tasks (id, attachments_json, completed_at_seconds, "
                "completed_at_nanoseconds, workspace_id, list_id, created_by_user_id, title, "
                "title_normalized, status, order_key, schedule_generation, projection_version) "
                "VALUES (?, '[]', ?, ?, ?, 'l-1', 'u-1', ?, ?, ?, ?, 0, 1)",
                {boundText(id), boundOptionalInteger(completedSeconds),
                 completedSeconds ? boundInteger(completedNanoseconds) : SQLiteValue::null(),
                 boundText(workspace.value), boundText(title),
                 boundText(local_db::normalizeLocalTaskSearchText(title)), boundText(status),
                 boundText("k-" + id)});
        });
    }

    // Keeps the order of the rows, so comparing ids also checks the sorting.
    static std::vector<std::string> idsOf(
        const std::vector<local_db::TaskProjectionRecord>& tasks) {
        std::vector<std::string> ids;
        for (const auto& task : tasks) {
            ids.push_back(task.id.value);
        }
        return ids;
    }

    testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<SqlConnectionPool> pool = std::make_shared<SqlConnectionPool>(folder.file());
    int hookCalls = 0;
    // The number of the hook call that throws, counted from the start of the test. While it is
    // empty the comparison is false and no call fails.
    std::optional<int> failingHookCall;
    // Declared last because its hook uses the two counters above. The count rises before the
    // comparison, so hookCalls + 1 names the next call, and a call that has thrown is not hit
    // again.
    SqlAccountDriver driver{pool, [this] {
                                if (++hookCalls == failingHookCall) {
                                    throw std::runtime_error("write refused");
                                }
                            }};
};

TEST_F(SqlAccountDriverTest, NotifiesAfterACommitAndNobodyAfterARefusedWrite) {
    int general = 0;
    int ownComments = 0;
    int sharedComments = 0;
    const auto subscription = driver.subscribe([&] { ++general; });
    // The returned handle is dropped, yet the callback goes on being called: a registration ends
    // only through unsubscribe.
    driver.subscribeTaskCommentCounts(kOwn, [&] { ++ownComments; });
    driver.subscribeTaskCommentCounts(kShared, [&] { ++sharedComments; });

    // A transaction that writes nothing still notifies the general subscribers. The second one
    // also touches the comments of the first workspace, which gives 2, 1 and 0.
    driver.transaction([](local_db::LocalInitialSyncTransaction&) {});
    driver.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
        transaction.replaceComments(kOwn, "t-1", {});
    });
    EXPECT_EQ((std::vector{general, ownComments, sharedComments}), (std::vector{2, 1, 0}));

    // The second hook call from here falls within the next transaction, so the throw hits work
    // that has already begun and has to be rolled back.
    failingHookCall = hookCalls + 2;
    EXPECT_THROW(driver.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
        transaction.upsertUser(
            {.id = "u-1", .personalWorkspaceId = std::nullopt, .projectionVersion = 1});
        transaction.replaceComments(kOwn, "t-1", {});
    }),
                 std::runtime_error);
    // An exception from the body reaches the caller with its own type, after the rollback.
    EXPECT_THROW(driver.transaction([](local_db::LocalInitialSyncTransaction&) {
        throw std::logic_error("body failed");
    }),
                 std::logic_error);
    // The user written before the refusal is gone, and none of the three callbacks heard of either
    // failed transaction.
    EXPECT_EQ(driver.readUser(domain::UserId{"u-1"}), std::nullopt);
    EXPECT_EQ((std::vector{general, ownComments, sharedComments}), (std::vector{2, 1, 0}));

    // Changes made from outside may concern anything, so each of the three subscribers is called,
    // also the one for the workspace that had no comment written.
    driver.invalidateExternalChanges();
    EXPECT_EQ((std::vector{general, ownComments, sharedComments}), (std::vector{3, 2, 1}));

    subscription.unsubscribe();
    // Ending a subscription twice is allowed and does nothing more.
    subscription.unsubscribe();
    driver.transaction([](local_db::LocalInitialSyncTransaction&) {});
    EXPECT_EQ(general, 3);
}

TEST_F(SqlAccountDriverTest, AWriteTheDiskHasNoRoomForIsLoggedOnceWithTheFileAndItsCause) {
    // The file may grow no more: a row that needs new pages finds the disk full.
    pool->withWriter([](SqlConnection& writer) {
        const auto pages = writer.fetchOne("PRAGMA page_count");
        ASSERT_TRUE(pages);
        const std::int64_t count = readIntegerColumn(*pages, "page_count");
        const auto limit = writer.fetchOne("PRAGMA max_page_count = " + std::to_string(count));
        ASSERT_TRUE(limit);
        ASSERT_EQ(readIntegerColumn(*limit, "max_page_count"), count);
    });
    testing::CapturedWarnings warnings;

    EXPECT_THROW(driver.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
        // With SQLite's default pages of 4096 bytes, an id of 20000 characters cannot fit into one
        // page and needs several new ones.
        transaction.upsertUser({.id = std::string(20000, 'u'),
                                .personalWorkspaceId = std::nullopt,
                                .projectionVersion = 1});
    }),
                 SqlDatabaseError);
    // A write the driver's caller refuses is no fault of the database.
    failingHookCall = hookCalls + 1;
    // Even an empty transaction calls the hook, so this one is refused. The error passes through
    // to the caller but must not add a message.
    EXPECT_THROW(driver.transaction([](local_db::LocalInitialSyncTransaction&) {}),
                 std::runtime_error);

    // There is just one message, so the cause and the file path checked next must both stand in
    // it.
    ASSERT_EQ(warnings.messages().size(), 1U);
    EXPECT_EQ(warnings.countContaining("database or disk is full"), 1);
    EXPECT_EQ(warnings.countContaining(folder.file().string()), 1);
}

TEST_F(SqlAccountDriverTest, CountsEachRegistrationUntilItEnds) {
    // Counts are compared with the starting value, so the test does not depend on the driver
    // having no registrations of its own.
    const std::size_t before = driver.changeRegistrationCount();
    const auto general = driver.subscribe([] {});
    const auto comments = driver.subscribeTaskCommentCounts(kOwn, [] {});
    EXPECT_EQ(driver.changeRegistrationCount(), before + 2);

    general.unsubscribe();
    // The repeated call must not lower the count a second time, or the comment registration would
    // go missing from it.
    general.unsubscribe();
    EXPECT_EQ(driver.changeRegistrationCount(), before + 1);
    comments.unsubscribe();

    EXPECT_EQ(driver.changeRegistrationCount(), before);
}

// The sync transaction holds a task's child rows until its end: a transaction that fails, in
// its body or after the held rows went in, leaves none of them stored or waiting for the next.
TEST_F(SqlAccountDriverTest, AFailedSyncTransactionLeavesNoHeldChildRowBehind) {
    // One subtask, one reminder and one assignee for the given task. The same rows serve as input
    // and later as the expected result, so each field must survive being stored.
    const auto childRows = [](const char* taskId) {
        const domain::CanonicalText task{taskId};
        const domain::CanonicalText workspace{kOwn.value};
        return local_db::LocalTaskChildRows{.subtasks = {{.completed = false,
                                                          .id = {"s-1"},
                                                          .orderKey = {"a0"},
                                                          .projectionVersion = 1,
                                                          .taskId = task,
                                                          .text = {"Step"},
                                                          .textNormalized = {"step"},
                                                          .textReadingJa = std::nullopt,
                                                          .textReadingJaNormalized = std::nullopt,
                                                          .workspaceId = workspace}},
                                            .reminders = {{.id = {"r-1"},
                                                           .offsetSecondsBeforeDue = 60,
                                                           .projectionVersion = 1,
                                                           .taskId = task,
                                                           .workspaceId = workspace}},
                                            .assignees = {{.projectionVersion = 1,
                                                           .taskId = task,
                                                           .userId = {"u-1"},
                                                           .workspaceId = workspace}}};
    };
    // The body fails after handing the rows over, while the transaction is still holding them.
    EXPECT_THROW(driver.transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
        transaction.replaceTaskChildRows(kOwn, "t-1", childRows("t-1"));
        throw std::logic_error("body failed");
    }),
                 std::logic_error);
    // If the rows of "t-1" were still held, this successful transaction would store them along
    // with its own.
    driver.transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
        transaction.replaceTaskChildRows(kOwn, "t-3", childRows("t-3"));
    });

    // The first hook call passes and the second throws, which is the later of the two failures:
    // the held rows have already been written and must be rolled back.
    failingHookCall = hookCalls + 2;
    EXPECT_THROW(driver.transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
        transaction.replaceTaskChildRows(kOwn, "t-2", childRows("t-2"));
    }),
                 std::runtime_error);

    // "t-1" is looked up only after another transaction has committed, so rows carried over would
    // be found here as well.
    for (const char* task : {"t-1", "t-2"}) {
        SCOPED_TRACE(task);
        EXPECT_TRUE(driver.readSubtasks(kOwn, task).empty());
        EXPECT_TRUE(driver.readTaskReminders(kOwn, task).empty());
        EXPECT_TRUE(driver.readTaskAssignees(kOwn, task).empty());
    }
    // The transaction between the two failures keeps its rows in full, so the clean-up takes away
    // no more than it should.
    const auto stored = childRows("t-3");
    EXPECT_EQ(driver.readSubtasks(kOwn, "t-3"), stored.subtasks);
    EXPECT_EQ(driver.readTaskReminders(kOwn, "t-3"), stored.reminders);
    EXPECT_EQ(driver.readTaskAssignees(kOwn, "t-3"), stored.assignees);
}

TEST_F(SqlAccountDriverTest, ACallbackThatThrowsNeitherFailsTheCommitNorSilencesTheNext) {
    const testing::CapturedWarnings warnings;
    int general = 0;
    int comments = 0;
    // In each pair the throwing callback is registered ahead of the counting one, where a throw
    // that ended the round could silence the other.
    const auto failing = driver.subscribe([] { throw std::runtime_error("subscriber failed"); });
    const auto counting = driver.subscribe([&] { ++general; });
    // Throws an int, which a handler for std::exception alone would let through.
    const auto failingComments = driver.subscribeTaskCommentCounts(kOwn, [] { throw 7; });
    const auto countingComments = driver.subscribeTaskCommentCounts(kOwn, [&] { ++comments; });
    // The aliasing constructor of shared_ptr points at the fixture's driver while sharing
    // ownership of the pool only. The driver is a plain member and must not be deleted through
    // this pointer.
    const local_db::LocalTaskMutationRepository tasks{
        std::shared_ptr<SqlAccountDriver>(pool, &driver)};
    auto task = domain::testing::minimalTask();
    task.workspaceId = kOwn;

    // A commit through the repository notifies the general subscribers as a transaction does.
    // Together with the transaction below, that makes 2 general calls and 1 for comments.
    const auto created = tasks.commitOptimisticTaskMutation(
        {.nextTask = task,
         .outboxEntry = {sync::testing::taskMutation(
             "op-1", task.id.value, sync::testing::oneCommandOfEachKind()[0], kOwn.value)}});
    driver.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
        transaction.replaceComments(kOwn, "t-1", {});
    });

    // The commit is reported as successful and the task is stored, although a callback threw after
    // it.
    EXPECT_TRUE(created.has_value());
    EXPECT_TRUE(driver.readTask(kOwn, task.id.value).has_value());
    EXPECT_EQ(general, 2);
    EXPECT_EQ(comments, 1);
    // The general callback threw once for each of the two commits. The thrown int adds a third
    // message, which has no text to search for.
    EXPECT_EQ(warnings.countContaining("subscriber failed"), 2);
    EXPECT_EQ(warnings.messages().size(), 3U);
}

TEST_F(SqlAccountDriverTest, LetsACallbackSubscribeAndWriteWithoutDeadlock) {
    int nested = 0;
    bool wroteAgain = false;
    // Declared ahead of the callback, which captures it by reference and adds to it while a
    // notification is running.
    std::vector<local_db::ReactiveQuerySubscription> subscriptions;
    subscriptions.push_back(driver.subscribe([&] {
        // The size is 1 only on the first call, so the inner callback is registered once and not
        // again by the nested write.
        if (subscriptions.size() == 1) {
            subscriptions.push_back(driver.subscribe([&] { ++nested; }));
        }
        if (!wroteAgain) {
            // Set before the write, because that write calls this same callback again; set
            // afterwards, it would let the callback write without end.
            wroteAgain = true;
            driver.transaction([](local_db::LocalInitialSyncTransaction&) {});
        }
    }));

    // The first round registers the inner callback and then writes. That write starts a second
    // round, which reaches the inner callback once. The first round does not call it too, since it
    // was registered after that round had begun.
    driver.transaction([](local_db::LocalInitialSyncTransaction&) {});

    // The nested write notified the callback registered during the first notification.
    EXPECT_EQ(nested, 1);
    // The callbacks refer to locals of this test, while the driver belongs to the fixture and
    // outlives them.
    for (const auto& subscription : subscriptions) {
        subscription.unsubscribe();
    }
}

TEST_F(SqlAccountDriverTest, PagesPreviousCompletedTasksNewestFirstByTheLastRow) {
    // "b" and "c" finish in the same second, and pages of 2 cut right between them.
    const std::pair<const char*, std::int64_t> completed[] = {
        {"a", 5}, {"b", 4}, {"c", 4}, {"d", 3}, {"e", 1}};
    for (const auto& [id, seconds] : completed) {
        insertTask(kOwn, id, "COMPLETED", seconds);
    }
    insertTask(kOwn, "open", "OPEN", std::nullopt);
    // The bound is inclusive: "a", completed at exactly 5 seconds, belongs to the first page.
    const domain::Instant through{.seconds = 5, .nanoseconds = 0};

    std::vector<std::vector<std::string>> pages;
    std::optional<local_db::PreviousCompletedTaskCursor> after;
    // The five tasks fill three pages; the fourth read shows that going on after the last task
    // gives an empty page and no error.
    for (int page = 0; page < 4; ++page) {
        const auto tasks = driver.readPreviousCompletedTasks(kOwn, "l-1", through, false, after, 2);
        pages.push_back(idsOf(tasks));
        if (!tasks.empty()) {
            const auto& last = tasks.back();
            // The cursor carries the time and the id of the last row. After (4, "b") the next page
            // starts with "c"; the time alone would either skip "c" or repeat "b".
            after = local_db::PreviousCompletedTaskCursor{
                .completedAt = domain::Instant{.seconds = *last.completedAtSeconds,
                                               .nanoseconds = *last.completedAtNanoseconds},
                .taskID = last.id.value};
        }
    }

    EXPECT_EQ(pages, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}, {"e"}, {}}));
    EXPECT_EQ(driver.readPreviousCompletedTaskCount(kOwn, "l-1", through, false), 5);
    // With the bound at 4 seconds "a" drops out, which leaves b, c, d and e. The open task is
    // counted in neither case.
    EXPECT_EQ(driver.readPreviousCompletedTaskCount(kOwn, "l-1", {.seconds = 4}, false), 4);
}

TEST_F(SqlAccountDriverTest, ShowsOpenTasksThenCompletedOnesStillVisible) {
    insertTask(kOwn, "open-a", "OPEN", std::nullopt);
    insertTask(kOwn, "open-b", "OPEN", std::nullopt);
    insertTask(kOwn, "done-old", "COMPLETED", 10);
    insertTask(kOwn, "done-new", "COMPLETED", 20);
    // Completed tasks without a completion time have nothing to compare with the cut-off, and the
    // cases below expect them to stay visible.
    insertTask(kOwn, "done-unknown-1", "COMPLETED", std::nullopt);
    insertTask(kOwn, "done-unknown-2", "COMPLETED", std::nullopt);
    pool->write([](SqlConnection& writer) {
        writer.execute(
            "UPDATE tasks SET pinned_at_seconds = 7, pinned_at_nanoseconds = 0 WHERE "
            "id = 'open-b'");
        // The second equals sign is a comparison: the sequence becomes 1 for "done-unknown-2" and
        // 0 for the other rows. This puts it ahead of "done-unknown-1", although its id sorts
        // later.
        writer.execute("UPDATE tasks SET local_completion_sequence = id = 'done-unknown-2'");
    });
    struct Case {
        const char* name;
        std::optional<domain::Instant> completedAfter;
        bool hidesImmediately;
        std::vector<std::string> ids;
    };
    // The pin lifts "open-b" above "open-a". Among the completed tasks those without a time come
    // first, then the newest. The cut-off at 10 drops "done-old", which was completed at exactly
    // 10, and keeps "done-new" at 20.
    const Case cases[] = {
        {"hidden at once", std::nullopt, true, {"open-b", "open-a"}},
        {"all completed",
         std::nullopt,
         false,
         {"open-b", "open-a", "done-unknown-2", "done-unknown-1", "done-new", "done-old"}},
        {"completed strictly after 10",
         domain::Instant{.seconds = 10, .nanoseconds = 0},
         false,
         {"open-b", "open-a", "done-unknown-2", "done-unknown-1", "done-new"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(idsOf(driver.readVisibleListTasks(kOwn, "l-1", each.completedAfter,
                                                    each.hidesImmediately)),
                  each.ids);
    }
}

TEST_F(SqlAccountDriverTest, ReadsAListsOrderOnlyWhenATaskAskedForIsVisible) {
    insertTask(kOwn, "open-a", "OPEN", std::nullopt);
    insertTask(kOwn, "open-b", "OPEN", std::nullopt);
    insertTask(kOwn, "done-old", "COMPLETED", 10);
    insertTask(kOwn, "done-new", "COMPLETED", 20);
    // insertTask always writes list "l-1", so the update below moves this task to the other list.
    insertTask(kOwn, "elsewhere", "OPEN", std::nullopt);
    insertTask(kShared, "shared", "OPEN", std::nullopt);
    pool->write([](SqlConnection& writer) {
        writer.execute("UPDATE tasks SET list_id = 'l-2' WHERE id = 'elsewhere'");
    });
    const domain::Instant after10{.seconds = 10, .nanoseconds = 0};
    struct Case {
        const char* name;
        std::set<std::string> taskIds;
        std::vector<std::string> rows;
        // True when none of the tasks asked for is visible: the read then returns no rows and no
        // order, and the caller can keep the order it has.
        bool keepsOrder;
        // The task before the one open task asked for, which places it without the order.
        std::optional<std::optional<std::string>> placedAfter;
    };
    // In placedAfter the outer optional says whether a place is expected at all, and the inner one
    // is empty when the task is the first of the list. So "open-b" stands after "open-a", while
    // "open-a" has a place with nothing before it.
    const Case cases[] = {
        {"an open task", {"open-b"}, {"open-b"}, false, std::optional<std::string>("open-a")},
        {"the first open task", {"open-a"}, {"open-a"}, false, std::optional<std::string>()},
        {"two open tasks", {"open-a", "open-b"}, {"open-a", "open-b"}, false, std::nullopt},
        {"a completed task still shown", {"done-new"}, {"done-new"}, false, std::nullopt},
        {"a missing task with a visible one", {"gone", "open-a"}, {"open-a"}, false, std::nullopt},
        {"a deleted task", {"gone"}, {}, true, std::nullopt},
        {"a task of another list", {"elsewhere"}, {}, true, std::nullopt},
        {"a task of another workspace", {"shared"}, {}, true, std::nullopt},
        {"a task completed before the cut-off", {"done-old"}, {}, true, std::nullopt},
        {"nothing", {}, {}, true, std::nullopt},
    };
    // The reference for the cases that return the order: "done-old" is missing because it was
    // completed at exactly the cut-off.
    const auto fullOrder = idsOf(driver.readVisibleListTasks(kOwn, "l-1", after10, false));
    ASSERT_EQ(fullOrder, (std::vector<std::string>{"open-a", "open-b", "done-new"}));
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto read =
            driver.readVisibleListTasksAmong(kOwn, "l-1", after10, false, each.taskIds);
        EXPECT_EQ(idsOf(read.rows), each.rows);
        EXPECT_EQ(read.keepsOrder, each.keepsOrder);
        // One visible open task gives a place and no order. Several tasks, a completed one or a
        // missing one next to a visible one give the full order and no place. With nothing
        // visible, both are left out.
        if (each.placedAfter) {
            EXPECT_EQ(read.place, local_db::VisibleTaskPlace{.after = *each.placedAfter});
            EXPECT_EQ(read.order, std::vector<std::string>{});
        } else {
            EXPECT_EQ(read.place, std::nullopt);
            EXPECT_EQ(read.order, each.keepsOrder ? std::vector<std::string>{} : fullOrder);
        }
    }
}

// Each open task read alone is placed just after the task the full read gives before it: pinned
// ones by pin, the latest first, a pin's nanoseconds alone after them, then the others by place;
// equal order keys by id, both as UTF-16 code units.
TEST_F(SqlAccountDriverTest, PlacesAnOpenTaskReadAloneAfterTheTaskTheFullReadGivesBeforeIt) {
    // insertTask derives the order key from the id and sets no pin, so both are written over here.
    // The two pin halves are separate arguments, which allows a half pin.
    const auto open = [&](const std::string& id, const std::string& orderKey,
                          std::optional<std::int64_t> pinSeconds,
                          std::optional<std::int64_t> pinNanoseconds) {
        insertTask(kOwn, id, "OPEN", std::nullopt);
        pool->write([&](SqlConnection& writer) {
            writer.execute(
                "UPDATE tasks SET order_key = ?, pinned_at_seconds = ?, pinned_at_nanoseconds = ? "
                "WHERE id = ?",
                {boundText(orderKey), boundOptionalInteger(pinSeconds),
                 boundOptionalInteger(pinNanoseconds), boundText(id)});
        });
    };
    // Inserted before "u-a" with the same key, so the expected order cannot come from the order of
    // insertion.
    open("u-b", "m", std::nullopt, std::nullopt);
    open("u-a", "m", std::nullopt, std::nullopt);
    open("u-c", "a", std::nullopt, std::nullopt);
    // U+FF21 orders before U+1F600 in UTF-8 bytes but after it in UTF-16 code units.
    open("u-wide", "z\xef\xbc\xa1", std::nullopt, std::nullopt);
    open("u-astral", "z\xf0\x9f\x98\x80", std::nullopt, std::nullopt);
    open("p-old", "b", 100, 0);
    open("p-new", "c", 200, 0);
    open("p-new-later", "c", 200, 5);
    open("p-same", "a", 200, 5);
    // Only the seconds are set. In the full order this task comes after "p-new", whose pin has the
    // same seconds and 0 nanoseconds.
    open("p-seconds", "a", 200, std::nullopt);
    open("p-nanoseconds", "a", std::nullopt, 7);
    insertTask(kOwn, "done", "COMPLETED", std::nullopt);
    // "p-same" and "p-new-later" share the pin of 200 seconds and 5 nanoseconds, so their keys "a"
    // and "c" decide. The completed task stands last, after all open ones.
    const auto full = idsOf(driver.readVisibleListTasks(kOwn, "l-1", std::nullopt, false));
    ASSERT_EQ(full, (std::vector<std::string>{"p-same", "p-new-later", "p-new", "p-seconds",
                                              "p-old", "p-nanoseconds", "u-c", "u-a", "u-b",
                                              "u-astral", "u-wide", "done"}));
    for (std::size_t at = 0; at < full.size(); ++at) {
        SCOPED_TRACE(full[at]);
        const auto read =
            driver.readVisibleListTasksAmong(kOwn, "l-1", std::nullopt, false, {full[at]});
        // A half pin and a completed task are placed by the order.
        if (full[at] == "p-seconds" || full[at] == "p-nanoseconds" || full[at] == "done") {
            // There is no place to rely on in these cases, so the read falls back to returning the
            // whole order.
            EXPECT_EQ(read.place, std::nullopt);
            EXPECT_EQ(read.order, full);
            continue;
        }
        // The task before may itself be a half pin: "p-old" is placed after "p-seconds", and "u-c"
        // after "p-nanoseconds". The first task has a place whose after is empty, which is not the
        // same as having no place.
        EXPECT_EQ(read.place, local_db::VisibleTaskPlace{
                                  .after = at == 0 ? std::nullopt : std::optional(full[at - 1])});
        EXPECT_EQ(read.order, std::vector<std::string>{});
    }
}

TEST_F(SqlAccountDriverTest, SearchesFoldedTextsForTheQueryAsALiteral) {
    // Percent sign and underscore are wildcards of LIKE. Read as patterns, "50%" would also match
    // "Pay 500" and "a_b" would also match "axb"; each query must find only the task that contains
    // it literally.
    insertTask(kOwn, "percent", "OPEN", std::nullopt, 0, "Save 50% now");
    insertTask(kOwn, "five-hundred", "OPEN", std::nullopt, 0, "Pay 500");
    insertTask(kOwn, "underscore", "OPEN", std::nullopt, 0, "a_b");
    insertTask(kOwn, "letters", "OPEN", std::nullopt, 0, "axb");
    insertTask(kShared, "elsewhere", "OPEN", std::nullopt, 0, "Save 50% too");

    EXPECT_EQ(idsOf(driver.readTaskSearchMatches(kOwn, "50%", std::nullopt)),
              std::vector<std::string>{"percent"});
    EXPECT_EQ(idsOf(driver.readTaskSearchMatches(kOwn, "a_b", std::nullopt)),
              std::vector<std::string>{"underscore"});
}

TEST_F(SqlAccountDriverTest, SearchFindsEveryFoldedColumnInListOrder) {
    // The C++ literal holds a single backslash, and the title is folded to lower case on
    // insertion. The ids start with a to f, so list order can be read off them.
    insertTask(kOwn, "d-title", "OPEN", std::nullopt, 0, "Back\\slash");
    insertTask(kOwn, "c-note", "OPEN", std::nullopt);
    insertTask(kOwn, "b-reading", "COMPLETED", 10);
    insertTask(kOwn, "a-subtask", "OPEN", std::nullopt);
    insertTask(kOwn, "e-other", "OPEN", std::nullopt, 0, "back slash");
    insertTask(kShared, "f-elsewhere", "OPEN", std::nullopt, 0, "back\\slash");
    // Each matching task carries the text in another folded column: title, note, the title's
    // reading, and the reading of a subtask. "e-other" has the words split over its title and a
    // subtask, so it contains the whole text nowhere.
    pool->write([](SqlConnection& writer) {
        writer.execute(
            "UPDATE tasks SET note_normalized = 'a back\\slash note' WHERE id = 'c-note'");
        writer.execute(
            "UPDATE tasks SET title_reading_ja_normalized = 'back\\slash' WHERE id = 'b-reading'");
        // The values depend on the column order of subtasks: the ninth is the folded reading and
        // the last the workspace.
        writer.execute(
            "INSERT INTO subtasks VALUES (0, 's-1', 'a0', 1, 'a-subtask', 'x', 'x', NULL, "
            "'back\\slash', 'w-1'), (0, 's-2', 'a1', 1, 'e-other', 'x', 'back', NULL, NULL, "
            "'w-1')");
    });

    // The completed "b-reading" stands between open tasks, so search goes by place and does not
    // put open tasks first.
    EXPECT_EQ(idsOf(driver.readTaskSearchMatches(kOwn, "back\\slash", std::nullopt)),
              (std::vector<std::string>{"a-subtask", "b-reading", "c-note", "d-title"}));
    // A backslash inside the query is an ordinary character too, although it is a common escape
    // character for LIKE patterns.
    EXPECT_EQ(idsOf(driver.readTaskSearchMatches(kOwn, "k\\s", std::nullopt)),
              (std::vector<std::string>{"a-subtask", "b-reading", "c-note", "d-title"}));
    EXPECT_TRUE(driver.readTaskSearchMatches(kOwn, "back%slash", std::nullopt).empty());
}

TEST_F(SqlAccountDriverTest, RefoldsEverySearchColumnAndAcceptsAnyReading) {
    insertTask(kOwn, "t-1", "OPEN", std::nullopt, 0, "Task");
    // The letter "a" folds to itself, so the expected folding is this same text, and any
    // shortening would show.
    const std::string longReading(401, 'a');
    // The folded columns of the title, the note and the subtask are given outdated values. The
    // note itself is NULL, so its folding has to become NULL instead of staying as it was.
    pool->write([&longReading](SqlConnection& writer) {
        writer.execute(
            "UPDATE tasks SET title = 'カタカナ TITLE', title_normalized = 'stale', "
            "title_reading_ja = ?, note = NULL, note_normalized = 'stale'",
            {boundText(longReading)});
        writer.execute(
            "INSERT INTO subtasks VALUES (0, 's-1', 'a0', 1, 't-1', 'ＳＴＥＰ', 'stale', '', "
            "'stale', 'w-1')");
    });
    int notified = 0;
    const auto subscription = driver.subscribe([&notified] { ++notified; });

    driver.reindexTaskSearchProjections();

    // Reads the stored columns directly, so the check does not pass through the driver's own
    // decoding.
    const auto folded = pool->read([](SqlConnection& reader) {
        const auto task = *reader.fetchOne(
            "SELECT title_normalized, title_reading_ja_normalized, note_normalized FROM tasks");
        const auto subtask =
            *reader.fetchOne("SELECT text_normalized, text_reading_ja_normalized FROM subtasks");
        return std::vector{task.values()[0], task.values()[1], task.values()[2],
                           subtask.values()[0], subtask.values()[1]};
    });
    // Folding turns katakana into hiragana, capitals into lower case and full-width letters into
    // plain ones.
    EXPECT_EQ(folded,
              (std::vector{SQLiteValue::text("かたかな title"), SQLiteValue::text(longReading),
                           SQLiteValue::null(), SQLiteValue::text("step"), SQLiteValue::text("")}));
    // A task row and a subtask row were rewritten, but subscribers hear of the reindex once.
    EXPECT_EQ(notified, 1);
    // The search now finds the task through the new folding of its subtask's text.
    EXPECT_EQ(idsOf(driver.readTaskSearchMatches(kOwn, "step", std::nullopt)),
              std::vector<std::string>{"t-1"});
    subscription.unsubscribe();
}

// A folded column equal to the folding in its bytes but not in its storage class is no current
// folding: the reindex, which writes only the rows whose folding differs, rewrites it as text.
TEST_F(SqlAccountDriverTest, AReindexRewritesAFoldingStoredInAnotherClass) {
    insertTask(kOwn, "t-1", "OPEN", std::nullopt, 0, "Task");
    pool->write([](SqlConnection& writer) {
        // The cast keeps the characters and changes only the storage class, so a comparison by
        // content alone would call the row current and skip it.
        writer.execute("UPDATE tasks SET title_normalized = CAST('task' AS BLOB)");
        writer.execute(
            "INSERT INTO subtasks VALUES (0, 's-1', 'a0', 1, 't-1', 'Step', x'73746570', NULL, "
            "NULL, 'w-1')");
    });

    driver.reindexTaskSearchProjections();

    // typeof puts the storage class into the compared text, so a value left as a blob would show
    // up as "blob:".
    EXPECT_EQ(pool->read([](SqlConnection& reader) {
        return reader
            .fetchOne(
                "SELECT typeof(title_normalized) || ':' || title_normalized || ',' || "
                "(SELECT typeof(text_normalized) || ':' || text_normalized FROM subtasks) FROM "
                "tasks")
            ->values()
            .front();
    }),
              SQLiteValue::text("text:task,text:step"));
}

TEST_F(SqlAccountDriverTest, AReindexLeavesARowOfTheWrongClassAsStoredAndRefoldsTheOthers) {
    insertTask(kOwn, "t-1", "OPEN", std::nullopt, 0, "Task");
    insertTask(kOwn, "t-2", "OPEN", std::nullopt, 0, "Other");
    pool->write([](SqlConnection& writer) {
        // Both rows are outdated, so whatever is still 'stale' after the reindex was not
        // rewritten.
        writer.execute("UPDATE tasks SET title_normalized = 'stale'");
        // The note is now a blob, which makes the whole row of "t-1" unreadable although its title
        // is fine.
        writer.execute("UPDATE tasks SET note = x'00' WHERE id = 't-1'");
    });

    driver.reindexTaskSearchProjections();

    // The subquery sorts by id first, so the joined text has a fixed order.
    EXPECT_EQ(pool->read([](SqlConnection& reader) {
        return reader
            .fetchOne(
                "SELECT group_concat(id || ':' || title_normalized) FROM "
                "(SELECT * FROM tasks ORDER BY id)")
            ->values()
            .front();
    }),
              SQLiteValue::text("t-1:stale,t-2:other"));
    // The record names the table, the key of the row and the column at fault, so the row can be
    // found again.
    EXPECT_EQ(driver.unreadableRows(),
              (std::vector<local_db::LocalUnreadableRow>{{.table = "tasks",
                                                          .key = "workspace_id 'w-1', id 't-1'",
                                                          .reason = "invalid column \"note\""}}));
}

TEST_F(SqlAccountDriverTest, ReadsCollectionProgressFromTheCursorRow) {
    // The values follow the column order of the table: collection, document id, initial sync flag,
    // nanoseconds, seconds, workspace and reread flag. The first row has a finished initial sync
    // and no position yet.
    pool->write([](SqlConnection& writer) {
        writer.execute(
            "INSERT INTO sync_cursors VALUES ('LISTS', NULL, 1, NULL, NULL, 'w-1', 0), ('TASKS', "
            "'t-9', 0, 7, 1700000000, 'w-1', 1), ('COMMENTS', '', 1, 0, 1, 'w-1', 0), "
            "('LISTS', NULL, 1, NULL, NULL, 'w-2', 2)");
    });

    // No such row exists, so the default progress comes back. This is not an error and adds
    // nothing to the unreadable rows checked at the end.
    EXPECT_EQ(driver.readCollectionProgress(kShared, sync::SyncCollection::tasks),
              local_db::LocalSyncCollectionProgress{});
    EXPECT_EQ(driver.readCollectionProgress(kOwn, sync::SyncCollection::lists),
              (local_db::LocalSyncCollectionProgress{
                  .cursor = std::nullopt, .initialSyncCompleted = true, .rereadPending = false}));
    // Nanoseconds stand before seconds in the row, so the 7 and the 1700000000 would show if the
    // two were swapped.
    EXPECT_EQ(driver.readCollectionProgress(kOwn, sync::SyncCollection::tasks),
              (local_db::LocalSyncCollectionProgress{
                  .cursor = sync::SyncCursor{.collection = sync::SyncCollection::tasks,
                                             .documentId = "t-9",
                                             .updatedAt = {.seconds = 1700000000, .nanoseconds = 7},
                                             .workspaceId = kOwn},
                  .initialSyncCompleted = false,
                  .rereadPending = true}));
    // A position the cursor rules refuse, or a flag out of range, does not read: as no row.
    EXPECT_EQ(driver.readCollectionProgress(kOwn, sync::SyncCollection::comments),
              local_db::LocalSyncCollectionProgress{});
    EXPECT_EQ(driver.readCollectionProgress(kShared, sync::SyncCollection::lists),
              local_db::LocalSyncCollectionProgress{});
    // The two rows fail in different ways: the first is refused by the cursor rules with their own
    // code, the second has the flag value 2 in a column that holds only yes or no.
    EXPECT_EQ(driver.unreadableRows(), (std::vector<local_db::LocalUnreadableRow>{
                                           {.table = "sync_cursors",
                                            .key = "workspace_id 'w-1', collection 'COMMENTS'",
                                            .reason = "EMPTY_SYNC_DOCUMENT_ID"},
                                           {.table = "sync_cursors",
                                            .key = "workspace_id 'w-2', collection 'LISTS'",
                                            .reason = "invalid column \"reread_pending\""}}));
}

TEST_F(SqlAccountDriverTest, AnswersCountsAndQueuesOfTheBookkeepingTables) {
    // Asked before any task exists, so the later answer can only come from the inserted tasks.
    EXPECT_FALSE(driver.readUserCreatedTaskExists());
    insertTask(kOwn, "t-1", "OPEN", std::nullopt);
    insertTask(kOwn, "t-2", "OPEN", std::nullopt);
    driver.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
        transaction.replaceComments(kOwn, "t-1",
                                    {{.authorUserId = std::nullopt,
                                      .createdAtNanoseconds = 0,
                                      .createdAtSeconds = 1,
                                      .id = "c-1",
                                      .projectionVersion = 1,
                                      .taskId = "t-1",
                                      .text = "a",
                                      .updatedAtNanoseconds = 0,
                                      .updatedAtSeconds = 1,
                                      .workspaceId = "w-1"},
                                     {.authorUserId = std::nullopt,
                                      .createdAtNanoseconds = 0,
                                      .createdAtSeconds = 2,
                                      .id = "c-2",
                                      .projectionVersion = 1,
                                      .taskId = "t-1",
                                      .text = "b",
                                      .updatedAtNanoseconds = 0,
                                      .updatedAtSeconds = 2,
                                      .workspaceId = "w-1"}});
        // Two evictions for the same workspace: the list of workspaces must name it once, while
        // the list of evictions keeps both.
        for (const auto generation : {1, 2}) {
            transaction.writePendingAttachmentCacheEviction({local_db::WorkspaceCacheReconcile{
                .generation = generation, .workspaceId = kShared}});
        }
        // Written with the second workspace first, while the read returns "w-1" before "w-2". The
        // row of "u-2" must not show among those of "u-1".
        transaction.insertPendingWorkspaceArtifactCleanup(domain::UserId{"u-1"}, kShared);
        transaction.insertPendingWorkspaceArtifactCleanup(domain::UserId{"u-1"}, kOwn);
        transaction.insertPendingWorkspaceArtifactCleanup(domain::UserId{"u-2"}, kOwn);
    });

    EXPECT_TRUE(driver.readUserCreatedTaskExists());
    EXPECT_EQ(driver.readWorkspaceTaskCount(kOwn), 2);
    EXPECT_EQ(driver.readWorkspaceTaskCount(kShared), 0);
    // "t-2" has no comments and is absent from the map; it is not listed with a count of 0.
    EXPECT_EQ(driver.readTaskCommentCounts(kOwn),
              (std::unordered_map<domain::TaskId, std::int64_t>{{domain::TaskId{"t-1"}, 2}}));
    EXPECT_EQ(driver.readPendingAttachmentCacheEvictionWorkspaceIds(), std::vector{kShared});
    EXPECT_EQ(driver.readPendingAttachmentCacheEvictions(kShared).size(), 2u);
    EXPECT_EQ(driver.readPendingWorkspaceArtifactCleanups(domain::UserId{"u-1"}),
              (std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>{
                  {.userId = domain::UserId{"u-1"}, .workspaceId = kOwn},
                  {.userId = domain::UserId{"u-1"}, .workspaceId = kShared}}));
    EXPECT_EQ(driver.readRawDocument("never/stored"), std::nullopt);
}

TEST_F(SqlAccountDriverTest, PagesStoredDocumentsPastTheUserConfiguration) {
    driver.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
        // The two paths leave a gap, into which the configuration document goes below.
        for (const char* path : {"a/1", "c/1"}) {
            transaction.upsertRawDocument({.documentId = "1",
                                           .documentPath = path,
                                           .entityKind = local_db::LocalSyncEntityKind::list,
                                           .receivedAtMilliseconds = 1,
                                           .recordState = local_db::LocalSyncRecordState::active,
                                           .taggedPayload = "{}",
                                           .updatedAtNanoseconds = 0,
                                           .updatedAtSeconds = 1,
                                           .workspaceId = "w-1"});
        }
    });
    // The path "b/u" sorts between the other two, so the page has to step over it and go on.
    pool->write([](SqlConnection& writer) {
        writer.execute(
            "INSERT INTO firestore_raw_documents VALUES ('u', 'b/u', 'USER_CONFIG', 1, 'ACTIVE', "
            "'{}', 0, 1, NULL)");
    });

    std::vector<local_db::LocalRawDocumentReadResult> page;
    driver.transaction([&page](local_db::LocalInitialSyncTransaction& transaction) {
        // With no starting path and a limit of 100, this one page would hold all three documents
        // if none were left out.
        page = transaction.readRawDocumentsAfter(std::nullopt, 100);
    });

    ASSERT_EQ(page.size(), 2u);
    // Finding "c/1" second shows that the page did not end at the document it left out.
    EXPECT_EQ(page[1].documentPath().value, "c/1");
    EXPECT_EQ(driver.readRawDocument("a/1")->documentPath.value, "a/1");
}

TEST_F(SqlAccountDriverTest, ReadsOpenTasksDueBeforeTheBoundInWholeSeconds) {
    insertTask(kOwn, "due-at-bound", "OPEN", std::nullopt);
    insertTask(kOwn, "due-before", "OPEN", std::nullopt);
    insertTask(kOwn, "recurring", "OPEN", std::nullopt);
    insertTask(kOwn, "undated", "OPEN", std::nullopt);
    insertTask(kOwn, "done", "COMPLETED", 1);
    pool->write([](SqlConnection& writer) {
        // The bound of 100 is exclusive, so a task due at exactly 100 is left out. The completed
        // task gets the same time and is excluded by its status as well.
        writer.execute(
            "UPDATE tasks SET due_at_seconds = 100, due_at_nanoseconds = 0 WHERE id = "
            "'due-at-bound' OR id = 'done'");
        // One nanosecond short of the bound still counts as before it, since only the whole
        // seconds are compared.
        writer.execute(
            "UPDATE tasks SET due_at_seconds = 99, due_at_nanoseconds = 999999999 "
            "WHERE id = 'due-before'");
        // A recurring task without a due date is judged by the time it appeared. At 99 seconds and
        // 0 nanoseconds it comes ahead of "due-before", although its order key sorts later.
        writer.execute(
            "UPDATE tasks SET recurrence_json = '{}', appeared_at_seconds = 99, "
            "appeared_at_nanoseconds = 0 WHERE id = 'recurring'");
    });

    EXPECT_EQ(idsOf(driver.readOpenTasksDueBefore(kOwn, 100)),
              (std::vector<std::string>{"recurring", "due-before"}));
}

// Today's read after each commit visits the dated and the recurring undated open tasks alone:
// SQLite searches the two partial indexes, also once it has statistics of a workspace of mostly
// undated open tasks.
TEST_F(SqlAccountDriverTest, ReadsOpenTasksDueBeforeThroughTheDueIndexesAlone) {
    // These tasks have neither a due date nor a recurrence, so a plan that searched by workspace
    // and status alone would visit all 40 in vain.
    for (int index = 0; index < 40; ++index) {
        insertTask(kOwn, "undated-" + std::to_string(index), "OPEN", std::nullopt);
    }
    insertTask(kOwn, "dated", "OPEN", std::nullopt);
    insertTask(kOwn, "recurring", "OPEN", std::nullopt);
    pool->write([](SqlConnection& writer) {
        writer.execute(
            "UPDATE tasks SET due_at_seconds = 50, due_at_nanoseconds = 0 WHERE id = 'dated'");
        writer.execute(
            "UPDATE tasks SET recurrence_json = '{}', appeared_at_seconds = 40, "
            "appeared_at_nanoseconds = 0 WHERE id = 'recurring'");
    });
    // The run without statistics has to come first, because ANALYZE stores its results in the
    // database and they would still apply afterwards.
    for (const bool analyzed : {false, true}) {
        SCOPED_TRACE(analyzed ? "with statistics" : "without statistics");
        if (analyzed) {
            pool->write([](SqlConnection& writer) { writer.execute("ANALYZE"); });
        }
        // The bound is passed twice, once for the due time and once for the time of appearance.
        const auto plan =
            testing::queryPlan(*pool, kOpenTasksDueBeforeQuery,
                               {boundText(kOwn.value), boundInteger(std::int64_t{100}),
                                boundInteger(std::int64_t{100})});
        // The plan is compared as exact text, so a changed index, a changed query or other wording
        // from SQLite fails here. The two searches do not deliver one common order, hence the
        // temporary sort at the end.
        EXPECT_EQ(plan,
                  (std::vector<std::string>{
                      "MULTI-INDEX OR", "INDEX 1",
                      "SEARCH tasks USING INDEX tasks_by_due (workspace_id=? AND status=? AND "
                      "due_at_seconds>? AND due_at_seconds<?)",
                      "INDEX 2",
                      "SEARCH tasks USING INDEX tasks_recurring_undated (workspace_id=? AND "
                      "status=? AND appeared_at_seconds<?)",
                      "USE TEMP B-TREE FOR ORDER BY"}));
        // The plan alone does not prove the result: "recurring" appeared at 40 and comes before
        // "dated", due at 50, with and without statistics.
        EXPECT_EQ(idsOf(driver.readOpenTasksDueBefore(kOwn, 100)),
                  (std::vector<std::string>{"recurring", "dated"}));
    }
}

}  // namespace
}  // namespace quorla::persistence
