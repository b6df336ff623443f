/*
 * Builds a route to Today, swaps in the snapshot's list when it has one, and keeps the workspace
 * either way; `RouteLogic` writes the link.
 */
#include "QuorlaWidget/Host/WidgetDeepLink.h"

#include "AppLogic/Navigation/RouteLogic.h"

namespace quorla::widget {

std::string widgetDeepLink(const app_logic::WidgetTaskSnapshot& snapshot) {
    app_logic::TaskListRoute route{.selection = app_logic::TaskListRoute::Today{},
                                   .workspaceId = snapshot.workspaceID};
    if (snapshot.listID) {
        route.selection = app_logic::TaskListRoute::List{*snapshot.listID};
    }
    return app_logic::RouteLogic::url(route);
}

}  // namespace quorla::widget
