/*
 * Bytes above 0x7F convert modulo 256, so each keeps its bit pattern.
 */
#include "AppLogic/TaskDetail/TaskDetailViewData.h"

namespace quorla::app_logic {

std::vector<std::uint8_t> taskDetailRowIdentity(std::string_view id) {
    return std::vector<std::uint8_t>(id.begin(), id.end());
}

}  // namespace quorla::app_logic
