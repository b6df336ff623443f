/*
 * Builds the completion from ids alone: workspace and task come from the task, the user from the
 * snapshot, which is checked first.
 */
#include "QuorlaWidget/Host/WidgetRowCompletion.h"

namespace quorla::widget {

std::optional<CompleteWidgetTask> widgetRowCompletion(const app_logic::WidgetTaskSnapshot& snapshot,
                                                      const domain::Task& task) {
    if (!snapshot.userID) {
        return std::nullopt;
    }
    return CompleteWidgetTask{
        .workspaceID = task.workspaceId.value, .taskID = task.id.value, .userID = snapshot.userID};
}

}  // namespace quorla::widget
