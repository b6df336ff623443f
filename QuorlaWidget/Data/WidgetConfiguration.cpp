/*
 * Reduces a configuration to the ids a read needs: names are dropped and a choice not made stays
 * unset.
 */
#include "QuorlaWidget/Data/WidgetConfiguration.h"

namespace quorla::widget {

app_logic::WidgetTaskSelection widgetSelection(const WidgetConfiguration& configuration) {
    app_logic::WidgetTaskSelection selection{.workspaceID = std::nullopt,
                                             .listID = std::nullopt,
                                             .assignedToMeOnly = configuration.assignedToMeOnly};
    if (configuration.workspace) {
        selection.workspaceID = configuration.workspace->id;
    }
    // Today is no list, so choosing it gives the same selection as choosing no source.
    if (configuration.source && configuration.source->id != kTodaySourceID) {
        selection.listID = configuration.source->id;
    }
    return selection;
}

}  // namespace quorla::widget
