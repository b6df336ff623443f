/*
 * Finds databases by their content rather than their file names, then asks them one after another
 * until one gives a row.
 */
#include "Quorla/testing/SQLiteFiles.h"

#include <fstream>
#include <string_view>

#include <sqlite3.h>

namespace quorla::app::testing {

std::vector<std::filesystem::path> databasesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that cannot be opened sets `error` and yields no entries, so the result is empty.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        char header[16] = {};
        // The 16 bytes include the closing NUL; a shorter file, such as a still empty database,
        // fails the read.
        if (entry.is_regular_file() && std::ifstream(entry.path()).read(header, sizeof header) &&
            std::string_view(header, sizeof header) == std::string_view("SQLite format 3\0", 16)) {
            files.push_back(entry.path());
        }
    }
    return files;
}

std::optional<long long> countIn(const std::filesystem::path& folder, const std::string& sql) {
    for (const std::filesystem::path& file : databasesUnder(folder)) {
        sqlite3* database = nullptr;
        std::optional<long long> count;
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(database, 5000);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                count = sqlite3_column_int64(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(database);
        // A count of 0 is an answer too and ends the search; a database without the queried table
        // fails to prepare and is passed over.
        if (count) {
            return count;
        }
    }
    return std::nullopt;
}

}  // namespace quorla::app::testing
