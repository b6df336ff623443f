/*
 * Gathers the folders this process writes in and proves each one usable before the rest of the
 * program relies on it. The list and the check are separate: the check accepts any list, goes
 * through it in order and stops by throwing at the first folder that fails. A failed creation and
 * a failed trial write both end in the same exception.
 */
#include "Quorla/QuorlaApp/StartupFolders.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include <unistd.h>

#include <QStandardPaths>

#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/BundleInfo.h"
#include "Secrets/SecretBackendChoice.h"

namespace quorla::app {
namespace {

// Writes and removes a file of its own in `folder`; the system's reason when that fails.
std::optional<std::string> writeProbeFailure(const std::filesystem::path& folder) {
    std::string name = (folder / ".quorla-write-check-XXXXXX").string();
    // mkstemp replaces the six X characters in place, so the string must be writable, and
    // afterwards it holds the real path that unlink needs.
    const int file = ::mkstemp(name.data());
    if (file < 0) {
        return std::strerror(errno);
    }
    ::close(file);
    ::unlink(name.c_str());
    return std::nullopt;
}

}  // namespace

// The text is built from the members, not from the parameters, which have been moved from by then.
// This relies on the members' declaration order.
StartupFolderError::StartupFolderError(std::filesystem::path folder, std::string reason)
    : folder_(std::move(folder)),
      reason_(std::move(reason)),
      text_("the folder " + folder_.string() + " cannot be written: " + reason_) {}

void prepareStartupFolders(const std::vector<std::filesystem::path>& folders) {
    for (const std::filesystem::path& folder : folders) {
        // Qt returns an empty location when it cannot determine one.
        if (folder.empty()) {
            continue;
        }
        std::error_code error;
        // A folder that already exists is no error here, so success alone does not show that it
        // can be written.
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw StartupFolderError(folder, error.message());
        }
        if (const auto failure = writeProbeFailure(folder)) {
            throw StartupFolderError(folder, *failure);
        }
    }
}

std::vector<std::filesystem::path> applicationStartupFolders() {
    std::vector<std::filesystem::path> folders{
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString(),
        secrets::userDataRoot()};
    const runtime::BundleInfo& bundle = runtime::BundleInfo::main();
    const auto root = runtime::appGroupContainersRoot();
    if (const auto identifier = runtime::appGroupIdentifier(bundle)) {
        if (const auto container = runtime::appGroupContainer(root, *identifier)) {
            folders.push_back(*container);
            folders.push_back(persistence::AccountDatabase::sharedDirectory(bundle, root));
        }
    }
    return folders;
}

}  // namespace quorla::app
