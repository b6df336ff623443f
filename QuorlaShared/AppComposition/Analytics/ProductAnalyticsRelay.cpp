/*
 * Passes events on to a weakly held target; locking the pointer for each report keeps the target
 * alive for the length of the call.
 */
#include "AppComposition/Analytics/ProductAnalyticsRelay.h"

#include <utility>

namespace quorla::app_composition {

const std::shared_ptr<ProductAnalyticsRelay>& ProductAnalyticsRelay::shared() {
    static const auto relay = std::make_shared<ProductAnalyticsRelay>();
    return relay;
}

void ProductAnalyticsRelay::report(const app_logic::ProductEvent& event) {
    if (const auto target = target_.lock()) {
        target->report(event);
    }
}

void ProductAnalyticsRelay::report(const app_logic::ProductEvent& event,
                                   std::shared_ptr<app_logic::ProductAnalyticsEventScope> scope) {
    // Asked before the target is looked up, so the scope must not be null even when no target is
    // set.
    if (!scope->isActive()) {
        return;
    }
    if (const auto target = target_.lock()) {
        target->report(event, std::move(scope));
    }
}

}  // namespace quorla::app_composition
