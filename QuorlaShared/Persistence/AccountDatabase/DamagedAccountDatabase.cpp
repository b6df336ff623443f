/*
 * Recognises a damaged account database, moves it out of the way and carries its queued changes
 * over to another database. `setDamagedDatabaseAside` renames the file with its log and shared
 * memory, then reads both outboxes from a scratch copy, keeping as many rows as will read. The
 * caller holds the resulting `SalvagedOutbox` until a database with the outbox tables exists, then
 * hands it to `restoreSalvagedOutbox`. Salvaging and restoring are best effort: rows that fail are
 * logged and passed over, whereas a failed rename is thrown.
 */
#include "Persistence/AccountDatabase/DamagedAccountDatabase.h"

#include <array>
#include <cmath>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <QLoggingCategory>

#include <sqlite3.h>

#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlDatabaseError.h"

namespace quorla::persistence {
namespace {

Q_LOGGING_CATEGORY(damagedDatabaseLog, "quorla.persistence.damaged")

// Both outboxes have these columns, in this order, since their first migration.
constexpr char kSelectTaskOutbox[] =
    "SELECT sequence, local_operation_id, workspace_id, task_id, state, command_kind, "
    "tagged_payload FROM outbox ORDER BY sequence";
// The values are bound by position straight from the selected row, so these columns must stay in
// the order of the select above. `sequence` is written as it was read, which keeps the order of
// the queue.
constexpr char kInsertTaskOutbox[] =
    "INSERT INTO outbox (sequence, local_operation_id, workspace_id, task_id, state, "
    "command_kind, tagged_payload) VALUES (?, ?, ?, ?, ?, ?, ?)";
constexpr char kSelectListOutbox[] =
    "SELECT sequence, local_operation_id, workspace_id, list_id, state, command_kind, "
    "tagged_payload FROM list_outbox ORDER BY sequence";
constexpr char kInsertListOutbox[] =
    "INSERT INTO list_outbox (sequence, local_operation_id, workspace_id, list_id, state, "
    "command_kind, tagged_payload) VALUES (?, ?, ?, ?, ?, ?, ?)";

constexpr std::array kSiblingSuffixes{"-wal", "-shm"};

std::string utcStamp(const runtime::Clock& clock) {
    const double milliseconds = clock.nowMilliseconds();
    // A reading of 1500 ms gives second 1 and the stamp 19700101T000001Z. A NaN or infinite
    // reading falls back to second 0, because casting it to an integer would be undefined.
    const std::time_t seconds =
        std::isfinite(milliseconds) ? static_cast<std::time_t>(std::floor(milliseconds / 1000)) : 0;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text.data(), length);
}

// A name no file and no sibling holds yet.
std::filesystem::path freeAsideName(const std::filesystem::path& file, const std::string& stamp) {
    const std::string base = file.string() + ".damaged-" + stamp;
    for (int attempt = 1;; ++attempt) {
        // The first try has no number and the next ones end in "-2", "-3" and so on, so two files
        // set aside within the same second get different names.
        std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        std::error_code error;
        bool taken = std::filesystem::exists(candidate, error);
        for (const char* suffix : kSiblingSuffixes) {
            // A leftover log alone also makes the name taken. Renaming onto an existing file
            // replaces it on Linux, which would destroy what an earlier damage left behind.
            taken = taken || std::filesystem::exists(candidate + suffix, error);
        }
        if (!taken) {
            return candidate;
        }
    }
}

// The rows of `select` until the end or the first failure.
std::vector<SqlRow> readableRows(SqlConnection& connection, const char* select, const char* table) {
    std::vector<SqlRow> rows;
    // Each row is stored as it arrives, so a read that fails after four rows still returns those
    // four.
    try {
        connection.forEachRow(select, {},
                              [&rows](SqlRow&& row) { rows.push_back(std::move(row)); });
    } catch (const SqlDatabaseError& error) {
        qCWarning(damagedDatabaseLog, "the damaged file's %s stopped reading after %zu rows: %s",
                  table, rows.size(), error.what());
    }
    return rows;
}

// Removes the scratch copy and whatever SQLite made beside it.
void removeScratch(const std::filesystem::path& scratch) {
    // The overloads taking an error code do not throw for a failed removal, so cleaning up cannot
    // cost the caller the rows already read.
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    for (const char* suffix : kSiblingSuffixes) {
        std::filesystem::remove(scratch.string() + suffix, ignored);
    }
}

// Reads a scratch copy of the kept file and its log: SQLite may write to what it opens (its log
// recovered, its shared memory made), and the kept file stays as it was found.
SalvagedOutbox salvage(const std::filesystem::path& aside) {
    const std::filesystem::path scratch = aside.string() + ".salvage";
    // Remains of an interrupted run have to go first: `copy_file` refuses an existing target, and
    // an old log beside the new copy would not belong to it.
    removeScratch(scratch);
    SalvagedOutbox outbox;
    try {
        std::filesystem::copy_file(aside, scratch);
        // The log can hold committed changes that have not reached the main file yet, so it is
        // copied under the scratch file's name before the connection opens. The shared memory file
        // is not needed, as SQLite rebuilds it from the log.
        if (std::filesystem::exists(aside.string() + "-wal")) {
            std::filesystem::copy_file(aside.string() + "-wal", scratch.string() + "-wal");
        }
        SqlConnection connection(scratch, 0, SqlConnectionAccess::readWrite);
        // The tables are read separately, so damage that stops the first read does not keep the
        // second from being tried.
        outbox.taskRows = readableRows(connection, kSelectTaskOutbox, "outbox");
        outbox.listRows = readableRows(connection, kSelectListOutbox, "list_outbox");
    } catch (const std::exception& error) {
        // The damaged file has already been moved by now. A failed copy or opening is therefore
        // logged and yields an empty outbox, and the caller still learns where the file is kept.
        qCWarning(damagedDatabaseLog, "no queued change could be read from %s: %s", aside.c_str(),
                  error.what());
    }
    removeScratch(scratch);
    return outbox;
}

std::size_t insertRows(SqlConnection& writer, const std::vector<SqlRow>& rows, const char* insert,
                       const char* table) {
    std::size_t written = 0;
    for (const SqlRow& row : rows) {
        // The handler sits inside the loop so that one refused row does not hold back the rest:
        // five rows with one refused give four written.
        try {
            writer.execute(insert, row.values());
            ++written;
        } catch (const SqlDatabaseError& error) {
            qCWarning(damagedDatabaseLog,
                      "a queued change of the damaged file's %s was refused: %s", table,
                      error.what());
        }
    }
    return written;
}

}  // namespace

bool isDamagedDatabaseCode(int resultCode) {
    // Compares with primary result codes. An extended code such as SQLITE_CORRUPT_VTAB (267)
    // equals neither, so callers pass the primary one.
    return resultCode == SQLITE_NOTADB || resultCode == SQLITE_CORRUPT;
}

bool lacksDatabaseHeader(const std::filesystem::path& file) {
    // The length is given because the sixteenth byte of the header is a null, at which a view made
    // from the bare literal would end.
    static constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string start(kHeader.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    const auto read = static_cast<std::size_t>(in.gcount());
    // Only the bytes actually read are compared. A file of five bytes cannot equal the header and
    // answers true, while an empty file answers false, since SQLite takes it for a new database.
    return read > 0 && std::string_view(start.data(), read) != kHeader;
}

bool isDamagedDatabaseFile(const std::filesystem::path& file) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return false;
    }
    try {
        SqlConnection connection(file, 0, SqlConnectionAccess::readWrite);
        const std::optional<SqlRow> verdict = connection.fetchOne("PRAGMA quick_check");
        // SQLite answers a passing check with the single row "ok"; otherwise the first row
        // describes a problem. No row or no value counts as damage too.
        return !verdict || verdict->values().empty() ||
               verdict->values().front().text() != std::optional<std::string>("ok");
    } catch (const SqlDatabaseError& error) {
        // Other failures, such as a locked file, say nothing about the content and answer false,
        // so they do not get a sound database set aside.
        return isDamagedDatabaseCode(error.resultCode());
    }
}

DamagedDatabaseSetAside setDamagedDatabaseAside(const std::filesystem::path& file,
                                                const runtime::Clock& clock) {
    const std::filesystem::path aside = freeAsideName(file, utcStamp(clock));
    // The main file goes first, so if this rename throws, nothing has been moved. Connections to
    // the file must be closed before, because on Linux an open handle follows the renamed file.
    std::filesystem::rename(file, aside);
    for (const char* suffix : kSiblingSuffixes) {
        const std::filesystem::path sibling = file.string() + suffix;
        std::error_code missing;
        if (std::filesystem::exists(sibling, missing)) {
            // The siblings take the same new base name, which is how SQLite pairs a log with its
            // database. Left behind, the old log would lie beside whatever database is created
            // under the original name.
            std::filesystem::rename(sibling, aside.string() + suffix);
        }
    }
    qCWarning(damagedDatabaseLog, "the account database %s does not read: kept as %s", file.c_str(),
              aside.c_str());
    return {.asideFile = aside, .outbox = salvage(aside)};
}

std::size_t restoreSalvagedOutbox(SqlConnection& writer, const SalvagedOutbox& outbox) {
    // Counts the accepted rows of both tables: four tasks and two list changes give 6. C++ does
    // not fix which operand of the sum runs first, so nothing may depend on the tasks being
    // written before the lists.
    return insertRows(writer, outbox.taskRows, kInsertTaskOutbox, "outbox") +
           insertRows(writer, outbox.listRows, kInsertListOutbox, "list_outbox");
}

}  // namespace quorla::persistence
