/*
 * Runs outbox operations against a real SQLite database while letting a test force failures and
 * count transactions. A driver handed out by the store opens a transaction on the account driver,
 * wraps the transaction object it receives, and passes the wrapper to the caller's body. Each
 * wrapped operation first looks up its own name among the failing ones and only then forwards. The
 * failing names and the counter live in the store, so all drivers of one store share them. Seeding
 * and inspection go straight to the connection pool, so they are neither counted nor made to fail.
 */
#include "Outbox/SqlOutboxStore.h"

#include <stdexcept>
#include <utility>

#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Persistence/Rows/AccountRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"
#include "Persistence/testing/OutboxRowInserts.h"

namespace quorla::persistence::testing {
namespace {

using local_db::SQLiteValue;

// Raises a storage failure from every requirement named in `failing`.
void checkRequirement(const std::set<std::string>& failing, const char* requirement) {
    // The whole name has to match, including case, so a misspelt entry makes nothing fail. With
    // "markInFlight" in the set, a check for "markInFlight" throws "disk I/O error in
    // markInFlight", while a check for "readQueuedRows" passes.
    if (failing.contains(requirement)) {
        throw std::runtime_error(std::string("disk I/O error in ") + requirement);
    }
}

// Decorates one task transaction. Each override checks before it forwards, so a failing operation
// never reaches the inner transaction, while steps that ran earlier in the same body already have.
// The string given to the check must stay equal to the name a caller passes to failRequirement, or
// that failure can no longer be triggered.
class CheckedTaskTransaction final : public local_db::LocalTaskOutboxTransaction {
public:
    CheckedTaskTransaction(local_db::LocalTaskOutboxTransaction& inner,
                           const std::set<std::string>& failing)
        : inner_(inner), failing_(failing) {}

    // A thrown error leaves through the caller's body and, unless caught there, through the real
    // driver's transaction call, so the real driver sees a body that failed partway.
    std::vector<local_db::LocalTaskOutboxRow> readAllRows() override {
        checkRequirement(failing_, "readAllRows");
        return inner_.readAllRows();
    }
    void deleteInFlightRows(const std::vector<sync::LocalOperationId>& ids) override {
        checkRequirement(failing_, "deleteInFlightRows");
        inner_.deleteInFlightRows(ids);
    }
    void deleteQueuedRows(const std::vector<sync::LocalOperationId>& ids) override {
        checkRequirement(failing_, "deleteQueuedRows");
        inner_.deleteQueuedRows(ids);
    }
    void insertRejection(const local_db::LocalTaskRejectionRecord& record) override {
        checkRequirement(failing_, "insertRejection");
        inner_.insertRejection(record);
    }
    void markInFlight(const std::vector<sync::LocalOperationId>& ids) override {
        checkRequirement(failing_, "markInFlight");
        inner_.markInFlight(ids);
    }
    std::vector<local_db::LocalTaskOutboxRow> readInFlightRows(
        const std::vector<sync::LocalOperationId>& ids) override {
        checkRequirement(failing_, "readInFlightRows");
        return inner_.readInFlightRows(ids);
    }
    std::vector<local_db::LocalTaskOutboxRow> readQueuedRows() override {
        checkRequirement(failing_, "readQueuedRows");
        return inner_.readQueuedRows();
    }
    void settleDeletedTask(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                           std::int64_t mutationSequence) override {
        checkRequirement(failing_, "settleDeletedTask");
        inner_.settleDeletedTask(workspaceId, taskId, mutationSequence);
    }
    // The result comes unchanged from the inner transaction. An injected failure throws instead of
    // returning false, so the two outcomes stay distinct.
    bool settleTaskPlacement(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                             const sync::TaskPlacement& placement,
                             std::int64_t mutationSequence) override {
        checkRequirement(failing_, "settleTaskPlacement");
        return inner_.settleTaskPlacement(workspaceId, taskId, placement, mutationSequence);
    }
    // The list transaction's counterpart is called requeueAllInFlight, so making one of the two
    // names fail leaves the other working.
    void requeueAppInFlight() override {
        checkRequirement(failing_, "requeueAppInFlight");
        inner_.requeueAppInFlight();
    }
    void requeueInFlight(const std::vector<sync::LocalOperationId>& ids) override {
        checkRequirement(failing_, "requeueInFlight");
        inner_.requeueInFlight(ids);
    }

private:
    // Both references are borrowed. The failing set is the store's live one, not a snapshot, so a
    // name added halfway through a transaction applies from the next operation on.
    local_db::LocalTaskOutboxTransaction& inner_;
    const std::set<std::string>& failing_;
};

// Does for list transactions what CheckedTaskTransaction does for task ones. This interface
// settles tasks as well as lists, so a failing "settleDeletedTask" or "settleTaskPlacement" hits
// both kinds of transaction, as do other shared names such as "markInFlight".
class CheckedListTransaction final : public local_db::LocalListOutboxTransaction {
public:
    CheckedListTransaction(local_db::LocalListOutboxTransaction& inner,
                           const std::set<std::string>& failing)
        : inner_(inner), failing_(failing) {}

    void settleDeletedTask(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                           std::int64_t mutationSequence) override {
        checkRequirement(failing_, "settleDeletedTask");
        inner_.settleDeletedTask(workspaceId, taskId, mutationSequence);
    }
    void deleteInFlightRows(const std::vector<sync::LocalOperationId>& ids) override {
        checkRequirement(failing_, "deleteInFlightRows");
        inner_.deleteInFlightRows(ids);
    }
    void insertRejection(const local_db::LocalListRejectionRecord& record) override {
        checkRequirement(failing_, "insertRejection");
        inner_.insertRejection(record);
    }
    void markInFlight(const std::vector<sync::LocalOperationId>& ids) override {
        checkRequirement(failing_, "markInFlight");
        inner_.markInFlight(ids);
    }
    std::vector<local_db::LocalListOutboxRow> readInFlightRows(
        const std::vector<sync::LocalOperationId>& ids) override {
        checkRequirement(failing_, "readInFlightRows");
        return inner_.readInFlightRows(ids);
    }
    std::vector<local_db::LocalListOutboxRow> readAllRows() override {
        checkRequirement(failing_, "readAllRows");
        return inner_.readAllRows();
    }
    std::vector<local_db::LocalListOutboxRow> readQueuedRows() override {
        checkRequirement(failing_, "readQueuedRows");
        return inner_.readQueuedRows();
    }
    void settleDeletedList(const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
                           std::int64_t mutationSequence) override {
        checkRequirement(failing_, "settleDeletedList");
        inner_.settleDeletedList(workspaceId, listId, mutationSequence);
    }
    // Returns nothing, unlike settleTaskPlacement, so only an exception can tell the caller that
    // this step did not succeed.
    void settleListPlacement(const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
                             const sync::ListPlacement& placement,
                             std::int64_t mutationSequence) override {
        checkRequirement(failing_, "settleListPlacement");
        inner_.settleListPlacement(workspaceId, listId, placement, mutationSequence);
    }
    bool settleTaskPlacement(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                             const sync::TaskPlacement& placement,
                             std::int64_t mutationSequence) override {
        checkRequirement(failing_, "settleTaskPlacement");
        return inner_.settleTaskPlacement(workspaceId, taskId, placement, mutationSequence);
    }
    void requeueAllInFlight() override {
        checkRequirement(failing_, "requeueAllInFlight");
        inner_.requeueAllInFlight();
    }
    void requeueInFlight(const std::vector<sync::LocalOperationId>& ids) override {
        checkRequirement(failing_, "requeueInFlight");
        inner_.requeueInFlight(ids);
    }

private:
    local_db::LocalListOutboxTransaction& inner_;
    const std::set<std::string>& failing_;
};

// Takes the second segment of a slash-separated path. For "workspaces/w-1/tasks/t-1" the first
// slash is at 10, so start is 11; the next slash is at 14, and the 3 characters between them give
// "w-1".
std::string workspaceOfPath(const std::string& path) {
    const auto start = path.find('/') + 1;
    // Without a second slash the length becomes a huge unsigned number, which substr cuts to the
    // rest of the string, so "workspaces/w-1" also gives "w-1". A path with no slash at all comes
    // back whole, because npos + 1 wraps to 0.
    return path.substr(start, path.find('/', start) - start);
}

}  // namespace

// One class serves both driver interfaces because both need the same counter and failing set. As a
// nested class it may reach the store's private members directly.
class SqlOutboxStore::Drivers final : public local_db::LocalTaskOutboxDriver,
                                      public local_db::LocalListOutboxDriver {
public:
    explicit Drivers(SqlOutboxStore& store) : store_(store) {}

    void outboxTransaction(
        const std::function<void(local_db::LocalTaskOutboxTransaction&)>& body) override {
        // Counted before the real driver is entered, so a transaction that throws is counted too.
        ++store_.transactions_;
        store_.driver_->outboxTransaction([&](local_db::LocalTaskOutboxTransaction& inner) {
            // The wrapper lives on the stack of this callback, so the body must not keep the
            // reference it is given.
            CheckedTaskTransaction checked(inner, store_.failing_);
            body(checked);
        });
    }

    void listOutboxTransaction(
        const std::function<void(local_db::LocalListOutboxTransaction&)>& body) override {
        // Task and list transactions raise the same counter; one of each brings it to 2.
        ++store_.transactions_;
        store_.driver_->listOutboxTransaction([&](local_db::LocalListOutboxTransaction& inner) {
            CheckedListTransaction checked(inner, store_.failing_);
            body(checked);
        });
    }

private:
    SqlOutboxStore& store_;
};

// Leaves the store ready for use: the pool is opened on the folder's file, the driver shares that
// pool, and the schema is migrated before any caller can insert or read.
SqlOutboxStore::SqlOutboxStore()
    : pool_(std::make_shared<SqlConnectionPool>(folder_.file())),
      driver_(std::make_shared<SqlAccountDriver>(pool_, [] {})) {
    SqlMigrationExecutor executor(*pool_);
    // A false result becomes an exception, so a store with an incomplete schema is never handed
    // out and the suites stop here instead of failing later on missing tables. Members built so
    // far are destroyed as the exception leaves.
    if (!local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(),
                                      [] { return 1; })) {
        throw std::runtime_error("migrations failed");
    }
}

local_db::testing::OutboxStoreFactory SqlOutboxStore::factory() {
    // Each call of the returned function builds a separate store, so failing names and the
    // transaction count start afresh.
    return [] { return std::make_unique<SqlOutboxStore>(); };
}

std::shared_ptr<local_db::LocalTaskOutboxDriver> SqlOutboxStore::taskOutboxDriver() {
    // The driver holds only a reference to this store, so sharing its ownership does not keep the
    // store alive; the store must outlive it. Repeated calls give separate objects that still act
    // on the same counter and failing set.
    return std::make_shared<Drivers>(*this);
}

std::shared_ptr<local_db::LocalListOutboxDriver> SqlOutboxStore::listOutboxDriver() {
    return std::make_shared<Drivers>(*this);
}

void SqlOutboxStore::insertTaskRow(const local_db::LocalTaskOutboxRow& row) {
    // Writes through the pool rather than a wrapped transaction, so preparing rows leaves
    // transactionCount unchanged and works even when requirements are set to fail.
    pool_->write([&](SqlConnection& writer) { insertTaskOutboxRow(writer, row); });
}

void SqlOutboxStore::insertListRow(const local_db::LocalListOutboxRow& row) {
    pool_->write([&](SqlConnection& writer) { insertListOutboxRow(writer, row); });
}

void SqlOutboxStore::insertTask(const std::string& workspaceId, const std::string& taskId,
                                const std::string& listId) {
    pool_->write([&](SqlConnection& writer) {
        // Values bind by position in the column list, where the task id comes before the workspace
        // id, the reverse of the parameter order. The remaining columns get fixed values, so two
        // tasks inserted here share the order key 'k'.
        writer.execute(
            "INSERT INTO tasks (id, attachments_json, workspace_id, list_id, created_by_user_id, "
            "title, title_normalized, status, order_key, schedule_generation, projection_version) "
            "VALUES (?, '[]', ?, ?, 'u-1', 'Task', 'task', 'OPEN', 'k', 0, 1)",
            {boundText(taskId), boundText(workspaceId), boundText(listId)});
    });
}

void SqlOutboxStore::insertList(const std::string& workspaceId, const std::string& listId) {
    pool_->write([&](SqlConnection& writer) {
        // Here too the id is bound first and the workspace second. Swapping them would still be
        // valid SQL, but hasList would then not find the row.
        writer.execute(
            "INSERT INTO lists (id, workspace_id, name, order_key, projection_version) VALUES (?, "
            "?, 'List', 'k', 1)",
            {boundText(listId), boundText(workspaceId)});
    });
}

void SqlOutboxStore::insertConfirmedDeletion(const local_db::testing::ConfirmedDeletion& deletion) {
    // The entity kind is derived from the path alone: "workspaces/w-1/tasks/t-1" is stored as
    // TASK, while any path without "/tasks/" is stored as LIST.
    const bool task = deletion.documentPath.find("/tasks/") != std::string::npos;
    pool_->write([&](SqlConnection& writer) {
        writer.execute(
            "INSERT INTO confirmed_deletions (document_path, workspace_id, entity_kind, "
            "mutation_sequence) VALUES (?, ?, ?, ?)",
            {boundText(deletion.documentPath), boundText(workspaceOfPath(deletion.documentPath)),
             boundText(std::string(task ? "TASK" : "LIST")),
             boundInteger(deletion.mutationSequence)});
    });
}

void SqlOutboxStore::failRequirement(const std::string& requirement) {
    // Adding a name twice has no further effect, and a name stays in the set for the rest of the
    // store's life.
    failing_.insert(requirement);
}

std::vector<local_db::LocalTaskOutboxRow> SqlOutboxStore::taskRows() {
    return pool_->read([](SqlConnection& reader) {
        // The explicit order makes the result comparable row by row; without ORDER BY, SQL
        // promises no order.
        return fetchDecodedRows(reader, "SELECT * FROM outbox ORDER BY sequence ASC", {},
                                decodeTaskOutboxRow);
    });
}

std::vector<local_db::LocalListOutboxRow> SqlOutboxStore::listRows() {
    return pool_->read([](SqlConnection& reader) {
        return fetchDecodedRows(reader, "SELECT * FROM list_outbox ORDER BY sequence ASC", {},
                                decodeListOutboxRow);
    });
}

// Reads rejections by rowid. SQLite normally gives a new row a rowid above the largest in the
// table, so records come back in the order they were inserted.
std::vector<local_db::LocalTaskRejectionRecord> SqlOutboxStore::taskRejections() {
    return pool_->read([](SqlConnection& reader) {
        return fetchDecodedRows(
            reader, "SELECT * FROM outbox_rejections ORDER BY rowid", {}, [](const SqlRow& row) {
                return local_db::LocalTaskRejectionRecord{
                    .localOperationId = readTextColumn(row, "local_operation_id"),
                    .reason = readChoiceColumn<sync::MutationRejectionReason>(row, "reason"),
                    .rejectedAtMilliseconds = *row.value("rejected_at_milliseconds").number(),
                    .taskId = readTextColumn(row, "task_id"),
                    .workspaceId = readTextColumn(row, "workspace_id")};
            });
    });
}

std::vector<local_db::LocalListRejectionRecord> SqlOutboxStore::listRejections() {
    return pool_->read([](SqlConnection& reader) {
        return fetchDecodedRows(
            reader, "SELECT * FROM list_outbox_rejections ORDER BY rowid", {},
            [](const SqlRow& row) {
                // Designated initializers must follow the declaration order of the record's
                // fields, which is why the list id comes first here while the task record starts
                // with the operation id.
                return local_db::LocalListRejectionRecord{
                    .listId = readTextColumn(row, "list_id"),
                    .localOperationId = readTextColumn(row, "local_operation_id"),
                    .reason = readChoiceColumn<sync::ListMutationRejectionReason>(row, "reason"),
                    .rejectedAtMilliseconds = *row.value("rejected_at_milliseconds").number(),
                    .workspaceId = readTextColumn(row, "workspace_id")};
            });
    });
}

std::vector<local_db::testing::ConfirmedDeletion> SqlOutboxStore::confirmedDeletions() {
    return pool_->read([](SqlConnection& reader) {
        return fetchDecodedRows(reader, "SELECT * FROM confirmed_deletions ORDER BY rowid", {},
                                [](const SqlRow& row) {
                                    // These values are positional, so path and sequence must keep
                                    // the order of the struct's fields. The workspace and entity
                                    // kind written by insertConfirmedDeletion are not read back.
                                    return local_db::testing::ConfirmedDeletion{
                                        readTextColumn(row, "document_path"),
                                        readIntegerColumn(row, "mutation_sequence")};
                                });
    });
}

std::vector<local_db::testing::ConfirmedPlacement> SqlOutboxStore::confirmedPlacements() {
    return pool_->read([](SqlConnection& reader) {
        return fetchDecodedRows(
            reader, "SELECT * FROM confirmed_placements ORDER BY rowid", {}, [](const SqlRow& row) {
                // The list id is the one column read as optional, so a placement stored without a
                // list comes back with an empty listId instead of a made-up value.
                return local_db::testing::ConfirmedPlacement{
                    .documentPath = readTextColumn(row, "document_path"),
                    .listId = readOptionalTextColumn(row, "list_id"),
                    .orderKey = readTextColumn(row, "order_key"),
                    .placementRevision = readIntegerColumn(row, "placement_revision"),
                    .mutationSequence = readIntegerColumn(row, "mutation_sequence")};
            });
    });
}

std::optional<std::string> SqlOutboxStore::taskList(const std::string& workspaceId,
                                                    const std::string& taskId) {
    return pool_->read([&](SqlConnection& reader) -> std::optional<std::string> {
        const auto row =
            reader.fetchOne("SELECT list_id FROM tasks WHERE workspace_id = ? AND id = ?",
                            {boundText(workspaceId), boundText(taskId)});
        // An empty result means that no task has this id in this workspace; a task with the same
        // id in another workspace does not count.
        return row ? std::optional(readTextColumn(*row, "list_id")) : std::nullopt;
    });
}

bool SqlOutboxStore::hasList(const std::string& workspaceId, const std::string& listId) {
    return pool_->read([&](SqlConnection& reader) {
        // Selecting the constant 1 is enough, since only the presence of a row matters and no
        // column is decoded.
        return reader
            .fetchOne("SELECT 1 FROM lists WHERE workspace_id = ? AND id = ?",
                      {boundText(workspaceId), boundText(listId)})
            .has_value();
    });
}

int SqlOutboxStore::transactionCount() {
    // Covers transactions started through the drivers from taskOutboxDriver and listOutboxDriver;
    // calls made directly on driver() or pool() are not included.
    return transactions_;
}

}  // namespace quorla::persistence::testing
