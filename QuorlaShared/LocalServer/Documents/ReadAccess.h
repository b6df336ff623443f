// Who may read which document: a user their own user and configuration documents, a member a
// workspace and its lists, tasks and comments, any signed-in user an invitation preview; nobody
// anything else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "LocalServer/Store/DocumentPath.h"

namespace quorla::local_server {

class StoreReader;

// The workspace whose members alone may read the document: "workspaces/<w>" itself and the
// documents of its "lists", "tasks" and "comments"; none for every other path.
[[nodiscard]] std::optional<std::string> governingWorkspace(const DocumentPath& path);
// The same for a collection: the three collections of a workspace.
[[nodiscard]] std::optional<std::string> governingWorkspace(const CollectionPath& path);

[[nodiscard]] bool mayReadDocument(const StoreReader& reader, std::string_view uid,
                                   const DocumentPath& path);
// Only a workspace's lists, tasks and comments can be queried, by its members.
[[nodiscard]] bool mayQueryCollection(const StoreReader& reader, std::string_view uid,
                                      const CollectionPath& path);

}  // namespace quorla::local_server
