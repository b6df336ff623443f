/*
 * Replaces an installed tree with an unpacked one through two injected renames that answer 0 or an
 * errno. swapInUpdate tries the one-step exchange first and falls back to two plain renames, with
 * makeUpdateFolderBeside supplying the place the old tree moves to. The folder names share one
 * stem, by which removeLeftUpdateFolders later recognises them.
 */
#include "MacUpdater/Install/UpdatePrefixSwap.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace quorla::mac_updater {

namespace {

// mkdtemp's six random characters follow.
std::string updateFolderStem(const std::filesystem::path& prefix) {
    // The leading dot hides the folder: "/opt/quorla" gives ".quorla.update-".
    return "." + prefix.filename().string() + ".update-";
}

// Must equal the number of X characters in makeUpdateFolderBeside's pattern, or left folders are
// no longer recognised.
constexpr std::size_t kUpdateFolderRandomLength = 6;

[[noreturn]] void throwSwapError(int error, const char* what) {
    throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

UpdatePrefixRenames systemPrefixRenames() {
    return {
        .exchange =
            [](const std::filesystem::path& from, const std::filesystem::path& to) {
                return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) ==
                               0
                           ? 0
                           : errno;
            },
        .rename =
            [](const std::filesystem::path& from, const std::filesystem::path& to) {
                return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
            },
    };
}

std::filesystem::path makeUpdateFolderBeside(const std::filesystem::path& prefix) {
    std::string pattern = (prefix.parent_path() / (updateFolderStem(prefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throwSwapError(errno, "mkdtemp");
    }
    // mkdtemp has written the chosen characters over the X's in place, so the pattern is now the
    // created path.
    return pattern;
}

void removeLeftUpdateFolders(const std::filesystem::path& prefix) {
    const std::string stem = updateFolderStem(prefix);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(prefix.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // For the 15-character stem ".quorla.update-" only 21-character names match. is_directory
        // follows links, so the link test is what keeps a link to a folder from counting as one.
        if (name.size() == stem.size() + kUpdateFolderRandomLength && name.starts_with(stem) &&
            entry.is_directory(error) && !entry.is_symlink(error)) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

std::filesystem::path swapInUpdate(const std::filesystem::path& staging,
                                   const std::filesystem::path& prefix,
                                   const UpdatePrefixRenames& renames) {
    const int exchanged = renames.exchange(staging, prefix);
    if (exchanged == 0) {
        return staging;
    }
    // Nothing has moved yet, so other errors can end the swap here.
    if (exchanged != EINVAL && exchanged != ENOSYS) {
        throwSwapError(exchanged, "renameat2");
    }
    // The empty folder is replaced by the prefix in one rename: no other name is ever taken.
    const std::filesystem::path aside = makeUpdateFolderBeside(prefix);
    // rename(2) lets a folder replace another only while that one is empty, which a fresh mkdtemp
    // folder is.
    if (const int error = renames.rename(prefix, aside); error != 0) {
        ::rmdir(aside.c_str());
        throwSwapError(error, "rename");
    }
    // Between these two renames nothing stands at the prefix; a failure here moves the old tree
    // back before the error is thrown.
    if (const int error = renames.rename(staging, prefix); error != 0) {
        if (const int back = renames.rename(aside, prefix); back != 0) {
            throwSwapError(back, "rename back");
        }
        throwSwapError(error, "rename");
    }
    return aside;
}

}  // namespace quorla::mac_updater
