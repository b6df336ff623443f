/*
 * Judges access from the shape of a path and then from membership. Both governingWorkspace
 * overloads reduce a path to a workspace identifier, and the two access checks ask the store
 * whether the user is a member of it. A path that yields no workspace is refused unless one of the
 * top-level rules for documents applies first.
 */
#include "LocalServer/Documents/ReadAccess.h"

#include "LocalServer/Store/ServerStore.h"

namespace quorla::local_server {
namespace {

constexpr std::string_view kWorkspacesPrefix = "workspaces/";

bool isWorkspaceCollection(std::string_view collection) {
    return collection == "lists" || collection == "tasks" || collection == "comments";
}

// The workspace of a parent that is exactly "workspaces/<w>".
std::optional<std::string> workspaceOfParent(std::string_view parent) {
    if (!parent.starts_with(kWorkspacesPrefix)) {
        return std::nullopt;
    }
    const auto id = parent.substr(kWorkspacesPrefix.size());
    // "workspaces/w" gives "w", while "workspaces/" and "workspaces/w/tasks/t" give none, so a
    // collection called "comments" nested below a task is not governed by the workspace.
    if (id.empty() || id.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(id);
}

}  // namespace

std::optional<std::string> governingWorkspace(const DocumentPath& path) {
    if (path.parent.empty()) {
        return path.collection == "workspaces" ? std::optional(path.id) : std::nullopt;
    }
    return isWorkspaceCollection(path.collection) ? workspaceOfParent(path.parent) : std::nullopt;
}

std::optional<std::string> governingWorkspace(const CollectionPath& path) {
    // The top-level "workspaces" collection gets none here, although each document in it has a
    // workspace: members can read theirs by name but not list them.
    return isWorkspaceCollection(path.collection) ? workspaceOfParent(path.parent) : std::nullopt;
}

bool mayReadDocument(const StoreReader& reader, std::string_view uid, const DocumentPath& path) {
    if (path.parent.empty() && (path.collection == "users" || path.collection == "userConfigs")) {
        return path.id == uid;
    }
    if (path.parent.empty() && path.collection == "invitationPreviews") {
        // An empty uid stands for a caller who is not signed in.
        return !uid.empty();
    }
    const auto workspace = governingWorkspace(path);
    return workspace && reader.isMember(*workspace, uid);
}

bool mayQueryCollection(const StoreReader& reader, std::string_view uid,
                        const CollectionPath& path) {
    const auto workspace = governingWorkspace(path);
    return workspace && reader.isMember(*workspace, uid);
}

}  // namespace quorla::local_server
