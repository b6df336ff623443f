// The outbox repository suites' store over a real account database file.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "LocalDBModel/testing/OutboxRepository/OutboxStore.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence::testing {

// A migrated database in a fresh folder; its drivers are the account driver behind a wrapper that
// counts transactions and makes the named requirements fail.
class SqlOutboxStore final : public local_db::testing::OutboxStore {
public:
    // Throws std::runtime_error if the migrations report failure.
    SqlOutboxStore();

    [[nodiscard]] static local_db::testing::OutboxStoreFactory factory();

    // The returned drivers refer back to this store and must not be used after it is destroyed.
    std::shared_ptr<local_db::LocalTaskOutboxDriver> taskOutboxDriver() override;
    std::shared_ptr<local_db::LocalListOutboxDriver> listOutboxDriver() override;
    void insertTaskRow(const local_db::LocalTaskOutboxRow& row) override;
    void insertListRow(const local_db::LocalListOutboxRow& row) override;
    void insertTask(const std::string& workspaceId, const std::string& taskId,
                    const std::string& listId) override;
    void insertList(const std::string& workspaceId, const std::string& listId) override;
    void insertConfirmedDeletion(const local_db::testing::ConfirmedDeletion& deletion) override;
    // Takes the exact method name of a transaction operation, such as "deleteQueuedRows". It
    // affects drivers handed out earlier as well as later ones.
    void failRequirement(const std::string& requirement) override;
    std::vector<local_db::LocalTaskOutboxRow> taskRows() override;
    std::vector<local_db::LocalListOutboxRow> listRows() override;
    std::vector<local_db::LocalTaskRejectionRecord> taskRejections() override;
    std::vector<local_db::LocalListRejectionRecord> listRejections() override;
    std::vector<local_db::testing::ConfirmedDeletion> confirmedDeletions() override;
    std::vector<local_db::testing::ConfirmedPlacement> confirmedPlacements() override;
    std::optional<std::string> taskList(const std::string& workspaceId,
                                        const std::string& taskId) override;
    bool hasList(const std::string& workspaceId, const std::string& listId) override;
    int transactionCount() override;

    // Direct access beneath the wrapper: work done through these two is not counted and ignores
    // the failing names.
    [[nodiscard]] SqlConnectionPool& pool() { return *pool_; }
    [[nodiscard]] SqlAccountDriver& driver() { return *driver_; }

private:
    // Defined in the source file, which keeps the transaction wrappers out of this header.
    class Drivers;

    // Members are built in this order and destroyed in reverse. The folder must come first because
    // the pool takes its file path, and the pool must precede the driver that shares it.
    TemporaryDatabaseFolder folder_;
    std::shared_ptr<SqlConnectionPool> pool_;
    std::shared_ptr<SqlAccountDriver> driver_;
    // The transaction wrappers hold a reference to this set, so it has to stay in place while a
    // transaction runs.
    std::set<std::string> failing_;
    int transactions_ = 0;
};

}  // namespace quorla::persistence::testing
