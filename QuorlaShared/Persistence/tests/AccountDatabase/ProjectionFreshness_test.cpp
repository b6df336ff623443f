// An opening rebuilds of the projection only what is stale, observed on a real account file: the
// documents the converter is asked for and the projection rows written, which the test's own
// triggers record.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "LocalDBModel/testing/SyncStore/WriterFirstDriver.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/AccountDatabase/ProjectionFreshness.h"
#include "Persistence/UserConfig/UserConfigAccountSession.h"
#include "Persistence/testing/SampleTaskDocuments.h"

#include "AccountDatabase/AccountDatabaseFixture.h"

namespace quorla::persistence {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace projection_freshness_test {

using Paths = std::vector<std::string>;

constexpr std::int64_t kPlantedTasks = 3;

std::string taskPath(std::int64_t index) {
    return testing::storedSampleTaskDocument(index).documentPath.value;
}

std::string taskID(std::int64_t index) {
    return testing::storedSampleTaskDocument(index).documentId.value;
}

class ProjectionFreshnessTest : public testing::AccountDatabaseFixture {
protected:
    // The account holds three task documents and their rows, made by its first opening; every
    // projection row written from then on is recorded.
    void SetUp() override {
        auto first = open();
        first.database().pool()->write([](SqlConnection& writer) {
            for (std::int64_t index = 0; index < kPlantedTasks; ++index) {
                const auto document = testing::storedSampleTaskDocument(index);
                writer.execute(
                    "INSERT INTO firestore_raw_documents (document_id, document_path, "
                    "entity_kind, received_at_milliseconds, record_state, tagged_payload, "
                    "updated_at_nanoseconds, updated_at_seconds, workspace_id) VALUES (?, ?, "
                    "'TASK', 1, 'ACTIVE', ?, ?, ?, ?)",
                    {local_db::SQLiteValue::text(document.documentId.value),
                     local_db::SQLiteValue::text(document.documentPath.value),
                     local_db::SQLiteValue::text(document.taggedPayload.value),
                     local_db::SQLiteValue::integer(document.updatedAtNanoseconds),
                     local_db::SQLiteValue::integer(document.updatedAtSeconds),
                     local_db::SQLiteValue::text(document.workspaceId->value)});
            }
        });
        first.close();
        // The documents planted behind the projection's back are rebuilt by the next opening.
        reopen();
        ASSERT_EQ(converted, (Paths{taskPath(0), taskPath(1), taskPath(2)}));
        ASSERT_EQ(taskRowCount(), kPlantedTasks);
        recordProjectionWrites();
        converted.clear();
    }

    [[nodiscard]] UserConfigAccountSession open() {
        return UserConfigAccountSession::open(kUser, std::nullopt, environment, converter);
    }
    void reopen() { open().close(); }
    void change(const std::string& sql) {
        auto session = open();
        session.database().pool()->write([&](SqlConnection& writer) { writer.execute(sql); });
        session.close();
        converted.clear();
    }
    template <class Read>
    auto read(const Read& body) {
        auto session = open();
        auto value = session.database().pool()->read(body);
        session.close();
        converted.clear();
        return value;
    }

    // The column a write of `table` is recorded by: a task's id, the task id of a row keyed by its
    // columns alone, otherwise the row id.
    static std::string recordedColumn(const std::string& table) {
        if (table == "tasks") {
            return "id";
        }
        if (table == "task_reminders" || table == "task_assignees") {
            return "task_id";
        }
        return "rowid";
    }
    // Each projection table's writes land in `written` as "<table> <id>".
    void recordProjectionWrites() {
        auto session = open();
        session.database().pool()->write([](SqlConnection& writer) {
            writer.execute("CREATE TABLE written (what TEXT NOT NULL)");
            for (const char* table : {"tasks", "subtasks", "task_reminders", "task_assignees",
                                      "lists", "users", "workspaces", "comments"}) {
                for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
                    const std::string row = std::string(event) == "DELETE" ? "OLD" : "NEW";
                    writer.execute(std::string("CREATE TRIGGER record_") + table + "_" + event +
                                   " AFTER " + event + " ON " + table +
                                   " BEGIN INSERT INTO written VALUES ('" + table + " ' || " + row +
                                   "." + recordedColumn(table) + "); END");
                }
            }
        });
        session.close();
    }
    [[nodiscard]] std::vector<std::string> writtenTasks() {
        return read([](SqlConnection& reader) {
            std::vector<std::string> rows;
            for (const auto& row :
                 reader.fetchAll("SELECT DISTINCT what FROM written WHERE what LIKE 'tasks %' "
                                 "ORDER BY what")) {
                rows.push_back(readTextColumn(row, "what"));
            }
            return rows;
        });
    }
    [[nodiscard]] std::int64_t writtenCount() {
        return read([](SqlConnection& reader) {
            return readIntegerColumn(*reader.fetchOne("SELECT count(*) AS n FROM written"), "n");
        });
    }
    [[nodiscard]] std::int64_t taskRowCount() {
        return read([](SqlConnection& reader) {
            return readIntegerColumn(*reader.fetchOne("SELECT count(*) AS n FROM tasks"), "n");
        });
    }
    [[nodiscard]] std::string taskColumn(std::int64_t index, const std::string& column) {
        return read([&](SqlConnection& reader) {
            return readTextColumn(
                *reader.fetchOne("SELECT " + column + " AS value FROM tasks WHERE id = ?",
                                 {local_db::SQLiteValue::text(taskID(index))}),
                "value");
        });
    }

    [[nodiscard]] bool storedDocumentHolds(std::int64_t index, const std::string& text) {
        return read([&](SqlConnection& reader) {
            return reader
                .fetchOne(
                    "SELECT 1 FROM firestore_raw_documents WHERE document_path = ? AND "
                    "instr(tagged_payload, ?) > 0",
                    {local_db::SQLiteValue::text(taskPath(index)),
                     local_db::SQLiteValue::text(text)})
                .has_value();
        });
    }

    const std::string kUser = "u-1";
    Paths converted;
    local_db::LocalProjectionRebuildConverter converter =
        [this](const local_db::LocalRawDocumentRecord& record) {
            converted.push_back(record.documentPath.value);
            return local_db::testing::rebuildConversionOf(record);
        };
};

TEST_F(ProjectionFreshnessTest, AnUnchangedAccountOpensWithoutRebuildingOrWritingARow) {
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        auto session = open();
        EXPECT_TRUE(converted.empty());
        // Every write of the opening went through this connection: not one row of any table.
        EXPECT_EQ(session.database().pool()->write(
                      [](SqlConnection& writer) { return writer.totalChanges(); }),
                  0);
        session.close();
        EXPECT_EQ(writtenCount(), 0);
    }
}

// A sync write of a document stopped before its commit (by a failure, or the process ending) rolls
// back whole: the record that its projection is fresh too, so a change made behind the projection
// before it is still rebuilt, and without one nothing is.
TEST_F(ProjectionFreshnessTest, ASyncWriteThatNeverCommitsLeavesTheRecordOfWhatIsStaleAsItWas) {
    struct Case {
        const char* name;
        bool changedBehindBefore;
        Paths rebuilt;
        const char* title;
    };
    const Case cases[] = {
        {"nothing changed before", false, {}, "Buy milk"},
        {"a change behind the projection before", true, {taskPath(0)}, "Buy bread"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        {
            auto session = open();
            if (each.changedBehindBefore) {
                session.database().pool()->write([](SqlConnection& writer) {
                    writer.execute(
                        "UPDATE firestore_raw_documents SET tagged_payload = "
                        "replace(tagged_payload, 'Buy milk', 'Buy bread') WHERE document_path = '" +
                        taskPath(0) + "'");
                });
            }
            auto eggs = testing::storedSampleTaskDocument(0);
            auto& payload = eggs.taggedPayload.value;
            payload.replace(payload.find("Buy milk"), 8, "Buy eggs");
            EXPECT_ANY_THROW(
                session.driver()->transaction([&eggs](local_db::LocalInitialSyncTransaction& sync) {
                    sync.upsertRawDocument(eggs);
                    throw std::runtime_error("stopped before its projection");
                }));
            session.close();
        }

        reopen();
        EXPECT_EQ(converted, each.rebuilt);
        converted.clear();
        // The row and its document agree.
        EXPECT_EQ(taskColumn(0, "title"), each.title);
        EXPECT_TRUE(storedDocumentHolds(0, each.title));
    }
}

TEST_F(ProjectionFreshnessTest, OnlyWhatIsStaleIsRebuilt) {
    struct Case {
        const char* name;
        // Run on the closed account before the opening.
        std::string change;
        Paths rebuilt;
        std::vector<std::string> tasksWritten;
    };
    const std::vector<Case> cases{
        {"a document changed behind the projection",
         "UPDATE firestore_raw_documents SET tagged_payload = replace(tagged_payload, 'Buy milk', "
         "'Buy bread') WHERE document_path = '" +
             taskPath(1) + "'",
         {taskPath(1)},
         {"tasks " + taskID(1)}},
        {"a damaged row",
         "UPDATE tasks SET projection_version = 'x' WHERE id = '" + taskID(2) + "'",
         {taskPath(2)},
         {"tasks " + taskID(2)}},
        // Every document is converted again; rows that come out the same are not rewritten.
        {"rows of an older projection version",
         "UPDATE projection_freshness SET projection_version = 0",
         {taskPath(0), taskPath(1), taskPath(2)},
         {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        change("DELETE FROM written");
        change(each.change);

        auto session = open();
        EXPECT_EQ(converted, each.rebuilt);
        session.close();
        EXPECT_EQ(writtenTasks(), each.tasksWritten);

        // Fresh again: the next opening rebuilds nothing.
        reopen();
        EXPECT_TRUE(converted.empty());
    }
    EXPECT_EQ(taskColumn(1, "title"), "Buy bread");
    EXPECT_EQ(taskColumn(2, "CAST(projection_version AS TEXT)"), "1");
}

// A stale document is rebuilt from what is stored when its page is written: one that another
// writer stores just before is neither put back to its older form nor projected from it.
TEST_F(ProjectionFreshnessTest, AStalePageIsRebuiltFromTheDocumentsStoredWhenItIsWritten) {
    auto session = open();
    // Stale by its row's version, which the writer below leaves as it is.
    session.database().pool()->write([](SqlConnection& writer) {
        writer.execute("UPDATE tasks SET projection_version = 0 WHERE id = '" + taskID(0) + "'");
    });
    auto newer = testing::storedSampleTaskDocument(0);
    auto& payload = newer.taggedPayload.value;
    payload.replace(payload.find("Buy milk"), 8, "Buy eggs");
    newer.updatedAtSeconds += 1;
    const local_db::LocalInitialSyncRepository writerFirst{
        std::make_shared<local_db::testing::WriterFirstDriver>(session.driver(), newer)};

    rebuildStaleProjections(*session.driver(), writerFirst, converter);
    session.close();

    EXPECT_EQ(converted, Paths{taskPath(0)});
    EXPECT_EQ(taskColumn(0, "title"), "Buy eggs");
    EXPECT_TRUE(storedDocumentHolds(0, "Buy eggs"));
}

// A projection row that does not read is reported by the read that meets it and left out; its
// document is recorded stale by the session's next write (one that makes the projection fresh
// too), else at its close, and the next opening rebuilds it.
TEST_F(ProjectionFreshnessTest, ARowThatDoesNotReadIsReportedThenRebuiltByTheNextOpening) {
    struct Case {
        const char* name;
        const char* damage;
        // Run after the read; none leaves the record to the close.
        std::function<void(SqlAccountDriver&)> write;
    };
    const std::vector<Case> cases{
        {"an integer column holding a text, recorded by the next write",
         "schedule_generation = 'x'",
         [](SqlAccountDriver& driver) {
             driver.transaction([](local_db::LocalInitialSyncTransaction&) {});
         }},
        {"recorded by a write that makes the projection fresh", "schedule_generation = 'x'",
         [](SqlAccountDriver& driver) {
             driver.markProjectionFresh(driver.readProjectionFreshness().value());
         }},
        {"a text column holding a blob, recorded at the close", "title = x'00'", nullptr},
    };
    const domain::WorkspaceId workspace{"w-1"};
    const auto recordedStale = [](UserConfigAccountSession& session) {
        return session.database().pool()->read([](SqlConnection& reader) {
            Paths paths;
            for (const auto& row :
                 reader.fetchAll("SELECT document_path FROM projection_stale_documents")) {
                paths.push_back(readTextColumn(row, "document_path"));
            }
            return paths;
        });
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        change(std::string("UPDATE tasks SET ") + each.damage + " WHERE id = '" + taskID(1) + "'");
        {
            auto session = open();
            EXPECT_TRUE(converted.empty());
            EXPECT_FALSE(session.driver()->readTask(workspace, taskID(1)).has_value());
            const auto reported = session.driver()->unreadableRows();
            ASSERT_EQ(reported.size(), 1U);
            EXPECT_EQ(reported.front().table, "tasks");
            if (each.write) {
                each.write(*session.driver());
                EXPECT_EQ(recordedStale(session), Paths{taskPath(1)});
            } else {
                EXPECT_TRUE(recordedStale(session).empty());
            }
            session.close();
        }

        auto session = open();
        EXPECT_EQ(converted, Paths{taskPath(1)});
        converted.clear();
        EXPECT_TRUE(session.driver()->readTask(workspace, taskID(1)).has_value());
        EXPECT_TRUE(session.driver()->unreadableRows().empty());
        session.close();
        reopen();
        EXPECT_TRUE(converted.empty());
    }
    EXPECT_EQ(taskColumn(1, "title"), "Buy milk");
}

TEST_F(ProjectionFreshnessTest, TextsFoldedByAnotherFoldingAreFoldedAgainWithoutARebuild) {
    change("UPDATE tasks SET title_normalized = 'stale'");
    reopen();
    EXPECT_EQ(taskColumn(0, "title_normalized"), "stale") << "the folding is unchanged";

    change("UPDATE projection_freshness SET search_folding = 'an older folding'");
    reopen();

    EXPECT_TRUE(converted.empty());
    for (std::int64_t index = 0; index < kPlantedTasks; ++index) {
        EXPECT_EQ(taskColumn(index, "title_normalized"), "buy milk");
    }
}

}  // namespace projection_freshness_test
}  // namespace quorla::persistence
