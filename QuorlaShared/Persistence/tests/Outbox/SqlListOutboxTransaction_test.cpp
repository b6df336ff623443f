/*
 * Exercises the list outbox transaction that the driver hands to a callback: claiming and
 * requeuing entries, and settling the effects of confirmed mutations. Entries are appended
 * straight through the pool, changed inside inTransaction, and read back as one string of ids and
 * states. A subscription counts change notifications, so each test also pins down which changes
 * subscribers hear about.
 */
#include "Persistence/Outbox/SqlListOutboxTransaction.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "Outbox/SqlOutboxStore.h"
#include "Persistence/Outbox/SqlOutboxAppend.h"

namespace quorla::persistence {
namespace {

using local_db::LocalRepositoryWriteError;
using local_db::SQLiteValue;

const domain::WorkspaceId kListOutboxWorkspace{"w-1"};

class SqlListOutboxTransactionTest : public ::testing::Test {
protected:
    void appendRename(const std::string& operationId) {
        store.pool().write([&](SqlConnection& writer) {
            appendListOutboxEntry(
                writer, {.command = {sync::RenameListCommand{domain::ListName{"Renamed"}}},
                         .listId = domain::ListId{"l-1"},
                         .localOperationId = sync::LocalOperationId{operationId},
                         .workspaceId = kListOutboxWorkspace});
        });
    }

    // An exception thrown by the body reaches the caller, and the body's changes are undone.
    void inTransaction(const std::function<void(local_db::LocalListOutboxTransaction&)>& body) {
        store.driver().listOutboxTransaction(body);
    }

    // Joins the rows in sequence order, for example "op-1:IN_FLIGHT,op-2:QUEUED". An aggregate
    // without GROUP BY returns a row even for an empty table, so the dereference holds; the value
    // would then be null.
    SQLiteValue states() {
        return store.pool().read([](SqlConnection& reader) {
            return reader
                .fetchOne(
                    "SELECT group_concat(local_operation_id || ':' || state) FROM "
                    "(SELECT * FROM list_outbox ORDER BY sequence)")
                ->values()
                .front();
        });
    }

    testing::SqlOutboxStore store;
    int notifications = 0;
    // Declared after the counter and the store, so it is destroyed before the things its callback
    // and registration use.
    local_db::ReactiveQuerySubscription subscription =
        store.driver().subscribe([this] { ++notifications; });
};

TEST_F(SqlListOutboxTransactionTest, ClaimsRequireAQueuedRowWhilePutBacksPassOverTheRest) {
    appendRename("op-1");
    appendRename("op-2");
    inTransaction([](auto& outbox) { outbox.markInFlight({sync::LocalOperationId{"op-1"}}); });
    // op-2 is queued and comes first, but op-1 is already in flight, so the whole claim fails.
    // op-2 must still read QUEUED afterwards.
    EXPECT_THROW(
        inTransaction([](auto& outbox) {
            outbox.markInFlight({sync::LocalOperationId{"op-2"}, sync::LocalOperationId{"op-1"}});
        }),
        LocalRepositoryWriteError);
    EXPECT_EQ(states(), SQLiteValue::text("op-1:IN_FLIGHT,op-2:QUEUED"));

    // Requeuing is lenient: op-2 is already queued and "gone" has no row, yet both are passed over
    // and op-1 still returns to the queue.
    inTransaction([](auto& outbox) {
        outbox.requeueInFlight({sync::LocalOperationId{"op-2"}, sync::LocalOperationId{"gone"},
                                sync::LocalOperationId{"op-1"}});
    });
    EXPECT_EQ(states(), SQLiteValue::text("op-1:QUEUED,op-2:QUEUED"));
    // Moving entries between states changes no list or task, so subscribers hear nothing.
    EXPECT_EQ(notifications, 0);
}

TEST_F(SqlListOutboxTransactionTest, SettledEffectsNotifyOnlyWhenTheyRemoveOrPlaceRows) {
    store.insertList("w-1", "l-1");
    store.insertTask("w-1", "t-1", "l-1");
    // Neither l-9 nor t-9 is stored, so settling their deletion removes no row and stays silent.
    inTransaction([](auto& outbox) {
        outbox.settleDeletedList(kListOutboxWorkspace, domain::ListId{"l-9"}, 4);
        outbox.settleDeletedTask(kListOutboxWorkspace, domain::TaskId{"t-9"}, 4);
    });
    EXPECT_EQ(notifications, 0);

    inTransaction([](auto& outbox) {
        outbox.settleListPlacement(kListOutboxWorkspace, domain::ListId{"l-1"},
                                   {.orderKey = domain::OrderKey{"O~z"}, .placementRevision = 2},
                                   5);
    });
    EXPECT_EQ(notifications, 1);
    // Two removals in one transaction raise the count from 1 to 2, a single notification for the
    // commit.
    inTransaction([](auto& outbox) {
        outbox.settleDeletedTask(kListOutboxWorkspace, domain::TaskId{"t-1"}, 6);
        outbox.settleDeletedList(kListOutboxWorkspace, domain::ListId{"l-1"}, 6);
    });
    EXPECT_EQ(notifications, 2);
    EXPECT_FALSE(store.hasList("w-1", "l-1"));
    EXPECT_EQ(store.taskList("w-1", "t-1"), std::nullopt);
    // Four settled deletions, counting l-9 and t-9: a deletion is recorded even when there was no
    // local row to remove.
    EXPECT_EQ(store.confirmedDeletions().size(), 4U);
}

}  // namespace
}  // namespace quorla::persistence
