#include "AppLogic/ListManager/ListManagerLogic.h"

#include <algorithm>

#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::ListManagerLogic {

std::vector<domain::List> orderedLists(std::vector<domain::List> lists) {
    std::ranges::stable_sort(lists, [](const domain::List& a, const domain::List& b) {
        if (a.orderKey == b.orderKey) {
            return domain::utf16CodeUnitsPrecede(a.id.value, b.id.value);
        }
        return domain::utf16CodeUnitsPrecede(a.orderKey.value, b.orderKey.value);
    });
    return lists;
}

}  // namespace quorla::app_logic::ListManagerLogic
