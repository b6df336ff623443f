/*
 * Codes the collection to and from ordered JSON. The workspace, lists and tasks pass through the
 * domain coding helpers, while the figures use their own to_json and from_json.
 */
#include "LocalDBModel/Queries/LocalWorkspaceAttachmentCollection.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::local_db {

void to_json(nlohmann::ordered_json& json, const LocalWorkspaceAttachmentCollection& collection) {
    json = nlohmann::ordered_json::object();
    json["workspace"] = domain::toOrderedJson(collection.workspace);
    json["lists"] = domain::toOrderedJsonArray(collection.lists);
    json["tasks"] = domain::toOrderedJsonArray(collection.tasks);
    json["figures"] = collection.figures;
}

void from_json(const nlohmann::ordered_json& json, LocalWorkspaceAttachmentCollection& collection) {
    // Looked up with find because at would throw when the key is missing. The whole value is built
    // before the assignment, so a member that fails to decode leaves `collection` as it was.
    const auto figures = json.find("figures");
    collection = LocalWorkspaceAttachmentCollection{
        .workspace = domain::fromOrderedJson<domain::Workspace>(json.at("workspace")),
        .lists = domain::fromOrderedJsonArray<domain::List>(json.at("lists")),
        .tasks = domain::fromOrderedJsonArray<domain::Task>(json.at("tasks")),
        .figures = figures == json.end() ? LocalWorkspaceFigures{}
                                         : figures->get<LocalWorkspaceFigures>()};
}

}  // namespace quorla::local_db
