/*
 * Prepares the database for the maintenance tests and plants their data. SetUp migrates the schema
 * before a test body runs, the task builders vary one full fixture input, and the store helpers
 * write what they are given. Task rows and documents go through driver transactions, while outbox
 * rows are written straight to the pool.
 */
#include "MaintenanceFixture.h"

#include <stdexcept>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Persistence/testing/OutboxRowInserts.h"

namespace quorla::persistence::testing {

void MaintenanceFixture::SetUp() {
    SqlMigrationExecutor executor(*pool);
    // A failed assertion here ends SetUp, and GoogleTest then skips the test body, so no test runs
    // on a half-migrated schema.
    ASSERT_TRUE(local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(), [] {
                    return 1;
                }).has_value());
}

domain::Task MaintenanceFixture::completedTask(const std::string& id, bool recurring) {
    auto input = domain::testing::fullTaskInput();
    input.id = domain::TaskId{id};
    // The recurrence, its due value and its edit time are cleared together, so no part of a
    // recurrence stays on a task that has none.
    if (!recurring) {
        input.recurrence = std::nullopt;
        input.recurrenceDue = std::nullopt;
        input.recurrenceEditedAt = std::nullopt;
    }
    return domain::TaskLogic::createTask(input).value();
}

domain::Task MaintenanceFixture::openTask(const std::string& id) {
    auto input = domain::testing::fullTaskInput();
    input.id = domain::TaskId{id};
    // The status and the completion time change together. The recurrence itself stays, so an open
    // task from here is still a recurring one.
    input.status = domain::TaskStatus::open;
    input.completedAt = std::nullopt;
    input.recurrenceEditedAt = std::nullopt;
    return domain::TaskLogic::createTask(input).value();
}

void MaintenanceFixture::storeRow(const domain::Task& task) {
    // The row and its child rows commit in one transaction. The replace calls swap the whole set,
    // so storing a task again does not pile up child rows.
    driver.transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
        transaction.upsertTask(local_db::ProjectionConverter::toTaskProjection(
            task, local_db::kCurrentProjectionVersion));
        transaction.replaceSubtasks(task.workspaceId, task.id.value,
                                    local_db::ProjectionConverter::toSubtaskProjections(
                                        task, local_db::kCurrentProjectionVersion));
        transaction.replaceTaskReminders(task.workspaceId, task.id.value,
                                         local_db::ProjectionConverter::toTaskReminderProjections(
                                             task, local_db::kCurrentProjectionVersion));
        transaction.replaceTaskAssignees(task.workspaceId, task.id.value,
                                         local_db::ProjectionConverter::toTaskAssigneeProjections(
                                             task, local_db::kCurrentProjectionVersion));
    });
}

void MaintenanceFixture::storeDocument(const domain::Task& task) {
    driver.transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
        // Writes no task row, so a task planted with this call alone is a stray document.
        transaction.upsertRawDocument(
            local_db::rawDocumentRecord(local_db::testing::taskRawDocument(task, 1)));
    });
}

void MaintenanceFixture::storeOutboxRow(const sync::TaskMutation& mutation, std::int64_t sequence,
                                        const std::optional<std::string>& payload) {
    auto row = local_db::testing::taskOutboxRow(mutation, sequence);
    // Replaces the payload alone. The other columns still describe the mutation, which lets a test
    // plant an entry that names its task but cannot be decoded.
    if (payload) {
        row.taggedPayload = local_db::SQLiteValue::text(*payload);
    }
    pool->write([&](SqlConnection& writer) { insertTaskOutboxRow(writer, row); });
}

std::int64_t MaintenanceFixture::count(const std::string& sql) {
    return pool->read([&](SqlConnection& reader) {
        const auto row = reader.fetchOne(sql);
        // A query without a result throws instead of passing for a count of 0. Otherwise the first
        // column of the row is read as an integer.
        if (!row || row->values().empty()) {
            throw std::logic_error("no value selected");
        }
        return readIntegerColumn(*row, row->columnNames().front());
    });
}

}  // namespace quorla::persistence::testing
