/*
 * Seeded rows, tasks and lists go into one set of tables, a driver then runs a caller's body
 * against those tables inside a transaction, and the getters hand back copies for a test to
 * compare. The task and list transactions treat their own rows differently but share one class for
 * confirmed deletions, placements and the projection of tasks and lists, so both drivers must work
 * on the same database object. Any exception leaving the body, whether from a failed precondition,
 * an undecodable row or a failure requested by name, undoes that transaction's table changes and
 * reaches the caller.
 */
#include "LocalDBModel/testing/OutboxRepository/InMemoryOutboxStore.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

#include "Domain/Core/Json.h"
#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"

namespace quorla::local_db::testing {

namespace {

// These texts must equal what domain::toRawValue gives for the states, because the row builders
// and setTaskRowDelivery write the column through it while the filters here compare against the
// constants.
constexpr char kQueuedState[] = "QUEUED";
constexpr char kInFlightState[] = "IN_FLIGHT";

// The path is the key shared by the task projection, the confirmed deletions and the placements,
// for example "workspaces/workspace-1/tasks/task-a". With the workspace in it, equal task ids in
// two workspaces stay apart.
std::string taskDocumentPath(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) {
    return "workspaces/" + workspaceId.value + "/tasks/" + taskId.value;
}

std::string listDocumentPath(const domain::WorkspaceId& workspaceId, const domain::ListId& listId) {
    return "workspaces/" + workspaceId.value + "/lists/" + listId.value;
}

// Used when a precondition on the rows does not hold. The exception leaves the transaction body,
// so changes made earlier in the same transaction are undone too.
[[noreturn]] void failTransaction() {
    throw LocalRepositoryWriteError::transactionFailed();
}

// Whatever a transaction may change belongs in this struct, since its copy is the whole of what a
// rollback restores. The two row vectors stay in ascending sequence.
struct Tables {
    std::vector<LocalTaskOutboxRow> taskRows;
    std::vector<LocalListOutboxRow> listRows;
    std::vector<LocalTaskRejectionRecord> taskRejections;
    std::vector<LocalListRejectionRecord> listRejections;
    std::vector<ConfirmedDeletion> deletions;
    std::vector<ConfirmedPlacement> placements;
    // Task document path to the task's list.
    std::map<std::string, std::string> tasks;
    // Holds document paths alone: a list's presence is tracked, not its order or name.
    std::set<std::string> lists;
};

// A null `state` matches a row in whatever state it is. A column that holds no text never matches,
// as an empty optional is unequal to a string.
template <class Row>
bool rowIs(const Row& row, const sync::LocalOperationId& id, const char* state) {
    return row.localOperationId.text() == id.value &&
           (state == nullptr || row.state.text() == state);
}

// Removes exactly one row of `id` in `state`, else fails the transaction.
template <class Row>
void deleteOneRow(std::vector<Row>& rows, const sync::LocalOperationId& id, const char* state) {
    // Counting comes before erasing so that a refused call removes nothing. An id given twice also
    // fails: the first pass removes its row and the second counts zero.
    if (std::ranges::count_if(rows, [&](const Row& row) { return rowIs(row, id, state); }) != 1) {
        failTransaction();
    }
    std::erase_if(rows, [&](const Row& row) { return rowIs(row, id, state); });
}

// Returns copies in table order, hence in ascending sequence; changing them does not touch the
// tables.
template <class Row>
std::vector<Row> rowsInState(const std::vector<Row>& rows, const char* state) {
    std::vector<Row> found;
    std::ranges::copy_if(rows, std::back_inserter(found),
                         [state](const Row& row) { return row.state.text() == state; });
    return found;
}

// The result follows the order of `ids`, not the sequence. An id without an in-flight row adds
// nothing, and an id listed twice adds its row twice.
template <class Row>
std::vector<Row> inFlightRowsOf(const std::vector<Row>& rows,
                                const std::vector<sync::LocalOperationId>& ids) {
    std::vector<Row> found;
    for (const sync::LocalOperationId& id : ids) {
        std::ranges::copy_if(rows, std::back_inserter(found),
                             [&](const Row& row) { return rowIs(row, id, kInFlightState); });
    }
    return found;
}

// Turns a decoding error into an exception, so that inside a transaction an unreadable row rolls
// everything back instead of being passed over.
DecodedTaskOutboxRow decodeOrRaise(const LocalTaskOutboxRow& row) {
    auto decoded = OutboxRowDecoder::decodePendingTaskOutboxRow(row);
    if (!decoded) {
        throw decoded.error();
    }
    return std::move(*decoded);
}

// Sets the state column and replaces the payload's delivery, leaving the mutation as written.
void setTaskRowDelivery(LocalTaskOutboxRow& row, const TaskOutboxDelivery& delivery) {
    // The payload must be text holding JSON, which the callers establish by decoding the row
    // first. The ordered JSON type keeps the other keys in their written order when the document
    // is dumped again.
    auto document = nlohmann::ordered_json::parse(*row.taggedPayload.text());
    document["delivery"] = nlohmann::ordered_json(delivery);
    row.taggedPayload = SQLiteValue::text(document.dump());
    // The column is derived from the same delivery as the payload, so the two cannot disagree
    // after this call.
    row.state = SQLiteValue::text(std::string(domain::toRawValue(delivery.state())));
}

// The requirements both transactions share over the projection and the confirmed records.
class SettledEffects {
public:
    explicit SettledEffects(Tables& tables) : tables_(tables) {}

    // Keeps one record per path. If sequence 7 is on record and 5 arrives, 7 stays; if 9 arrives,
    // the record becomes 9.
    void recordDeletion(const std::string& path, std::int64_t sequence) {
        const auto existing =
            std::ranges::find(tables_.deletions, path, &ConfirmedDeletion::documentPath);
        if (existing == tables_.deletions.end()) {
            tables_.deletions.push_back({path, sequence});
        } else {
            existing->mutationSequence = std::max(existing->mutationSequence, sequence);
        }
    }

    bool deletionConfirmed(const std::string& path) const {
        return std::ranges::find(tables_.deletions, path, &ConfirmedDeletion::documentPath) !=
               tables_.deletions.end();
    }

    // The placement a document keeps: the higher revision's place, the larger sequence.
    const ConfirmedPlacement& recordPlacement(ConfirmedPlacement placement) {
        // Suppose revision 5 with sequence 4 is on record and revision 3 arrives with sequence 9:
        // the place of revision 5 stays, and its sequence becomes 9. The returned reference points
        // into the vector, so it must be used before another placement is added.
        const auto existing = std::ranges::find(tables_.placements, placement.documentPath,
                                                &ConfirmedPlacement::documentPath);
        if (existing == tables_.placements.end()) {
            tables_.placements.push_back(std::move(placement));
            return tables_.placements.back();
        }
        // Worked out before the assignment below, which overwrites the recorded sequence with the
        // arriving one.
        const std::int64_t sequence =
            std::max(existing->mutationSequence, placement.mutationSequence);
        // On equal revisions the arriving placement wins.
        if (placement.placementRevision >= existing->placementRevision) {
            *existing = std::move(placement);
        }
        existing->mutationSequence = sequence;
        return *existing;
    }

    // The deletion is recorded even when the projection does not hold the task, so a later
    // placement for it is still ignored.
    void settleDeletedTask(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                           std::int64_t sequence) {
        const std::string path = taskDocumentPath(workspaceId, taskId);
        recordDeletion(path, sequence);
        // The erase stands on the left of the `||` because it must run even when the flag is
        // already true; the other way round, short-circuiting would leave the task in the
        // projection.
        projectionChanged_ = tables_.tasks.erase(path) > 0 || projectionChanged_;
    }

    void settleDeletedList(const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
                           std::int64_t sequence) {
        const std::string path = listDocumentPath(workspaceId, listId);
        recordDeletion(path, sequence);
        // As for tasks, the erase comes first so that the flag cannot skip it. Tasks that belong
        // to the list are left alone and have to be settled one by one.
        projectionChanged_ = tables_.lists.erase(path) > 0 || projectionChanged_;
    }

    // Returns whether the settlements made so far in this transaction changed the projection, not
    // just this one: after a task was erased, a placement of an unknown task still returns true.
    bool settleTaskPlacement(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                             const sync::TaskPlacement& placement, std::int64_t sequence) {
        const std::string path = taskDocumentPath(workspaceId, taskId);
        // A confirmed deletion is final here: the placement is dropped whatever its revision or
        // sequence, and no placement record is written.
        if (deletionConfirmed(path)) {
            return projectionChanged_;
        }
        const ConfirmedPlacement& kept =
            recordPlacement({.documentPath = path,
                             .listId = placement.listId.value,
                             .orderKey = placement.orderKey.value,
                             .placementRevision = placement.placementRevision,
                             .mutationSequence = sequence});
        // An unknown task keeps its placement record but is not added to the projection.
        if (const auto task = tables_.tasks.find(path); task != tables_.tasks.end()) {
            // Takes the list from the record that was kept, not from the argument, so an older
            // revision cannot move the task back. The list id is set because task placements are
            // recorded with one.
            task->second = *kept.listId;
            projectionChanged_ = true;
        }
        return projectionChanged_;
    }

    // The list counterpart of settleTaskPlacement. It stores no list id, and there is nothing to
    // move in the projection, so a list that is present merely counts as changed.
    void settleListPlacement(const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
                             const sync::ListPlacement& placement, std::int64_t sequence) {
        const std::string path = listDocumentPath(workspaceId, listId);
        if (deletionConfirmed(path)) {
            return;
        }
        recordPlacement({.documentPath = path,
                         .listId = std::nullopt,
                         .orderKey = placement.orderKey.value,
                         .placementRevision = placement.placementRevision,
                         .mutationSequence = sequence});
        projectionChanged_ = tables_.lists.contains(path) || projectionChanged_;
    }

private:
    Tables& tables_;
    // Starts false with each transaction, because each transaction object owns its own
    // SettledEffects.
    bool projectionChanged_ = false;
};

// Raises a storage failure from every requirement named in `failing`.
class FailingRequirements {
public:
    explicit FailingRequirements(const std::set<std::string>& failing) : failing_(failing) {}

    // The transaction methods call this before touching the tables. It throws a plain
    // runtime_error, not a repository error, so a test can see how the repository treats an
    // exception of a foreign type.
    void check(const char* requirement) const {
        if (failing_.contains(requirement)) {
            throw std::runtime_error(std::string("disk I/O error in ") + requirement);
        }
    }

private:
    const std::set<std::string>& failing_;
};

// Works on the live tables, so later reads in the same transaction see its earlier changes. A task
// row keeps its delivery in the payload as well as in the state column, which is why changing the
// delivery here means decoding and rewriting the row.
class InMemoryTaskTransaction final : public LocalTaskOutboxTransaction {
public:
    InMemoryTaskTransaction(Tables& tables, const std::set<std::string>& failing)
        : tables_(tables), failing_(failing), effects_(tables) {}

    std::vector<LocalTaskOutboxRow> readAllRows() override {
        failing_.check("readAllRows");
        return tables_.taskRows;
    }
    void deleteInFlightRows(const std::vector<sync::LocalOperationId>& ids) override {
        failing_.check("deleteInFlightRows");
        for (const sync::LocalOperationId& id : ids) {
            deleteOneRow(tables_.taskRows, id, kInFlightState);
        }
    }
    void deleteQueuedRows(const std::vector<sync::LocalOperationId>& ids) override {
        failing_.check("deleteQueuedRows");
        for (const sync::LocalOperationId& id : ids) {
            deleteOneRow(tables_.taskRows, id, kQueuedState);
        }
    }
    void insertRejection(const LocalTaskRejectionRecord& record) override {
        failing_.check("insertRejection");
        tables_.taskRejections.push_back(record);
    }
    // Ids are handled in turn, and an unknown id, an undecodable row or a delivery that is not
    // queued raises. Rows marked before that point are restored by the rollback. An id given twice
    // fails as well, since its delivery is no longer queued the second time.
    void markInFlight(const std::vector<sync::LocalOperationId>& ids) override {
        failing_.check("markInFlight");
        for (const sync::LocalOperationId& id : ids) {
            LocalTaskOutboxRow& row = onlyRow(id);
            if (!std::holds_alternative<QueuedDelivery>(decodeOrRaise(row).delivery.value)) {
                failTransaction();
            }
            setTaskRowDelivery(row, {AppDelivery{}});
        }
    }
    std::vector<LocalTaskOutboxRow> readInFlightRows(
        const std::vector<sync::LocalOperationId>& ids) override {
        failing_.check("readInFlightRows");
        return inFlightRowsOf(tables_.taskRows, ids);
    }
    std::vector<LocalTaskOutboxRow> readQueuedRows() override {
        failing_.check("readQueuedRows");
        return rowsInState(tables_.taskRows, kQueuedState);
    }
    void settleDeletedTask(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                           std::int64_t mutationSequence) override {
        failing_.check("settleDeletedTask");
        effects_.settleDeletedTask(workspaceId, taskId, mutationSequence);
    }
    bool settleTaskPlacement(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                             const sync::TaskPlacement& placement,
                             std::int64_t mutationSequence) override {
        failing_.check("settleTaskPlacement");
        return effects_.settleTaskPlacement(workspaceId, taskId, placement, mutationSequence);
    }
    // Returns to the queue just those in-flight rows whose delivery is an AppDelivery; in-flight
    // rows with another kind of delivery stay as they are.
    void requeueAppInFlight() override {
        failing_.check("requeueAppInFlight");
        for (LocalTaskOutboxRow& row : tables_.taskRows) {
            // The column is tested first, so rows in other states are not decoded and cannot raise
            // here. An in-flight row that does not decode does raise.
            if (row.state.text() == kInFlightState &&
                std::holds_alternative<AppDelivery>(decodeOrRaise(row).delivery.value)) {
                setTaskRowDelivery(row, {QueuedDelivery{}});
            }
        }
    }
    // Stricter than the list version: each id must have a row and that row must decode. The
    // current state is not checked, so a row that is already queued is simply written as queued
    // again.
    void requeueInFlight(const std::vector<sync::LocalOperationId>& ids) override {
        failing_.check("requeueInFlight");
        for (const sync::LocalOperationId& id : ids) {
            // The row is decoded just for the exception it may raise, before setTaskRowDelivery
            // parses and rewrites its payload.
            LocalTaskOutboxRow& row = onlyRow(id);
            (void)decodeOrRaise(row);
            setTaskRowDelivery(row, {QueuedDelivery{}});
        }
    }

private:
    // Looks the row up by id in whatever state it is and raises if there is none. Taking the first
    // match is enough because insertBySequence refuses a second row under one id.
    LocalTaskOutboxRow& onlyRow(const sync::LocalOperationId& id) {
        const auto row = std::ranges::find_if(
            tables_.taskRows,
            [&](const LocalTaskOutboxRow& each) { return rowIs(each, id, nullptr); });
        if (row == tables_.taskRows.end()) {
            failTransaction();
        }
        return *row;
    }

    Tables& tables_;
    FailingRequirements failing_;
    SettledEffects effects_;
};

// A list row's delivery lives in its state column alone, so the methods here change that column
// without decoding the payload. Deleting lists and moving their tasks needs the task settlements
// as well, which go through the shared effects.
class InMemoryListTransaction final : public LocalListOutboxTransaction {
public:
    InMemoryListTransaction(Tables& tables, const std::set<std::string>& failing)
        : tables_(tables), failing_(failing), effects_(tables) {}

    void settleDeletedTask(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                           std::int64_t mutationSequence) override {
        failing_.check("settleDeletedTask");
        effects_.settleDeletedTask(workspaceId, taskId, mutationSequence);
    }
    void deleteInFlightRows(const std::vector<sync::LocalOperationId>& ids) override {
        failing_.check("deleteInFlightRows");
        for (const sync::LocalOperationId& id : ids) {
            deleteOneRow(tables_.listRows, id, kInFlightState);
        }
    }
    void insertRejection(const LocalListRejectionRecord& record) override {
        failing_.check("insertRejection");
        tables_.listRejections.push_back(record);
    }
    void markInFlight(const std::vector<sync::LocalOperationId>& ids) override {
        failing_.check("markInFlight");
        for (const sync::LocalOperationId& id : ids) {
            const auto queued = [&](const LocalListOutboxRow& row) {
                return rowIs(row, id, kQueuedState);
            };
            // The row must be queued at this moment, so an unknown id, a row already in flight and
            // an id repeated in `ids` each fail the transaction.
            if (std::ranges::count_if(tables_.listRows, queued) != 1) {
                failTransaction();
            }
            std::ranges::find_if(tables_.listRows, queued)->state =
                SQLiteValue::text(kInFlightState);
        }
    }
    std::vector<LocalListOutboxRow> readInFlightRows(
        const std::vector<sync::LocalOperationId>& ids) override {
        failing_.check("readInFlightRows");
        return inFlightRowsOf(tables_.listRows, ids);
    }
    std::vector<LocalListOutboxRow> readAllRows() override {
        failing_.check("readAllRows");
        return tables_.listRows;
    }
    std::vector<LocalListOutboxRow> readQueuedRows() override {
        failing_.check("readQueuedRows");
        return rowsInState(tables_.listRows, kQueuedState);
    }
    void settleDeletedList(const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
                           std::int64_t mutationSequence) override {
        failing_.check("settleDeletedList");
        effects_.settleDeletedList(workspaceId, listId, mutationSequence);
    }
    void settleListPlacement(const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
                             const sync::ListPlacement& placement,
                             std::int64_t mutationSequence) override {
        failing_.check("settleListPlacement");
        effects_.settleListPlacement(workspaceId, listId, placement, mutationSequence);
    }
    bool settleTaskPlacement(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                             const sync::TaskPlacement& placement,
                             std::int64_t mutationSequence) override {
        failing_.check("settleTaskPlacement");
        return effects_.settleTaskPlacement(workspaceId, taskId, placement, mutationSequence);
    }
    // Reads no payload, so a row whose payload is broken goes back to the queue like the others.
    void requeueAllInFlight() override {
        failing_.check("requeueAllInFlight");
        for (LocalListOutboxRow& row : tables_.listRows) {
            if (row.state.text() == kInFlightState) {
                row.state = SQLiteValue::text(kQueuedState);
            }
        }
    }
    // Ids that have no in-flight row are passed over without an error, unlike in the task version.
    void requeueInFlight(const std::vector<sync::LocalOperationId>& ids) override {
        failing_.check("requeueInFlight");
        for (const sync::LocalOperationId& id : ids) {
            for (LocalListOutboxRow& row : tables_.listRows) {
                if (rowIs(row, id, kInFlightState)) {
                    row.state = SQLiteValue::text(kQueuedState);
                }
            }
        }
    }

private:
    Tables& tables_;
    FailingRequirements failing_;
    SettledEffects effects_;
};

// Keeps `rows` in ascending sequence, as the driver reads them. A second row under one operation
// id is refused, as the database's unique index refuses it.
template <class Row>
void insertBySequence(std::vector<Row>& rows, const Row& row) {
    // Checked before the insertion, so a refused row leaves the table as it was.
    if (std::ranges::any_of(rows, [&row](const Row& each) {
            return each.localOperationId == row.localOperationId;
        })) {
        throw std::invalid_argument("operation id already stored");
    }
    // A sequence column that holds no number sorts as 0, which lets tests store malformed rows.
    const auto sequenceOf = [](const Row& each) { return each.sequence.number().value_or(0); };
    // The binary search relies on the rows already being sorted. With sequences 1, 3, 3 stored, a
    // new 3 goes to the end and a new 2 between 1 and the first 3.
    rows.insert(std::ranges::upper_bound(rows, sequenceOf(row), {}, sequenceOf), row);
}

}  // namespace

// One object serves as both drivers, so task and list transactions share the tables, the lock and
// the transaction count.
class InMemoryOutboxStore::Database final : public LocalTaskOutboxDriver,
                                            public LocalListOutboxDriver {
public:
    void outboxTransaction(const std::function<void(LocalTaskOutboxTransaction&)>& body) override {
        run<InMemoryTaskTransaction>(body);
    }
    void listOutboxTransaction(
        const std::function<void(LocalListOutboxTransaction&)>& body) override {
        run<InMemoryListTransaction>(body);
    }

    // Runs `change` on the tables under the lock.
    template <class Change>
    auto withTables(Change change) {
        // The result is returned by value while the lock is held, so a getter's copy is a
        // consistent picture that later transactions do not change.
        const std::scoped_lock lock(mutex_);
        return change(tables_);
    }

    // The names are kept outside Tables, so a rollback does not clear them and the requirement
    // goes on failing in later transactions.
    void fail(const std::string& requirement) {
        const std::scoped_lock lock(mutex_);
        failing_.insert(requirement);
    }

    int transactionCount() {
        const std::scoped_lock lock(mutex_);
        return transactionCount_;
    }

private:
    // The lock is held for the whole body. The body must therefore not call the store or a driver
    // of the same database, as that would lock the same mutex again on one thread.
    template <class Transaction, class Body>
    void run(const Body& body) {
        const std::scoped_lock lock(mutex_);
        // Counted before the body runs and not restored, so rolled-back transactions count too.
        ++transactionCount_;
        // A full copy, taken before the transaction object exists and so before anything can
        // change.
        Tables snapshot = tables_;
        try {
            Transaction transaction(tables_, failing_);
            body(transaction);
        } catch (...) {
            // The transaction object is already destroyed here, so nothing still uses the tables
            // being replaced. The exception is then passed on unchanged.
            tables_ = std::move(snapshot);
            throw;
        }
    }

    std::mutex mutex_;
    Tables tables_;
    std::set<std::string> failing_;
    int transactionCount_ = 0;
};

InMemoryOutboxStore::InMemoryOutboxStore() : database_(std::make_shared<Database>()) {}

// Each call of the returned function builds a new, empty store, so tests that use it share no
// rows.
OutboxStoreFactory InMemoryOutboxStore::factory() {
    return [] { return std::make_unique<InMemoryOutboxStore>(); };
}

// The caller shares ownership of the database, so the driver stays usable after the store itself
// is gone.
std::shared_ptr<LocalTaskOutboxDriver> InMemoryOutboxStore::taskOutboxDriver() {
    return database_;
}

std::shared_ptr<LocalListOutboxDriver> InMemoryOutboxStore::listOutboxDriver() {
    return database_;
}

void InMemoryOutboxStore::insertTaskRow(const LocalTaskOutboxRow& row) {
    database_->withTables([&](Tables& tables) { insertBySequence(tables.taskRows, row); });
}

void InMemoryOutboxStore::insertListRow(const LocalListOutboxRow& row) {
    database_->withTables([&](Tables& tables) { insertBySequence(tables.listRows, row); });
}

// Inserting a task again replaces its list. The list itself need not have been inserted.
void InMemoryOutboxStore::insertTask(const std::string& workspaceId, const std::string& taskId,
                                     const std::string& listId) {
    database_->withTables([&](Tables& tables) {
        tables.tasks[taskDocumentPath(domain::WorkspaceId{workspaceId}, domain::TaskId{taskId})] =
            listId;
    });
}

void InMemoryOutboxStore::insertList(const std::string& workspaceId, const std::string& listId) {
    database_->withTables([&](Tables& tables) {
        tables.lists.insert(
            listDocumentPath(domain::WorkspaceId{workspaceId}, domain::ListId{listId}));
    });
}

// Adds the record as given, without the merging done by recordDeletion, so callers should seed a
// path once.
void InMemoryOutboxStore::insertConfirmedDeletion(const ConfirmedDeletion& deletion) {
    database_->withTables([&](Tables& tables) { tables.deletions.push_back(deletion); });
}

void InMemoryOutboxStore::failRequirement(const std::string& requirement) {
    database_->fail(requirement);
}

std::vector<LocalTaskOutboxRow> InMemoryOutboxStore::taskRows() {
    return database_->withTables([](const Tables& tables) { return tables.taskRows; });
}

std::vector<LocalListOutboxRow> InMemoryOutboxStore::listRows() {
    return database_->withTables([](const Tables& tables) { return tables.listRows; });
}

std::vector<LocalTaskRejectionRecord> InMemoryOutboxStore::taskRejections() {
    return database_->withTables([](const Tables& tables) { return tables.taskRejections; });
}

std::vector<LocalListRejectionRecord> InMemoryOutboxStore::listRejections() {
    return database_->withTables([](const Tables& tables) { return tables.listRejections; });
}

std::vector<ConfirmedDeletion> InMemoryOutboxStore::confirmedDeletions() {
    return database_->withTables([](const Tables& tables) { return tables.deletions; });
}

std::vector<ConfirmedPlacement> InMemoryOutboxStore::confirmedPlacements() {
    return database_->withTables([](const Tables& tables) { return tables.placements; });
}

// Empty when the task was not inserted or has been settled as deleted.
std::optional<std::string> InMemoryOutboxStore::taskList(const std::string& workspaceId,
                                                         const std::string& taskId) {
    return database_->withTables([&](const Tables& tables) -> std::optional<std::string> {
        const auto task = tables.tasks.find(
            taskDocumentPath(domain::WorkspaceId{workspaceId}, domain::TaskId{taskId}));
        return task == tables.tasks.end() ? std::nullopt : std::optional(task->second);
    });
}

bool InMemoryOutboxStore::hasList(const std::string& workspaceId, const std::string& listId) {
    return database_->withTables([&](const Tables& tables) {
        return tables.lists.contains(
            listDocumentPath(domain::WorkspaceId{workspaceId}, domain::ListId{listId}));
    });
}

int InMemoryOutboxStore::transactionCount() {
    return database_->transactionCount();
}

}  // namespace quorla::local_db::testing
