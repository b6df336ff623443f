/*
 * Plants rows in an account database, opens a session over the file, and checks both what the
 * session returns and what a fresh pool finds stored afterwards. The application's opening is
 * asynchronous: it reindexes, repairs the list outbox before the task outbox, and rebuilds
 * projections from stored documents. The extension's opening is a plain call that leaves the
 * planted state as it was. Planting closes its own database before the session opens, and the
 * table-driven tests delete the account's files before each case because the cases share one user
 * id.
 */
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/List/ListLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "LocalDBModel/Repository/LocalOutboxError.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/Outbox/SqlOutboxAppend.h"
#include "Persistence/testing/CapturedWarnings.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/testing/TaskMutationSamples.h"

#include "AccountDatabase/AccountDatabaseFixture.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

domain::Task taskWithId(const std::string& id) {
    auto task = domain::testing::minimalTask();
    task.id = domain::TaskId{id};
    return task;
}

class AccountDatabaseSessionTest : public testing::AccountDatabaseFixture {
protected:
    // Opens the application's database of "u-1" bare, runs `plant` with a driver over it and
    // closes it again.
    void plant(const std::function<void(SqlAccountDriver&, SqlConnectionPool&)>& body) {
        // Opening through AccountDatabase migrates the file but runs none of the session's
        // preparation, so the planted damage and stale values are still there when the session
        // opens later.
        auto database = AccountDatabase::open(kUser, std::nullopt, environment);
        SqlAccountDriver driver(database.pool(), [] {});
        body(driver, *database.pool());
        database.close();
    }

    // Leaves one list entry, "op-list", in flight. It is appended in one transaction and marked in
    // a second, so the row has the same shape as one left behind when sending was cut short. A
    // repair turns its state back to QUEUED, which is how the tests tell whether the repair ran.
    static void appendListInFlight(SqlAccountDriver& driver, SqlConnectionPool& pool) {
        pool.write([](SqlConnection& writer) {
            appendListOutboxEntry(
                writer, local_db::testing::listMutation("op-list", "l-1",
                                                        {sync::RenameListCommand{{"Errands"}}}));
        });
        driver.listOutboxTransaction(
            [](auto& outbox) { outbox.markInFlight({sync::LocalOperationId{"op-list"}}); });
    }

    // Writes the projected `tasks` row alone, with no raw document behind it, so the rebuild has
    // no source for this task and the row must survive by itself.
    static void storeTaskRow(SqlAccountDriver& driver, const domain::Task& task) {
        driver.transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
            transaction.upsertTask(local_db::ProjectionConverter::toTaskProjection(
                task, local_db::kCurrentProjectionVersion));
        });
    }

    // Writes the raw document alone. A `tasks` row for it appears later only if the rebuild
    // converts the document, so counting such rows measures the rebuild.
    static void storeTaskDocument(SqlAccountDriver& driver, const domain::Task& task) {
        driver.transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
            transaction.upsertRawDocument(
                local_db::rawDocumentRecord(local_db::testing::taskRawDocument(task, 1)));
        });
    }

    // Every value of the one row `sql` selects, each as stored, read through a pool of its own.
    std::vector<SQLiteValue> rowValues(const std::string& sql) {
        SqlConnectionPool pool(accountFile(kUser));
        return pool.read([&](SqlConnection& reader) {
            const auto rows = reader.fetchAll(sql);
            // A non-fatal check, since ASSERT macros cannot be used in a lambda that returns a
            // value. The test for empty below then keeps front() from being called on no rows.
            EXPECT_EQ(rows.size(), 1U) << sql;
            return rows.empty() ? std::vector<SQLiteValue>{} : rows.front().values();
        });
    }

    // The first value `sql` selects, read through a pool of its own after the session is gone.
    SQLiteValue scalar(const std::string& sql) {
        SqlConnectionPool pool(accountFile(kUser));
        return pool.read([&](SqlConnection& reader) {
            const auto row = reader.fetchOne(sql);
            // A missing row reads as SQL null, so a comparison with an expected text or integer
            // fails with a readable message and no access past the end.
            return row ? row->values().at(0) : SQLiteValue::null();
        });
    }

    // Drives the asynchronous opening to its end and hands back the session, or lets the opening's
    // exception through. A test that must look at the file between completion and the rethrow
    // calls AccountDatabaseSession::open itself.
    AccountDatabaseSession openSession(local_db::LocalProjectionRebuildConverter converter =
                                           &local_db::testing::rebuildConversionOf) {
        return runtime::runToCompletion(
            AccountDatabaseSession::open(kUser, std::nullopt, environment, std::move(converter)));
    }

    const std::string kUser = "u-1";
};

TEST_F(AccountDatabaseSessionTest, OpenReindexesRepairsBothOutboxesAndRebuildsTheProjections) {
    // The fixture clock stands at 1'700'000'000'123.9, and this is its whole-millisecond part. The
    // leases below are placed on either side of it.
    const double now = 1'700'000'000'123;
    plant([&](SqlAccountDriver& driver, SqlConnectionPool& pool) {
        appendListInFlight(driver, pool);
        pool.write([&](SqlConnection& writer) {
            const auto deletion = [](const std::string& operationId) {
                return sync::testing::taskMutation(operationId, "t-1", {sync::DeleteTaskCommand{}},
                                                   "w-1");
            };
            // Appended as queued and without a lease; markInFlight further down moves it on. In
            // flight with no lease is the state the opening must return to QUEUED.
            appendTaskOutboxEntry(writer, {deletion("op-app"), sync::OutboxStatus::queued},
                                  std::nullopt);
            // A lease ending exactly at `now` counts as expired, so this entry goes back to
            // QUEUED. The next one ends a single millisecond later, is still held by the widget
            // and must stay IN_FLIGHT.
            appendTaskOutboxEntry(writer, {deletion("op-expired"), sync::OutboxStatus::inFlight},
                                  local_db::WidgetTaskMutationLease{"widget", now});
            appendTaskOutboxEntry(writer, {deletion("op-leased"), sync::OutboxStatus::inFlight},
                                  local_db::WidgetTaskMutationLease{"widget", now + 1});
            // Written as raw SQL because the payload is not JSON and could not come from a
            // mutation object. Sequence 50 places it after the three entries above and is the
            // number the warning must name. The repair cannot read the row, so its state stays
            // IN_FLIGHT.
            writer.execute(
                "INSERT INTO outbox (sequence, local_operation_id, workspace_id, task_id, state, "
                "command_kind, tagged_payload) VALUES (50, 'op-bad', 'w-1', 't-1', 'IN_FLIGHT', "
                "'DELETE_TASK', 'not json')");
        });
        driver.outboxTransaction(
            [](auto& outbox) { outbox.markInFlight({sync::LocalOperationId{"op-app"}}); });
        storeTaskRow(driver, taskWithId("t-kept"));
        // Spoils the derived column while "t-kept" is still the only task row. Reindexing has to
        // compute it again from the title, which gives "buy milk".
        pool.write([](SqlConnection& writer) {
            writer.execute("UPDATE tasks SET title_normalized = 'stale'");
        });
        // Adding 1000 keeps the ids the same width, from "t-stored-1000" to "t-stored-1100". They
        // share a prefix that "t-kept" lacks, so the LIKE below counts rebuilt rows alone.
        for (int index = 0; index < 101; ++index) {
            storeTaskDocument(driver, taskWithId("t-stored-" + std::to_string(1000 + index)));
        }
    });
    // Created after planting, so the count below covers the warnings of the opening and not those
    // of the setup.
    const testing::CapturedWarnings warnings;

    auto session = openSession();
    session.close();

    // The inner query fixes the order by sequence before group_concat joins the rows, so the
    // result can be compared as one string.
    EXPECT_EQ(
        scalar("SELECT group_concat(local_operation_id || ':' || state) FROM "
               "(SELECT * FROM outbox ORDER BY sequence)"),
        SQLiteValue::text("op-app:QUEUED,op-expired:QUEUED,op-leased:IN_FLIGHT,op-bad:IN_FLIGHT"));
    EXPECT_EQ(scalar("SELECT state FROM list_outbox"), SQLiteValue::text("QUEUED"));
    EXPECT_EQ(scalar("SELECT title_normalized FROM tasks WHERE id = 't-kept'"),
              SQLiteValue::text("buy milk"));
    EXPECT_EQ(scalar("SELECT count(*) FROM tasks WHERE id LIKE 't-stored-%'"),
              SQLiteValue::integer(101));
    // One bad row yields exactly one warning and a count of one, and it does not stop the healthy
    // entries around it from being repaired.
    ASSERT_EQ(warnings.messages().size(), 1U);
    EXPECT_EQ(warnings.countContaining("outbox row sequence 50 does not read"), 1);
    EXPECT_EQ(session.unreadableRowCount, 1U);
}

// Breaks one preparation step per case by dropping a table it needs, then checks three things: the
// pool is closed once the opening finishes, the error arrives with its own type, and work
// committed by an earlier step is kept.
TEST_F(AccountDatabaseSessionTest, AFailedPreparationClosesThePoolAndIsThrownUnchanged) {
    struct Case {
        const char* name;
        std::function<void(SqlAccountDriver&, SqlConnectionPool&)> plant;
        std::function<void(const std::exception_ptr&)> expectError;
        local_db::LocalProjectionRebuildConverter converter =
            &local_db::testing::rebuildConversionOf;
        // The state of the list outbox row afterwards: a repair that ran before the failure stays.
        std::optional<SQLiteValue> listState{};
    };
    // Builds a checker from a sample error whose type alone matters. The value is ignored, so
    // SqlDatabaseError(1, "") does not demand code 1 or an empty message. The returned function
    // rethrows the captured exception and expects that type.
    const auto refused = []<class Error>(const Error&) {
        return [](const std::exception_ptr& error) {
            EXPECT_THROW(std::rethrow_exception(error), Error);
        };
    };
    const std::vector<Case> cases{
        {.name = "reindexing",
         .plant =
             [](SqlAccountDriver& driver, SqlConnectionPool& pool) {
                 // Reindexing reads a task together with its subtasks, so the missing table
                 // surfaces as a bare SqlDatabaseError. The outbox and rebuild cases below expect
                 // the error types of their own layers.
                 storeTaskRow(driver, taskWithId("t-1"));
                 pool.write([](SqlConnection& writer) { writer.execute("DROP TABLE subtasks"); });
             },
         .expectError = refused(SqlDatabaseError(1, ""))},
        {.name = "list outbox repair",
         .plant =
             [](SqlAccountDriver&, SqlConnectionPool& pool) {
                 pool.write(
                     [](SqlConnection& writer) { writer.execute("DROP TABLE list_outbox"); });
             },
         .expectError = refused(local_db::LocalOutboxError{})},
        {.name = "task outbox repair after the list outbox's",
         .plant =
             [](SqlAccountDriver& driver, SqlConnectionPool& pool) {
                 // The list outbox is intact and holds an entry in flight, while the task outbox
                 // is gone. Finding the list entry QUEUED afterwards shows that the list repair
                 // ran first and was committed on its own, not rolled back with the later failure.
                 appendListInFlight(driver, pool);
                 pool.write([](SqlConnection& writer) { writer.execute("DROP TABLE outbox"); });
             },
         .expectError = refused(local_db::LocalOutboxError{}),
         .listState = SQLiteValue::text("QUEUED")},
        {.name = "rebuild",
         .plant =
             [](SqlAccountDriver& driver, SqlConnectionPool& pool) {
                 storeTaskDocument(driver, taskWithId("t-1"));
                 pool.write([](SqlConnection& writer) {
                     writer.execute("DROP TABLE firestore_raw_documents");
                 });
             },
         .expectError = refused(local_db::LocalSyncWriteError{})}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Brings the account back to nothing, so a table dropped by the previous case exists again
        // when planting reopens and migrates the file.
        AccountDatabase::deleteFiles(kUser, std::nullopt, environment);
        plant(row.plant);

        auto opening =
            AccountDatabaseSession::open(kUser, std::nullopt, environment, row.converter);
        // Waits for readiness without taking the result. The exception stays inside the opening,
        // which allows the log file to be checked before it is rethrown.
        ASSERT_TRUE(runtime::runUntil([&opening] { return opening.isReady(); }));
        // Closed by the time the opening has finished.
        EXPECT_FALSE(hasWriteAheadLog(kUser));

        std::exception_ptr failure;
        try {
            (void)runtime::runToCompletion(std::move(opening));
        } catch (...) {
            // Kept as a pointer because the expected type differs between cases; the case's own
            // checker rethrows it.
            failure = std::current_exception();
        }

        // Fatal on purpose: rethrowing a null exception_ptr is undefined, so the checker must not
        // run when the opening succeeded.
        ASSERT_TRUE(failure);
        row.expectError(failure);
        if (row.listState) {
            EXPECT_EQ(scalar("SELECT state FROM list_outbox"), *row.listState);
        }
    }
}

// One damaged row or document never locks the account out: the opening reports it and goes on,
// the row stays exactly as stored, and every healthy task reads.
TEST_F(AccountDatabaseSessionTest, ADamagedRowIsKeptReportedAndSkippedAndTheAccountOpens) {
    struct Case {
        const char* name;
        // Plants the damage over stored documents of "t-ok" and "t-1".
        std::function<void(SqlConnection&)> damage;
        // Selects the damaged row.
        std::string damagedRow;
        // The table and key are matched twice, against the driver's list of unreadable rows and,
        // joined as "<table> row <key>", against the warning text.
        std::string reportedTable;
        std::string reportedKey;
        std::vector<std::string> healthyTasks;
    };
    const std::string taskPath = "workspaces/w-1/tasks/t-1";
    // A ledger row of `table` for t-1's document, its other columns `values` (SQL literals).
    const auto ledgerRow = [&](const char* name, const std::string& table,
                               const std::string& values) {
        // The inner lambda captures by copy, since `table` and `values` are parameters that are
        // gone by the time a case runs its damage. Both tasks stay healthy in these cases because
        // the damage sits in a separate ledger and not in a task row or its document.
        return Case{.name = name,
                    .damage =
                        [=](SqlConnection& writer) {
                            writer.execute("INSERT INTO " + table + " VALUES (?, " + values + ")",
                                           {SQLiteValue::text(taskPath)});
                        },
                    .damagedRow = "SELECT * FROM " + table,
                    .reportedTable = table,
                    .reportedKey = "document_path '" + taskPath + "'",
                    .healthyTasks = {"t-1", "t-ok"}};
    };
    const std::vector<Case> cases{
        ledgerRow("a deletion of kind LIST on a task path", "confirmed_deletions",
                  "'w-1', 'LIST', 0"),
        ledgerRow("a placement revision stored as text", "confirmed_placements",
                  "'TASK', 'w-1', 'seven', 'O~z', 'l-1', 1"),
        ledgerRow("a deletion's entity kind stored as a blob", "confirmed_deletions",
                  "'w-1', x'5441534b', 0"),
        ledgerRow("a placement's entity kind stored as a blob", "confirmed_placements",
                  "x'5441534b', 'w-1', 9, 'O~z', 'l-1', 1"),
        {.name = "a stored document's entity kind stored as a blob",
         .damage =
             [&](SqlConnection& writer) {
                 writer.execute(
                     "UPDATE firestore_raw_documents SET entity_kind = x'5441534b' WHERE "
                     "document_path = ?",
                     {SQLiteValue::text(taskPath)});
             },
         .damagedRow = "SELECT * FROM firestore_raw_documents WHERE document_id = 't-1'",
         .reportedTable = "firestore_raw_documents",
         .reportedKey = "document_path '" + taskPath + "'",
         // Its task row was stored before and reads.
         .healthyTasks = {"t-1", "t-ok"}},
        {.name = "a task row with a note stored as a blob",
         .damage =
             [&](SqlConnection& writer) {
                 // The document goes first, so the rebuild has nothing to write the row from
                 // again. The blob note is then still in place when the tasks are read, and "t-1"
                 // has to be skipped.
                 writer.execute("DELETE FROM firestore_raw_documents WHERE document_path = ?",
                                {SQLiteValue::text(taskPath)});
                 writer.execute("UPDATE tasks SET note = x'00' WHERE id = 't-1'");
             },
         .damagedRow = "SELECT * FROM tasks WHERE id = 't-1'",
         .reportedTable = "tasks",
         .reportedKey = "workspace_id 'w-1', id 't-1'",
         .healthyTasks = {"t-ok"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        AccountDatabase::deleteFiles(kUser, std::nullopt, environment);
        plant([&](SqlAccountDriver& driver, SqlConnectionPool& pool) {
            // Both tasks get a row and a document, so one healthy task is always stored beside the
            // damaged one and a failure to skip just the bad row would show.
            for (const char* id : {"t-ok", "t-1"}) {
                storeTaskRow(driver, taskWithId(id));
                storeTaskDocument(driver, taskWithId(id));
            }
            pool.write(each.damage);
        });
        // Taken after planting has closed and before the session opens. Comparing it with a later
        // read shows that the opening neither mended nor removed the damaged row, storage classes
        // included.
        const auto stored = rowValues(each.damagedRow);
        const testing::CapturedWarnings warnings;

        auto session = openSession();
        // Calls the observation's reader once and directly, without subscribing to changes. This
        // and the driver's report must come before close(), after which reads throw.
        const auto tasks = session.initialSyncRepository
                               .observeVisibleListTasks(domain::WorkspaceId{"w-1"},
                                                        domain::ListId{"l-1"}, std::nullopt, false)
                               .reader();
        const auto reported = session.driver->unreadableRows();
        const auto unreadableAtOpening = session.unreadableRowCount;
        session.close();

        EXPECT_EQ(rowValues(each.damagedRow), stored);
        ASSERT_TRUE(tasks.has_value());
        std::vector<std::string> ids;
        for (const auto& task : *tasks) {
            ids.push_back(task.id.value);
        }
        // Sorted because the order of the list is not in question here; the expected ids are
        // written in sorted order, with "t-1" before "t-ok".
        std::ranges::sort(ids);
        EXPECT_EQ(ids, each.healthyTasks);
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.front().table, each.reportedTable);
        EXPECT_EQ(reported.front().key, each.reportedKey);
        EXPECT_GE(unreadableAtOpening, 1U);
        // Exactly one warning, even though both the opening and the read after it may meet the
        // same row.
        EXPECT_EQ(warnings.countContaining(each.reportedTable + " row " + each.reportedKey), 1);
    }
}

TEST_F(AccountDatabaseSessionTest, TheExtensionsSessionPreparesNothingAndReadsTheWidgetData) {
    const auto workspace = domain::makeWorkspace(
        domain::WorkspaceId{"w-1"}, domain::WorkspaceKind::personal,
        {domain::testing::membershipOf(kUser, domain::MembershipRole::owner, "w-1")}, "Mine", true);
    const auto list = domain::ListLogic::createList({.id = domain::ListId{"l-1"},
                                                     .name = "Inbox",
                                                     .orderKey = domain::OrderKey{"O~a"},
                                                     .workspaceId = workspace.id})
                          .value();
    // Plants everything the widget needs, along with two things the application's opening would
    // change: a list entry in flight and a stale normalized title. Both are checked again at the
    // end.
    plant([&](SqlAccountDriver& driver, SqlConnectionPool& pool) {
        appendListInFlight(driver, pool);
        // User, access, workspace, memberships and list are stored in one transaction and linked
        // by the same ids, because the snapshot starts from the user and has to reach the list and
        // its task through them.
        driver.transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
            transaction.upsertUser({.id = domain::CanonicalText{kUser},
                                    .personalWorkspaceId = domain::CanonicalText{"w-1"},
                                    .projectionVersion = 1});
            transaction.replaceUserWorkspaceAccess(
                domain::UserId{kUser},
                {{.projectionVersion = 1, .userId = {kUser}, .workspaceId = {"w-1"}}});
            const auto projection =
                local_db::ProjectionConverter::toWorkspaceProjection(workspace, {1});
            transaction.upsertWorkspace(projection.workspace);
            transaction.replaceMemberships(workspace.id, projection.memberships);
            transaction.upsertList(local_db::ProjectionConverter::toListProjection(list, {1}));
        });
        storeTaskRow(driver, domain::testing::minimalTask());
        pool.write([](SqlConnection& writer) {
            writer.execute("UPDATE tasks SET title_normalized = 'stale'");
        });
    });

    // A direct call with no event loop to drive, unlike the application's opening.
    auto session = AccountDatabaseSession::openForExtension(kUser, std::nullopt, environment);
    const auto snapshot = session.driver->readWidgetDatabase(domain::UserId{kUser});
    session.close();
    // The driver outlives close(), but its pool refuses work. The refusal is thrown and does not
    // come back as an empty snapshot.
    EXPECT_THROW((void)session.driver->readWidgetDatabase(domain::UserId{kUser}), SqlDatabaseError);

    ASSERT_TRUE(snapshot.has_value());
    ASSERT_EQ(snapshot->workspaces.size(), 1U);
    // Compared with the domain objects the rows were made from, so the test covers the whole way
    // into the projection and back.
    EXPECT_EQ(snapshot->workspaces[0].workspace, workspace);
    EXPECT_EQ(snapshot->workspaces[0].lists, std::vector{list});
    EXPECT_EQ(snapshot->workspaces[0].tasks, std::vector{domain::testing::minimalTask()});
    // Still in flight and, below, still stale: the extension must not requeue entries the
    // application may be sending at that moment, nor rewrite its rows.
    EXPECT_EQ(scalar("SELECT state FROM list_outbox"), SQLiteValue::text("IN_FLIGHT"));
    EXPECT_EQ(scalar("SELECT title_normalized FROM tasks"), SQLiteValue::text("stale"));
}

}  // namespace
}  // namespace quorla::persistence
