#include "AppLogic/Actions/ListActionLogic.h"

#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::ListActionLogic {

bool precedes(const domain::Task& a, const domain::Task& b) {
    if (a.orderKey == b.orderKey) {
        return domain::utf16CodeUnitsPrecede(a.id.value, b.id.value);
    }
    return domain::utf16CodeUnitsPrecede(a.orderKey.value, b.orderKey.value);
}

}  // namespace quorla::app_logic::ListActionLogic
