/*
 * Runs SQL on one SQLite handle and keeps each prepared statement for the next run of the same
 * text. The execute, fetch and row-callback calls all go through `run`, which checks for
 * suspension, finds or prepares the statement, binds, steps and resets it. Transactions send BEGIN
 * and COMMIT the same way, but roll back by a direct call. Hooks given to SQLite hold the
 * connection's address: one checkpoints a long log after a commit, the others tell the noted pairs
 * how a transaction ended.
 */
#include "Persistence/Access/SqlConnection.h"

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include <sqlite3.h>

#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/Access/SqlNotedPairs.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using PreparedStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Reads the error kept on the handle, so it must be called before any other call on the same
// connection can replace that error.
[[noreturn]] void throwConnectionError(sqlite3* database) {
    throw SqlDatabaseError(sqlite3_errcode(database), sqlite3_errmsg(database));
}

// The text's statement, or none for a text of only comments and whitespace. A second statement
// after the first is refused rather than silently left unrun.
PreparedStatement prepareSingleStatement(sqlite3* database, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &raw, &tail) !=
        SQLITE_OK) {
        throwConnectionError(database);
    }
    // Owned before the rest of the text is examined, so the throws below finalise it.
    PreparedStatement statement(raw);
    // What follows the first statement is prepared too, as only the parser can tell a comment from
    // a statement. "SELECT 1; -- done" leaves " -- done", which prepares to null and passes;
    // "SELECT 1; SELECT 2" leaves a real statement and is refused.
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (!rest.empty()) {
        sqlite3_stmt* next = nullptr;
        if (sqlite3_prepare_v2(database, rest.data(), static_cast<int>(rest.size()), &next,
                               nullptr) != SQLITE_OK) {
            throwConnectionError(database);
        }
        if (next != nullptr) {
            sqlite3_finalize(next);
            throw SqlDatabaseError(SQLITE_MISUSE, "a SQL text must hold one statement");
        }
    }
    return statement;
}

// Picks the bind call by the type the argument holds. Text and blobs are bound as SQLITE_STATIC,
// which means SQLite keeps the pointer and makes no copy: the arguments must stay alive and
// unchanged until the bindings are cleared, which `StatementReset` does before `run` returns.
void bindArgument(sqlite3* database, sqlite3_stmt* statement, int index,
                  const SQLiteValue& argument) {
    const int result = std::visit(
        [statement, index]<class Payload>(const Payload& payload) {
            if constexpr (std::is_same_v<Payload, std::int64_t>) {
                return sqlite3_bind_int64(statement, index, payload);
            } else if constexpr (std::is_same_v<Payload, double>) {
                return sqlite3_bind_double(statement, index, payload);
            } else if constexpr (std::is_same_v<Payload, std::string>) {
                // The length is passed in bytes, so no terminator is searched for, and an empty
                // string binds as empty text, not as NULL.
                return sqlite3_bind_text64(statement, index, payload.data(), payload.size(),
                                           SQLITE_STATIC, SQLITE_UTF8);
            } else if constexpr (std::is_same_v<Payload, local_db::SQLiteBlob>) {
                // A null pointer would bind NULL, so an empty blob is bound as a zero blob.
                if (payload.empty()) {
                    return sqlite3_bind_zeroblob(statement, index, 0);
                }
                return sqlite3_bind_blob64(statement, index, payload.data(), payload.size(),
                                           SQLITE_STATIC);
            } else {
                return sqlite3_bind_null(statement, index);
            }
        },
        argument.value);
    if (result != SQLITE_OK) {
        throwConnectionError(database);
    }
}

void bindArguments(sqlite3* database, sqlite3_stmt* statement,
                   const std::vector<SQLiteValue>& arguments) {
    // This is the highest parameter number, not the count of question marks: a text using `?1`
    // twice takes one argument. Without the check, a parameter left unbound would silently read as
    // NULL.
    const int expected = sqlite3_bind_parameter_count(statement);
    if (static_cast<std::size_t>(expected) != arguments.size()) {
        throw SqlDatabaseError(SQLITE_RANGE, "the statement takes " + std::to_string(expected) +
                                                 " arguments, " + std::to_string(arguments.size()) +
                                                 " given");
    }
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        // SQLite numbers parameters from 1, the vector from 0.
        bindArgument(database, statement, static_cast<int>(index) + 1, arguments[index]);
    }
}

// Leaves a kept statement ready for its next run, whatever happened to this one.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementReset() {
        // The result is ignored because `sqlite3_reset` repeats the error of the last step, which
        // `run` has already thrown. Resetting also ends a read stopped midway by a throwing
        // callback.
        sqlite3_reset(statement_);
        // Drops the pointers into the caller's arguments, which may be gone before the next run.
        sqlite3_clear_bindings(statement_);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Whether `names` are the column names of the statement's rows.
bool namesMatch(sqlite3_stmt* statement, const std::vector<std::string>* names) {
    if (names == nullptr ||
        names->size() != static_cast<std::size_t>(sqlite3_column_count(statement))) {
        return false;
    }
    for (std::size_t column = 0; column < names->size(); ++column) {
        if ((*names)[column] != sqlite3_column_name(statement, static_cast<int>(column))) {
            return false;
        }
    }
    return true;
}

// Builds a new vector each time rather than changing the kept one, since rows handed out earlier
// may share it. `SqlColumnCursor` also compares these pointers to tell whether its kept positions
// still apply.
std::shared_ptr<const std::vector<std::string>> columnNamesOf(sqlite3_stmt* statement) {
    auto names = std::make_shared<std::vector<std::string>>();
    const int columnCount = sqlite3_column_count(statement);
    names->reserve(static_cast<std::size_t>(columnCount));
    for (int column = 0; column < columnCount; ++column) {
        names->emplace_back(sqlite3_column_name(statement, column));
    }
    return names;
}

constexpr std::string_view beginStatement(SqlTransactionMode mode) {
    switch (mode) {
        case SqlTransactionMode::immediate:
            return "BEGIN IMMEDIATE";
        case SqlTransactionMode::exclusive:
            return "BEGIN EXCLUSIVE";
        case SqlTransactionMode::deferred:
            break;
    }
    return "BEGIN DEFERRED";
}

}  // namespace

// Checked when a call starts, not between steps, so a statement already running goes on after the
// flag turns true; `interrupt` is what stops that one.
void SqlConnection::refuseWhileSuspended() const {
    if (suspended_ != nullptr && suspended_->load()) {
        throw SqlDatabaseError(SQLITE_INTERRUPT, "the database is suspended");
    }
}

SqlConnection::KeptStatement* SqlConnection::cachedStatement(std::string_view sql) {
    if (const auto kept = statements_.find(sql); kept != statements_.end()) {
        return &kept->second;
    }
    // Prepared before anything is stored, so a text that fails to prepare leaves no entry behind.
    PreparedStatement statement = prepareSingleStatement(database_, sql);
    if (!statement) {
        return nullptr;
    }
    // The map entry now owns the raw statement, and `close` or `releaseCachedMemory` finalises it.
    // The returned pointer stays good while nested runs add other texts, because growing an
    // `unordered_map` does not move its elements.
    return &statements_.emplace(std::string(sql), KeptStatement{statement.release(), nullptr})
                .first->second;
}

// Steps the statement to its end, handing each row to `onRow`.
template <class OnRow>
void SqlConnection::run(std::string_view sql, const std::vector<SQLiteValue>& arguments,
                        OnRow onRow) {
    refuseWhileSuspended();
    KeptStatement* kept = cachedStatement(sql);
    if (kept == nullptr) {
        return;
    }
    // A row callback running the same text again would reset the kept statement under the outer
    // run, which would then start over or stop early: the nested run gets a statement of its own.
    PreparedStatement nested;
    KeptStatement nestedRun;
    // Busy means stepped at least once and neither finished nor reset, which is the state of the
    // outer run while its callback executes.
    if (sqlite3_stmt_busy(kept->statement) != 0) {
        nested = prepareSingleStatement(database_, sql);
        nestedRun.statement = nested.get();
        kept = &nestedRun;
    }
    sqlite3_stmt* statement = kept->statement;
    // Declared after `nested`, so it is destroyed first and resets the statement before that is
    // finalised. Standing before the binding, it also clears what a failed bind left half done.
    const StatementReset reset(statement);
    bindArguments(database_, statement, arguments);
    bool firstRow = true;
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE) {
            return;
        }
        if (step != SQLITE_ROW) {
            throwConnectionError(database_);
        }
        if (firstRow) {
            firstRow = false;
            // Compared only after the first step, because that step is where SQLite prepares a
            // statement again after a schema change. A kept `SELECT *` may then return an added
            // column, and the old names would no longer fit.
            if (!namesMatch(statement, kept->columnNames.get())) {
                kept->columnNames = columnNamesOf(statement);
            }
        }
        onRow(SqlStatementRow(statement, kept->columnNames));
    }
}

// Replaces SQLite's automatic checkpoint, which is passive too but leaves the log to grow while
// readers keep overlapping (tens of megabytes in seconds): the long-log handler hears of it, so
// the log can be restarted elsewhere. The commit itself never waits for a reader: a restart holds
// the write lock until the readers of older snapshots are done, seconds for a long one, and the
// thread committing is often the one that answers the caller. The write has committed whatever
// the checkpoint answers, so its failure is left for the next commit.
int SqlConnection::checkpointLongLog(void* connection, sqlite3* database, const char* name,
                                     int frames) {
    // A log of 999 frames is left alone; one of 1000 is checkpointed.
    if (frames < kSqlLongLogFrames) {
        return SQLITE_OK;
    }
    int logFrames = 0;
    int copiedFrames = 0;
    const int checkpointed = sqlite3_wal_checkpoint_v2(database, name, SQLITE_CHECKPOINT_PASSIVE,
                                                       &logFrames, &copiedFrames);
    const auto& handler = static_cast<SqlConnection*>(connection)->longLogHandler_;
    // With 900 of 1200 frames copied the handler is called, with 1200 of 1200 it is not. A failed
    // checkpoint calls it whatever the counts say.
    if (handler && (checkpointed != SQLITE_OK || copiedFrames < logFrames)) {
        try {
            handler(frames);
        } catch (...) {
            // Nothing may travel through SQLite's frames; the next commit tells it again.
        }
    }
    // Anything else would be reported as the error of a statement whose commit has already
    // happened.
    return SQLITE_OK;
}

SqlConnection::SqlConnection(const std::filesystem::path& file, int busyTimeoutMilliseconds,
                             SqlConnectionAccess access, const std::atomic<bool>* suspended)
    : suspended_(suspended), busyTimeoutMilliseconds_(busyTimeoutMilliseconds) {
    const int opened =
        sqlite3_open_v2(file.c_str(), &database_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is closed here. The error is
    // built first because its message is read from that handle; closing a null handle does
    // nothing.
    if (opened != SQLITE_OK) {
        SqlDatabaseError error(opened,
                               database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(opened));
        sqlite3_close(database_);
        throw error;
    }
    try {
        if (sqlite3_busy_timeout(database_, busyTimeoutMilliseconds) != SQLITE_OK) {
            throwConnectionError(database_);
        }
        execute("PRAGMA foreign_keys = ON");
        // Set, not inherited from the library's build: a commit reported done survives a power
        // loss only when the log is synced at every commit.
        execute("PRAGMA synchronous = FULL");
        execute("PRAGMA journal_size_limit = " + std::to_string(kSqlJournalSizeLimitBytes));
        sqlite3_wal_hook(database_, &SqlConnection::checkpointLongLog, this);
        if (access == SqlConnectionAccess::readOnly) {
            // Not SQLITE_OPEN_READONLY: a read-only handle cannot create the write-ahead log's
            // shared-memory file when it is the first to open the database.
            execute("PRAGMA query_only = ON");
        }
    } catch (...) {
        close();
        throw;
    }
}

SqlConnection::~SqlConnection() {
    close();
}

// Callbacks in the shape SQLite asks for. `note` receives the `SqlNotedPairs` as its user data,
// while the two hooks receive the connection; both hooks use `notedPairs_` unchecked.
struct SqlConnection::NotingHooks {
    static void note(sqlite3_context* context, int, sqlite3_value** arguments) {
        if (sqlite3_value_type(arguments[0]) == SQLITE_NULL ||
            sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
            return;
        }
        // Each text is read before its length, which then counts the converted text.
        const auto* first = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
        const auto firstBytes = static_cast<std::size_t>(sqlite3_value_bytes(arguments[0]));
        const auto* second = reinterpret_cast<const char*>(sqlite3_value_text(arguments[1]));
        const auto secondBytes = static_cast<std::size_t>(sqlite3_value_bytes(arguments[1]));
        // NULL arguments have returned already, so a missing text is taken here as memory running
        // out.
        if (first == nullptr || second == nullptr) {
            sqlite3_result_error_nomem(context);
            return;
        }
        try {
            static_cast<SqlNotedPairs*>(sqlite3_user_data(context))
                ->note({first, firstBytes}, {second, secondBytes});
        } catch (const std::bad_alloc&) {
            sqlite3_result_error_nomem(context);
        }
    }

    static int committing(void* connection) {
        auto* self = static_cast<SqlConnection*>(connection);
        // Inside `transaction` the news waits for `commit`, after COMMIT has returned. For a
        // transaction begun any other way, this hook is the only sign of a commit.
        if (!self->inOwnTransaction_) {
            self->notedPairs_->committed();
        }
        // Zero lets the commit go on; any other value would turn it into a rollback.
        return 0;
    }

    static void rolledBack(void* connection) {
        static_cast<SqlConnection*>(connection)->notedPairs_->rolledBack();
    }
};

// The first call registers the function and hooks; later calls with the same name return the same
// object, so the reference holds as long as the connection does.
SqlNotedPairs& SqlConnection::notePairsBy(std::string_view name) {
    if (notedPairs_) {
        if (name != notingFunction_) {
            throw std::logic_error("a connection notes pairs through one function");
        }
        return *notedPairs_;
    }
    auto pairs = std::make_unique<SqlNotedPairs>();
    // Copied because SQLite needs a terminated name, which a `string_view` does not promise.
    const std::string function(name);
    if (sqlite3_create_function_v2(database_, function.c_str(), 2, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                   pairs.get(), &NotingHooks::note, nullptr, nullptr,
                                   nullptr) != SQLITE_OK) {
        throwConnectionError(database_);
    }
    // Moving the pointer leaves the object where it is, so the address registered above stays
    // right. A failed registration never gets here, and the next call can try again.
    notedPairs_ = std::move(pairs);
    notingFunction_ = function;
    // Installed only once `notedPairs_` is filled, since the hooks use it without a check.
    sqlite3_commit_hook(database_, &NotingHooks::committing, this);
    sqlite3_rollback_hook(database_, &NotingHooks::rolledBack, this);
    return *notedPairs_;
}

// Statements go first, because `sqlite3_close` refuses to close a handle that still has any. The
// destructor calls this before the members are destroyed, so `notedPairs_` outlives the function
// registered with its address.
void SqlConnection::close() noexcept {
    for (const auto& [sql, kept] : statements_) {
        sqlite3_finalize(kept.statement);
    }
    statements_.clear();
    sqlite3_close(database_);
}

void SqlConnection::execute(std::string_view sql, const std::vector<SQLiteValue>& arguments) {
    run(sql, arguments, [](const SqlStatementRow&) {});
}

std::vector<SqlRow> SqlConnection::fetchAll(std::string_view sql,
                                            const std::vector<SQLiteValue>& arguments) {
    std::vector<SqlRow> rows;
    // `toRow` is needed because the statement's row is replaced at the next step.
    run(sql, arguments, [&rows](const SqlStatementRow& row) { rows.push_back(row.toRow()); });
    return rows;
}

void SqlConnection::forEachRow(std::string_view sql, const std::vector<SQLiteValue>& arguments,
                               const std::function<void(SqlRow&&)>& onRow) {
    run(sql, arguments, [&onRow](const SqlStatementRow& row) { onRow(row.toRow()); });
}

void SqlConnection::forEachStatementRow(std::string_view sql,
                                        const std::vector<SQLiteValue>& arguments,
                                        const std::function<void(const SqlStatementRow&)>& onRow) {
    run(sql, arguments, onRow);
}

std::optional<SqlRow> SqlConnection::fetchOne(std::string_view sql,
                                              const std::vector<SQLiteValue>& arguments) {
    std::optional<SqlRow> first;
    run(sql, arguments, [&first](const SqlStatementRow& row) {
        // Later rows are stepped over, not skipped: a query without a LIMIT still reads all its
        // rows.
        if (!first) {
            first.emplace(row.toRow());
        }
    });
    return first;
}

bool SqlConnection::tableExists(std::string_view name) {
    // Views and indexes do not count, and neither do temporary tables, which SQLite lists
    // elsewhere. The comparison is by case, so "Users" does not find "users".
    return fetchOne("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                    {SQLiteValue::text(std::string(name))})
        .has_value();
}

// A SELECT leaves the number as it was, so read it right after the write it is meant for.
std::int64_t SqlConnection::changes() const {
    return sqlite3_changes64(database_);
}

std::int64_t SqlConnection::totalChanges() const {
    return sqlite3_total_changes64(database_);
}

std::int64_t SqlConnection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(database_);
}

bool SqlConnection::inTransaction() const {
    return sqlite3_get_autocommit(database_) == 0;
}

void SqlConnection::setLongLogHandler(std::function<void(int frames)> handler) {
    // An empty function removes the handler, as `checkpointLongLog` tests it before calling.
    longLogHandler_ = std::move(handler);
}

bool SqlConnection::checkpointLogPassively() {
    refuseWhileSuspended();
    int logFrames = 0;
    int copiedFrames = 0;
    const int checkpointed = sqlite3_wal_checkpoint_v2(
        database_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    // Busy is an ordinary answer here: another connection is checkpointing, and the caller may ask
    // again later.
    if (checkpointed == SQLITE_BUSY) {
        return false;
    }
    if (checkpointed != SQLITE_OK) {
        throwConnectionError(database_);
    }
    return copiedFrames >= logFrames;
}

bool SqlConnection::restartLog(const std::function<bool()>& waitAgain) {
    refuseWhileSuspended();
    // For SQLite, 1 means try again and 0 means give up. An exception must not cross its C frames,
    // so a throwing `waitAgain` counts as giving up.
    const auto askAgain = [](void* wait, int) {
        try {
            return (*static_cast<const std::function<bool()>*>(wait))() ? 1 : 0;
        } catch (...) {
            return 0;
        }
    };
    sqlite3_busy_handler(database_, askAgain, const_cast<std::function<bool()>*>(&waitAgain));
    const int restarted =
        sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    std::optional<SqlDatabaseError> failure;
    if (restarted != SQLITE_OK && restarted != SQLITE_BUSY) {
        // Taken before the next call on the handle, which may replace the message.
        failure.emplace(restarted, sqlite3_errmsg(database_));
    }
    // A connection has one busy handler, so this puts the timeout back in place of the one above.
    // It must happen before the throw: the handler points at the caller's `waitAgain`, which may
    // not outlive this call.
    sqlite3_busy_timeout(database_, busyTimeoutMilliseconds_);
    if (failure) {
        throw *failure;
    }
    return restarted == SQLITE_OK;
}

void SqlConnection::interrupt() noexcept {
    sqlite3_interrupt(database_);
}

void SqlConnection::releaseCachedMemory() noexcept {
    // A start's reads leave statements binding up to a thousand ids kept, tens of kilobytes each.
    for (const auto& [sql, kept] : statements_) {
        sqlite3_finalize(kept.statement);
    }
    // The entries hold finalised pointers now; with the map empty, the next run of a text prepares
    // it again. A `run` still in progress would be left with such a pointer.
    statements_.clear();
    sqlite3_db_release_memory(database_);
}

void SqlConnection::begin(SqlTransactionMode mode) {
    // Outside the `try` of `transaction`: a nested call fails here without rolling back by itself,
    // and its error travels through the outer body. The flag is set only once BEGIN has succeeded.
    execute(beginStatement(mode));
    inOwnTransaction_ = true;
}

void SqlConnection::commit() {
    // If COMMIT throws, busy or suspended, the flag stays set and `transaction` goes on to
    // `rollbackAfterFailure`.
    execute("COMMIT");
    inOwnTransaction_ = false;
    if (notedPairs_) {
        notedPairs_->committed();
    }
}

void SqlConnection::rollbackAfterFailure() noexcept {
    inOwnTransaction_ = false;
    // False when SQLite has already rolled back by itself, as it may on a full disk; a second
    // ROLLBACK would only fail.
    if (inTransaction()) {
        // Sent directly, since `execute` would refuse it while suspended and leave the transaction
        // open.
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Also after a rollback SQLite made itself, which its hook has seen already.
    if (notedPairs_) {
        // After the ROLLBACK above, the hook has reported it too, so `rolledBack` can be called
        // twice for one failure.
        notedPairs_->rolledBack();
    }
}

}  // namespace quorla::persistence
