/*
 * Adds up the sizes of a database file and its two side files, checking each path's status before
 * asking for its size.
 */
#include "AppComposition/AccountSession/AccountDatabaseSize.h"

#include <array>
#include <string>

#include "LocalDBModel/Repository/LocalRepositoryReadError.h"

namespace quorla::app_composition {

std::uint64_t accountDatabaseSizeBytes(const std::filesystem::path& file) {
    std::uint64_t total = 0;
    const std::array<std::filesystem::path, 3> paths = {
        file, std::filesystem::path(file.native() + "-wal"),
        std::filesystem::path(file.native() + "-shm")};
    for (const auto& path : paths) {
        // The throwing forms: a file system error is the caller's to see.
        const auto status = std::filesystem::status(path);
        if (!std::filesystem::exists(status)) {
            continue;
        }
        if (!std::filesystem::is_regular_file(status)) {
            throw local_db::LocalRepositoryReadError::queryFailed;
        }
        // With 4096 bytes in the file, 32768 in "-wal" and no "-shm", the total is 36864.
        total += static_cast<std::uint64_t>(std::filesystem::file_size(path));
    }
    return total;
}

}  // namespace quorla::app_composition
