// What the outbox repository suites need of a store under test: both outbox drivers, a way to
// seed rows and projection entries, and a view of every table the repositories write. The
// in-memory store implements it; a store over a real database can run the same suites.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalDBModel/OutboxRepository/LocalListOutboxDriver.h"
#include "LocalDBModel/OutboxRepository/LocalTaskOutboxDriver.h"

namespace quorla::local_db::testing {

// A document whose deletion the server confirmed, at the sequence of the settling mutation.
struct ConfirmedDeletion {
    std::string documentPath;
    std::int64_t mutationSequence = 0;

    bool operator==(const ConfirmedDeletion&) const = default;
};

// A place the server confirmed for a document; no list for a list document.
struct ConfirmedPlacement {
    std::string documentPath;
    std::optional<std::string> listId;
    std::string orderKey;
    std::int64_t placementRevision = 0;
    std::int64_t mutationSequence = 0;

    bool operator==(const ConfirmedPlacement&) const = default;
};

// One store per test: its drivers and the seeding and inspection the suites use.
class OutboxStore {
public:
    virtual ~OutboxStore() = default;

    [[nodiscard]] virtual std::shared_ptr<LocalTaskOutboxDriver> taskOutboxDriver() = 0;
    [[nodiscard]] virtual std::shared_ptr<LocalListOutboxDriver> listOutboxDriver() = 0;

    // Stores rows as given, whatever they hold.
    virtual void insertTaskRow(const LocalTaskOutboxRow& row) = 0;
    virtual void insertListRow(const LocalListOutboxRow& row) = 0;
    // Local projection rows of a task (in `listId`) and of a list.
    virtual void insertTask(const std::string& workspaceId, const std::string& taskId,
                            const std::string& listId) = 0;
    virtual void insertList(const std::string& workspaceId, const std::string& listId) = 0;
    // A deletion the server confirmed earlier.
    virtual void insertConfirmedDeletion(const ConfirmedDeletion& deletion) = 0;
    // From now on the transaction requirement of this name raises a storage failure.
    virtual void failRequirement(const std::string& requirement) = 0;

    // Tables in ascending sequence or recording order.
    [[nodiscard]] virtual std::vector<LocalTaskOutboxRow> taskRows() = 0;
    [[nodiscard]] virtual std::vector<LocalListOutboxRow> listRows() = 0;
    [[nodiscard]] virtual std::vector<LocalTaskRejectionRecord> taskRejections() = 0;
    [[nodiscard]] virtual std::vector<LocalListRejectionRecord> listRejections() = 0;
    [[nodiscard]] virtual std::vector<ConfirmedDeletion> confirmedDeletions() = 0;
    [[nodiscard]] virtual std::vector<ConfirmedPlacement> confirmedPlacements() = 0;
    // The list of the task's local row, none when it has none.
    [[nodiscard]] virtual std::optional<std::string> taskList(const std::string& workspaceId,
                                                              const std::string& taskId) = 0;
    [[nodiscard]] virtual bool hasList(const std::string& workspaceId,
                                       const std::string& listId) = 0;
    // Transactions opened so far, committed or not.
    [[nodiscard]] virtual int transactionCount() = 0;
};

// Makes a fresh, empty store for one test.
using OutboxStoreFactory = std::function<std::unique_ptr<OutboxStore>()>;

}  // namespace quorla::local_db::testing
