// Keeping the account directory out of device backups.
#pragma once

#include <filesystem>

namespace quorla::persistence {

// Marks a directory as excluded from backups. Throws the file system's error when the mark cannot
// be set.
class BackupExclusionMarker {
public:
    virtual ~BackupExclusionMarker() = default;

    virtual void excludeFromBackup(const std::filesystem::path& directory) = 0;
};

// The marker of this platform: Linux backup tools read no per-directory mark that the account
// database could set, so there is nothing to do and nothing fails.
class LinuxBackupExclusionMarker final : public BackupExclusionMarker {
public:
    void excludeFromBackup(const std::filesystem::path& /*directory*/) override {}
};

}  // namespace quorla::persistence
