/*
 * Combines the system's generic cache location with the build's group identifier; a missing one,
 * or a pair that appGroupContainer gives no path for, ends in the same exception.
 */
#include "Files/AppGroupCachesDirectory.h"

#include <system_error>

#include <QStandardPaths>
#include <QString>

#include "Runtime/AppGroupContainer.h"
#include "Runtime/BundleInfo.h"

namespace quorla::files {

std::filesystem::path appGroupCachesDirectory() {
    // Only builds the exception; the checks below throw it.
    const auto unavailable = [] {
        return std::filesystem::filesystem_error(
            "the application group has no caches folder",
            std::make_error_code(std::errc::no_such_file_or_directory));
    };
    const auto location = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const auto identifier = runtime::appGroupIdentifier(runtime::BundleInfo::main());
    // Must come before the container call, which dereferences the identifier.
    if (location.isEmpty() || !identifier) {
        throw unavailable();
    }
    auto container =
        runtime::appGroupContainer(std::filesystem::path(location.toStdString()), *identifier);
    if (!container) {
        throw unavailable();
    }
    return *container;
}

}  // namespace quorla::files
