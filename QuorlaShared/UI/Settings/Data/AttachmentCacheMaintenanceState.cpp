/*
 * Reads the usage figures and the busy flag from whichever alternative the variant holds.
 */
#include "UI/Settings/Data/AttachmentCacheMaintenanceState.h"

namespace quorla::ui {

std::optional<AttachmentCacheUsage> AttachmentCacheMaintenanceState::usage() const {
    if (const auto* ready = std::get_if<Ready>(&value)) {
        return ready->usage;
    }
    // Clearing and Failed carry an optional usage, so either may still give none here.
    if (const auto* clearing = std::get_if<Clearing>(&value)) {
        return clearing->usage;
    }
    if (const auto* failed = std::get_if<Failed>(&value)) {
        return failed->usage;
    }
    return std::nullopt;
}

bool AttachmentCacheMaintenanceState::busy() const {
    return std::holds_alternative<Loading>(value) || std::holds_alternative<Clearing>(value);
}

}  // namespace quorla::ui
