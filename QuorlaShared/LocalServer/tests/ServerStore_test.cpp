/*
 * Exercises the server's SQLite store on a real file in a temporary folder, mostly by writing in
 * one transaction and reading back in another. A write hands its callback a StoreWriter and
 * commits when the callback returns, or keeps nothing when it throws; a read hands out a
 * StoreReader that sees one unchanging state. Committed changes then reach an observer in commit
 * order, without holding up later writes. Tests that need an older, damaged or foreign file close
 * the store, change its tables through a plain SqlConnection and open it again. Threads in the
 * concurrency tests are steered by a mutex, a condition variable and futures.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FirestoreContract/FirestoreRawDocument.h"
#include "LocalServer/Store/DataFolderLock.h"
#include "LocalServer/Store/DocumentPath.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/SettableServerClock.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlDatabaseError.h"

namespace quorla::local_server {
namespace {

using firestore::FirestoreMap;
using firestore::FirestoreValue;
using testing::SettableServerClock;

// Gives each test its own folder and clock. The tests set the clock after opening a store and
// expect the next write to follow it, so store and test share this one clock.
class ServerStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    [[nodiscard]] std::filesystem::path file() const {
        return std::filesystem::path(folder.path().toStdString()) / "server.sqlite3";
    }

    // Each call opens another store on the same file. A test that wants to see what survives in
    // the file resets the first store before it calls this again.
    [[nodiscard]] std::unique_ptr<ServerStore> open(StoreLimits limits = {}) {
        return std::make_unique<ServerStore>(file(), clock, limits);
    }

    static FirestoreMap body(const std::string& title) {
        return FirestoreMap{{"title", FirestoreValue{title}}};
    }

    QTemporaryDir folder;
    SettableServerClock clock;
};

// A stamp is the clock's time or the last stamp plus one, whichever is greater. The times 500,
// 500, 100 and 900 therefore give 500, 501, 502 and 900.
TEST_F(ServerStoreTest, StampsRiseStrictlyAcrossTransactionsWhateverTheClockDoes) {
    auto store = open();
    std::vector<std::int64_t> stamps;

    for (const std::int64_t now : {500, 500, 100, 900}) {
        clock.set(now);
        store->write([&](StoreWriter& writer) { stamps.push_back(writer.stamp()); });
    }
    // The new store can know the last stamp only from the file: with the clock at 0 it still goes
    // on from 900 to 901.
    store.reset();
    clock.set(0);
    open()->write([&](StoreWriter& writer) { stamps.push_back(writer.stamp()); });

    EXPECT_EQ(stamps, (std::vector<std::int64_t>{500, 501, 502, 900, 901}));
}

// The first write takes sequence 1, so the changes of the second start at 2.
TEST_F(ServerStoreTest, AWriteKeepsTheCreateTimeAndLogsEveryChangeInOrder) {
    auto store = open();
    clock.set(1000);
    store->write([](StoreWriter& writer) { writer.put("users/u1", body("a")); });
    clock.set(2000);

    // Four calls give three changes, because removing the absent users/u2 returns false and logs
    // nothing. A document put and removed in the same transaction is still logged twice.
    const auto changes = store->write([](StoreWriter& writer) {
        writer.put("users/u1", body("b"));
        EXPECT_FALSE(writer.remove("users/u2"));
        writer.put("workspaces/w1/tasks/t1", body("c"));
        EXPECT_TRUE(writer.remove("workspaces/w1/tasks/t1"));
    });

    ASSERT_EQ(changes.size(), 3U);
    EXPECT_EQ(changes[0].path, "users/u1");
    ASSERT_NE(changes[0].document, nullptr);
    // The create time stays that of the first put, at 1000, while the update time moves to the
    // second transaction's 2000.
    EXPECT_EQ(changes[0].document->createTimeMicroseconds, 1000);
    EXPECT_EQ(changes[0].document->updateTimeMicroseconds, 2000);
    // A deletion is told as a change without a document.
    EXPECT_EQ(changes[2].document, nullptr);
    store->read([](const StoreReader& reader) {
        const auto user = reader.document("users/u1");
        ASSERT_TRUE(user.has_value());
        EXPECT_EQ(user->body, body("b"));
        EXPECT_EQ(user->changeSequence, 2);
        EXPECT_FALSE(reader.document("workspaces/w1/tasks/t1").has_value());
        // The bound is exclusive: asking for changes after 1 leaves out the first write and gives
        // 2, 3 and 4.
        EXPECT_EQ(reader.changesAfter(1),
                  (std::vector<LoggedChange>{
                      {.sequence = 2, .path = "users/u1", .deleted = false},
                      {.sequence = 3, .path = "workspaces/w1/tasks/t1", .deleted = false},
                      {.sequence = 4, .path = "workspaces/w1/tasks/t1", .deleted = true}}));
    });
}

// A write whose callback throws passes the exception on and undoes documents and accounts alike.
// The good write after it serves as a marker: the observer has to hear of it first.
TEST_F(ServerStoreTest, AFailingCallKeepsNothingAndTellsNobody) {
    auto store = open();
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> observed;
    // The observer may be told after the write has returned and on another thread, so the list is
    // guarded by the mutex and the test waits for it.
    store->setCommitObserver([&](const std::vector<DocumentChange>& changes) {
        const std::lock_guard lock(mutex);
        for (const auto& change : changes) {
            observed.push_back(change.path);
        }
        changed.notify_all();
    });

    EXPECT_THROW(store->write([](StoreWriter& writer) {
        writer.put("users/u1", body("a"));
        writer.createAccount("u1", true);
        throw std::runtime_error("the rule failed");
    }),
                 std::runtime_error);
    store->write([](StoreWriter& writer) { writer.put("users/u2", body("b")); });

    {
        // Commits reach the observer in their order: once the second is told, the first was not.
        std::unique_lock lock(mutex);
        ASSERT_TRUE(
            changed.wait_for(lock, std::chrono::seconds(5), [&] { return !observed.empty(); }));
        EXPECT_EQ(observed, std::vector<std::string>{"users/u2"});
    }
    store->read([](const StoreReader& reader) {
        EXPECT_FALSE(reader.document("users/u1").has_value());
        EXPECT_FALSE(reader.accountExists("u1"));
        // The failed write used up no sequence number, since the next one got 1.
        EXPECT_EQ(reader.lastSequence(), 1);
    });
}

// Whether `future` is ready within a few seconds of real time: the other thread's work needs no
// more unless it waits for this one.
template <class T>
bool readySoon(std::future<T>& future) {
    // The futures passed in are started with std::launch::async. A deferred one would report
    // itself as deferred here and never as ready.
    return future.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
}

// The writer commits while the read callback is still running, and the reader goes on seeing the
// state from before that commit.
TEST_F(ServerStoreTest, AWriteGoesOnWhileAReadIsOpenWhichKeepsItsState) {
    auto store = open();
    store->write([](StoreWriter& writer) { writer.put("users/u1", body("before")); });
    // Declared outside the read, because the destructor of a future from std::async waits for its
    // thread: inside the callback, a write blocked by the read would hang the test instead of
    // failing it.
    std::future<void> write;
    bool committedDuringTheRead = false;
    std::optional<StoredDocument> readAfterTheWrite;

    store->read([&](const StoreReader& reader) {
        EXPECT_EQ(reader.lastSequence(), 1);
        write = std::async(std::launch::async, [&] {
            store->write([](StoreWriter& writer) { writer.put("users/u1", body("after")); });
        });
        // Waits inside the read callback on purpose. Were writes held back by an open read, this
        // would time out and give false.
        committedDuringTheRead = readySoon(write);
        readAfterTheWrite = reader.document("users/u1");
        EXPECT_EQ(reader.lastSequence(), 1);
    });
    // Passes on an exception thrown in the writing thread, which would otherwise go unnoticed.
    write.get();

    EXPECT_TRUE(committedDuringTheRead);
    ASSERT_TRUE(readAfterTheWrite.has_value());
    EXPECT_EQ(readAfterTheWrite->body, body("before"));
    // A new read sees the commit: the sequence is 2 now, where the open read still gave 1.
    store->read([](const StoreReader& reader) { EXPECT_EQ(reader.lastSequence(), 2); });
}

// Starts as many document reads as there are readers and holds them open. One of them has to wait,
// so that a reader stays free for the short read; with 4 readers, 3 document reads would be
// inside.
TEST_F(ServerStoreTest, ReadsOfDocumentsLeaveAReaderForTheShortReadsOfEveryCall) {
    auto store = open();
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t inside = 0;
    bool released = false;
    std::vector<std::future<void>> documentReads;
    for (std::size_t i = 0; i < ServerStore::kReaders; ++i) {
        documentReads.push_back(std::async(std::launch::async, [&] {
            // Each callback counts itself in and then keeps its reader until the test sets
            // released, so the count shows how many run at the same time.
            store->readDocuments([&](const StoreReader&) {
                std::unique_lock lock(mutex);
                ++inside;
                changed.notify_all();
                changed.wait(lock, [&] { return released; });
            });
        }));
    }
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5),
                                     [&] { return inside == ServerStore::kReaders - 1; }));
    }

    // Run on its own thread, so that a missing free reader shows as a timeout and does not block
    // the test.
    auto shortRead = std::async(std::launch::async, [&] {
        store->read([](const StoreReader& reader) { EXPECT_EQ(reader.lastSequence(), 0); });
    });
    const bool shortReadServed = readySoon(shortRead);
    std::size_t insideBeside = 0;
    {
        // The count is taken under the same lock that sets released. Read any later, it could
        // already include the document read that was waiting for its turn.
        const std::lock_guard lock(mutex);
        insideBeside = inside;
        released = true;
    }
    changed.notify_all();

    EXPECT_TRUE(shortReadServed);
    EXPECT_EQ(insideBeside, ServerStore::kReaders - 1);
    for (auto& read : documentReads) {
        // Once the others let go, the document read that had waited gets a reader and finishes as
        // well.
        ASSERT_TRUE(readySoon(read));
    }
    // Needs no lock, as the futures are ready and no thread changes the count any more.
    EXPECT_EQ(inside, ServerStore::kReaders);
    shortRead.get();
}

// The observer of the first commit is held up while a second write commits. That write must return
// all the same, and its change must be told after the first.
TEST_F(ServerStoreTest, CommitsReachTheObserverInOrderWithoutHoldingAnyWrite) {
    auto store = open();
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    std::vector<std::int64_t> observed;
    store->setCommitObserver([&](const std::vector<DocumentChange>& changes) {
        std::unique_lock lock(mutex);
        // Each write here puts one document, so the first change's sequence identifies the commit.
        // The second call makes the list two long and so passes the wait below without being
        // released.
        observed.push_back(changes.front().sequence);
        changed.notify_all();
        // The first commit's observer holds on until the test lets it go.
        changed.wait(lock, [&] { return release || observed.size() > 1; });
    });

    auto first = std::async(std::launch::async, [&] {
        store->write([](StoreWriter& writer) { writer.put("users/u1", body("one")); });
    });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(
            changed.wait_for(lock, std::chrono::seconds(5), [&] { return !observed.empty(); }));
    }
    auto second = std::async(std::launch::async, [&] {
        store->write([](StoreWriter& writer) { writer.put("users/u2", body("two")); });
    });

    // Measured before release is set, while the first observer call is still waiting.
    const bool secondCommittedMeanwhile = readySoon(second);
    {
        const std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    first.get();
    second.get();

    EXPECT_TRUE(secondCommittedMeanwhile);
    // A write's return does not mean that its observer call has happened, so the test waits for
    // the second entry before it compares the order.
    std::unique_lock lock(mutex);
    ASSERT_TRUE(
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return observed.size() == 2; }));
    EXPECT_EQ(observed, (std::vector<std::int64_t>{1, 2}));
}

// Five writes with room for three entries leave 3, 4 and 5 in the log. prunedThrough names the
// last entry dropped, 2, while lastSequence still counts all five.
TEST_F(ServerStoreTest, TheLogIsPrunedPastItsBound) {
    auto store = open({.changeLogEntries = 3});

    for (int index = 0; index < 5; ++index) {
        store->write(
            [&](StoreWriter& writer) { writer.put("users/u" + std::to_string(index), body("x")); });
    }

    store->read([](const StoreReader& reader) {
        EXPECT_EQ(reader.lastSequence(), 5);
        EXPECT_EQ(reader.prunedThrough(), 2);
        // Asking from 0 gives only what is left, so a caller has to compare its position with
        // prunedThrough to learn that changes are missing.
        ASSERT_EQ(reader.changesAfter(0).size(), 3U);
        EXPECT_EQ(reader.changesAfter(0).front().sequence, 3);
    });
}

// The index follows the document's "members" map at each write: the second put of w1 drops a, and
// removing w2 drops its only member.
TEST_F(ServerStoreTest, WorkspaceMembersAreIndexedFromTheDocument) {
    auto store = open();
    // The members are the keys of the map; the values are empty maps here.
    const auto workspace = [](std::vector<std::string> members) {
        FirestoreMap map;
        for (auto& member : members) {
            map.set(std::move(member), FirestoreValue{FirestoreMap{}});
        }
        return FirestoreMap{{"members", FirestoreValue{std::move(map)}}};
    };

    store->write([&](StoreWriter& writer) { writer.put("workspaces/w1", workspace({"a", "b"})); });
    store->write([&](StoreWriter& writer) { writer.put("workspaces/w1", workspace({"b"})); });
    store->write([&](StoreWriter& writer) { writer.put("workspaces/w2", workspace({"a"})); });
    store->write([&](StoreWriter& writer) { EXPECT_TRUE(writer.remove("workspaces/w2")); });

    store->read([](const StoreReader& reader) {
        EXPECT_FALSE(reader.isMember("w1", "a"));
        EXPECT_TRUE(reader.isMember("w1", "b"));
        EXPECT_FALSE(reader.isMember("w2", "a"));
    });
}

// The sum belongs to the workspace document: removing a task below it changes nothing, removing
// the workspace itself drops the sum, and that of w2 is left alone.
TEST_F(ServerStoreTest, AWorkspacesStoredSumGoesWithItsDocumentAlone) {
    auto store = open();
    store->write([&](StoreWriter& writer) {
        writer.put("workspaces/w1", body("One"));
        writer.put("workspaces/w1/tasks/t1", body("Task"));
        writer.putAttachmentBytes("w1", 40);
        // A later sum replaces the earlier one and is not added to it: 40 and then 30 reads back
        // as 30. The sum for w2 is kept although that workspace has no document.
        writer.putAttachmentBytes("w1", 30);
        writer.putAttachmentBytes("w2", 5);
    });
    const auto stored = [&](const std::string& workspaceId) {
        std::optional<std::int64_t> bytes;
        store->read(
            [&](const StoreReader& reader) { bytes = reader.storedAttachmentBytes(workspaceId); });
        return bytes;
    };
    EXPECT_EQ(stored("w1"), 30);

    store->write([](StoreWriter& writer) { writer.remove("workspaces/w1/tasks/t1"); });
    EXPECT_EQ(stored("w1"), 30);
    store->write([](StoreWriter& writer) { writer.remove("workspaces/w1"); });
    EXPECT_EQ(stored("w1"), std::nullopt);
    EXPECT_EQ(stored("w2"), 5);
}

// A server that keeps no sums may have written the file since: its sums are dropped when opened,
// and kept when this server wrote last.
TEST_F(ServerStoreTest, StoredSumsAreDroppedWhenAnotherServerWroteTheFileSince) {
    // Stores a sum, closes the file, optionally changes it as another server would, and tells
    // which sum a newly opened store still has. The inner block closes the first store before the
    // plain connection writes.
    const auto reopenedSum = [&](bool writtenElsewhere) {
        {
            auto store = open();
            store->write([](StoreWriter& writer) {
                writer.put("workspaces/w1", body("One"));
                writer.putAttachmentBytes("w1", 30);
            });
        }
        if (writtenElsewhere) {
            persistence::SqlConnection sql(file(), 1000,
                                           persistence::SqlConnectionAccess::readWrite);
            // Moves the last sequence on and leaves the stored sum as it is, which is the trace of
            // a write by a server that knows nothing of sums.
            sql.execute("UPDATE meta SET value = value + 1 WHERE key = 'last_sequence'");
        }
        std::optional<std::int64_t> bytes;
        open()->read(
            [&](const StoreReader& reader) { bytes = reader.storedAttachmentBytes("w1"); });
        return bytes;
    };

    EXPECT_EQ(reopenedSum(false), 30);
    EXPECT_EQ(reopenedSum(true), std::nullopt);
    // Dropping the sums is no lasting state: the sum stored again after the drop survives the next
    // opening.
    EXPECT_EQ(reopenedSum(false), 30);
}

// One of two bodies is cut to an opening brace, which cannot be decoded. The reader treats that
// document as absent and goes on to the next one, so one bad row does not stop a listing.
TEST_F(ServerStoreTest, ADamagedBodyIsReportedAndSkippedAndStaysStored) {
    {
        auto store = open();
        store->write([](StoreWriter& writer) {
            writer.put("workspaces/w1/tasks/a", body("a"));
            writer.put("workspaces/w1/tasks/b", body("b"));
        });
    }
    {
        persistence::SqlConnection sql(file(), 1000, persistence::SqlConnectionAccess::readWrite);
        // The store is closed at this point, and the row is changed past its writer, which would
        // only store bodies it encoded itself.
        sql.execute("UPDATE documents SET body = '{' WHERE name = 'workspaces/w1/tasks/a'");
    }
    auto store = open();

    std::vector<std::string> found;
    store->read([&](const StoreReader& reader) {
        EXPECT_FALSE(reader.document("workspaces/w1/tasks/a").has_value());
        reader.forEachDocument(
            "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents"
            " ORDER BY name",
            {}, [&](StoredDocument&& document) { found.push_back(document.path); });
    });

    EXPECT_EQ(found, std::vector<std::string>{"workspaces/w1/tasks/b"});
    // Looks at the row without decoding it, which shows that skipping a damaged document does not
    // delete it.
    persistence::SqlConnection sql(file(), 1000, persistence::SqlConnectionAccess::readOnly);
    EXPECT_TRUE(sql.fetchOne("SELECT 1 AS kept FROM documents WHERE name = 'workspaces/w1/tasks/a'")
                    .has_value());
}

// Covers the file's permissions and the folder lock, which is an object of its own: the first lock
// is taken here while the store is already open.
TEST_F(ServerStoreTest, TheFileIsTheOwnersAloneAndASecondServerIsKeptOut) {
    auto store = open();
    store->write([](StoreWriter& writer) { writer.put("users/u1", body("a")); });

    struct stat status {};
    ASSERT_EQ(::stat(file().c_str(), &status), 0);
    // The mask 0777 keeps the permission bits of the mode; 0600 is reading and writing for the
    // owner and nothing for group and others.
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    const DataFolderLock first(folder.path().toStdString());
    // The lock also refuses a second holder within the same process, for as long as the first one
    // lives.
    EXPECT_THROW(DataFolderLock(folder.path().toStdString()), std::runtime_error);
}

// User and operation id together form the key. The same "op1" is fine for two users, while a
// second answer for u1 fails and leaves the first in place.
TEST_F(ServerStoreTest, AnAnswerIsKeptOncePerUserAndOperation) {
    auto store = open();
    store->write([](StoreWriter& writer) {
        // The length is given because the bytes include a NUL, at which a string built from the
        // literal alone would end. An answer has to come back byte for byte.
        writer.recordOperation("u1", "op1", "task", std::string("\x0a\x00\xff", 3));
        writer.recordOperation("u2", "op1", "list", "b");
    });

    EXPECT_THROW(store->write([](StoreWriter& writer) {
        writer.recordOperation("u1", "op1", "task", "again");
    }),
                 persistence::SqlDatabaseError);
    store->read([](const StoreReader& reader) {
        EXPECT_EQ(reader.operation("u1", "op1"),
                  (StoredOperation{.kind = "task", .result = std::string("\x0a\x00\xff", 3)}));
        EXPECT_EQ(reader.operation("u2", "op1"), (StoredOperation{.kind = "list", .result = "b"}));
        EXPECT_FALSE(reader.operation("u1", "op2").has_value());
    });
}

// The index takes in active tasks by workspace and list, and each put replaces what it held for
// that document.
TEST_F(ServerStoreTest, AListsTasksAreFoundByTheIndexAndFollowEveryWrite) {
    auto store = open();
    const auto task = [](const char* list, const char* key, const char* status) {
        return FirestoreMap{{"listId", FirestoreValue{std::string(list)}},
                            {"orderKey", FirestoreValue{std::string(key)}},
                            {"recordState", FirestoreValue{std::string("ACTIVE")}},
                            {"status", FirestoreValue{std::string(status)}}};
    };
    store->write([&](StoreWriter& writer) {
        writer.put("workspaces/w1/tasks/a", task("l1", "k", "OPEN"));
        writer.put("workspaces/w1/tasks/b", task("l1", "j", "COMPLETED"));
        writer.put("workspaces/w1/tasks/c", task("l2", "k", "OPEN"));
        writer.put("workspaces/w2/tasks/d", task("l1", "k", "OPEN"));
        // This document has the same fields but lies in "lists", so it must not turn up among the
        // tasks.
        writer.put("workspaces/w1/lists/l1", task("l1", "k", "OPEN"));
    });
    // Moves c from list l2 to l1 and overwrites b with a deleted record that names no list. That
    // leaves a and c in l1 and nothing in l2.
    store->write([&](StoreWriter& writer) {
        writer.put("workspaces/w1/tasks/c", task("l1", "m", "OPEN"));
        writer.put("workspaces/w1/tasks/b",
                   FirestoreMap{{"recordState", FirestoreValue{std::string("DELETED")}}});
    });

    std::vector<IndexedTask> tasks;
    store->read([&](const StoreReader& reader) {
        tasks = reader.activeTasksOfList("workspaces/w1", "l1");
    });
    // Sorted by path so that the comparison does not depend on the order in which the index
    // returns the tasks.
    std::ranges::sort(tasks, {}, &IndexedTask::path);
    EXPECT_EQ(tasks, (std::vector<IndexedTask>{
                         {.path = "workspaces/w1/tasks/a", .orderKey = "k", .status = "OPEN"},
                         {.path = "workspaces/w1/tasks/c", .orderKey = "m", .status = "OPEN"}}));

    // The list's edges: completed tasks before and after the open ones count only for the last.
    store->write([&](StoreWriter& writer) {
        // The order keys in l1 are now "a" (completed), "k" and "m" (open) and "z" (completed).
        // The first open one is therefore "k", past the completed "a", and the last of all is "z".
        writer.put("workspaces/w1/tasks/e", task("l1", "a", "COMPLETED"));
        writer.put("workspaces/w1/tasks/f", task("l1", "z", "COMPLETED"));
    });
    store->read([&](const StoreReader& reader) {
        using Edge = StoreReader::ListEdge;
        EXPECT_EQ(reader.edgeOrderKeyOfList("workspaces/w1", "l1", Edge::firstOpen), "k");
        EXPECT_EQ(reader.edgeOrderKeyOfList("workspaces/w1", "l1", Edge::last), "z");
        // Nothing is left in l2 since c moved away, and a list without tasks has no edge.
        EXPECT_EQ(reader.edgeOrderKeyOfList("workspaces/w1", "l2", Edge::last), std::nullopt);
        EXPECT_EQ(reader.edgeOrderKeyOfList("workspaces/w2", "l1", Edge::firstOpen), "k");
    });
}

// The tables of version 1, as that server made them.
void createVersion1Store(const std::filesystem::path& file, const std::string& taskBody) {
    // These tables have no kind for operations and no place for invitations or attachment sums,
    // which the upgrade has to add.
    persistence::SqlConnection sql(file, 1000, persistence::SqlConnectionAccess::readWrite);
    for (const char* statement : {
             "CREATE TABLE meta (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
             "CREATE TABLE documents (name TEXT PRIMARY KEY NOT NULL, parent TEXT NOT NULL,"
             " collection TEXT NOT NULL, body TEXT NOT NULL, create_time_us INTEGER NOT NULL,"
             " update_time_us INTEGER NOT NULL, updated_at_seconds INTEGER,"
             " updated_at_nanos INTEGER, record_state TEXT, change_sequence INTEGER NOT NULL)"
             " WITHOUT ROWID",
             "CREATE TABLE changes (sequence INTEGER PRIMARY KEY NOT NULL, name TEXT NOT NULL,"
             " deleted INTEGER NOT NULL)",
             "CREATE TABLE memberships (workspace_id TEXT NOT NULL, user_id TEXT NOT NULL,"
             " PRIMARY KEY (workspace_id, user_id)) WITHOUT ROWID",
             "CREATE TABLE accounts (uid TEXT PRIMARY KEY NOT NULL,"
             " created_at_us INTEGER NOT NULL, anonymous INTEGER NOT NULL) WITHOUT ROWID",
             "CREATE TABLE refresh_tokens (token_sha256 TEXT PRIMARY KEY NOT NULL,"
             " uid TEXT NOT NULL REFERENCES accounts (uid) ON DELETE CASCADE,"
             " created_at_us INTEGER NOT NULL) WITHOUT ROWID",
             "CREATE TABLE operations (uid TEXT NOT NULL, local_operation_id TEXT NOT NULL,"
             " result BLOB NOT NULL, PRIMARY KEY (uid, local_operation_id)) WITHOUT ROWID",
             "INSERT INTO meta (key, value) VALUES ('last_stamp_us', 7), ('last_sequence', 1),"
             " ('pruned_through', 0), ('schema_version', 1), ('store_id', 'abc')",
         }) {
        sql.execute(statement);
    }
    // The stamps of 7 and the change sequence of 1 agree with last_stamp_us and last_sequence in
    // meta. Only the body is bound as a parameter, since it is JSON text from the caller.
    sql.execute(
        "INSERT INTO documents VALUES ('workspaces/w1/tasks/a', 'workspaces/w1', 'tasks', ?, 7, 7,"
        " NULL, NULL, 'ACTIVE', 1)",
        {local_db::SQLiteValue::text(taskBody)});
}

TEST_F(ServerStoreTest, AStoreOfTheFirstVersionIsBroughtUpToDateKeepingItsDocuments) {
    const FirestoreMap task{{"listId", FirestoreValue{std::string("l1")}},
                            {"orderKey", FirestoreValue{std::string("k")}},
                            {"recordState", FirestoreValue{std::string("ACTIVE")}},
                            {"status", FirestoreValue{std::string("OPEN")}}};
    // The body is written by the real encoder, so the upgraded store can decode it and compare it
    // with the map.
    createVersion1Store(file(), *firestore::encodeFirestoreRawDocument(task));

    auto store = open();

    // The id comes from the old meta table. Resume tokens carry a store id, so a new one would
    // make the tokens already handed out useless.
    EXPECT_EQ(store->storeId(), "abc");
    store->read([&](const StoreReader& reader) {
        EXPECT_EQ(reader.lastStamp(), 7);
        ASSERT_TRUE(reader.document("workspaces/w1/tasks/a").has_value());
        EXPECT_EQ(reader.document("workspaces/w1/tasks/a")->body, task);
        // The task was never written through this store, so the upgrade itself has to fill the
        // index from the stored documents.
        EXPECT_EQ(reader.activeTasksOfList("workspaces/w1", "l1"),
                  (std::vector<IndexedTask>{
                      {.path = "workspaces/w1/tasks/a", .orderKey = "k", .status = "OPEN"}}));
        // No workspace has a stored sum yet: each is counted once when its figures are published.
        EXPECT_EQ(reader.storedAttachmentBytes("w1"), std::nullopt);
    });
    // Each of these calls needs something the first version's tables lack, so they fail if the
    // upgrade left a table or column out.
    store->write([](StoreWriter& writer) {
        writer.recordOperation("u1", "op1", "task", "r");
        writer.putInvitation("d1", "w1", "{}");
        writer.putAttachmentBytes("w1", 12);
    });
    store->read([](const StoreReader& reader) {
        EXPECT_EQ(reader.invitation("d1"), "{}");
        EXPECT_EQ(reader.invitationsOf("w1"), std::vector<std::string>{"d1"});
        EXPECT_EQ(reader.storedAttachmentBytes("w1"), 12);
    });
    // The second opening meets a file already brought up to date and must not trip over the tables
    // that are there.
    store.reset();
    EXPECT_NO_THROW(open());
}

// An earlier table of people has no column for the user they belong to. On opening, its rows go to
// the owner of the file, and other users see none of them.
TEST_F(ServerStoreTest, PeopleAnEarlierServerKeptForItsOwnUserStayThatUsersAlone) {
    // Creates a current store file and closes it at once, so that its table of people can be
    // swapped for the earlier form.
    open().reset();
    // As root the file is given to another user, who ran that server: its people are theirs.
    const std::uint32_t earlierUser = ::geteuid() == 0 ? 4242 : ::geteuid();
    // Only root may give a file away, so any other user runs the test with itself as the earlier
    // user, being the file's owner already.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file().c_str(), earlierUser, earlierUser), 0);
    }
    {
        persistence::SqlConnection sql(file(), 1000, persistence::SqlConnectionAccess::readWrite);
        sql.execute("DROP TABLE sign_in_users");
        sql.execute(
            "CREATE TABLE sign_in_users (email TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL,"
            " subject TEXT NOT NULL UNIQUE) WITHOUT ROWID");
        sql.execute(
            "INSERT INTO sign_in_users VALUES ('ann@example.org', 'Ann', 's-ann'),"
            " ('bob@example.org', 'Bob', 's-bob')");
    }
    const std::vector<SignInUser> earlier = {
        {.email = "ann@example.org", .name = "Ann", .subject = "s-ann"},
        {.email = "bob@example.org", .name = "Bob", .subject = "s-bob"}};

    auto store = open();
    // The same address is taken for a second user, so an address has to be unique only within one
    // user's people.
    store->write([&](StoreWriter& writer) {
        writer.putSignInUser(earlierUser + 1, "ann@example.org", "Ann Other");
    });
    // Opened a second time to show that the people are handed over once and that the new user's
    // entry is not drawn in.
    store.reset();
    store = open();

    store->read([&](const StoreReader& reader) {
        EXPECT_EQ(reader.signInUsers(earlierUser), earlier);
        EXPECT_EQ(reader.signInUser(earlierUser, "bob@example.org"), earlier[1]);
        const auto other = reader.signInUsers(earlierUser + 1);
        ASSERT_EQ(other.size(), 1U);
        EXPECT_EQ(other[0].name, "Ann Other");
        // The second Ann gets a subject of her own, so the two entries with the same address stay
        // different people.
        EXPECT_NE(other[0].subject, "s-ann");
        EXPECT_EQ(reader.signInUser(earlierUser + 1, "bob@example.org"), std::nullopt);
    });
}

// Linking a provider ends an account's anonymous state, and deleting the account frees the
// provider's user for another one.
TEST_F(ServerStoreTest, ALinkedProviderMakesTheAccountKnownAndGoesWithIt) {
    auto store = open();
    store->write([](StoreWriter& writer) {
        writer.createAccount("u1", true);
        writer.createAccount("u2", true);
        writer.linkProvider("u1", "local.test", "ann");
    });
    // One provider's user belongs to one account.
    EXPECT_THROW(
        store->write([](StoreWriter& writer) { writer.linkProvider("u2", "local.test", "ann"); }),
        persistence::SqlDatabaseError);
    // The refused link left u2 as it was, anonymous, and "ann" still leads to u1.
    store->read([](const StoreReader& reader) {
        EXPECT_FALSE(reader.accountIsAnonymous("u1"));
        EXPECT_TRUE(reader.accountIsAnonymous("u2"));
        EXPECT_EQ(reader.linkedProviders("u1"), std::vector<std::string>{"local.test"});
        EXPECT_EQ(reader.accountOfProvider("local.test", "ann"), "u1");
    });

    store->write([](StoreWriter& writer) { writer.deleteAccount("u1"); });

    store->read([](const StoreReader& reader) {
        EXPECT_FALSE(reader.accountOfProvider("local.test", "ann").has_value());
        // An account that does not exist is reported as anonymous too, so this answer alone does
        // not show that there is an account.
        EXPECT_TRUE(reader.accountIsAnonymous("u1"));
    });
    // The same link was refused above; it would throw here again if the deleted account had left
    // its link behind.
    store->write([](StoreWriter& writer) { writer.linkProvider("u2", "local.test", "ann"); });
}

// Document paths have an even number of segments and collection paths an odd one. The last segment
// of a document path is the id, the one before it the collection, and the rest the parent, which
// is empty at the top level.
TEST_F(ServerStoreTest, DocumentPathsSplitIntoParentCollectionAndId) {
    EXPECT_EQ(parseDocumentPath("users/u1"),
              (DocumentPath{.parent = "", .collection = "users", .id = "u1"}));
    EXPECT_EQ(parseDocumentPath("workspaces/w1/tasks/t1"),
              (DocumentPath{.parent = "workspaces/w1", .collection = "tasks", .id = "t1"}));
    EXPECT_EQ(parseDocumentPath("workspaces/w1/tasks/t1")->text(), "workspaces/w1/tasks/t1");
    // Refused are an odd number of segments, such as "a/b/c", and an empty segment at the start,
    // in the middle or at the end.
    for (const char* path : {"", "users", "users/", "/users/u1", "users//u1", "a/b/c"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(parseDocumentPath(path).has_value());
    }
    EXPECT_EQ(parseCollectionPath("workspaces/w1/tasks"),
              (CollectionPath{.parent = "workspaces/w1", .collection = "tasks"}));
    EXPECT_FALSE(parseCollectionPath("users/u1").has_value());
}

// Runs the same table through the check for a single id and through whole paths, so that both keep
// to the same rules.
TEST_F(ServerStoreTest, DocumentIdsAreThoseTheHostedDatabaseTakes) {
    struct Case {
        const char* name;
        std::string id;
        bool taken;
    };
    // The reserved form needs two underscores at each end that do not overlap: "____" is refused,
    // "___" is taken. Length counts in bytes, with 1,500 as the last that is taken. The NUL case
    // gives its length, as the literal would otherwise end at "a".
    const std::vector<Case> cases = {
        {"a dot", ".", false},
        {"two dots", "..", false},
        {"underscores at both ends", "__x__", false},
        {"four underscores", "____", false},
        {"1,501 bytes", std::string(1501, 'a'), false},
        {"a NUL", std::string("a\0b", 3), false},
        {"a slash", "a/b", false},
        {"nothing", "", false},
        {"three dots", "...", true},
        {"a dot and a blank", ". ", true},
        {"underscores at the start only", "__x", true},
        {"underscores at the end only", "x__", true},
        {"three underscores", "___", true},
        {"one underscore at each end", "_x_", true},
        {"1,500 bytes", std::string(1500, 'a'), true},
        {"500 letters of two bytes", std::string(1000, 'a') + std::string(250, 'x') + "\xc3\xa9",
         true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);

        // The id is tried alone, as the last segment and inside the parent, since a bad id
        // anywhere in a path has to be refused. The slash case fails in the paths because it adds
        // a fifth segment.
        EXPECT_EQ(isDocumentId(entry.id), entry.taken);
        EXPECT_EQ(parseDocumentPath("workspaces/w1/tasks/" + entry.id).has_value(), entry.taken);
        EXPECT_EQ(parseDocumentPath("workspaces/" + entry.id + "/tasks/t1").has_value(),
                  entry.taken);
    }
    // What the store cannot name it does not keep.
    auto store = open();
    // The writer checks the path itself and throws, and the exception leaves through write, so a
    // caller that has not parsed its path first cannot store such a document.
    EXPECT_THROW(store->write([](StoreWriter& writer) {
        writer.put("workspaces/w1/tasks/__t__", body("x"));
    }),
                 std::invalid_argument);
}

}  // namespace
}  // namespace quorla::local_server
