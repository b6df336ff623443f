// One SQLite connection: statements with bound arguments, rows read as raw values, transactions.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "LocalDBModel/Access/SQLiteValue.h"
#include "Persistence/Access/SqlRow.h"
#include "Persistence/Access/SqlStatementRow.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quorla::persistence {

class SqlNotedPairs;

// How a transaction takes its lock. `deferred` reads one snapshot from its first statement on;
// `immediate` takes the write lock at once (a deferred transaction that writes after reading
// fails busy at once under a write-ahead log instead of waiting); `exclusive` also keeps other
// connections from writing, while readers under the write-ahead log go on reading.
enum class SqlTransactionMode { deferred, immediate, exclusive };

// Whether a connection may change the database. Read-only connections refuse every write.
enum class SqlConnectionAccess { readWrite, readOnly };

// What a write-ahead log file is cut back to when it is reset (`journal_size_limit`).
inline constexpr std::int64_t kSqlJournalSizeLimitBytes = 8 * 1024 * 1024;
// A write-ahead log of this many frames or more is long: the commit that leaves it checkpoints
// it (SQLite's own automatic checkpoint threshold).
inline constexpr int kSqlLongLogFrames = 1000;

// An open connection with foreign keys enforced, the given busy timeout, `synchronous = FULL`
// and `journal_size_limit` at `kSqlJournalSizeLimitBytes`; a commit that leaves a long
// write-ahead log (`kSqlLongLogFrames`) checkpoints it passively (it copies what no reader of an
// older snapshot still needs and never waits; a failure is left for the next commit), and tells
// the long-log handler when readers held some of it back. Used by one thread at a time. Every call
// throws `SqlDatabaseError` when SQLite refuses it, and every statement is refused with
// SQLITE_INTERRUPT while `suspended` (when given) reads true. A SQL text holds exactly one
// statement (trailing comments and whitespace aside); arguments are bound by position, never
// spliced, and their count must match the statement's placeholders. Each text is prepared once per
// connection and its statement kept for the next run of the same text.
class SqlConnection {
public:
    SqlConnection(const std::filesystem::path& file, int busyTimeoutMilliseconds,
                  SqlConnectionAccess access, const std::atomic<bool>* suspended = nullptr);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // Runs the statement to its end; rows it returns are dropped. A text of only comments does
    // nothing.
    void execute(std::string_view sql, const std::vector<local_db::SQLiteValue>& arguments = {});
    // Every row of the statement, in the order SQLite returns them.
    [[nodiscard]] std::vector<SqlRow> fetchAll(
        std::string_view sql, const std::vector<local_db::SQLiteValue>& arguments = {});
    // Hands each row to `onRow` as the statement reaches it, without keeping the rows. `onRow` may
    // run any statement, this same text included (a nested run of a text whose kept statement is
    // stepping prepares one of its own).
    void forEachRow(std::string_view sql, const std::vector<local_db::SQLiteValue>& arguments,
                    const std::function<void(SqlRow&&)>& onRow);
    // As `forEachRow`, handing `onRow` the row in place: what it reads of the row is copied once,
    // and the row is gone when `onRow` returns.
    void forEachStatementRow(std::string_view sql,
                             const std::vector<local_db::SQLiteValue>& arguments,
                             const std::function<void(const SqlStatementRow&)>& onRow);
    // The first row of the statement (which still runs to its end), or none.
    [[nodiscard]] std::optional<SqlRow> fetchOne(
        std::string_view sql, const std::vector<local_db::SQLiteValue>& arguments = {});
    // Whether the database holds a table of this exact name (bound, never spliced).
    [[nodiscard]] bool tableExists(std::string_view name);

    // Runs `body(*this)` inside a transaction of `mode` and commits; when the body or the commit
    // throws, rolls back and rethrows. Returns what the body returns. Not nestable.
    template <class Body>
    std::invoke_result_t<Body&, SqlConnection&> transaction(SqlTransactionMode mode, Body&& body) {
        begin(mode);
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Body&, SqlConnection&>>) {
                body(*this);
                commit();
            } else {
                auto result = body(*this);
                commit();
                return result;
            }
        } catch (...) {
            rollbackAfterFailure();
            throw;
        }
    }

    // How many rows the last finished INSERT, UPDATE or DELETE of this connection changed.
    [[nodiscard]] std::int64_t changes() const;
    // How many rows every INSERT, UPDATE or DELETE of this connection changed since it opened.
    [[nodiscard]] std::int64_t totalChanges() const;

    // The row id of the last successful INSERT of this connection (0 before any).
    [[nodiscard]] std::int64_t lastInsertRowId() const;

    // Whether a transaction is open on this connection.
    [[nodiscard]] bool inTransaction() const;

    // Makes the statement running now on another thread stop at its next step with
    // SQLITE_INTERRUPT; does nothing when none runs. Any thread may call it while the connection
    // lives.
    void interrupt() noexcept;

    // Frees the pages this connection keeps cached that no statement holds now, and finalises its
    // kept statements; later reads load the pages from the file again and prepare their
    // statements anew. Only while no statement of this connection runs.
    void releaseCachedMemory() noexcept;

    // Called on the committing thread right after a commit that left a long write-ahead log
    // which its passive checkpoint could not all copy (readers of older snapshots still read
    // it), with the frames the log holds: it must return at once, and what it throws is dropped.
    // Set it while no statement of this connection runs; none by default.
    void setLongLogHandler(std::function<void(int frames)> handler);

    // Checkpoints the write-ahead log passively: copies into the database every frame that no
    // reader of an older snapshot still reads, waiting for nothing (while another connection
    // checkpoints, it copies nothing). Whether every frame of the log is copied now. Throws
    // `SqlDatabaseError` for any other refusal, and while `suspended` reads true.
    [[nodiscard]] bool checkpointLogPassively();

    // Checkpoints the write-ahead log in restarting mode: copies every frame into the database,
    // then waits until no reader reads the log, so that the next commit writes it from its start.
    // It holds the file's write lock while it waits for readers, so commits wait for it. Whenever
    // a reader or a writer holds it up, it asks `waitAgain` (which may wait a while first) whether
    // to try again; once that answers false it returns false, having copied what it could. True
    // when the log is restarted or empty. Throws `SqlDatabaseError` for any other refusal, and
    // while `suspended` reads true.
    [[nodiscard]] bool restartLog(const std::function<bool()>& waitAgain);

    // The pairs that this connection's statements and temporary triggers note by calling
    // `name(first, second)` (as text; a NULL argument notes nothing), a function of this
    // connection alone that the file's schema may not call. They are kept and dropped with the
    // transactions that note and take them; a failed commit of a transaction begun by a statement
    // of its own (not `transaction`) keeps its notes. Again, the same pairs; another name throws
    // `std::logic_error`.
    [[nodiscard]] SqlNotedPairs& notePairsBy(std::string_view name);

private:
    // A kept statement with the column names of its rows, read at its first row and checked at
    // each later run's first row (a statement SQLite prepares again after a schema change may
    // name other columns).
    struct KeptStatement {
        sqlite3_stmt* statement = nullptr;
        std::shared_ptr<const std::vector<std::string>> columnNames;
    };
    // Transparent, so that finding a kept statement by its text needs no copy of it.
    // Hashes a statement text by its length and its first and last 32 bytes: every run looks its
    // text up, and texts run to hundreds of bytes. Texts alike there are told apart by comparison.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            constexpr std::size_t kEdge = 32;
            if (text.size() <= 2 * kEdge) {
                return std::hash<std::string_view>{}(text);
            }
            const std::size_t head = std::hash<std::string_view>{}(text.substr(0, kEdge));
            const std::size_t tail =
                std::hash<std::string_view>{}(text.substr(text.size() - kEdge));
            return head ^ (tail * 31) ^ (text.size() * 0x9e3779b97f4a7c15ULL);
        }
    };

    // Throws SQLITE_INTERRUPT while `suspended_` reads true.
    void refuseWhileSuspended() const;
    // The kept statement of `sql`, prepared on first use; none for a text of only comments.
    KeptStatement* cachedStatement(std::string_view sql);
    template <class OnRow>
    void run(std::string_view sql, const std::vector<local_db::SQLiteValue>& arguments,
             OnRow onRow);
    // Finalises the kept statements, then closes the handle.
    void close() noexcept;
    void begin(SqlTransactionMode mode);
    void commit();
    // Rolls back what is still open; a failure here is dropped so the first one travels on.
    void rollbackAfterFailure() noexcept;

    // The noting function's and the transaction hooks' callbacks.
    struct NotingHooks;
    friend struct NotingHooks;
    // The write-ahead log hook: the passive checkpoint of a long log, then the long-log handler.
    static int checkpointLongLog(void* connection, sqlite3* database, const char* name, int frames);

    sqlite3* database_ = nullptr;
    const std::atomic<bool>* suspended_;
    // Set again after a restart of the log, which waits through a handler of its own.
    int busyTimeoutMilliseconds_;
    std::function<void(int frames)> longLogHandler_;
    std::unordered_map<std::string, KeptStatement, TextHash, std::equal_to<>> statements_;
    // Whether `transaction` has begun one that has not ended: its commit is known done only once
    // COMMIT returns, where SQLite's hook runs before the commit can still fail.
    bool inOwnTransaction_ = false;
    std::string notingFunction_;
    std::unique_ptr<SqlNotedPairs> notedPairs_;
};

}  // namespace quorla::persistence
