/*
 * Decides when a create may start, which error codes map to a name error and when the list count
 * is full. The functions share no state.
 */
#include "AppLogic/ListManager/ListManagerValidationLogic.h"

#include <algorithm>
#include <string>

#include "Domain/List/ListLogic.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::ListManagerValidationLogic {

namespace {

bool isCreateFieldBlank(char32_t scalar) {
    return (scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x20 || scalar == 0xA0 ||
           scalar == 0x1680 || (scalar >= 0x2000 && scalar <= 0x200A) || scalar == 0x2028 ||
           scalar == 0x2029 || scalar == 0x202F || scalar == 0x205F || scalar == 0x3000 ||
           scalar == 0xFEFF;
}

}  // namespace

bool createActionEnabled(std::string_view name, bool busy) {
    if (busy) {
        return false;
    }
    const std::u32string scalars =
        domain::toScalars(domain::NameText::normalizeSingleLineName(name));
    // An empty result also counts as all blank, so an empty name disables the action, while "a b"
    // enables it by its letters.
    return !std::ranges::all_of(scalars, isCreateFieldBlank);
}

std::optional<ListManagerNameError> nameError(std::string_view code) {
    // The texts come from the `RawValues` table in the header, so a further name error needs a row
    // there.
    return domain::fromRawValue<ListManagerNameError>(code);
}

bool hasReachedListLimit(std::size_t listCount) {
    return listCount >= static_cast<std::size_t>(domain::ListLogic::WORKSPACE_LIST_LIMIT);
}

}  // namespace quorla::app_logic::ListManagerValidationLogic
