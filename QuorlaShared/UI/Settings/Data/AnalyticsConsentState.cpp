/*
 * Reads the shown consent and the busy flag from whichever alternative the variant holds.
 */
#include "UI/Settings/Data/AnalyticsConsentState.h"

namespace quorla::ui {

bool AnalyticsConsentState::enabled() const {
    if (const auto* ready = std::get_if<Ready>(&value)) {
        return ready->enabled;
    }
    if (const auto* updating = std::get_if<Updating>(&value)) {
        return updating->enabled;
    }
    if (const auto* failed = std::get_if<Failed>(&value)) {
        // A failure with no known value counts as off, while Failed with enabled = true still
        // gives true.
        return failed->enabled.value_or(false);
    }
    return false;
}

bool AnalyticsConsentState::busy() const {
    return std::holds_alternative<Loading>(value) || std::holds_alternative<Updating>(value);
}

}  // namespace quorla::ui
