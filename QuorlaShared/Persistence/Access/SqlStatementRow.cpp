/*
 * Reads the current row of a statement straight from SQLite. The typed reads look at the storage
 * class first, then fetch the value, and throw an error naming the column when the class is
 * another. `value` and `toRow` instead copy whatever is there into values that outlive the row,
 * while `textInPlace` and `holds` look at it without making a string. Nothing here steps the
 * statement, so its owner decides how long the row stays valid.
 */
#include "Persistence/Access/SqlStatementRow.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>
#include <variant>

#include <sqlite3.h>

#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlRecordError.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

// The column's value in the storage class SQLite reports for it, read without conversion.
SQLiteValue columnValue(sqlite3_stmt* statement, int column) {
    // The class is asked for before any read, because SQLite's column reads convert a value of
    // another class, after which its reported type no longer tells what was stored.
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return SQLiteValue::integer(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return SQLiteValue::real(sqlite3_column_double(statement, column));
        case SQLITE_TEXT: {
            const auto* text = sqlite3_column_text(statement, column);
            // Asked for after the text, so the count is that of the UTF-8 form just fetched.
            // Building the string from this count keeps zero bytes inside the text.
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
            return SQLiteValue::text(std::string(reinterpret_cast<const char*>(text), size));
        }
        case SQLITE_BLOB: {
            const auto* bytes =
                static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
            // An empty blob comes back as a null pointer with size 0, which makes the range below
            // empty.
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
            return SQLiteValue::blob(local_db::SQLiteBlob(bytes, bytes + size));
        }
        default:
            return SQLiteValue::null();
    }
}

// The value SQLite holds for the column of the current row. Read through the value calls rather
// than the statement's column calls, which each enter and leave the connection's lock and check
// for a failed allocation around it: these connections are opened without a lock and used by one
// thread at a time, which is all the value calls ask of a column's value.
sqlite3_value* columnOf(sqlite3_stmt* statement, std::size_t position) {
    // The value belongs to the statement: it must be neither freed nor used once the statement
    // steps on or is reset.
    return sqlite3_column_value(statement, static_cast<int>(position));
}

}  // namespace

std::size_t SqlStatementRow::position(std::string_view column) const {
    return columnPosition(*columnNames_, column);
}

std::string SqlStatementRow::text(std::size_t position, std::string_view column) const {
    sqlite3_value* value = columnOf(statement_, position);
    // Without this check SQLite would turn an integer 7 into the text "7" instead of refusing the
    // row.
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        throw SqlRecordError::invalidColumn(std::string(column));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // A text value reads as null only when SQLite could not allocate it.
    if (text == nullptr) {
        throw std::bad_alloc();
    }
    return {text, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

std::optional<std::string> SqlStatementRow::optionalText(std::size_t position,
                                                         std::string_view column) const {
    if (sqlite3_value_type(columnOf(statement_, position)) == SQLITE_NULL) {
        return std::nullopt;
    }
    // Null has been dealt with, so `text` throws for the other classes: optional admits a null,
    // not a number.
    return text(position, column);
}

std::int64_t SqlStatementRow::integer(std::size_t position, std::string_view column) const {
    sqlite3_value* value = columnOf(statement_, position);
    // A real such as 3.0 is refused too, though it has an integer value; SQLite would otherwise
    // cut 3.7 down to 3.
    if (sqlite3_value_type(value) != SQLITE_INTEGER) {
        throw SqlRecordError::invalidColumn(std::string(column));
    }
    return sqlite3_value_int64(value);
}

std::optional<std::int64_t> SqlStatementRow::optionalInteger(std::size_t position,
                                                             std::string_view column) const {
    if (sqlite3_value_type(columnOf(statement_, position)) == SQLITE_NULL) {
        return std::nullopt;
    }
    return integer(position, column);
}

bool SqlStatementRow::flag(std::size_t position, std::string_view column) const {
    // The storage class is checked by `integer` first, so `flagOf` only has to judge the number.
    return flagOf(integer(position, column), column);
}

SQLiteValue SqlStatementRow::value(std::size_t position) const {
    return columnValue(statement_, static_cast<int>(position));
}

std::optional<std::string_view> SqlStatementRow::textInPlace(std::size_t position) const {
    sqlite3_value* value = columnOf(statement_, position);
    // Unlike `text`, another storage class is an answer here, not an error, so no column name is
    // needed. A failed allocation still throws, so that it is not mistaken for a column without
    // text.
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (text == nullptr) {
        throw std::bad_alloc();
    }
    return std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

bool SqlStatementRow::holds(std::size_t position, const SQLiteValue& expected) const {
    sqlite3_value* value = columnOf(statement_, position);
    // The stored class picks the one alternative of `expected` that can match; any other gives a
    // null pointer and so false. A stored integer 1 therefore does not equal an expected real 1.0.
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: {
            const auto* number = std::get_if<std::int64_t>(&expected.value);
            return number != nullptr && *number == sqlite3_value_int64(value);
        }
        case SQLITE_FLOAT: {
            const auto* number = std::get_if<double>(&expected.value);
            return number != nullptr && *number == sqlite3_value_double(value);
        }
        case SQLITE_TEXT: {
            const auto* text = std::get_if<std::string>(&expected.value);
            // The class is known to be text, so `textInPlace` returns a view here, compared by
            // length and bytes.
            return text != nullptr && textInPlace(position) == *text;
        }
        case SQLITE_BLOB: {
            const auto* bytes = std::get_if<local_db::SQLiteBlob>(&expected.value);
            if (bytes == nullptr) {
                return false;
            }
            const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
            const auto* stored = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
            // The sizes are compared first, so `std::equal` cannot run past the end of the
            // expected bytes: 3 stored against 2 expected stops here. Size 0 is settled without
            // touching the stored pointer, which is null then.
            return size == bytes->size() &&
                   (size == 0 || std::equal(stored, stored + size, bytes->begin()));
        }
        // Only SQL null is left, and it matches an expected null, unlike `=` in SQL.
        default:
            return std::holds_alternative<local_db::SQLiteNull>(expected.value);
    }
}

SqlRow SqlStatementRow::toRow() const {
    const int columnCount = sqlite3_column_count(statement_);
    std::vector<SQLiteValue> values;
    values.reserve(static_cast<std::size_t>(columnCount));
    for (int column = 0; column < columnCount; ++column) {
        values.push_back(columnValue(statement_, column));
    }
    // The names are shared by copying the pointer, so the row stays usable after the statement and
    // this object are gone.
    return {columnNames_, std::move(values)};
}

}  // namespace quorla::persistence
