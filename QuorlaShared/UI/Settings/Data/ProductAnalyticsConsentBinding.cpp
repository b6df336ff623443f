/*
 * Forwards consent reads and writes to the shared analytics engine.
 */
#include "UI/Settings/Data/ProductAnalyticsConsentBinding.h"

namespace quorla::ui {

QCoro::Task<bool> ProductAnalyticsConsentBinding::read() {
    // The coroutine's own copy keeps the engine alive across the await, even if this binding is
    // destroyed meanwhile.
    const auto analytics = analytics_;
    const app_logic::ResolvedAnalyticsConsent consent = co_await analytics->initialize();
    co_return consent.enabled;
}

QCoro::Task<void> ProductAnalyticsConsentBinding::write(bool enabled) {
    const auto analytics = analytics_;
    co_await analytics->setConsent(enabled);
}

}  // namespace quorla::ui
