// A migrated account database in a fresh folder with its driver, and ways to plant task rows,
// stored task documents and outbox rows, for tests of the driver's maintenance reads and writes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Domain/Task/Task.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::persistence::testing {

class MaintenanceFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // A task of workspace "w-1" built from the full fixture input: completed (with or without its
    // recurrence) or open.
    static domain::Task completedTask(const std::string& id, bool recurring);
    static domain::Task openTask(const std::string& id);

    // The task row with its subtask, reminder and assignee rows.
    void storeRow(const domain::Task& task);
    // The task's active stored document, received from the server.
    void storeDocument(const domain::Task& task);
    // An outbox row of `mutation` in `state`, its payload replaced when `payload` is given.
    void storeOutboxRow(const sync::TaskMutation& mutation, std::int64_t sequence,
                        const std::optional<std::string>& payload = std::nullopt);
    // One integer that `sql` selects.
    std::int64_t count(const std::string& sql);

    TemporaryDatabaseFolder folder;
    std::shared_ptr<SqlConnectionPool> pool = std::make_shared<SqlConnectionPool>(folder.file());
    std::optional<int> failingHookCall;
    int hookCalls = 0;
    SqlAccountDriver driver{pool, [this] {
                                if (++hookCalls == failingHookCall) {
                                    throw std::runtime_error("write refused");
                                }
                            }};
};

}  // namespace quorla::persistence::testing
