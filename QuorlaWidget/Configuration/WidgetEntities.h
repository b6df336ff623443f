// The choices a widget's configuration offers, from one read of the account database: the user's
// workspaces, the sources of one workspace (Today, then its lists), and the entities that name
// stored choices, whether or not they still exist.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LocalDBModel/Queries/WidgetDatabaseSnapshot.h"
#include "QuorlaWidget/Data/WidgetConfiguration.h"

namespace quorla::widget {

// One per workspace of the read, in its order (by id); none without a read.
[[nodiscard]] std::vector<WidgetWorkspaceEntity> widgetWorkspaceEntities(
    const std::optional<local_db::WidgetDatabaseSnapshot>& database);

// The read's first workspace whose id is the personal workspace's; none without a read, a
// personal workspace or a workspace of that id.
[[nodiscard]] std::optional<WidgetWorkspaceEntity> personalWorkspaceEntity(
    const std::optional<local_db::WidgetDatabaseSnapshot>& database);

// The built-in Today source, named `todayName`.
[[nodiscard]] WidgetSourceEntity todaySourceEntity(std::string todayName);

// Today, then the lists of the first workspace of `workspaceID` (the personal one when none is
// given) in the read's order (order key, then id); empty without a read or without that
// workspace.
[[nodiscard]] std::vector<WidgetSourceEntity> widgetSourceEntities(
    const std::optional<local_db::WidgetDatabaseSnapshot>& database,
    const std::optional<std::string>& workspaceID, const std::string& todayName);

// One entity per identifier, in the order asked: the first suggestion of that id with its name,
// else one of that id named `replacementName`. Nothing is dropped.
template <class Entity>
[[nodiscard]] std::vector<Entity> entitiesForIdentifiers(
    const std::vector<Entity>& suggested, const std::vector<std::string>& identifiers,
    const std::string& replacementName) {
    std::vector<Entity> entities;
    entities.reserve(identifiers.size());
    for (const std::string& identifier : identifiers) {
        Entity entity{.id = identifier, .name = replacementName};
        for (const Entity& suggestion : suggested) {
            if (suggestion.id == identifier) {
                entity = suggestion;
                break;
            }
        }
        entities.push_back(std::move(entity));
    }
    return entities;
}

}  // namespace quorla::widget
