// An account database file SQLite cannot read: kept under another name, with the user's queued
// changes that still read taken out of it, so the account can start again from the server.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "Persistence/Access/SqlRow.h"
#include "Runtime/Clock.h"

namespace quorla::persistence {

class SqlConnection;

// Whether SQLite's primary result code says the file itself is damaged: SQLITE_NOTADB (no
// database at all) or SQLITE_CORRUPT.
[[nodiscard]] bool isDamagedDatabaseCode(int resultCode);

// Whether `file` holds bytes that do not begin as an SQLite database does (SQLite would report
// SQLITE_NOTADB): known before SQLite opens it, which would drop the log beside it. An empty or
// missing file is none.
[[nodiscard]] bool lacksDatabaseHeader(const std::filesystem::path& file);

// Whether SQLite reports `file` as no database or corrupt: its quick check finds a fault, or
// opening it fails with such a code. A missing file is not damaged. Blocking.
[[nodiscard]] bool isDamagedDatabaseFile(const std::filesystem::path& file);

// The task and list outboxes' rows that the damaged file still gave, in their order.
struct SalvagedOutbox {
    std::vector<SqlRow> taskRows;
    std::vector<SqlRow> listRows;
};

// What setting the file aside did.
struct DamagedDatabaseSetAside {
    // The damaged file's new name: "<file>.damaged-<UTC time as YYYYMMDDTHHMMSSZ>", with "-2",
    // "-3", ... when that name is taken. Its "-wal" and "-shm" moved beside it under that name.
    std::filesystem::path asideFile;
    SalvagedOutbox outbox;
};

// Renames `file` and its "-wal" and "-shm" siblings (those present) to the aside name at the
// clock's time, then reads every outbox row the kept file still gives, through a copy that is
// removed again, so the kept file stays as found: a read that fails part way keeps the rows
// before it, and a file with no readable outbox gives none. Throws
// `std::filesystem::filesystem_error` when the file cannot be renamed; nothing is ever deleted.
[[nodiscard]] DamagedDatabaseSetAside setDamagedDatabaseAside(const std::filesystem::path& file,
                                                              const runtime::Clock& clock);

// Writes the salvaged rows into `writer`'s outboxes (inside the caller's transaction), each under
// its old sequence; a row the new file refuses is logged and skipped. The rows written.
std::size_t restoreSalvagedOutbox(SqlConnection& writer, const SalvagedOutbox& outbox);

}  // namespace quorla::persistence
