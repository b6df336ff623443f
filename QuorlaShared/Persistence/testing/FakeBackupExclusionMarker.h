// A backup marker for tests: records what it marked and can be told to fail.
#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

#include "Persistence/AccountDatabase/BackupExclusionMarker.h"

namespace quorla::persistence::testing {

// Throws `std::filesystem::filesystem_error` (permission denied) while `fails` is set; otherwise
// appends the directory to `markedDirectories`.
class FakeBackupExclusionMarker final : public BackupExclusionMarker {
public:
    void excludeFromBackup(const std::filesystem::path& directory) override {
        if (fails) {
            throw std::filesystem::filesystem_error(
                "cannot exclude from backup", directory,
                std::make_error_code(std::errc::permission_denied));
        }
        markedDirectories.push_back(directory);
    }

    bool fails = false;
    std::vector<std::filesystem::path> markedDirectories;
};

}  // namespace quorla::persistence::testing
