// What a row's completion button of the widget runs.
#pragma once

#include <optional>

#include "AppLogic/Widget/WidgetTaskSnapshot.h"
#include "Domain/Task/Task.h"
#include "QuorlaWidget/Data/CompleteWidgetTask.h"

namespace quorla::widget {

// The completion of `task` for the snapshot's user in the task's own workspace; none when the
// snapshot names no user, whose rows then have no button.
[[nodiscard]] std::optional<CompleteWidgetTask> widgetRowCompletion(
    const app_logic::WidgetTaskSnapshot& snapshot, const domain::Task& task);

}  // namespace quorla::widget
