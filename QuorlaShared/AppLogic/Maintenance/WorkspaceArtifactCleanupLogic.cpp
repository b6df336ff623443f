/*
 * Checks and lower-cases both namespaces, then builds the grant key and the cache path from them,
 * or gives nothing if either is invalid. An accepted namespace holds only 0-9 and a-f, so it
 * cannot bring a dot or a path separator into the key or the path.
 */
#include "AppLogic/Maintenance/WorkspaceArtifactCleanupLogic.h"

#include <algorithm>
#include <cstddef>

#include "Domain/Text/AsciiCase.h"

namespace quorla::app_logic::WorkspaceArtifactCleanupLogic {

namespace {

constexpr std::size_t kNamespaceLength = 64;

std::optional<std::string> lowerCasedNamespace(std::string_view text) {
    if (text.size() != kNamespaceLength || !std::ranges::all_of(text, domain::isAsciiHexDigit)) {
        return std::nullopt;
    }
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'F') {
            // Shifts by the distance from 'A': 'C' is 2 past it and becomes 'c'. Digits are left
            // as they are.
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

}  // namespace

std::optional<WorkspaceArtifactLocation> location(std::string_view accountNamespace,
                                                  std::string_view workspaceNamespace) {
    const auto account = lowerCasedNamespace(accountNamespace);
    const auto workspace = lowerCasedNamespace(workspaceNamespace);
    if (!account || !workspace) {
        return std::nullopt;
    }
    // The driver counts absent items as deleted, so a changed string here would still report
    // success while artifacts under the old name stay behind.
    return WorkspaceArtifactLocation{
        .attachmentGrantKey = "task-app.workspace-artifacts.v1.account." + *account +
                              ".workspace." + *workspace + ".attachment-grant",
        .cacheDirectorySegments = {"task-app-workspace-artifacts", "v1", "accounts", *account,
                                   "workspaces", *workspace},
    };
}

}  // namespace quorla::app_logic::WorkspaceArtifactCleanupLogic
