/*
 * Runs outbox transactions against a test store and looks at their effects from outside: the
 * outbox rows, the confirmed deletions, the task projection, the raw document and the change
 * notifications. Rows are planted first, either queued through the append path or inserted
 * directly, then a transaction body claims, requeues or settles them. Plain SQL reads the result
 * back once the transaction has ended, so the checks see what was committed or rolled back. The
 * notification counter is shared by the whole fixture and runs on through a test, so each expected
 * count covers the steps since the start or the last reset.
 */
#include "Persistence/Outbox/SqlTaskOutboxTransaction.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Repository/LocalOutboxError.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedPlacementLogic.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "Outbox/SqlOutboxStore.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Outbox/SqlOutboxAppend.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::persistence {
namespace {

using local_db::LocalRepositoryWriteError;
using local_db::SQLiteValue;

const domain::WorkspaceId kTaskOutboxWorkspace{"w-1"};
const domain::TaskId kSettledTask{"t-1"};

class SqlTaskOutboxTransactionTest : public ::testing::Test {
protected:
    // Each entry deletes the same task, t-1 in w-1, so entries differ by operation id alone. The
    // append goes through the pool's writer and not through the outbox transaction under test.
    void appendQueued(const std::string& operationId) {
        store.pool().write([&](SqlConnection& writer) {
            appendTaskOutboxEntry(writer,
                                  {sync::testing::taskMutation(operationId, "t-1",
                                                               {sync::DeleteTaskCommand{}}, "w-1"),
                                   sync::OutboxStatus::queued},
                                  std::nullopt);
        });
    }

    // Gives the first column of the first row. A query that finds no row gives SQL null, so a
    // missing row shows up as a failed comparison and not as a read of an empty result.
    SQLiteValue scalar(const std::string& sql) {
        return store.pool().read([&](SqlConnection& reader) {
            const auto row = reader.fetchOne(sql);
            return row ? row->values().front() : SQLiteValue::null();
        });
    }

    void inTransaction(const std::function<void(local_db::LocalTaskOutboxTransaction&)>& body) {
        store.driver().outboxTransaction(body);
    }

    testing::SqlOutboxStore store;
    int notifications = 0;
    // Declared after the store and the counter because the callback increments the counter:
    // members are destroyed in reverse order, so the subscription goes first.
    local_db::ReactiveQuerySubscription subscription =
        store.driver().subscribe([this] { ++notifications; });
};

TEST_F(SqlTaskOutboxTransactionTest, ClaimsMoveTheDeliveryAndARefusedClaimUndoesTheEarlierOnes) {
    appendQueued("op-1");
    appendQueued("op-2");
    // Claims op-2 while op-1 is still queued ahead of it, so a claim goes by the id it is given
    // and not by queue position.
    inTransaction([](auto& outbox) { outbox.markInFlight({sync::LocalOperationId{"op-2"}}); });
    EXPECT_EQ(notifications, 0);
    // The state column and the delivery kind inside the payload hold the same fact twice and must
    // move together: QUEUED with QUEUED, IN_FLIGHT with APP.
    EXPECT_EQ(scalar("SELECT group_concat(state || ':' || json_extract(tagged_payload, "
                     "'$.delivery.kind') || ':' || json_extract(tagged_payload, "
                     "'$.mutation.localOperationId')) FROM outbox"),
              SQLiteValue::text("QUEUED:QUEUED:op-1,IN_FLIGHT:APP:op-2"));

    EXPECT_THROW(
        inTransaction([](auto& outbox) {
            // The order matters: op-1 can be claimed and is taken first, then op-2 is refused
            // because it is already in flight. With op-2 first, nothing would have been written
            // that needs undoing.
            outbox.markInFlight({sync::LocalOperationId{"op-1"}, sync::LocalOperationId{"op-2"}});
        }),
        LocalRepositoryWriteError);
    EXPECT_EQ(scalar("SELECT state FROM outbox WHERE local_operation_id = 'op-1'"),
              SQLiteValue::text("QUEUED"));

    inTransaction([](auto& outbox) { outbox.requeueInFlight({sync::LocalOperationId{"op-2"}}); });
    EXPECT_EQ(scalar("SELECT state || ':' || json_extract(tagged_payload, '$.delivery.kind') "
                     "FROM outbox WHERE local_operation_id = 'op-2'"),
              SQLiteValue::text("QUEUED:QUEUED"));
    // Claiming, the refused claim and requeueing all leave the subscriber uncalled.
    EXPECT_EQ(notifications, 0);
}

TEST_F(SqlTaskOutboxTransactionTest, RequeueOfTheApplicationsEntriesPassesOverACorruptRow) {
    appendQueued("op-1");
    inTransaction([](auto& outbox) { outbox.markInFlight({sync::LocalOperationId{"op-1"}}); });
    // The state column says IN_FLIGHT, but the payload is not JSON, so who holds the delivery
    // cannot be read from it.
    store.insertTaskRow({.commandKind = SQLiteValue::text("DELETE_TASK"),
                         .localOperationId = SQLiteValue::text("op-bad"),
                         .sequence = SQLiteValue::integer(5),
                         .state = SQLiteValue::text("IN_FLIGHT"),
                         .taggedPayload = SQLiteValue::text("not json"),
                         .taskId = SQLiteValue::text("t-1"),
                         .workspaceId = SQLiteValue::text("w-1")});

    // The sweep requeues op-1 and leaves the unreadable row as it was; one bad row does not stop
    // the others from being released.
    inTransaction([](auto& outbox) { outbox.requeueAppInFlight(); });
    EXPECT_EQ(scalar("SELECT group_concat(local_operation_id || ':' || state) FROM outbox"),
              SQLiteValue::text("op-1:QUEUED,op-bad:IN_FLIGHT"));
    // Naming the same row by its id is stricter than the sweep: it throws the corruption error
    // where the sweep moves on.
    EXPECT_THROW(inTransaction([](auto& outbox) {
                     outbox.requeueInFlight({sync::LocalOperationId{"op-bad"}});
                 }),
                 local_db::LocalOutboxCorruptError);
}

TEST_F(SqlTaskOutboxTransactionTest, SettledDeletionsKeepTheLargerSequenceAndNotifyOnlyWhenRowsGo) {
    const auto settle = [this](std::int64_t sequence) {
        inTransaction([&](auto& outbox) {
            outbox.settleDeletedTask(kTaskOutboxWorkspace, kSettledTask, sequence);
        });
    };
    settle(7);
    // A late, lower sequence must not lower the stored one: after 7 and then 5, the row still
    // holds 7. No task row exists yet, so neither call notifies.
    settle(5);
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(scalar("SELECT mutation_sequence FROM confirmed_deletions"), SQLiteValue::integer(7));

    store.insertTask("w-1", "t-1", "l-1");
    settle(8);
    // The count covers both the insert and the settlement, so the one notification comes from the
    // removal of the task row and planting that row adds none.
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(store.taskList("w-1", "t-1"), std::nullopt);
}

TEST_F(SqlTaskOutboxTransactionTest, PlacementRewritesTheRawDocumentOnlyFromANotLowerRevision) {
    // The raw document is stored and read under this task's own path, while the settlements name
    // w-1 and t-1. The two must agree, or the rewrites below would not show in the document.
    const auto task = domain::testing::minimalTask();
    store.driver().transaction([&](local_db::LocalInitialSyncTransaction& sync) {
        sync.upsertRawDocument(
            local_db::rawDocumentRecord(local_db::testing::taskRawDocument(task, 9)));
    });
    store.insertTask("w-1", "t-1", "l-1");
    // Drops whatever the set-up above has counted, so the final count belongs to the three
    // settlements alone.
    notifications = 0;
    // Reads the placement back as "orderKey:revision", for example "O~new:10". A missing or
    // undecodable document makes value() throw, which fails the test.
    const auto rawPlacement = [&] {
        const auto document =
            store.driver().readRawDocument(local_db::testing::taskDocumentPathOf(task));
        const auto placement =
            local_db::ConfirmedPlacementLogic::fromRaw(document.value()).value().value();
        return placement.orderKey.value + ":" + std::to_string(placement.placementRevision);
    };
    const auto before = rawPlacement();
    ASSERT_EQ(before, task.orderKey.value + ":9");
    const auto settle = [this](std::int64_t revision, const std::string& orderKey) {
        bool updated = false;
        inTransaction([&](auto& outbox) {
            updated = outbox.settleTaskPlacement(kTaskOutboxWorkspace, kSettledTask,
                                                 {.listId = domain::ListId{"l-2"},
                                                  .orderKey = domain::OrderKey{orderKey},
                                                  .placementRevision = revision},
                                                 3);
        });
        return updated;
    };

    // Revision 8 is below the document's 9, so the raw document stays as it was, yet the call
    // still reports an update.
    EXPECT_TRUE(settle(8, "O~old"));
    EXPECT_EQ(rawPlacement(), before);
    // The same revision is not lower: it is written.
    EXPECT_TRUE(settle(9, "O~equal"));
    EXPECT_EQ(rawPlacement(), "O~equal:9");
    EXPECT_TRUE(settle(10, "O~new"));
    EXPECT_EQ(scalar("SELECT list_id || ':' || order_key FROM tasks"),
              SQLiteValue::text("l-2:O~new"));
    EXPECT_EQ(rawPlacement(), "O~new:10");
    // One for each settlement, including the one at revision 8 that left the raw document alone.
    EXPECT_EQ(notifications, 3);
}

}  // namespace
}  // namespace quorla::persistence
