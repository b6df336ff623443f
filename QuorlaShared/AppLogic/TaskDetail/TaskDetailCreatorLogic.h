// Whether the task detail names the task's creator.
#pragma once

#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic::TaskDetailCreatorLogic {

// False only for an identifier that begins with "lmt_": such tasks show no creator.
[[nodiscard]] bool showsCreator(const domain::TaskId& taskID);

}  // namespace quorla::app_logic::TaskDetailCreatorLogic
