/*
 * Wraps SQLite's C API thinly enough to serve as a baseline: a connection prepares statements, and
 * a statement is bound, stepped and reset for its next run. `run` and `readRows` are both loops
 * over `nextRow`, which alone steps, copies columns and resets. Failed calls become exceptions
 * carrying SQLite's code and message. Bound texts and blobs are not copied, so the caller keeps
 * them alive and unchanged until the run is over.
 */
#include "Persistence/testing/BareSqlite.h"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include <sqlite3.h>

#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlDatabaseError.h"

namespace quorla::persistence::testing {
namespace {

void requireOk(sqlite3* database, int result) {
    if (result != SQLITE_OK) {
        throw SqlDatabaseError(result, sqlite3_errmsg(database));
    }
}

}  // namespace

BareSqliteStatement::BareSqliteStatement(sqlite3* database, std::string_view sql)
    : database_(database) {
    // The length is passed along, so the view needs no terminating zero. The unused tail pointer
    // is null: only the first statement in the text is compiled.
    requireOk(database_, sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()),
                                            &statement_, nullptr));
}

// Leaves null behind, which `sqlite3_finalize` ignores, so the statement is finalised once, by its
// new owner.
BareSqliteStatement::BareSqliteStatement(BareSqliteStatement&& other) noexcept
    : database_(other.database_), statement_(std::exchange(other.statement_, nullptr)) {}

BareSqliteStatement::~BareSqliteStatement() {
    sqlite3_finalize(statement_);
}

BareSqliteStatement& BareSqliteStatement::bind(int index, std::int64_t value) {
    requireOk(database_, sqlite3_bind_int64(statement_, index, value));
    return *this;
}

BareSqliteStatement& BareSqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the address and not a copy of the text.
    requireOk(database_, sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                             SQLITE_STATIC, SQLITE_UTF8));
    return *this;
}

BareSqliteStatement& BareSqliteStatement::bind(int index, const local_db::SQLiteValue& value) {
    const int result = std::visit(
        [this, index]<class Payload>(const Payload& payload) {
            // The branch is chosen at compile time for each type the value can hold; whatever is
            // not an integer, double, text or blob is bound as NULL.
            if constexpr (std::is_same_v<Payload, std::int64_t>) {
                return sqlite3_bind_int64(statement_, index, payload);
            } else if constexpr (std::is_same_v<Payload, double>) {
                return sqlite3_bind_double(statement_, index, payload);
            } else if constexpr (std::is_same_v<Payload, std::string>) {
                return sqlite3_bind_text64(statement_, index, payload.data(), payload.size(),
                                           SQLITE_STATIC, SQLITE_UTF8);
            } else if constexpr (std::is_same_v<Payload, local_db::SQLiteBlob>) {
                // A null pointer would bind NULL, so an empty blob is bound as a zero blob.
                if (payload.empty()) {
                    return sqlite3_bind_zeroblob(statement_, index, 0);
                }
                return sqlite3_bind_blob64(statement_, index, payload.data(), payload.size(),
                                           SQLITE_STATIC);
            } else {
                return sqlite3_bind_null(statement_, index);
            }
        },
        value.value);
    requireOk(database_, result);
    return *this;
}

void BareSqliteStatement::run() {
    BareSqliteRow dropped;
    while (nextRow(dropped)) {
    }
}

bool BareSqliteStatement::nextRow(BareSqliteRow& row) {
    const int step = sqlite3_step(statement_);
    if (step != SQLITE_ROW) {
        // Reset at the end and after a failure alike, so the statement can be bound and run again.
        // A reset keeps the bound arguments.
        sqlite3_reset(statement_);
        if (step != SQLITE_DONE) {
            throw SqlDatabaseError(step, sqlite3_errmsg(database_));
        }
        return false;
    }
    // Clearing first lets callers reuse one row without values of the previous one staying in it.
    row.integers.clear();
    row.texts.clear();
    const int columns = sqlite3_column_count(statement_);
    for (int column = 0; column < columns; ++column) {
        switch (sqlite3_column_type(statement_, column)) {
            case SQLITE_INTEGER:
                row.integers.push_back(sqlite3_column_int64(statement_, column));
                break;
            case SQLITE_TEXT:
                row.texts.emplace_back(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)),
                    static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
                break;
            // Doubles and blobs are skipped like nulls, so positions shift: the columns 7, NULL,
            // "a", 9 give integers {7, 9} and texts {"a"}.
            default:
                break;
        }
    }
    return true;
}

void BareSqliteStatement::readRows(std::vector<BareSqliteRow>& rows) {
    BareSqliteRow row;
    while (nextRow(row)) {
        rows.push_back(std::move(row));
        // Gives the moved-from row a defined, empty state before it is filled again.
        row = {};
    }
}

BareSqliteConnection::BareSqliteConnection(const std::filesystem::path& file) {
    const int opened = sqlite3_open_v2(file.c_str(), &database_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed. The
        // message therefore comes from the code and not from the handle.
        sqlite3_close(database_);
        throw SqlDatabaseError(opened, sqlite3_errstr(opened));
    }
    sqlite3_busy_timeout(database_, 5000);
    execute("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL; PRAGMA journal_size_limit = " +
            std::to_string(kSqlJournalSizeLimitBytes) + "; PRAGMA journal_mode = WAL");
}

BareSqliteConnection::~BareSqliteConnection() {
    // Unlike `sqlite3_close`, this accepts statements that are still alive and frees the
    // connection once the last is finalised.
    sqlite3_close_v2(database_);
}

void BareSqliteConnection::execute(const std::string& sql) {
    requireOk(database_, sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, nullptr));
}

BareSqliteStatement BareSqliteConnection::prepare(std::string_view sql) {
    return {database_, sql};
}

}  // namespace quorla::persistence::testing
