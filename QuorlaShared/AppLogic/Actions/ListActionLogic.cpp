/*
 * Delegates to the domain's sibling order, so the list actions rank tasks identically.
 */
#include "AppLogic/Actions/ListActionLogic.h"

#include "Domain/List/OrderKey.h"

namespace quorla::app_logic::ListActionLogic {

bool precedes(const domain::Task& a, const domain::Task& b) {
    return domain::precedesInSiblingOrder(a, b);
}

}  // namespace quorla::app_logic::ListActionLogic
