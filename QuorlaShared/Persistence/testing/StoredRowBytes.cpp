/*
 * Runs one query on a pooled reader and adds up the payload sizes of the selected values, leaving
 * out SQLite's own record and page overhead.
 */
#include "Persistence/testing/StoredRowBytes.h"

#include <variant>

namespace quorla::persistence::testing {

std::size_t storedRowBytes(SqlConnectionPool& pool, const std::string& sql,
                           const std::vector<local_db::SQLiteValue>& arguments) {
    return pool.read([&](SqlConnection& reader) {
        std::size_t bytes = 0;
        for (const auto& row : reader.fetchAll(sql, arguments)) {
            for (const auto& value : row.values()) {
                std::visit(
                    [&bytes]<class Payload>(const Payload& payload) {
                        if constexpr (std::is_same_v<Payload, std::string> ||
                                      std::is_same_v<Payload, local_db::SQLiteBlob>) {
                            bytes += payload.size();
                        } else if constexpr (!std::is_same_v<Payload, local_db::SQLiteNull>) {
                            // Integers and reals both land here and count the same whatever their
                            // stored width: a row of 'abc', 7 and NULL gives 3 + 8 + 0 = 11.
                            bytes += 8;
                        }
                    },
                    value.value);
            }
        }
        return bytes;
    });
}

}  // namespace quorla::persistence::testing
