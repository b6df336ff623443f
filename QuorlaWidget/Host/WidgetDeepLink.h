// Where a click on the widget that nothing else takes leads: the application at what the widget
// shows.
#pragma once

#include <string>

#include "AppLogic/Widget/WidgetTaskSnapshot.h"

namespace quorla::widget {

// The task-list route's link of the snapshot's list, or of Today without one, in the snapshot's
// workspace when it names one: "quorla:///?listId=l1&workspaceId=w1", "quorla:///?view=today".
[[nodiscard]] std::string widgetDeepLink(const app_logic::WidgetTaskSnapshot& snapshot);

}  // namespace quorla::widget
