/*
 * Checks what opening a user's account session does with what the database file already holds.
 * Stored user configuration documents become configurations or failure rows, other raw documents
 * go to the converter, outbox rows left in flight are queued again, and a damaged file is put
 * aside for a new one. Most tests plant rows with prepare, which opens and closes a session, then
 * open a second one and read the result through its pool. The clock stands still, so times and
 * file names can be compared exactly.
 */
#include "Persistence/UserConfig/UserConfigAccountSession.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "LocalDBModel/Repository/LocalOutboxError.h"
#include "LocalDBModel/SyncStore/LocalSyncErrors.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Persistence/testing/CapturedWarnings.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::persistence {
namespace {

namespace fs = std::filesystem;
using local_db::SQLiteValue;

// A configuration document the user-configuration parser takes, completed tasks shown 7 days.
constexpr char kValidPayload[] =
    R"({"type":"map","value":[["completedTaskVisibility",{"type":"string","value":"day7"}],)"
    R"(["createdAt",{"type":"timestamp","seconds":1,"nanoseconds":0}],)"
    R"(["updatedAt",{"type":"timestamp","seconds":2,"nanoseconds":0}]]})";
// Tagged JSON that is no user configuration: the visibility is missing.
constexpr char kUnparsablePayload[] =
    R"({"type":"map","value":[["createdAt",{"type":"timestamp","seconds":1,"nanoseconds":0}]]})";

// One row of `firestore_raw_documents` as stored values, so any storage class can be planted.
struct StoredDocument {
    SQLiteValue documentId;
    SQLiteValue documentPath;
    SQLiteValue entityKind = SQLiteValue::text("USER_CONFIG");
    // Comes back as the failed-at time of a failure recorded for this document, hence the 10 in
    // the expected rows.
    SQLiteValue received = SQLiteValue::integer(10);
    SQLiteValue state = SQLiteValue::text("ACTIVE");
    SQLiteValue payload = SQLiteValue::text(kValidPayload);
    // With the seconds below this is 2 s and 0 ns, the same instant as updatedAt in the valid
    // payload.
    SQLiteValue nanoseconds = SQLiteValue::integer(0);
    SQLiteValue seconds = SQLiteValue::integer(2);
    SQLiteValue workspaceId = SQLiteValue::null();
};

// Builds a document that is accepted as it stands: the id is the last part of the path, the state
// is active and there is no workspace. Tests spoil one field at a time, so a failure can be put
// down to that field.
StoredDocument configDocument(const std::string& userId) {
    return {.documentId = SQLiteValue::text(userId),
            .documentPath = SQLiteValue::text("userConfigs/" + userId)};
}

// A `sync_failures` row: path, code, failed-at time, projection version, workspace.
struct FailureRow {
    std::string documentPath;
    std::string errorCode;
    std::int64_t failedAt = 0;
    std::int64_t projectionVersion = 0;
    std::optional<std::string> workspaceId;

    // Compares all five fields, so a test can check whole vectors of rows and notice an extra or
    // missing one.
    bool operator==(const FailureRow&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureRow. A row then prints as "userConfigs/a INVALID_RAW_DOCUMENT 10 1 w" in a failed
// comparison.
void PrintTo(const FailureRow& row, std::ostream* out) {
    *out << row.documentPath << " " << row.errorCode << " " << row.failedAt << " "
         << row.projectionVersion << " " << row.workspaceId.value_or("(none)");
}

// The order of the members matters: directory and environment are built from folder, so folder
// must be declared before them. It is also destroyed after them.
class UserConfigAccountSessionTest : public ::testing::Test {
protected:
    [[nodiscard]] UserConfigAccountSession open(const std::string& userId = "user-1") {
        return UserConfigAccountSession::open(userId, directory, environment, converter);
    }

    // Opens the user's database once so it exists, runs `plant` on it and closes it again.
    void prepare(const std::function<void(SqlConnection&)>& plant,
                 const std::string& userId = "user-1") {
        // This first opening creates the tables and finds no documents, so the planted rows are
        // first met by the opening that the test makes itself.
        auto session = open(userId);
        session.database().pool()->write([&](SqlConnection& writer) { plant(writer); });
        // Closing the last connection also moves the log's content into the main file, which the
        // tests that look at the file itself rely on.
        session.close();
    }

    static void store(SqlConnection& writer, const StoredDocument& document) {
        // The values are bound with their own storage class. SQLite keeps a blob as a blob and
        // text that is no number as text whatever the column's affinity, which is how the tests
        // get unreadable values into the table.
        writer.execute(
            "INSERT INTO firestore_raw_documents (document_id, document_path, entity_kind, "
            "received_at_milliseconds, record_state, tagged_payload, updated_at_nanoseconds, "
            "updated_at_seconds, workspace_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {document.documentId, document.documentPath, document.entityKind, document.received,
             document.state, document.payload, document.nanoseconds, document.seconds,
             document.workspaceId});
    }

    static std::vector<FailureRow> failures(const UserConfigAccountSession& session) {
        return session.database().pool()->read([](SqlConnection& reader) {
            std::vector<FailureRow> rows;
            for (const auto& row :
                 reader.fetchAll("SELECT * FROM sync_failures ORDER BY document_path")) {
                rows.push_back({.documentPath = readTextColumn(row, "document_path"),
                                .errorCode = readTextColumn(row, "error_code"),
                                .failedAt = readIntegerColumn(row, "failed_at_milliseconds"),
                                .projectionVersion = readIntegerColumn(row, "projection_version"),
                                .workspaceId = readOptionalTextColumn(row, "workspace_id")});
            }
            return rows;
        });
    }

    // The stored configurations' user ids with their visibility.
    static std::vector<std::pair<std::string, std::string>> configs(
        const UserConfigAccountSession& session) {
        return session.database().pool()->read([](SqlConnection& reader) {
            std::vector<std::pair<std::string, std::string>> rows;
            for (const auto& row : reader.fetchAll("SELECT * FROM user_configs ORDER BY uid")) {
                rows.emplace_back(readTextColumn(row, "uid"),
                                  readTextColumn(row, "completed_task_visibility"));
            }
            return rows;
        });
    }

    testing::TemporaryDatabaseFolder folder;
    std::optional<fs::path> directory = folder.file("accounts");
    // The clock's 1,700,000,000,000 ms are 2023-11-14 22:13:20 UTC, which shows up again in the
    // name of a file put aside as 20231114T221320Z.
    AccountDatabaseEnvironment environment = testing::accountDatabaseTestEnvironment(
        folder.file("containers"), std::make_shared<runtime::FakeClock>(1'700'000'000'000.0));
    std::vector<std::string> converted;
    // Notes the path of each record it is given and answers with a failed snapshot, so no real
    // task has to be built; the tests look at which documents arrive here. It captures this and
    // writes to the fixture's own list.
    local_db::LocalProjectionRebuildConverter converter =
        [this](const local_db::LocalRawDocumentRecord& record) {
            converted.push_back(record.documentPath.value);
            return local_db::LocalProjectionRebuildConversion{
                local_db::LocalDeletableSnapshot<domain::Task>{
                    local_db::LocalSnapshotFailed{"CONVERTED"}}};
        };
};

TEST_F(UserConfigAccountSessionTest, OpensWithoutUserConfigWritesWhenNoneIsStored) {
    auto session = open();

    EXPECT_TRUE(failures(session).empty());
    EXPECT_TRUE(configs(session).empty());
    EXPECT_TRUE(converted.empty());
    // Each access builds a new repository over the session's one driver.
    const auto first = session.taskOutboxRepository();
    const auto second = session.taskOutboxRepository();
    EXPECT_EQ(first.driver, session.driver());
    EXPECT_EQ(second.driver, session.driver());
    // The repository reads the environment's clock, not the system's.
    EXPECT_EQ(first.nowMilliseconds(), 1'700'000'000'000.0);
    session.close();
}

TEST_F(UserConfigAccountSessionTest, RecordsAMalformedDocumentAndStillAppliesTheNext) {
    prepare([](SqlConnection& writer) {
        // Differs from the accepted document "b" only in its workspace, so the workspace alone
        // makes it invalid.
        auto inWorkspace = configDocument("a");
        inWorkspace.workspaceId = SQLiteValue::text("w");
        store(writer, inWorkspace);
        store(writer, configDocument("b"));
    });
    const std::vector<FailureRow> expectedFailures = {{.documentPath = "userConfigs/a",
                                                       .errorCode = "INVALID_RAW_DOCUMENT",
                                                       .failedAt = 10,
                                                       .projectionVersion = 1,
                                                       .workspaceId = "w"}};
    const std::vector<std::pair<std::string, std::string>> expectedConfigs = {{"b", "day7"}};

    // The second opening meets the same documents again and must end with the same rows: the
    // failure is not doubled and the configuration stays.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        auto session = open();
        EXPECT_EQ(failures(session), expectedFailures);
        EXPECT_EQ(configs(session), expectedConfigs);
        session.close();
    }
}

TEST_F(UserConfigAccountSessionTest, RecordsEveryKindOfUnusableDocumentAndOpensAnyway) {
    struct Case {
        std::string name;
        StoredDocument document;
        // Empty where the document is expected to leave no failure row at all.
        std::optional<FailureRow> failure;
    };
    // The failed-at time defaults to the document's received time of 10; the row that does not
    // decode passes 0 instead.
    const auto invalid = [](std::string path, std::int64_t failedAt = 10) {
        return FailureRow{.documentPath = std::move(path),
                          .errorCode = "INVALID_RAW_DOCUMENT",
                          .failedAt = failedAt,
                          .projectionVersion = 1,
                          .workspaceId = std::nullopt};
    };
    // Gives the path "userConfigs/", which agrees with the id, so it is the empty id that is
    // refused.
    auto emptyId = configDocument("");
    auto otherPath = configDocument("c");
    otherPath.documentPath = SQLiteValue::text("userConfigs/other");
    // "é" precomposed in the path, decomposed in the id: equivalent text, other bytes.
    StoredDocument decomposed = {.documentId = SQLiteValue::text("e\xcc\x81"),
                                 .documentPath = SQLiteValue::text("userConfigs/\xc3\xa9")};
    auto unknownState = configDocument("d");
    // Neither ACTIVE nor DELETED, the two states used elsewhere in these tests.
    unknownState.state = SQLiteValue::text("ARCHIVED");
    auto badTime = configDocument("f");
    // One more than the largest valid nanosecond part, 999,999,999.
    badTime.nanoseconds = SQLiteValue::integer(1'000'000'000);
    auto notTagged = configDocument("g");
    notTagged.payload = SQLiteValue::text("{");
    auto unparsable = configDocument("h");
    unparsable.payload = SQLiteValue::text(kUnparsablePayload);
    auto undecodable = configDocument("i");
    // Text where a number is expected makes the whole row undecodable, so there is no received
    // time to pass on and the failure is recorded at 0.
    undecodable.received = SQLiteValue::text("yesterday");
    auto blobPath = configDocument("j");
    // A failure row names its document by path, so without a readable path none is expected.
    blobPath.documentPath = SQLiteValue::blob({0xff, 0x01});
    const std::vector<Case> cases = {
        {"empty user id", emptyId, invalid("userConfigs/")},
        {"path of another id", otherPath, invalid("userConfigs/other")},
        {"path equal only canonically", decomposed, invalid("userConfigs/\xc3\xa9")},
        {"unknown record state", unknownState, invalid("userConfigs/d")},
        {"invalid update time", badTime, invalid("userConfigs/f")},
        {"payload not tagged JSON", notTagged, invalid("userConfigs/g")},
        // The repository keeps a parse failure under the parser's code and field.
        {"payload no configuration", unparsable,
         FailureRow{.documentPath = "userConfigs/h",
                    .errorCode = "INVALID_FIRESTORE_DOCUMENT:completedTaskVisibility",
                    .failedAt = 10,
                    .projectionVersion = 1,
                    .workspaceId = std::nullopt}},
        {"row that does not decode", undecodable, invalid("userConfigs/i", 0)},
        {"path that is no text", blobPath, std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A database of its own per case.
        const auto userId = "user " + each.name;
        prepare(
            [&](SqlConnection& writer) {
                store(writer, each.document);
                // A good document beside each bad one shows that the bad one does not stop the
                // rest from being applied.
                store(writer, configDocument("z"));
            },
            userId);

        auto session = open(userId);

        EXPECT_EQ(failures(session),
                  each.failure ? std::vector{*each.failure} : std::vector<FailureRow>{});
        EXPECT_EQ(configs(session),
                  (std::vector<std::pair<std::string, std::string>>{{"z", "day7"}}));
        session.close();
    }
}

TEST_F(UserConfigAccountSessionTest, AppliesActiveAndDeletedDocumentsOverWhatWasStored) {
    prepare([](SqlConnection& writer) {
        // An earlier failure for the same path, which must disappear once the document applies.
        writer.execute(
            "INSERT INTO sync_failures (document_id, document_path, entity_kind, error_code, "
            "failed_at_milliseconds, projection_version, workspace_id) VALUES ('b', "
            "'userConfigs/b', 'USER_CONFIG', 'OLD', 1, 1, NULL)");
        store(writer, configDocument("b"));
    });
    {
        auto session = open();
        EXPECT_TRUE(failures(session).empty());
        EXPECT_EQ(configs(session),
                  (std::vector<std::pair<std::string, std::string>>{{"b", "day7"}}));
        session.database().pool()->write([](SqlConnection& writer) {
            // Only the state changes and the payload stays valid, so the state alone must decide
            // that the configuration is removed.
            writer.execute(
                "UPDATE firestore_raw_documents SET record_state = 'DELETED' WHERE document_path "
                "= 'userConfigs/b'");
        });
        session.close();
    }

    auto session = open();

    // A deletion is a normal result: the configuration is gone and no failure is recorded for it.
    EXPECT_TRUE(configs(session).empty());
    EXPECT_TRUE(failures(session).empty());
    session.close();
}

TEST_F(UserConfigAccountSessionTest, RebuildsProjectionsWithoutUserConfigDocuments) {
    prepare([](SqlConnection& writer) {
        store(writer, configDocument("b"));
        // The payload is still the default configuration one, which does no harm because the
        // converter here reads nothing but the path.
        store(writer, {.documentId = SQLiteValue::text("t"),
                       .documentPath = SQLiteValue::text("workspaces/w/tasks/t"),
                       .entityKind = SQLiteValue::text("TASK"),
                       .workspaceId = SQLiteValue::text("w")});
    });

    auto session = open();

    // The configuration document "b" is missing from this list: it went to the configurations and
    // not through the converter.
    EXPECT_EQ(converted, std::vector<std::string>{"workspaces/w/tasks/t"});
    EXPECT_EQ(configs(session), (std::vector<std::pair<std::string, std::string>>{{"b", "day7"}}));
    EXPECT_EQ(session.unreadableRowCount(), 0U);
    session.close();
}

TEST_F(UserConfigAccountSessionTest, ADocumentThatDoesNotReadIsSkippedAndCounted) {
    prepare([](SqlConnection& writer) {
        store(writer, {.documentId = SQLiteValue::text("t"),
                       .documentPath = SQLiteValue::text("workspaces/w/tasks/t"),
                       .entityKind = SQLiteValue::blob({0x54}),
                       .workspaceId = SQLiteValue::text("w")});
        store(writer, {.documentId = SQLiteValue::text("u"),
                       .documentPath = SQLiteValue::text("workspaces/w/tasks/u"),
                       .entityKind = SQLiteValue::text("TASK"),
                       .workspaceId = SQLiteValue::text("w")});
    });

    auto session = open();

    // The unreadable row never reaches the converter, and the readable one beside it still does.
    EXPECT_EQ(converted, std::vector<std::string>{"workspaces/w/tasks/u"});
    EXPECT_EQ(session.unreadableRowCount(), 1U);
    session.close();
}

TEST_F(UserConfigAccountSessionTest, AFailedTaskOutboxRetryKeepsTheListRetryAndClosesThePool) {
    prepare([](SqlConnection& writer) {
        writer.execute(
            "INSERT INTO list_outbox (local_operation_id, workspace_id, list_id, state, "
            "command_kind, tagged_payload) VALUES ('op-1', 'w', 'l', 'IN_FLIGHT', 'CREATE', '{}')");
        // Without its table the task outbox's retry cannot run.
        writer.execute("DROP TABLE outbox");
    });

    try {
        (void)open();
        ADD_FAILURE() << "the open succeeded";
    } catch (const local_db::LocalOutboxError& error) {
        EXPECT_EQ(
            error,
            (local_db::LocalOutboxError{local_db::LocalRepositoryWriteError::transactionFailed()}));
    }

    // The session never came into being, so the test works out the file's path from the directory
    // and the user id.
    const auto file = *directory / local_db::createAccountDatabaseName("user-1");
    // The last connection to close removes the write-ahead log: none was left open.
    EXPECT_FALSE(fs::exists(fs::path(file.string() + "-wal")));
    SqlConnectionPool pool(file);
    const auto states = pool.read([](SqlConnection& reader) {
        std::vector<std::string> found;
        for (const auto& row : reader.fetchAll("SELECT state FROM list_outbox")) {
            found.push_back(readTextColumn(row, "state"));
        }
        return found;
    });
    // The list row went from IN_FLIGHT to QUEUED and stayed so, although the task outbox's retry
    // failed: the two are not undone together.
    EXPECT_EQ(states, std::vector<std::string>{"QUEUED"});
}

// The file's bytes.
std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string and no error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites the root page of `table` with zeros, as a disk that lost it would leave it.
void zeroRootPage(const fs::path& file, const std::string& table) {
    std::int64_t page = 0;
    std::int64_t pageSize = 0;
    {
        // Kept in a block of its own so the connection is closed before the file is written behind
        // SQLite's back.
        SqlConnection reader(file, 0, SqlConnectionAccess::readOnly);
        page =
            readIntegerColumn(*reader.fetchOne("SELECT rootpage FROM sqlite_master WHERE name = ?",
                                               {SQLiteValue::text(table)}),
                              "rootpage");
        pageSize = readIntegerColumn(*reader.fetchOne("PRAGMA page_size"), "page_size");
    }
    // Opening for both reading and writing keeps the existing content; opening for output alone
    // would empty the file.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // SQLite numbers pages from 1: with a page size of 4096, page 3 starts at (3 - 1) * 4096 =
    // 8192.
    out.seekp((page - 1) * pageSize);
    const std::string zeros(static_cast<std::size_t>(pageSize), '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

TEST_F(UserConfigAccountSessionTest, AFileThatIsNoDatabaseIsKeptAsideWithItsLogAndANewOneOpens) {
    const fs::path file = *directory / local_db::createAccountDatabaseName("user-1");
    // No session has been opened yet, so the folder does not exist and the write below would fail
    // without a sound.
    fs::create_directories(file.parent_path());
    // Without SQLite's header the file is refused as no database, code 26 in the warning checked
    // below.
    std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
    std::ofstream(file.string() + "-wal", std::ios::binary) << "log";
    testing::CapturedWarnings warnings;

    auto session = open();

    const fs::path aside = file.string() + ".damaged-20231114T221320Z";
    // Nothing can be read from such a file, so no changes are carried over.
    EXPECT_EQ(session.recovery(),
              (DamagedAccountDatabaseRecovery{.asideFile = aside, .carriedOverChanges = 0}));
    EXPECT_EQ(fileBytes(aside), std::string(4096, 'x')) << "kept as it was";
    // Its log goes with it (SQLite's failed opening may already have cut an unusable one short).
    EXPECT_TRUE(fs::exists(aside.string() + "-wal"));
    EXPECT_EQ(warnings.countContaining(file.string() + " could not be opened: SQLite code 26"), 1)
        << "the open error names the file and SQLite's code";
    // The query itself shows that the new file has its tables; the count shows that the outbox
    // starts empty.
    EXPECT_EQ(session.database().pool()->read([](SqlConnection& reader) {
        return readIntegerColumn(*reader.fetchOne("SELECT count(*) AS n FROM outbox"), "n");
    }),
              0);
    session.close();

    // A second damaged file at the same time takes the next name; neither is ever removed.
    std::ofstream(file, std::ios::binary) << "again";
    // The clock has not moved, so the second file would get the same name and takes the suffix
    // "-2".
    EXPECT_EQ(open().recovery()->asideFile, fs::path(aside.string() + "-2"));
    EXPECT_TRUE(fs::exists(aside));
}

TEST_F(UserConfigAccountSessionTest, ACorruptFileGivesItsQueuedChangesThatStillReadToTheNewOne) {
    prepare([](SqlConnection& writer) {
        // The sequences 4 and 6, with 5 in the list outbox, leave gaps on purpose: rows that were
        // numbered anew would not come back with these values.
        writer.execute(
            "INSERT INTO outbox (sequence, local_operation_id, workspace_id, task_id, state, "
            "command_kind, tagged_payload) VALUES (4, 'op-1', 'w', 't1', 'QUEUED', 'CREATE', "
            "'{}')");
        writer.execute(
            "INSERT INTO outbox (sequence, local_operation_id, workspace_id, task_id, state, "
            "command_kind, tagged_payload) VALUES (6, 'op-2', 'w', 't1', 'QUEUED', "
            "'UPDATE', '{}')");
        writer.execute(
            "INSERT INTO list_outbox (sequence, local_operation_id, workspace_id, list_id, state, "
            "command_kind, tagged_payload) VALUES (5, 'op-3', 'w', 'l', 'QUEUED', 'CREATE', '{}')");
    });
    const fs::path file = *directory / local_db::createAccountDatabaseName("user-1");
    // Damages only the migrations table, so the file no longer opens as an account database while
    // both outbox tables can still be read.
    zeroRootPage(file, "local_schema_migrations");
    // Taken before the opening, to show that the recovery leaves the damaged file as it found it.
    const std::string damaged = fileBytes(file);

    auto session = open();

    ASSERT_TRUE(session.recovery().has_value());
    // Two changes from the task outbox and one from the list outbox.
    EXPECT_EQ(session.recovery()->carriedOverChanges, 3U);
    EXPECT_EQ(fileBytes(session.recovery()->asideFile), damaged);
    const auto queued = session.database().pool()->read([](SqlConnection& reader) {
        std::vector<std::string> rows;
        for (const char* table : {"SELECT sequence, local_operation_id, state FROM outbox",
                                  "SELECT sequence, local_operation_id, state FROM list_outbox"}) {
            for (const auto& row : reader.fetchAll(std::string(table) + " ORDER BY sequence")) {
                rows.push_back(std::to_string(readIntegerColumn(row, "sequence")) + " " +
                               readTextColumn(row, "local_operation_id") + " " +
                               readTextColumn(row, "state"));
            }
        }
        return rows;
    });
    // As they were, under their sequences, for the next push.
    EXPECT_EQ(queued,
              (std::vector<std::string>{"4 op-1 QUEUED", "6 op-2 QUEUED", "5 op-3 QUEUED"}));
    session.close();
}

}  // namespace
}  // namespace quorla::persistence
