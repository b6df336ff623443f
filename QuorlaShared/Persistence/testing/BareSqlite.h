// Bare SQLite for the benchmarks' baselines: a connection with the pragmas the pool sets and
// statements run through the C API, with nothing of ours in between.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "LocalDBModel/Access/SQLiteValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quorla::persistence::testing {

// One row read by column position: integers and texts each in column order, nulls skipped.
struct BareSqliteRow {
    std::vector<std::int64_t> integers;
    std::vector<std::string> texts;
};

// One prepared statement; arguments are bound by position from 1 and stay bound until the next
// `bind`. Every failure throws `SqlDatabaseError`.
class BareSqliteStatement {
public:
    BareSqliteStatement(sqlite3* database, std::string_view sql);
    ~BareSqliteStatement();
    BareSqliteStatement(const BareSqliteStatement&) = delete;
    BareSqliteStatement& operator=(const BareSqliteStatement&) = delete;
    BareSqliteStatement(BareSqliteStatement&& other) noexcept;
    BareSqliteStatement& operator=(BareSqliteStatement&&) = delete;

    BareSqliteStatement& bind(int index, std::int64_t value);
    BareSqliteStatement& bind(int index, std::string_view text);
    // Binds the value in its own storage class; a text or blob is not copied.
    BareSqliteStatement& bind(int index, const local_db::SQLiteValue& value);
    // Runs the statement to its end, dropping its rows, and makes it ready for the next run.
    void run();
    // Steps to the next row and copies it into `row` by column position; false at the end, when
    // the statement is ready for its next run.
    bool nextRow(BareSqliteRow& row);
    // Runs the statement to its end, appending each row.
    void readRows(std::vector<BareSqliteRow>& rows);

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

// Opens (creating) the file as the pool opens its connections: foreign keys on, a busy timeout of
// 5 s, `synchronous = FULL`, `journal_size_limit` = `kSqlJournalSizeLimitBytes` and a write-ahead
// log.
class BareSqliteConnection {
public:
    explicit BareSqliteConnection(const std::filesystem::path& file);
    ~BareSqliteConnection();
    BareSqliteConnection(const BareSqliteConnection&) = delete;
    BareSqliteConnection& operator=(const BareSqliteConnection&) = delete;

    // Runs one or more statements without arguments.
    void execute(const std::string& sql);
    [[nodiscard]] BareSqliteStatement prepare(std::string_view sql);

private:
    sqlite3* database_ = nullptr;
};

}  // namespace quorla::persistence::testing
