/*
 * Reads pages of stored documents from a temporary database and checks which rows a page holds, in
 * which order, and what becomes of rows that do not decode. The fixture plants four task rows and
 * one user configuration row through the pool's writer. The tests then read through the pool with
 * readRawDocumentsAfter, which starts behind a given path and stops at a limit. Reports of
 * unreadable rows gather in one collector shared by the reads of a test, so what it holds at the
 * end stems from more than one read.
 */
#include "Persistence/Rows/RawDocumentPageRead.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/testing/RawDocumentRows.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

using local_db::LocalRawDocumentRecord;
using local_db::LocalSyncEntityKind;

// Serves both as the row to insert and as the record expected back, so a page entry can be
// compared whole. The id is the part behind the last slash: "w/tasks/b'" gives "b'". Without a
// slash, rfind gives npos, npos + 1 wraps to 0, and the whole path becomes the id.
LocalRawDocumentRecord storedTask(const std::string& path) {
    return {.documentId = path.substr(path.rfind('/') + 1),
            .documentPath = path,
            .entityKind = LocalSyncEntityKind::task,
            .receivedAtMilliseconds = 10,
            .recordState = local_db::LocalSyncRecordState::active,
            .taggedPayload = "{}",
            .updatedAtNanoseconds = 0,
            .updatedAtSeconds = 1,
            .workspaceId = "w"};
}

class RawDocumentPageReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        pool.write([](SqlConnection& writer) {
            testing::createRawDocumentTable(writer);
            // Inserted out of path order, so a page in insertion order would begin with c and
            // fail. The quote in b' breaks a statement that splices the path into its text
            // unescaped.
            for (const char* path : {"w/tasks/c", "w/tasks/a", "w/tasks/b'", "w/tasks/d"}) {
                testing::insertRawDocumentRow(writer, storedTask(path));
            }
            // Sorts between the tasks; never part of a page.
            testing::insertRawDocumentRow(writer, storedTask("w/tasks/b"), "USER_CONFIG");
        });
    }

    // Keeps just the path of each result, so failures and unreadable placeholders count here like
    // decoded documents.
    std::vector<std::string> pagePaths(const std::optional<std::string>& after,
                                       std::int64_t limit) {
        std::vector<std::string> paths;
        for (const auto& result : pool.read([&](SqlConnection& reader) {
                 return readRawDocumentsAfter(reader, after, limit, unreadable);
             })) {
            paths.push_back(result.documentPath().value);
        }
        return paths;
    }

    // The pool opens a file in this folder, so the folder must be declared first; members are
    // destroyed in reverse order, which closes the pool before the folder goes.
    testing::TemporaryDatabaseFolder folder;
    SqlConnectionPool pool{folder.file()};
    SqlUnreadableRows unreadable;
};

TEST_F(RawDocumentPageReadTest, PagesByPathPastUserConfigurationDocuments) {
    struct Case {
        const char* name;
        std::optional<std::string> after;
        std::int64_t limit;
        std::vector<std::string> paths;
    };
    // The start path is exclusive and need not belong to a stored task. "w/tasks/bb" leaves c and
    // d, because the quote in b' sorts before the letter b. The configuration row at "w/tasks/b"
    // uses up no limit: the first page of 2 still reaches b'.
    const Case cases[] = {
        {"first page", std::nullopt, 2, {"w/tasks/a", "w/tasks/b'"}},
        {"after a path", "w/tasks/b'", 100, {"w/tasks/c", "w/tasks/d"}},
        {"after a configuration's path", "w/tasks/b", 1, {"w/tasks/b'"}},
        {"after a path not stored", "w/tasks/bb", 100, {"w/tasks/c", "w/tasks/d"}},
        {"after the last path", "w/tasks/d", 100, {}},
        {"everything", std::nullopt, 100, {"w/tasks/a", "w/tasks/b'", "w/tasks/c", "w/tasks/d"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(pagePaths(each.after, each.limit), each.paths);
    }
}

TEST_F(RawDocumentPageReadTest, ReturnsDamagedRowsAsFailuresAndSkipsUnreadableOnesInPlace) {
    pool.write([](SqlConnection& writer) {
        writer.execute(
            "UPDATE firestore_raw_documents SET updated_at_seconds = NULL, "
            "updated_at_nanoseconds = NULL WHERE document_path = 'w/tasks/a'");
    });

    const auto page = pool.read(
        [this](SqlConnection& reader) { return readRawDocumentsAfter(reader, {}, 2, unreadable); });

    ASSERT_EQ(page.size(), 2u);
    const auto* damaged = std::get_if<local_db::LocalSyncFailureRecord>(&page[0].value);
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->errorCode.value, "INVALID_RAW_DOCUMENT");
    // Building the expected value in the variant's own type makes the comparison cover the
    // alternative held as well as its content.
    EXPECT_EQ(page[1].value, decltype(page[1].value){storedTask("w/tasks/b'")});
    // A document without an update time comes back as a failure record and is not reported as
    // unreadable.
    EXPECT_TRUE(unreadable.rows().empty());

    pool.write([](SqlConnection& writer) {
        writer.execute(
            "UPDATE firestore_raw_documents SET record_state = 'GONE' WHERE document_path = "
            "'w/tasks/c'");
        // The values are positional and must follow the table's column order. SQLite sorts blobs
        // after text, so this row lies behind w/tasks/d.
        writer.execute(
            "INSERT INTO firestore_raw_documents VALUES ('x', x'00', 'TASK', 1, 'ACTIVE', '{}', 0, "
            "1, 'w')");
    });
    const auto unreadablePage = pool.read([this](SqlConnection& reader) {
        return readRawDocumentsAfter(reader, "w/tasks/b'", 2, unreadable);
    });

    // The row in state GONE keeps its place and counts towards the limit: of the 2 results, the
    // first is its placeholder and the second is d.
    ASSERT_EQ(unreadablePage.size(), 2u);
    EXPECT_EQ(unreadablePage[0].value, decltype(unreadablePage[0].value){
                                           local_db::LocalUnreadableRawDocument{{"w/tasks/c"}}});
    EXPECT_EQ(unreadablePage[1].value, decltype(unreadablePage[1].value){storedTask("w/tasks/d")});
    EXPECT_EQ(pagePaths(std::nullopt, 100),
              (std::vector<std::string>{"w/tasks/a", "w/tasks/b'", "w/tasks/c", "w/tasks/d"}));
    // Both reads meet w/tasks/c, yet it is expected once. A row whose path is no text can't be
    // named by it, so its rowid stands in: 6, after the five rows of SetUp.
    EXPECT_EQ(unreadable.rows(), (std::vector<local_db::LocalUnreadableRow>{
                                     {.table = "firestore_raw_documents",
                                      .key = "document_path 'w/tasks/c'",
                                      .reason = "invalid column \"record_state\""},
                                     {.table = "firestore_raw_documents",
                                      .key = "rowid 6",
                                      .reason = "its document path is no text"}}));
}

}  // namespace
}  // namespace quorla::persistence
