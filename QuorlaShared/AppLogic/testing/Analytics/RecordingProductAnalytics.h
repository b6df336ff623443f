// A product-analytics reporter for tests that keeps every event in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AppLogic/Analytics/ScopedProductAnalyticsReporting.h"

namespace quorla::app_logic::testing {

// Keeps unscoped events in `events` and scoped ones, with what their scope held when reported, in
// `scopedEvents`; it drops nothing.
class RecordingProductAnalytics final : public ScopedProductAnalyticsReporting {
public:
    struct ScopedEvent {
        ProductEvent event;
        std::string userID;
        bool scopeActive = true;
        bool operator==(const ScopedEvent&) const = default;
    };

    void report(const ProductEvent& event) override { events.push_back(event); }
    void report(const ProductEvent& event,
                std::shared_ptr<ProductAnalyticsEventScope> scope) override {
        scopedEvents.push_back(
            {.event = event, .userID = scope->userID(), .scopeActive = scope->isActive()});
    }

    std::vector<ProductEvent> events;
    std::vector<ScopedEvent> scopedEvents;
};

}  // namespace quorla::app_logic::testing
