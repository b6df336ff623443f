/*
 * Joins the shared prefix, a literal and the decimal index, so index 3 gives
 * "share-task-attachment-3".
 */
#include "UI/Identifiers/ShareTaskIdentifiers.h"

namespace quorla::ui::ShareTaskIdentifiers {

std::string attachment(std::int64_t index) {
    return identifier_internal::joined({prefix, "attachment-", std::to_string(index)});
}

}  // namespace quorla::ui::ShareTaskIdentifiers
