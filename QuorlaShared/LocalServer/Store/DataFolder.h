// The server's data folder as it is given (--data): made here, or one the server made before.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <stdexcept>

namespace quorla::local_server {

// A folder the server will not take, with the reason in words for whoever gave it.
class DataFolderRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes `folder` (and missing parents) with mode 0700, or takes an existing one that belongs to
// `owner` and holds nothing but what the server keeps there (its store and the store's side
// files, its key, its lock, "support" and "objects", and a ".new" file a write left). An existing
// folder's mode is narrowed to 0700 only when it holds the server's store, so that a folder of the
// user's own is never changed. Throws DataFolderRefusal for another owner, another kind of file or
// a name the server does not keep; std::filesystem::filesystem_error when the folder cannot be
// read or made.
void prepareDataFolder(const std::filesystem::path& folder, uid_t owner);

}  // namespace quorla::local_server
