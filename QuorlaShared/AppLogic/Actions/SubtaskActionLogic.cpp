/*
 * Applies the domain's sibling order to two subtasks, and sorts by it a vector taken by value, so
 * an lvalue argument keeps its order.
 */
#include "AppLogic/Actions/SubtaskActionLogic.h"

#include "Domain/List/OrderKey.h"

#include <algorithm>

namespace quorla::app_logic::SubtaskActionLogic {

bool precedes(const domain::Subtask& a, const domain::Subtask& b) {
    return domain::precedesInSiblingOrder(a, b);
}

std::vector<domain::Subtask> displayOrdered(std::vector<domain::Subtask> subtasks) {
    std::ranges::stable_sort(subtasks, precedes);
    return subtasks;
}

}  // namespace quorla::app_logic::SubtaskActionLogic
