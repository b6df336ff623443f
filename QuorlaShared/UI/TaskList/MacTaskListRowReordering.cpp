/*
 * Writes and reads the small JSON object that names a dragged row, and picks the side of a drop.
 */
#include "UI/TaskList/MacTaskListRowReordering.h"

#include <nlohmann/json.hpp>

namespace quorla::ui::MacTaskListRowReordering {

namespace {

constexpr const char* kTaskIDMember = "taskID";

}  // namespace

std::string dragKey() {
    return QUORLA_REVERSE_DNS_PREFIX ".task-reorder";
}

std::string dragPayload(std::string_view taskID) {
    return nlohmann::json{{kTaskIDMember, std::string(taskID)}}.dump();
}

std::optional<std::string> draggedTaskID(std::string_view payload) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and
    // fails the next check.
    const nlohmann::json decoded = nlohmann::json::parse(payload, nullptr, false);
    if (!decoded.is_object() || decoded.size() != 1 || !decoded.contains(kTaskIDMember) ||
        !decoded[kTaskIDMember].is_string()) {
        return std::nullopt;
    }
    return decoded[kTaskIDMember].get<std::string>();
}

bool dropsAfter(double y, double height) {
    // For height 40, y 20 goes after and 19 before; height 0 with y 0 goes after.
    return y >= height * 0.5;
}

}  // namespace quorla::ui::MacTaskListRowReordering
