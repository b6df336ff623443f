#include "AppLogic/Actions/SubtaskActionLogic.h"

#include <algorithm>

#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::SubtaskActionLogic {

bool precedes(const domain::Subtask& a, const domain::Subtask& b) {
    if (a.orderKey == b.orderKey) {
        return domain::utf16CodeUnitsPrecede(a.id.value, b.id.value);
    }
    return domain::utf16CodeUnitsPrecede(a.orderKey.value, b.orderKey.value);
}

std::vector<domain::Subtask> displayOrdered(std::vector<domain::Subtask> subtasks) {
    std::ranges::stable_sort(subtasks, precedes);
    return subtasks;
}

}  // namespace quorla::app_logic::SubtaskActionLogic
