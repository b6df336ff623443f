/*
 * Derives the install prefix from the path of the running executable and decides whether this user
 * may replace the tree there.
 */
#include "MacUpdater/Feed/UpdateInstallLocation.h"

#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace quorla::mac_updater {

const std::filesystem::path& runningInstallPrefix() {
    static const std::filesystem::path prefix = [] {
        std::error_code error;
        const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
        // For example /opt/quorla/bin/quorla gives /opt/quorla.
        return error ? std::filesystem::path() : executable.parent_path().parent_path();
    }();
    return prefix;
}

bool isInstallablePrefix(const std::filesystem::path& prefix) {
    std::error_code error;
    const auto resolved = std::filesystem::weakly_canonical(prefix, error);
    if (error || !resolved.is_absolute()) {
        return false;
    }
    auto part = resolved.begin();
    // The first part of an absolute path is the root, so this looks at the second, as a whole
    // name: /usr/local is refused, /usrlocal is not.
    if (++part != resolved.end() && *part == "usr") {
        return false;
    }
    struct stat status {};
    if (::stat(resolved.c_str(), &status) != 0 || status.st_uid != ::geteuid()) {
        return false;
    }
    // The update is staged beside the prefix, which takes write access to the parent as well.
    return ::access(resolved.c_str(), W_OK) == 0 &&
           ::access(resolved.parent_path().c_str(), W_OK) == 0;
}

}  // namespace quorla::mac_updater
