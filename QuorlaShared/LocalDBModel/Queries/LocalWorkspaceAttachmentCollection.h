// Everything the attachment management screen reads about one workspace.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/Queries/LocalWorkspaceFigures.h"

namespace quorla::local_db {

// The workspace with its memberships, all its lists, and its tasks that hold at least one
// attachment, open or completed; with the figures the server published beside the workspace.
struct LocalWorkspaceAttachmentCollection {
    domain::Workspace workspace;
    std::vector<domain::List> lists;
    std::vector<domain::Task> tasks;
    LocalWorkspaceFigures figures{};

    bool operator==(const LocalWorkspaceAttachmentCollection&) const = default;
};

// {"workspace", "lists", "tasks", "figures"}, in that order, each in its type's coded form;
// decoding needs the first three and reads missing figures as none published.
void to_json(nlohmann::ordered_json& json, const LocalWorkspaceAttachmentCollection& collection);
void from_json(const nlohmann::ordered_json& json, LocalWorkspaceAttachmentCollection& collection);

}  // namespace quorla::local_db
