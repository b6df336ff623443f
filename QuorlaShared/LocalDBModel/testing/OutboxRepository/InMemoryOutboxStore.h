// An outbox store in memory: each transaction works on the tables directly and, when its body
// raises, puts back the copy taken when it began, as a database rolls back. Thread-safe;
// transactions run one at a time.
#pragma once

#include <memory>

#include "LocalDBModel/testing/OutboxRepository/OutboxStore.h"

namespace quorla::local_db::testing {

class InMemoryOutboxStore final : public OutboxStore {
public:
    InMemoryOutboxStore();

    [[nodiscard]] static OutboxStoreFactory factory();

    std::shared_ptr<LocalTaskOutboxDriver> taskOutboxDriver() override;
    std::shared_ptr<LocalListOutboxDriver> listOutboxDriver() override;
    void insertTaskRow(const LocalTaskOutboxRow& row) override;
    void insertListRow(const LocalListOutboxRow& row) override;
    void insertTask(const std::string& workspaceId, const std::string& taskId,
                    const std::string& listId) override;
    void insertList(const std::string& workspaceId, const std::string& listId) override;
    void insertConfirmedDeletion(const ConfirmedDeletion& deletion) override;
    void failRequirement(const std::string& requirement) override;
    std::vector<LocalTaskOutboxRow> taskRows() override;
    std::vector<LocalListOutboxRow> listRows() override;
    std::vector<LocalTaskRejectionRecord> taskRejections() override;
    std::vector<LocalListRejectionRecord> listRejections() override;
    std::vector<ConfirmedDeletion> confirmedDeletions() override;
    std::vector<ConfirmedPlacement> confirmedPlacements() override;
    std::optional<std::string> taskList(const std::string& workspaceId,
                                        const std::string& taskId) override;
    bool hasList(const std::string& workspaceId, const std::string& listId) override;
    int transactionCount() override;

private:
    class Database;

    std::shared_ptr<Database> database_;
};

}  // namespace quorla::local_db::testing
