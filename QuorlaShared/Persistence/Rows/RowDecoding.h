// Decoding the rows a statement returned, in order: every row (a refusal stops the read), or the
// rows that read (each refused one reported and left out).
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "LocalDBModel/Rows/LocalUnreadableRow.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlRow.h"
#include "Persistence/Access/SqlStatementRow.h"
#include "Persistence/Rows/SqlTableKeys.h"
#include "Persistence/Rows/SqlUnreadableRows.h"

namespace quorla::persistence {

// Whether `decode` also reads a row in place, copying only what it keeps.
template <class Decode>
concept DecodesInPlace = std::is_invocable_v<const Decode&, const SqlStatementRow&>;

// Runs the statement and appends each row decoded as SQLite reaches it (no row is kept), growing
// `records` as it goes.
template <class Record, class Decode>
void appendFetchedRows(std::vector<Record>& records, SqlConnection& connection,
                       std::string_view sql, const std::vector<local_db::SQLiteValue>& arguments,
                       const Decode& decode) {
    if constexpr (DecodesInPlace<Decode>) {
        connection.forEachStatementRow(
            sql, arguments,
            [&records, &decode](const SqlStatementRow& row) { records.push_back(decode(row)); });
    } else {
        connection.forEachRow(
            sql, arguments, [&records, &decode](SqlRow&& row) { records.push_back(decode(row)); });
    }
}

// Runs the statement and decodes its rows in order.
template <class Decode>
auto fetchDecodedRows(SqlConnection& connection, std::string_view sql,
                      const std::vector<local_db::SQLiteValue>& arguments, const Decode& decode) {
    std::vector<std::invoke_result_t<const Decode&, const SqlRow&>> records;
    appendFetchedRows(records, connection, sql, arguments, decode);
    return records;
}

// Reports the row of `table` to `unreadable` as not read for `reason`; the row stays as it is
// (the document of a projection row is rebuilt by the next opening).
inline void reportUnreadableRow(const SqlRow& row, const SqlTableKey& table,
                                SqlUnreadableRows& unreadable, std::string reason) {
    unreadable.report({.table = std::string(table.table),
                       .key = describeRowKey(row, table),
                       .reason = std::move(reason)},
                      projectedDocumentPath(row, table));
}

inline void reportUnreadableRow(const SqlRow& row, const SqlTableKey& table,
                                SqlUnreadableRows& unreadable, const std::exception_ptr& failure) {
    reportUnreadableRow(row, table, unreadable, local_db::unreadableReason(failure));
}

// The record `decode` makes of the row of `table`, or none after reporting the row to `unreadable`
// when `decode` throws: a stored row that does not read is left out.
template <class Decode>
auto readableRow(const SqlRow& row, const SqlTableKey& table, SqlUnreadableRows& unreadable,
                 const Decode& decode)
    -> std::optional<std::invoke_result_t<const Decode&, const SqlRow&>> {
    try {
        return decode(row);
    } catch (...) {
        reportUnreadableRow(row, table, unreadable, std::current_exception());
        return std::nullopt;
    }
}

// The row as a report of it names it: a row read in place is reported as it would be fetched.
inline const SqlRow& toReportedRow(const SqlRow& row) {
    return row;
}
inline SqlRow toReportedRow(const SqlStatementRow& row) {
    return row.toRow();
}

// As `readableRow`, decoding the row in place; a row that does not read is reported as fetched.
template <DecodesInPlace Decode>
auto readableRow(const SqlStatementRow& row, const SqlTableKey& table,
                 SqlUnreadableRows& unreadable, const Decode& decode)
    -> std::optional<std::invoke_result_t<const Decode&, const SqlStatementRow&>> {
    try {
        return decode(row);
    } catch (...) {
        reportUnreadableRow(toReportedRow(row), table, unreadable, std::current_exception());
        return std::nullopt;
    }
}

// As `appendFetchedRows`, leaving out (and reporting) the rows that do not read. A failing
// statement still throws.
template <class Record, class Decode>
void appendReadableRows(std::vector<Record>& records, SqlConnection& connection,
                        std::string_view sql, const std::vector<local_db::SQLiteValue>& arguments,
                        const SqlTableKey& table, SqlUnreadableRows& unreadable,
                        const Decode& decode) {
    const auto append = [&](const auto& row) {
        // The record goes straight into `records`, not through an optional (a move fewer of each
        // large record); only `decode` failing leaves the row out.
        bool decoded = false;
        try {
            Record record = decode(row);
            decoded = true;
            records.push_back(std::move(record));
        } catch (...) {
            if (decoded) {
                throw;
            }
            reportUnreadableRow(toReportedRow(row), table, unreadable, std::current_exception());
        }
    };
    if constexpr (DecodesInPlace<Decode>) {
        connection.forEachStatementRow(sql, arguments, append);
    } else {
        connection.forEachRow(sql, arguments, [&append](SqlRow&& row) { append(row); });
    }
}

// As `fetchDecodedRows`, leaving out (and reporting) the rows that do not read.
template <class Decode>
auto fetchReadableRows(SqlConnection& connection, std::string_view sql,
                       const std::vector<local_db::SQLiteValue>& arguments,
                       const SqlTableKey& table, SqlUnreadableRows& unreadable,
                       const Decode& decode) {
    std::vector<std::invoke_result_t<const Decode&, const SqlRow&>> records;
    appendReadableRows(records, connection, sql, arguments, table, unreadable, decode);
    return records;
}

// None for no row and, reported, for a row that does not read.
template <class Decode>
auto readableRowIfAny(const std::optional<SqlRow>& row, const SqlTableKey& table,
                      SqlUnreadableRows& unreadable, const Decode& decode)
    -> std::optional<std::invoke_result_t<const Decode&, const SqlRow&>> {
    if (!row) {
        return std::nullopt;
    }
    return readableRow(*row, table, unreadable, decode);
}

// As `readableRowIfAny` over the statement's first row, decoded in place; the statement still runs
// to its end, as `SqlConnection::fetchOne` runs it.
template <DecodesInPlace Decode>
auto fetchReadableRow(SqlConnection& connection, std::string_view sql,
                      const std::vector<local_db::SQLiteValue>& arguments, const SqlTableKey& table,
                      SqlUnreadableRows& unreadable, const Decode& decode)
    -> std::optional<std::invoke_result_t<const Decode&, const SqlStatementRow&>> {
    std::optional<std::invoke_result_t<const Decode&, const SqlStatementRow&>> record;
    bool first = true;
    connection.forEachStatementRow(sql, arguments, [&](const SqlStatementRow& row) {
        if (first) {
            first = false;
            record = readableRow(row, table, unreadable, decode);
        }
    });
    return record;
}

}  // namespace quorla::persistence
