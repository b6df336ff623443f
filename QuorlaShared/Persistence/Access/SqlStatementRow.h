// The row a statement has stepped to, read in place: a reader that keeps a few typed values copies
// each text once, straight from SQLite, instead of through a row of every column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Persistence/Access/SqlRow.h"

struct sqlite3_stmt;

namespace quorla::persistence {

// Valid only while the statement stays at this row (during the callback that is handed it). The
// typed reads check the storage class SQLite reports before reading, so no value is converted:
// results and errors are those of `SqlColumnReaders` on `toRow()`.
class SqlStatementRow {
public:
    SqlStatementRow(sqlite3_stmt* statement,
                    const std::shared_ptr<const std::vector<std::string>>& columnNames)
        : statement_(statement), columnNames_(columnNames) {}

    [[nodiscard]] const std::vector<std::string>& columnNames() const { return *columnNames_; }
    [[nodiscard]] const std::shared_ptr<const std::vector<std::string>>& sharedColumnNames() const {
        return columnNames_;
    }
    // As `SqlRow::position`.
    [[nodiscard]] std::size_t position(std::string_view column) const;

    // The value at `position`, which `column` names in errors.
    [[nodiscard]] std::string text(std::size_t position, std::string_view column) const;
    [[nodiscard]] std::optional<std::string> optionalText(std::size_t position,
                                                          std::string_view column) const;
    [[nodiscard]] std::int64_t integer(std::size_t position, std::string_view column) const;
    [[nodiscard]] std::optional<std::int64_t> optionalInteger(std::size_t position,
                                                              std::string_view column) const;
    [[nodiscard]] bool flag(std::size_t position, std::string_view column) const;
    // The value at `position` as `toRow()` reads it.
    [[nodiscard]] local_db::SQLiteValue value(std::size_t position) const;
    // The text at `position` in place, valid while the row is; none for another storage class.
    [[nodiscard]] std::optional<std::string_view> textInPlace(std::size_t position) const;
    // Whether the value at `position` is `value`, in the same storage class: what `toRow()` would
    // read there compares equal to it, without a copy of a text.
    [[nodiscard]] bool holds(std::size_t position, const local_db::SQLiteValue& value) const;

    // Every column's value as `SqlConnection::forEachRow` hands it over.
    [[nodiscard]] SqlRow toRow() const;

private:
    sqlite3_stmt* statement_;
    const std::shared_ptr<const std::vector<std::string>>& columnNames_;
};

}  // namespace quorla::persistence
