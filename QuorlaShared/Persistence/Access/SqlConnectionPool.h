// The connections of one database file: one writer, taken in turn, and a few readers, each read
// one snapshot.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlLogRestarter.h"
#include "Persistence/Access/SqlSuspension.h"
#include "Persistence/Access/TicketLock.h"

namespace quorla::persistence {

// How a pool opens its connections.
struct SqlConnectionPoolOptions {
    std::size_t readerCount = 4;
    int busyTimeoutMilliseconds = 5000;
    // Whether the pool follows the suspend and resume broadcasts of `SqlSuspension`.
    bool observesSuspension = false;
};

// Opens (creating it when absent) one database file with a write-ahead log, so reads go on while
// a write runs, and restarts a long log outside the commits (`SqlLogRestarter`), so that no write
// waits for a read. Blocking and thread-safe: any thread may call it; coroutines reach it through
// `runtime::offload`. Opening throws `SqlDatabaseError`; `readerCount` 0 throws
// `std::invalid_argument`. Destroying the pool closes it, once no call runs.
class SqlConnectionPool {
public:
    explicit SqlConnectionPool(std::filesystem::path file, SqlConnectionPoolOptions options = {});
    ~SqlConnectionPool();
    SqlConnectionPool(const SqlConnectionPool&) = delete;
    SqlConnectionPool& operator=(const SqlConnectionPool&) = delete;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // Waits for the calls in progress, then closes every connection; every later call throws
    // `SqlDatabaseError` {SQLITE_MISUSE, "the database is closed"}. Closing again does nothing.
    // Never call it from inside a body of this pool (it would wait for itself).
    void close();

    // Frees the cached pages and kept statements of every idle connection of every pool open in
    // the process, once their reads are done and the memory is better given back; a busy
    // connection keeps them. Never waits for a read or a write; any thread may call it, inside a
    // body too.
    static void releaseCachedMemoryOfAll();

    // Runs `body(connection)` on a free read-only connection (waiting for one when all are busy)
    // inside one deferred transaction, so everything it reads comes from one snapshot. Within
    // `readTogether` on the same thread, on its connection and in its transaction.
    template <class Body>
    std::invoke_result_t<Body&, SqlConnection&> read(Body&& body) {
        if (SqlConnection* shared = sharedReader()) {
            return body(*shared);
        }
        const ReaderLease lease(*this);
        return lease.connection().transaction(SqlTransactionMode::deferred,
                                              std::forward<Body>(body));
    }

    // Runs `body()` with every `read` of this pool it makes on this thread in one transaction of
    // one reader: one snapshot, and one lock taken instead of one a read. Its reads run one after
    // another, never one inside another's row callback (they share the cached statements).
    template <class Body>
    std::invoke_result_t<Body&> readTogether(Body&& body) {
        if (sharedReader() != nullptr) {
            return body();
        }
        const ReaderLease lease(*this);
        return lease.connection().transaction(SqlTransactionMode::deferred,
                                              [this, &body](SqlConnection& reader) {
                                                  const SharedReaderScope scope(*this, reader);
                                                  return body();
                                              });
    }

    // Runs `body(writer)` inside a transaction of `mode` on the single writer, after every write
    // that asked before it has finished (writes are granted in the order they ask); commits, or
    // rolls back and rethrows when it throws. Not re-entrant: a body that writes through the pool
    // again never returns.
    template <class Body>
    std::invoke_result_t<Body&, SqlConnection&> write(
        Body&& body, SqlTransactionMode mode = SqlTransactionMode::immediate) {
        return withWriter(
            [&body, mode](SqlConnection& writer) { return writer.transaction(mode, body); });
    }

    // Runs `body(writer)` on the single writer with no transaction opened for it, for work that
    // must manage its own (connection settings around a transaction).
    template <class Body>
    std::invoke_result_t<Body&, SqlConnection&> withWriter(Body&& body) {
        const CommitScope waiting(*restarter_);
        const std::lock_guard turn(writerTurn_);
        if (!writer_) {
            throwClosed();
        }
        return body(*writer_);
    }

private:
    [[noreturn]] static void throwClosed();
    void releaseCachedMemory();
    // The connection of this pool's `readTogether` running on this thread; none outside one.
    [[nodiscard]] SqlConnection* sharedReader() const noexcept;

    // Makes `reader` this thread's shared reader of `pool` while it lives; the scopes of one
    // thread nest, each pointing at the one it runs inside (another pool's).
    class SharedReaderScope {
    public:
        SharedReaderScope(const SqlConnectionPool& pool, SqlConnection& reader) noexcept;
        ~SharedReaderScope();
        SharedReaderScope(const SharedReaderScope&) = delete;
        SharedReaderScope& operator=(const SharedReaderScope&) = delete;

        const SqlConnectionPool* const pool;
        SqlConnection* const reader;
        const SharedReaderScope* const outer;
    };
    // This thread's innermost `readTogether`.
    static thread_local const SharedReaderScope* innermostSharedReader_;
    // Marks the pool suspended or resumed and, on suspension, cuts the statements running now.
    void followSuspension(bool suspended) noexcept;

    // A write of the pool from before it asks for its turn until it is done, which the restart
    // of the log gives way to.
    class CommitScope {
    public:
        explicit CommitScope(SqlLogRestarter& restarter) noexcept : restarter_(restarter) {
            restarter_.commitWaits();
        }
        ~CommitScope() { restarter_.commitDone(); }
        CommitScope(const CommitScope&) = delete;
        CommitScope& operator=(const CommitScope&) = delete;

    private:
        SqlLogRestarter& restarter_;
    };

    // A reader taken from the idle list for one read and given back at its end.
    class ReaderLease {
    public:
        explicit ReaderLease(SqlConnectionPool& pool);
        ~ReaderLease();
        ReaderLease(const ReaderLease&) = delete;
        ReaderLease& operator=(const ReaderLease&) = delete;

        [[nodiscard]] SqlConnection& connection() const { return *connection_; }

    private:
        SqlConnectionPool& pool_;
        SqlConnection* connection_;
    };

    std::filesystem::path file_;
    std::atomic<bool> suspended_ = false;
    // Opened after the writer has switched the file to its log, and declared before it: the
    // writer's long-log handler asks it for restarts while the writer lives.
    std::optional<SqlLogRestarter> restarter_;
    std::unique_ptr<SqlConnection> writer_;
    TicketLock writerTurn_;
    std::vector<std::unique_ptr<SqlConnection>> readers_;
    std::vector<SqlConnection*> idleReaders_;
    std::mutex readerMutex_;
    std::condition_variable readerReleased_;
    bool closing_ = false;
    // Last, so it is unregistered before any connection goes.
    std::optional<SqlSuspensionRegistration> suspension_;
};

}  // namespace quorla::persistence
