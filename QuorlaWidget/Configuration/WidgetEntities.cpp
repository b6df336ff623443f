/*
 * Turns one database snapshot into the entities the pickers offer, with no reading and no state of
 * its own. A missing snapshot gives an empty result rather than an error. Names come from the
 * snapshot, except that of Today, which the caller supplies.
 */
#include "QuorlaWidget/Configuration/WidgetEntities.h"

#include <utility>

namespace quorla::widget {

std::vector<WidgetWorkspaceEntity> widgetWorkspaceEntities(
    const std::optional<local_db::WidgetDatabaseSnapshot>& database) {
    std::vector<WidgetWorkspaceEntity> entities;
    if (!database) {
        return entities;
    }
    for (const local_db::WidgetWorkspaceSnapshot& workspace : database->workspaces) {
        entities.push_back({.id = workspace.workspace.id.value, .name = workspace.workspace.name});
    }
    return entities;
}

std::optional<WidgetWorkspaceEntity> personalWorkspaceEntity(
    const std::optional<local_db::WidgetDatabaseSnapshot>& database) {
    if (!database || !database->personalWorkspaceID) {
        return std::nullopt;
    }
    // The snapshot can name a personal workspace that is not among its workspaces; the search then
    // ends in nullopt.
    for (const local_db::WidgetWorkspaceSnapshot& workspace : database->workspaces) {
        if (workspace.workspace.id == *database->personalWorkspaceID) {
            return WidgetWorkspaceEntity{.id = workspace.workspace.id.value,
                                         .name = workspace.workspace.name};
        }
    }
    return std::nullopt;
}

// The id is constant and only the name varies, so a stored Today choice still matches when the
// name is in another language.
WidgetSourceEntity todaySourceEntity(std::string todayName) {
    return {.id = std::string(kTodaySourceID), .name = std::move(todayName)};
}

std::vector<WidgetSourceEntity> widgetSourceEntities(
    const std::optional<local_db::WidgetDatabaseSnapshot>& database,
    const std::optional<std::string>& workspaceID, const std::string& todayName) {
    std::vector<WidgetSourceEntity> entities;
    if (!database) {
        return entities;
    }
    // An id that was given is taken as it is: if no workspace has it, the result is empty and does
    // not fall back to the personal one.
    const std::optional<std::string> chosen =
        workspaceID
            ? workspaceID
            : (database->personalWorkspaceID ? std::optional(database->personalWorkspaceID->value)
                                             : std::nullopt);
    if (!chosen) {
        return entities;
    }
    for (const local_db::WidgetWorkspaceSnapshot& workspace : database->workspaces) {
        if (workspace.workspace.id.value != *chosen) {
            continue;
        }
        // Added only once the workspace is found, so an unknown workspace gets no Today either. A
        // workspace with lists a and b gives Today, a, b.
        entities.push_back(todaySourceEntity(todayName));
        for (const domain::List& list : workspace.lists) {
            entities.push_back({.id = list.id.value, .name = list.name.value});
        }
        break;
    }
    return entities;
}

}  // namespace quorla::widget
