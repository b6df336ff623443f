/*
 * Turns bundle metadata into a per-user folder path, checking first the identifier and then its
 * use as a path segment; it only computes paths and creates no folder.
 */
#include "Runtime/AppGroupContainer.h"

#include <QStandardPaths>
#include <QString>

namespace quorla::runtime {

std::optional<std::string> appGroupIdentifier(const BundleInfo& info) {
    auto identifier = info.text(kAppGroupInfoKey);
    if (!identifier || QString::fromStdString(*identifier).trimmed().isEmpty() ||
        identifier->find("$(") != std::string::npos) {
        return std::nullopt;
    }
    return identifier;
}

std::optional<std::filesystem::path> appGroupContainer(const std::filesystem::path& root,
                                                       std::string_view identifier) {
    // The explicit length 2 keeps NUL in the search set, which would otherwise end at "/".
    if (identifier.empty() || identifier == "." || identifier == ".." ||
        identifier.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
        return std::nullopt;
    }
    // The empty last segment adds a trailing separator: "/d" and "g" give "/d/g/".
    return root / identifier / "";
}

std::filesystem::path appGroupContainersRoot() {
    return std::filesystem::path(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString());
}

}  // namespace quorla::runtime
