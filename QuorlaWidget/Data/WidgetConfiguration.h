// What the user chose for one desktop widget: a workspace, a source (Today or one list of that
// workspace) and whether only their own assignments show; and its reduction to a selection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/Widget/WidgetTaskSnapshot.h"

namespace quorla::widget {

// The identifier of the built-in Today source.
inline constexpr std::string_view kTodaySourceID = "quorla-widget-today";

struct WidgetWorkspaceEntity {
    std::string id;
    std::string name;

    bool operator==(const WidgetWorkspaceEntity&) const = default;
};

struct WidgetSourceEntity {
    std::string id;
    std::string name;

    bool operator==(const WidgetSourceEntity&) const = default;
};

// Nothing chosen: Today of the personal workspace, every open task.
struct WidgetConfiguration {
    std::optional<WidgetWorkspaceEntity> workspace;
    std::optional<WidgetSourceEntity> source;
    bool assignedToMeOnly = false;

    bool operator==(const WidgetConfiguration&) const = default;
};

// The chosen workspace's id, the chosen source's id unless it is Today's, and the flag.
[[nodiscard]] app_logic::WidgetTaskSelection widgetSelection(
    const WidgetConfiguration& configuration);

}  // namespace quorla::widget
