/*
 * Exercises a connection pool against a real database file, with one writer, several readers and
 * SQLite's write-ahead log. The fixture creates an items table; most tests insert through write,
 * count through read and compare what each side sees. Further pools on the same file act as its
 * other users, to provoke lock conflicts and timeouts. Later tests measure SQLite's memory across
 * the process, read frame counts from the log's index, hold a reader open on another thread and
 * interrupt a running statement.
 */
#include "Persistence/Access/SqlConnectionPool.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/Access/SqlSuspension.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Persistence/testing/WriteAheadLogFrames.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

// Gives each test its own folder, pool and empty table. The primary key makes a repeated name
// fail, so tests that insert many rows must build distinct names.
class SqlConnectionPoolTest : public ::testing::Test {
protected:
    // Takes the connection, so the count runs inside whatever transaction the caller already has
    // on it.
    std::int64_t countItems(SqlConnection& connection) {
        return readIntegerColumn(*connection.fetchOne("SELECT count(*) AS n FROM items"), "n");
    }
    std::int64_t readCount() {
        return pool.read([this](SqlConnection& reader) { return countItems(reader); });
    }
    void insertItem(const std::string& name) {
        pool.write([&name](SqlConnection& writer) {
            writer.execute("INSERT INTO items (name) VALUES (?)", {SQLiteValue::text(name)});
        });
    }
    void SetUp() override {
        pool.write([](SqlConnection& writer) {
            writer.execute("CREATE TABLE items (name TEXT PRIMARY KEY NOT NULL)");
        });
    }

    // Declared before the pool, so the pool is destroyed before its folder is deleted.
    testing::TemporaryDatabaseFolder folder;
    SqlConnectionPool pool{folder.file()};
};

// The one value a setting's PRAGMA returns (its column is not always named after it).
local_db::SQLiteValue pragmaValue(SqlConnection& connection, const std::string& pragma) {
    return connection.fetchOne("PRAGMA " + pragma)->values().at(0);
}

TEST_F(SqlConnectionPoolTest, OpensEveryConnectionWithTheLogForeignKeysBusyTimeoutAndDurability) {
    // Write-ahead logging is a property of the database file, so asking one connection is enough;
    // the settings checked below belong to each connection and are read on both kinds.
    const auto mode = pool.withWriter([](SqlConnection& writer) {
        return readTextColumn(*writer.fetchOne("PRAGMA journal_mode"), "journal_mode");
    });
    EXPECT_EQ(mode, "wal");
    EXPECT_TRUE(std::filesystem::exists(folder.file().string() + "-wal"));
    for (const bool onReader : {false, true}) {
        SCOPED_TRACE(onReader ? "reader" : "writer");
        const auto settings = [](SqlConnection& connection) {
            std::vector<SQLiteValue> values;
            for (const char* pragma :
                 {"foreign_keys", "busy_timeout", "synchronous", "journal_size_limit"}) {
                values.push_back(pragmaValue(connection, pragma));
            }
            return values;
        };
        const auto read = onReader ? pool.read(settings) : pool.withWriter(settings);
        // synchronous 2 is FULL.
        EXPECT_EQ(read, (std::vector{SQLiteValue::integer(1), SQLiteValue::integer(5000),
                                     SQLiteValue::integer(2),
                                     SQLiteValue::integer(kSqlJournalSizeLimitBytes)}));
    }
}

TEST_F(SqlConnectionPoolTest, CommitsAWriteAndRollsBackOneWhoseBodyThrows) {
    insertItem("kept");

    EXPECT_THROW(pool.write([](SqlConnection& writer) {
        writer.execute("INSERT INTO items (name) VALUES ('dropped')");
        throw std::runtime_error("body failed");
    }),
                 std::runtime_error);

    // Only the first row is counted, so the second was rolled back. The writer must also have left
    // its transaction, or the next write could not begin one.
    EXPECT_EQ(readCount(), 1);
    EXPECT_FALSE(pool.withWriter([](SqlConnection& writer) { return writer.inTransaction(); }));
}

TEST_F(SqlConnectionPoolTest, ReturnsTheValueOfTheBody) {
    const auto name = pool.write([](SqlConnection& writer) {
        writer.execute("INSERT INTO items (name) VALUES ('a')");
        // Read on the writer within the same transaction, so the row is visible here before it is
        // committed.
        return readTextColumn(*writer.fetchOne("SELECT name FROM items"), "name");
    });

    EXPECT_EQ(name, "a");
}

TEST_F(SqlConnectionPoolTest, EveryReadSeesOneSnapshot) {
    insertItem("first");

    const auto counts = pool.read([this](SqlConnection& reader) {
        const auto before = countItems(reader);
        // Commits on the writer while the reader's transaction is still open. The second count
        // stays at 1 because it uses the same snapshot as the first, and a read begun afterwards
        // counts 2.
        insertItem("second");
        return std::pair(before, countItems(reader));
    });

    EXPECT_EQ(counts, (std::pair<std::int64_t, std::int64_t>(1, 1)));
    EXPECT_EQ(readCount(), 2);
}

TEST_F(SqlConnectionPoolTest, ReadsTogetherSeeOneSnapshotOnOneReader) {
    insertItem("first");
    testing::TemporaryDatabaseFolder otherFolder;
    // Has a file of its own, so its reads can show that grouping reads on one pool does not
    // disturb another pool's group.
    SqlConnectionPool other(otherFolder.file());
    other.write([](SqlConnection& writer) { writer.execute("CREATE TABLE items (name TEXT)"); });

    std::vector<std::int64_t> counts;
    std::vector<SqlConnection*> readers;
    pool.readTogether([&] {
        const auto read = [&] {
            // Records the count and the connection's address, which lets the test check separately
            // that the snapshot and the reader stay the same.
            counts.push_back(pool.read([&](SqlConnection& reader) {
                readers.push_back(&reader);
                return countItems(reader);
            }));
        };
        read();
        // One count is taken before this commit and three after it, and all four must be 1.
        insertItem("second");
        read();
        // Another pool's reads together, and this pool's inside this one, leave it as it was.
        other.readTogether([&] {
            other.read([&](SqlConnection& reader) { return countItems(reader); });
            pool.readTogether(read);
        });
        read();
    });

    EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 1, 1, 1}));
    EXPECT_EQ(std::set(readers.begin(), readers.end()).size(), 1U) << "one reader served all";
    EXPECT_EQ(readCount(), 2) << "a read after them sees the write";
}

TEST_F(SqlConnectionPoolTest, ReadsTogetherThatThrowLeaveThePoolAsItWas) {
    EXPECT_THROW(pool.readTogether([&] {
        // Reads once, so that a reader and its snapshot are in use when the exception leaves the
        // group.
        readCount();
        throw std::runtime_error("stopped");
    }),
                 std::runtime_error);
    insertItem("after");

    // The next reads take their own snapshots again, on any reader.
    EXPECT_EQ(readCount(), 1);
    const auto counts = pool.read([this](SqlConnection& reader) {
        const auto before = countItems(reader);
        insertItem("second");
        // The inner count must come from a newer snapshot than the outer reader's: 1 before the
        // insert, 2 after it. If the failed group still bound this thread's reads together, the
        // inner count would be 1 as well.
        return std::pair(before, readCount());
    });
    EXPECT_EQ(counts, (std::pair<std::int64_t, std::int64_t>(1, 2)));
}

TEST_F(SqlConnectionPoolTest, ReadersDoNotSeeAWriteBeforeItCommits) {
    const auto seenDuringWrite = pool.write([this](SqlConnection& writer) {
        writer.execute("INSERT INTO items (name) VALUES ('pending')");
        // Runs on a reader while the writer's transaction is open, so the pending row is not
        // counted until the commit.
        return readCount();
    });

    EXPECT_EQ(seenDuringWrite, 0);
    EXPECT_EQ(readCount(), 1);
}

TEST_F(SqlConnectionPoolTest, ReadersRefuseToWrite) {
    try {
        pool.read(
            [](SqlConnection& reader) { reader.execute("INSERT INTO items (name) VALUES ('x')"); });
        FAIL() << "a reader wrote";
    } catch (const SqlDatabaseError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_READONLY);
    }
    // Counted afterwards to show that the refused insert left no row behind.
    EXPECT_EQ(readCount(), 0);
}

TEST_F(SqlConnectionPoolTest, AWriteTakesTheFileLockBeforeItsFirstStatement) {
    // A busy timeout of zero makes this pool report a held lock at once instead of waiting for it.
    SqlConnectionPool other(folder.file(), {.readerCount = 1, .busyTimeoutMilliseconds = 0});
    for (const auto mode : {SqlTransactionMode::immediate, SqlTransactionMode::exclusive}) {
        SCOPED_TRACE(static_cast<int>(mode));

        // The outer body executes nothing, so the lock that stops the other pool must have been
        // taken when the transaction began. With a deferred transaction no lock would be held yet,
        // and the other insert would succeed.
        const int otherResult = pool.write(
            [&other](SqlConnection&) {
                try {
                    other.write([](SqlConnection& writer) {
                        writer.execute("INSERT INTO items (name) VALUES ('other')");
                    });
                } catch (const SqlDatabaseError& error) {
                    return error.resultCode();
                }
                return SQLITE_OK;
            },
            mode);

        EXPECT_EQ(otherResult, SQLITE_BUSY);
    }
    EXPECT_EQ(readCount(), 0);
}

TEST_F(SqlConnectionPoolTest, AnExclusiveWriteLeavesOtherReadersTheirSnapshot) {
    SqlConnectionPool other(folder.file(), {.readerCount = 1, .busyTimeoutMilliseconds = 0});

    // In write-ahead logging an exclusive transaction shuts out other writers but not readers. The
    // other pool therefore reads at once despite its zero timeout, and sees the last committed
    // state, which has no rows.
    const auto seenByOther = pool.write(
        [&other, this](SqlConnection& writer) {
            writer.execute("INSERT INTO items (name) VALUES ('x')");
            return other.read([this](SqlConnection& reader) { return countItems(reader); });
        },
        SqlTransactionMode::exclusive);

    EXPECT_EQ(seenByOther, 0);
    EXPECT_EQ(other.read([this](SqlConnection& reader) { return countItems(reader); }), 1);
}

TEST_F(SqlConnectionPoolTest, ManyThreadsShareFewReadersAndOneWriter) {
    // Eight threads compete for two readers and one writer, so calls have to wait for a connection
    // to come free.
    SqlConnectionPool small(folder.file(), {.readerCount = 2});
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&small, &failures, thread] {
            try {
                for (int round = 0; round < 20; ++round) {
                    small.write([&](SqlConnection& writer) {
                        // Names such as "3-17" are distinct across threads and rounds, so the
                        // primary key refuses none of them, and 8 threads of 20 rounds leave 160
                        // rows.
                        writer.execute("INSERT INTO items (name) VALUES (?)",
                                       {SQLiteValue::text(std::to_string(thread) + "-" +
                                                          std::to_string(round))});
                    });
                    small.read([](SqlConnection& reader) {
                        return reader.fetchAll("SELECT name FROM items").size();
                    });
                }
            } catch (...) {
                // An exception that left the thread's function would end the process, so it is
                // counted here and checked after the joins.
                ++failures;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(readCount(), 160);
}

TEST_F(SqlConnectionPoolTest, ASecondPoolWaitsForTheFirstOnesWriteUpToItsBusyTimeout) {
    SqlConnectionPool impatient(folder.file(), {.readerCount = 1, .busyTimeoutMilliseconds = 100});
    // Keeps the default busy timeout, which the settings test above reads as 5000 milliseconds,
    // long enough to outlast the rest of the first write.
    SqlConnectionPool patient(folder.file(), {.readerCount = 1});

    // Declared outside the write because a future from std::async waits for its task when
    // destroyed. Inside the body it would wait there for a write that cannot start until the body
    // has returned.
    std::future<std::int64_t> waited;
    pool.write([&](SqlConnection& writer) {
        writer.execute("INSERT INTO items (name) VALUES ('first')");
        const auto start = std::chrono::steady_clock::now();
        try {
            impatient.write([](SqlConnection& other) {
                other.execute("INSERT INTO items (name) VALUES ('impatient')");
            });
            ADD_FAILURE() << "wrote beside another pool's write";
        } catch (const SqlDatabaseError& error) {
            EXPECT_EQ(error.resultCode(), SQLITE_BUSY);
        }
        // The refusal has to come after the timeout has run out, not at the first attempt.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
        // Waits for this write to commit, then sees it.
        waited = std::async(std::launch::async, [&patient, this] {
            return patient.write([this](SqlConnection& other) {
                other.execute("INSERT INTO items (name) VALUES ('patient')");
                return countItems(other);
            });
        });
    });

    // The patient write counts the first row and its own; the impatient one stored nothing.
    EXPECT_EQ(waited.get(), 2);
    EXPECT_EQ(readCount(), 2);
}

TEST_F(SqlConnectionPoolTest, AClosedPoolRefusesEveryCall) {
    pool.close();
    // Closing a second time must neither throw nor change anything.
    pool.close();

    const auto expectClosed = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "a closed pool ran a call";
        } catch (const SqlDatabaseError& error) {
            EXPECT_EQ(error.resultCode(), SQLITE_MISUSE);
            EXPECT_EQ(error.message(), "the database is closed");
        }
    };
    expectClosed([this] { (void)readCount(); });
    expectClosed([this] { insertItem("x"); });
    expectClosed([this] { pool.withWriter([](SqlConnection&) {}); });
    // SQLite removes the log when the last connection to the file closes, so a log still present
    // would mean that a connection was left open.
    EXPECT_FALSE(std::filesystem::exists(folder.file().string() + "-wal"));
}

// Reading a table whole leaves its pages cached on the writer that wrote them and on the reader;
// released, they are freed on both, reads give the same rows and writes go on. Closed and
// destroyed pools are passed over.
TEST_F(SqlConnectionPoolTest, ReleasingCachedPagesFreesThemAndKeepsEveryRow) {
    constexpr int kRows = 400;
    pool.write([](SqlConnection& writer) {
        for (int row = 0; row < kRows; ++row) {
            // Each name is a little over 4,000 bytes, so 400 rows come to about 1.6 MB. The number
            // in front keeps the names distinct for the primary key.
            writer.execute("INSERT INTO items (name) VALUES (?)",
                           {SQLiteValue::text(std::to_string(row) + std::string(4000, 'x'))});
        }
    });
    const auto readNames = [this] {
        return pool.read([](SqlConnection& reader) {
            std::set<std::string> names;
            for (const auto& row : reader.fetchAll("SELECT name FROM items")) {
                names.insert(readTextColumn(row, "name"));
            }
            return names;
        });
    };
    // Fills the reader's cache and also keeps the rows for comparison after the release.
    const auto names = readNames();
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kRows));
    SqlConnectionPool closed(folder.file());
    closed.close();
    { SqlConnectionPool destroyed(folder.file()); }
    // Taken after the two extra pools have given up their connections, so their memory does not
    // count towards the drop expected below.
    const auto cached = sqlite3_memory_used();

    SqlConnectionPool::releaseCachedMemoryOfAll();

    // About 1.6 MB of pages on each of the two connections.
    EXPECT_LT(sqlite3_memory_used(), cached - 2'500'000);
    EXPECT_EQ(readNames(), names);
    insertItem("after");
    EXPECT_EQ(readCount(), kRows + 1);
}

// Statements binding a thousand values, kept on the writer and on every reader that ran them, are
// finalised by the release (they read no table, so no page is cached meanwhile); run again, each
// is prepared anew and answers as before.
TEST_F(SqlConnectionPoolTest, ReleasingCachedMemoryFinalisesKeptStatementsThatThenRunAgain) {
    constexpr int kStatements = 6;
    constexpr int kValues = 1000;
    // The `index`-th text asks whether its first value is among the ones after it; the arguments
    // put it at the end of them for odd indices only.
    const auto statement = [](int index) {
        // Writes 1 placeholder before IN and 1,000 in the list, which matches the 1,001 arguments
        // built below.
        std::string sql = "SELECT ? IN (?";
        for (int value = 1; value < kValues; ++value) {
            sql += ", ?";
        }
        // The index makes each text different, so six statements are prepared and kept instead of
        // one being reused.
        return sql + ") AS found, " + std::to_string(index) + " AS statement";
    };
    const auto arguments = [](int index) {
        std::vector<SQLiteValue> values{SQLiteValue::integer(-1)};
        for (int value = 0; value < kValues; ++value) {
            values.push_back(SQLiteValue::integer(value));
        }
        // The value sought is -1, which is not among 0 to 999, so even indices find nothing. For
        // odd ones the last value, 999, becomes -1 and the answer is 1.
        if (index % 2 == 1) {
            values.back() = SQLiteValue::integer(-1);
        }
        return values;
    };
    const auto runAll = [&](SqlConnection& connection) {
        std::vector<std::int64_t> found;
        for (int index = 0; index < kStatements; ++index) {
            found.push_back(readIntegerColumn(
                *connection.fetchOne(statement(index), arguments(index)), "found"));
        }
        return found;
    };
    std::vector<std::int64_t> expected;
    for (int index = 0; index < kStatements; ++index) {
        expected.push_back(index % 2);
    }
    // Drops what the fixture's setup left cached, so the growth measured from here belongs to the
    // statements.
    SqlConnectionPool::releaseCachedMemoryOfAll();
    const auto before = sqlite3_memory_used();

    EXPECT_EQ(pool.write([&](SqlConnection& writer) { return runAll(writer); }), expected);
    EXPECT_EQ(pool.read([&](SqlConnection& reader) { return runAll(reader); }), expected);
    const auto kept = sqlite3_memory_used();
    SqlConnectionPool::releaseCachedMemoryOfAll();
    const auto released = sqlite3_memory_used();

    // Two connections with 6 statements each at 20,000 bytes give 240,000 bytes, the growth needed
    // to show that the statements really were kept.
    EXPECT_GT(kept - before, 2 * kStatements * 20'000);
    // More than nine tenths of the growth must be given back: after growing by 300,000 bytes, less
    // than 30,000 may remain.
    EXPECT_LT(released, before + (kept - before) / 10);
    EXPECT_EQ(pool.write([&](SqlConnection& writer) { return runAll(writer); }), expected);
    EXPECT_EQ(pool.read([&](SqlConnection& reader) { return runAll(reader); }), expected);
}

// A connection in use keeps its pages and is not waited for: a release from inside a write of a
// pool, or inside a read holding its only reader, returns.
TEST_F(SqlConnectionPoolTest, ReleasingCachedPagesNeverWaitsForABusyConnection) {
    SqlConnectionPool single(folder.file(), {.readerCount = 1});
    pool.write([](SqlConnection& writer) {
        writer.execute("INSERT INTO items (name) VALUES ('a')");
        // Called by the thread that holds the writer, so waiting for that connection here would
        // never end.
        SqlConnectionPool::releaseCachedMemoryOfAll();
    });
    const auto read = single.readTogether([this, &single] {
        SqlConnectionPool::releaseCachedMemoryOfAll();
        // Served by the reader the group already holds; the pool has no second one to give.
        return single.read([this](SqlConnection& reader) { return countItems(reader); });
    });
    EXPECT_EQ(read, 1);
    EXPECT_EQ(readCount(), 1);
}

// A commit that leaves a long log checkpoints it: the next commit writes the log from its start,
// in the file as large as it grew, and closing the pool still removes the log and its index.
TEST_F(SqlConnectionPoolTest, ALongLogStartsOverInPlaceAndClosingRemovesIt) {
    const std::string log = folder.file().string() + "-wal";
    pool.write([](SqlConnection& writer) {
        // Each name is stored in the table and again in its primary key's index, so three names of
        // 1 MiB put about 6 MiB into the log in a single commit.
        for (char name = 'a'; name < 'd'; ++name) {
            writer.execute("INSERT INTO items (name) VALUES (?)",
                           {SQLiteValue::text(std::string(1 << 20, name))});
        }
    });
    const auto grown = std::filesystem::file_size(log);
    ASSERT_GT(testing::writeAheadLogFrames(folder.file()), 1000u);

    // A small commit, so few valid frames remain once the log has started over, while the file
    // around them keeps its size.
    insertItem("x");

    EXPECT_LT(testing::writeAheadLogFrames(folder.file()), 10u);
    EXPECT_EQ(std::filesystem::file_size(log), grown);
    // The size limit lets SQLite shorten a log that has outgrown it when the log starts over, so
    // an unchanged size is only to be expected below that limit.
    EXPECT_LE(grown, static_cast<std::uintmax_t>(kSqlJournalSizeLimitBytes));
    EXPECT_EQ(readCount(), 4);
    pool.close();
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_FALSE(std::filesystem::exists(folder.file().string() + "-shm"));
}

// A reader that holds a snapshot older than a long log keeps the log from starting over, but no
// commit waits for it: not the one that made the log long, nor later ones, whether the log is
// long (1,000 frames) or so long that its restart holds commits back (1,500 frames, a tenth of a
// second at most); a commit that waited for the reader would take a second or more. Once the
// reader has gone, the log is copied into the database without another commit, and the next
// commit writes it from its start.
TEST(SqlConnectionPoolLogTest, NoCommitWaitsForAReaderOfAnOldSnapshotAndTheLogStartsOverAfterIt) {
    struct Case {
        const char* name;
        int mebibytes;
    };
    for (const Case& row : {Case{"long", 4}, Case{"holding commits back", 7}}) {
        SCOPED_TRACE(row.name);
        const testing::TemporaryDatabaseFolder folder;
        SqlConnectionPool pool(folder.file());
        const auto insert = [&pool](const std::string& name) {
            pool.write([&name](SqlConnection& writer) {
                writer.execute("INSERT INTO items (name) VALUES (?)", {SQLiteValue::text(name)});
            });
        };
        pool.write([](SqlConnection& writer) {
            writer.execute("CREATE TABLE items (name TEXT PRIMARY KEY NOT NULL)");
        });
        // Both promises are declared before the reader's future, whose destructor waits for the
        // task, so they outlive the thread that uses them.
        std::promise<void> held;
        std::promise<void> release;
        auto reader = std::async(std::launch::async, [&] {
            return pool.read([&](SqlConnection& connection) {
                // The query runs before the signal is given, so the snapshot is already taken when
                // the writes begin.
                const auto seen = connection.fetchAll("SELECT name FROM items").size();
                held.set_value();
                // The wait is bounded, so a test that stops early cannot hang on this thread for
                // good. A timeout returns 99, which differs from the 0 rows expected.
                return release.get_future().wait_for(std::chrono::seconds(30)) ==
                               std::future_status::ready
                           ? seen
                           : std::size_t{99};
            });
        });
        ASSERT_EQ(held.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);

        const auto start = std::chrono::steady_clock::now();
        pool.write([&row](SqlConnection& writer) {
            for (int item = 0; item < row.mebibytes; ++item) {
                writer.execute(
                    "INSERT INTO items (name) VALUES (?)",
                    {SQLiteValue::text(std::string(1 << 20, static_cast<char>('a' + item)))});
            }
        });
        for (int commit = 0; commit < 10; ++commit) {
            insert(std::to_string(commit));
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // Read before the reader is released, so it describes the log that the old snapshot kept
        // from starting over.
        const auto framesWhileHeld = testing::writeAheadLogFrames(folder.file());
        release.set_value();
        ASSERT_EQ(reader.wait_for(std::chrono::seconds(30)), std::future_status::ready);

        // If each of the 11 commits waited a second for the reader, they would take 11 seconds, so
        // this bound tells the two apart with room for a slow machine.
        EXPECT_LT(elapsed, std::chrono::seconds(5));
        EXPECT_EQ(reader.get(), 0u);
        EXPECT_GT(framesWhileHeld, 1000u);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Polls without writing, since the copying has to finish with no further commit. The
        // deadline ends the loop if it does not, and the assertion after it then fails.
        while (testing::writeAheadLogCopiedFrames(folder.file()) <
                   testing::writeAheadLogFrames(folder.file()) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(testing::writeAheadLogCopiedFrames(folder.file()),
                  testing::writeAheadLogFrames(folder.file()));
        insert("after");
        EXPECT_LT(testing::writeAheadLogFrames(folder.file()), 10u);
        // The large names, the ten numbered ones and the last insert: 4 + 11 = 15 rows in the
        // first case and 7 + 11 = 18 in the second.
        EXPECT_EQ(pool.read([](SqlConnection& connection) {
            return connection.fetchAll("SELECT name FROM items").size();
        }),
                  static_cast<std::size_t>(row.mebibytes) + 11);
    }
}

TEST_F(SqlConnectionPoolTest, SuspensionCutsARunningStatementOfAnObservingPool) {
    SqlConnectionPool observing(folder.file(), {.readerCount = 1, .observesSuspension = true});
    std::atomic<bool> started = false;
    auto endless = std::async(std::launch::async, [&] {
        // Set before the statement runs, so it tells only that the thread has started, not that
        // there is anything to interrupt yet.
        started = true;
        try {
            observing.read([](SqlConnection& reader) {
                // The recursion has no end condition, so the statement cannot finish by itself and
                // must be interrupted.
                reader.execute(
                    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                    "SELECT count(*) FROM n");
            });
        } catch (const SqlDatabaseError& error) {
            return error.resultCode();
        }
        return SQLITE_OK;
    });
    while (!started) {
        std::this_thread::yield();
    }

    // Posted again until the statement ends: one posted before it began stepping cuts nothing.
    while (endless.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        SqlSuspension::postSuspend();
    }
    // Ends the suspension before the pool is used again for the last read.
    SqlSuspension::postResume();

    EXPECT_EQ(endless.get(), SQLITE_INTERRUPT);
    // The pool has a single reader, so this read also shows that the interrupted connection came
    // back in working order.
    EXPECT_EQ(observing.read([this](SqlConnection& reader) { return countItems(reader); }), 0);
}

TEST(SqlConnectionPoolOpeningTest, FailsWithTheDatabaseErrorOrWithoutReaders) {
    const testing::TemporaryDatabaseFolder folder;

    try {
        // SQLite creates a missing database file but not a missing folder, so opening fails here.
        SqlConnectionPool pool(folder.file("missing/folder.db"));
        FAIL() << "opened a file in a missing folder";
    } catch (const SqlDatabaseError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_CANTOPEN);
    }
    // A pool without readers could serve no read, so the count is refused as an invalid argument
    // and not as a database error.
    EXPECT_THROW(SqlConnectionPool(folder.file(), {.readerCount = 0}), std::invalid_argument);
}

}  // namespace
}  // namespace quorla::persistence
