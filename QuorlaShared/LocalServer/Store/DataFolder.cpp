/*
 * Decides whether the server may use a given data folder. A missing path goes straight to
 * ensurePrivateFolder; an existing one is checked for kind, then owner, then each entry at its top
 * level, and its mode is not touched until all of these have passed. What lies inside an accepted
 * subfolder is not looked at.
 */
#include "LocalServer/Store/DataFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "LocalServer/Identity/SigningKey.h"
#include "LocalServer/LocalServer.h"
#include "LocalServer/Store/PrivateFiles.h"

namespace quorla::local_server {
namespace {

namespace fs = std::filesystem;

// Every name the server keeps at the top of its folder.
constexpr std::array<std::string_view, 8> kServerNames = {kStoreFileName,
                                                          "server.sqlite3-wal",
                                                          "server.sqlite3-shm",
                                                          "server.sqlite3-journal",
                                                          kSigningKeyFileName,
                                                          "server.lock",
                                                          "support",
                                                          "objects"};

// One ".new" is cut off before the lookup, the ending writePrivateFileAtomically gives its
// temporaries: "server.lock.new" counts as "server.lock", while "notes.new" becomes "notes" and is
// unknown.
bool isServerName(std::string_view name) {
    if (name.ends_with(".new")) {
        name.remove_suffix(4);
    }
    return std::ranges::find(kServerNames, name) != kServerNames.end();
}

}  // namespace

void prepareDataFolder(const fs::path& folder, uid_t owner) {
    struct stat status {};
    // stat follows a symbolic link, so the kind and owner checked below are those of the link's
    // target.
    if (::stat(folder.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            throw fs::filesystem_error("cannot look at the data folder", folder,
                                       std::error_code(errno, std::generic_category()));
        }
        ensurePrivateFolder(folder);
        return;
    }
    if (!S_ISDIR(status.st_mode)) {
        throw DataFolderRefusal(folder.string() + " is not a folder");
    }
    if (status.st_uid != owner) {
        throw DataFolderRefusal("the data folder " + folder.string() +
                                " belongs to another user; give a folder of your own");
    }
    bool holdsStore = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        if (!isServerName(name)) {
            throw DataFolderRefusal("the data folder " + folder.string() + " holds " + name +
                                    ", which is not the server's; give an empty folder or one "
                                    "the server made");
        }
        // The full name is compared here, so a leftover ".new" of the store passes isServerName
        // but does not count as a store.
        holdsStore = holdsStore || name == kStoreFileName;
    }
    if (holdsStore) {
        ensurePrivateFolder(folder);
    }
}

}  // namespace quorla::local_server
