// One fetched row: its values with their storage classes, found by column name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LocalDBModel/Access/SQLiteValue.h"

namespace quorla::persistence {

// The position of the first of `names` that is `column` (compared as bytes);
// `SqlRecordError::invalidColumn(column)` when there is none.
[[nodiscard]] std::size_t columnPosition(const std::vector<std::string>& names,
                                         std::string_view column);

// A row as SQLite returned it: each value in the storage class SQLite reported for it, never
// converted. Rows of one query share their column names.
class SqlRow {
public:
    SqlRow(std::shared_ptr<const std::vector<std::string>> columnNames,
           std::vector<local_db::SQLiteValue> values);

    // The value of the first column named `column` (names compared as bytes). A row without such a
    // column throws `SqlRecordError::invalidColumn(column)`.
    [[nodiscard]] const local_db::SQLiteValue& value(std::string_view column) const;

    // The position of the first column named `column`; `SqlRecordError::invalidColumn(column)`
    // when there is none.
    [[nodiscard]] std::size_t position(std::string_view column) const;

    [[nodiscard]] const std::vector<std::string>& columnNames() const { return *columnNames_; }
    // The names as shared by every row of the statement run that made this one.
    [[nodiscard]] const std::shared_ptr<const std::vector<std::string>>& sharedColumnNames() const {
        return columnNames_;
    }
    [[nodiscard]] const std::vector<local_db::SQLiteValue>& values() const { return values_; }
    // The value at `position` read as `SqlColumnReaders` reads it, `column` naming it in errors.
    [[nodiscard]] std::string text(std::size_t position, std::string_view column) const;
    [[nodiscard]] std::optional<std::string> optionalText(std::size_t position,
                                                          std::string_view column) const;
    [[nodiscard]] std::int64_t integer(std::size_t position, std::string_view column) const;
    [[nodiscard]] std::optional<std::int64_t> optionalInteger(std::size_t position,
                                                              std::string_view column) const;
    [[nodiscard]] bool flag(std::size_t position, std::string_view column) const;
    // The values moved out, for a reader that keeps them; the row holds none after.
    [[nodiscard]] std::vector<local_db::SQLiteValue> takeValues() && { return std::move(values_); }

private:
    std::shared_ptr<const std::vector<std::string>> columnNames_;
    std::vector<local_db::SQLiteValue> values_;
};

}  // namespace quorla::persistence
