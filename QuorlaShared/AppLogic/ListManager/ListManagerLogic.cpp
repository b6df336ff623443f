/*
 * Sorts its own by-value copy in place using the domain's sibling comparison, so callers keep
 * their original order.
 */
#include "AppLogic/ListManager/ListManagerLogic.h"

#include "Domain/List/OrderKey.h"

#include <algorithm>

namespace quorla::app_logic::ListManagerLogic {

std::vector<domain::List> orderedLists(std::vector<domain::List> lists) {
    std::ranges::stable_sort(lists, domain::precedesInSiblingOrder<domain::List>);
    return lists;
}

}  // namespace quorla::app_logic::ListManagerLogic
