// An account file as an earlier build wrote it (`AccountFileWrittenBefore.h`) opens with this
// build, reads as before and keeps every stored byte; the writer still writes those bytes.
#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Persistence/Outbox/SqlOutboxAppend.h"
#include "Persistence/testing/BareSqlite.h"
#include "Persistence/testing/SampleTaskDocuments.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/testing/TaskMutationSamples.h"

#include "AccountDatabase/AccountDatabaseFixture.h"
#include "AccountDatabase/AccountFileWrittenBefore.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

constexpr std::int64_t kStoredTasks = 3;
const domain::WorkspaceId kSampleWorkspace{"w-1"};

std::string describedValue(const SQLiteValue& value) {
    return std::visit(
        []<class Case>(const Case& payload) -> std::string {
            if constexpr (std::is_same_v<Case, std::int64_t>) {
                return "integer " + std::to_string(payload);
            } else if constexpr (std::is_same_v<Case, double>) {
                std::ostringstream text;
                text << std::setprecision(17) << payload;
                return "real " + text.str();
            } else if constexpr (std::is_same_v<Case, std::string>) {
                return "text " + payload;
            } else if constexpr (std::is_same_v<Case, local_db::SQLiteBlob>) {
                return "blob of " + std::to_string(payload.size()) + " bytes";
            } else {
                return "null";
            }
        },
        value.value);
}

// Every row of every table, each value with its storage class, tables by name and rows sorted.
std::vector<std::string> everyStoredRow(const std::filesystem::path& file) {
    SqlConnectionPool pool(file);
    return pool.read([](SqlConnection& reader) {
        std::vector<std::string> lines;
        for (const auto& table :
             reader.fetchAll("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            const auto name = std::get<std::string>(table.values().front().value);
            std::vector<std::string> rows;
            for (const auto& row : reader.fetchAll("SELECT * FROM \"" + name + "\"")) {
                std::string line = name;
                for (const SQLiteValue& value : row.values()) {
                    line += " | " + describedValue(value);
                }
                rows.push_back(std::move(line));
            }
            std::sort(rows.begin(), rows.end());
            lines.insert(lines.end(), rows.begin(), rows.end());
        }
        return lines;
    });
}

// The file written before predates the migrations adding the workspace limits and AI extraction
// usage columns (its dump has no workspace rows), the projection's freshness, the search index,
// the indexes of the list orders, of the completed recurring tasks, of the search order and of the
// open tasks' due times and the tables keyed by their columns alone, so the opening adds those
// migrations' history rows, the freshness it records and the index's tables (the virtual tables and
// their shadow tables, all named after them), and nothing else.
constexpr std::string_view kLaterMigrationRows[] = {
    "local_schema_migrations | integer 3 | text 0003_workspace_limits",
    "local_schema_migrations | integer 4 | text 0004_workspace_ai_extraction_usage",
    "local_schema_migrations | integer 5 | text 0005_projection_freshness",
    "projection_freshness | ",
    "local_schema_migrations | integer 6 | text 0006_task_search_index",
    "local_schema_migrations | integer 7 | text 0007_list_task_orders",
    "local_schema_migrations | integer 8 | text 0008_completed_recurring_tasks",
    "local_schema_migrations | integer 9 | text 0009_task_search_order",
    "local_schema_migrations | integer 10 | text 0010_open_tasks_due",
    "local_schema_migrations | integer 11 | text 0011_key_only_tables",
    "task_search",
    "subtask_search",
};

std::vector<std::string> storedRowsButTheLaterMigrations(const std::filesystem::path& file) {
    auto rows = everyStoredRow(file);
    std::erase_if(rows, [](const std::string& row) {
        return std::ranges::any_of(kLaterMigrationRows, [&row](std::string_view migration) {
            return row.starts_with(migration);
        });
    });
    return rows;
}

class StoredAccountFileTest : public testing::AccountDatabaseFixture {
protected:
    AccountDatabaseSession openSession() {
        return runtime::runToCompletion(AccountDatabaseSession::open(
            kUser, std::nullopt, environment, &local_db::testing::rebuildConversionOf));
    }

    // What the account file holds after this build's writer stored the sample account: stored
    // task documents and their projections, one queued entry of every task command and a created
    // task with its child rows and queued entry.
    void writeSampleAccount() {
        {
            auto database = AccountDatabase::open(kUser, std::nullopt, environment);
            SqlAccountDriver driver(database.pool(), [] {});
            driver.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
                for (std::int64_t index = 0; index < kStoredTasks; ++index) {
                    transaction.upsertRawDocument(testing::storedSampleTaskDocument(index));
                }
            });
            database.close();
        }
        auto session = openSession();
        const auto commands = sync::testing::oneCommandOfEachKind();
        session.database.pool()->write([&commands](SqlConnection& writer) {
            for (std::size_t index = 0; index < commands.size(); ++index) {
                appendTaskOutboxEntry(writer,
                                      {sync::testing::taskMutation("op-" + std::to_string(index),
                                                                   "task-1", commands[index]),
                                       sync::OutboxStatus::queued},
                                      std::nullopt);
            }
        });
        auto created = domain::testing::fullTask();
        created.id = domain::TaskId{"created"};
        session.driver->commitOptimisticTaskMutation(
            {.nextTask = created,
             .outboxEntry = {sync::testing::taskMutation("op-created", "created", commands.front(),
                                                         kSampleWorkspace.value)}});
        session.close();
    }

    // The earlier build's file, restored from its dump at this account's place.
    void restoreFileWrittenBefore() {
        AccountDatabase::open(kUser, std::nullopt, environment).close();
        std::filesystem::remove(accountFile(kUser));
        testing::BareSqliteConnection(accountFile(kUser))
            .execute(std::string(testing::kAccountFileWrittenBefore));
    }

    const std::string kUser = "u-1";
};

TEST_F(StoredAccountFileTest, AFileWrittenBeforeOpensReadsAndKeepsEveryStoredValue) {
    restoreFileWrittenBefore();
    const auto before = everyStoredRow(accountFile(kUser));
    ASSERT_FALSE(before.empty());

    auto session = openSession();
    EXPECT_EQ(session.unreadableRowCount, 0U);
    auto created = domain::testing::fullTask();
    created.id = domain::TaskId{"created"};
    constexpr auto version = local_db::kCurrentProjectionVersion;
    EXPECT_EQ(session.driver->readSubtasks(kSampleWorkspace, "created"),
              local_db::ProjectionConverter::toSubtaskProjections(created, version));
    EXPECT_EQ(session.driver->readTaskReminders(kSampleWorkspace, "created"),
              local_db::ProjectionConverter::toTaskReminderProjections(created, version));
    const auto byUser = [](auto assignees) {
        std::ranges::sort(assignees, [](const auto& a, const auto& b) {
            return a.userId.value < b.userId.value;
        });
        return assignees;
    };
    EXPECT_EQ(byUser(session.driver->readTaskAssignees(kSampleWorkspace, "created")),
              byUser(local_db::ProjectionConverter::toTaskAssigneeProjections(created, version)));
    const auto commands = sync::testing::oneCommandOfEachKind();
    std::vector<local_db::LocalTaskOutboxRow> rows;
    session.driver->transaction([&rows](local_db::LocalInitialSyncTransaction& transaction) {
        rows = transaction.readTaskOutboxRows(domain::WorkspaceId{"workspace-1"}, "task-1");
    });
    ASSERT_EQ(rows.size(), commands.size());
    for (std::size_t index = 0; index < commands.size(); ++index) {
        SCOPED_TRACE(index);
        const auto decoded = local_db::OutboxRowDecoder::decodePendingTaskOutboxRow(rows[index]);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->entry.mutation.command, commands[index]);
        EXPECT_EQ(decoded->sequence, static_cast<std::int64_t>(index) + 1);
    }
    session.close();

    EXPECT_EQ(storedRowsButTheLaterMigrations(accountFile(kUser)), before);
    const std::vector<std::string> after = everyStoredRow(accountFile(kUser));
    for (const std::string_view migration : kLaterMigrationRows) {
        SCOPED_TRACE(migration);
        EXPECT_TRUE(std::ranges::any_of(
            after, [migration](const std::string& row) { return row.starts_with(migration); }));
    }
}

TEST_F(StoredAccountFileTest, TheWriterStillStoresWhatTheFileWrittenBeforeHolds) {
    writeSampleAccount();
    const auto written = storedRowsButTheLaterMigrations(accountFile(kUser));
    restoreFileWrittenBefore();
    EXPECT_EQ(written, everyStoredRow(accountFile(kUser)));
}

// The opening leaves the rows of a task that equal its document's as they are and puts back every
// row a stale copy changed, a value of another storage class included.
TEST_F(StoredAccountFileTest, TheOpeningPutsBackEveryChangedProjectionRow) {
    restoreFileWrittenBefore();
    const auto before = everyStoredRow(accountFile(kUser));
    {
        testing::BareSqliteConnection bare(accountFile(kUser));
        bare.execute("UPDATE tasks SET title = CAST(title AS BLOB) WHERE id = 'task-100001'");
        bare.execute(
            "UPDATE tasks SET schedule_generation = schedule_generation + 1 WHERE id = "
            "'task-100002'");
        bare.execute("UPDATE subtasks SET completed = 1 - completed WHERE task_id = 'task-100002'");
        bare.execute("DELETE FROM task_assignees WHERE task_id = 'task-100000'");
        bare.execute(
            "INSERT INTO task_reminders (id, offset_seconds_before_due, projection_version, "
            "task_id, workspace_id) SELECT 'extra', 60, projection_version, task_id, workspace_id "
            "FROM task_reminders WHERE task_id = 'task-100000' LIMIT 1");
    }
    ASSERT_NE(everyStoredRow(accountFile(kUser)), before);

    openSession().close();
    EXPECT_EQ(storedRowsButTheLaterMigrations(accountFile(kUser)), before);
}

}  // namespace
}  // namespace quorla::persistence
