// Decoding the rows a statement returned, in order, stopping at the first row refused.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlRow.h"

namespace quorla::persistence {

// Runs the statement and appends each row decoded as SQLite reaches it (no row is kept), growing
// `records` as it goes.
template <class Record, class Decode>
void appendFetchedRows(std::vector<Record>& records, SqlConnection& connection,
                       std::string_view sql, const std::vector<local_db::SQLiteValue>& arguments,
                       const Decode& decode) {
    connection.forEachRow(sql, arguments,
                          [&records, &decode](SqlRow&& row) { records.push_back(decode(row)); });
}

// Runs the statement and decodes its rows in order.
template <class Decode>
auto fetchDecodedRows(SqlConnection& connection, std::string_view sql,
                      const std::vector<local_db::SQLiteValue>& arguments, const Decode& decode) {
    std::vector<std::invoke_result_t<const Decode&, const SqlRow&>> records;
    appendFetchedRows(records, connection, sql, arguments, decode);
    return records;
}

// None for no row.
template <class Decode>
auto decodeRowIfAny(const std::optional<SqlRow>& row, const Decode& decode)
    -> std::optional<std::invoke_result_t<const Decode&, const SqlRow&>> {
    if (!row) {
        return std::nullopt;
    }
    return decode(*row);
}

}  // namespace quorla::persistence
