// One server per data folder: two writing one store would break its stamps' order.
#pragma once

#include <filesystem>

namespace quorla::local_server {

// Holds an exclusive lock on "<folder>/server.lock" (0600) while it lives. Throws
// std::runtime_error when another process holds it, std::filesystem::filesystem_error when the
// file cannot be opened.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace quorla::local_server
