/*
 * Judges by the identifier's prefix alone and case-sensitively, so "LMT_1" still shows a creator.
 */
#include "AppLogic/TaskDetail/TaskDetailCreatorLogic.h"

namespace quorla::app_logic::TaskDetailCreatorLogic {

bool showsCreator(const domain::TaskId& taskID) {
    return !taskID.value.starts_with("lmt_");
}

}  // namespace quorla::app_logic::TaskDetailCreatorLogic
