// A product-analytics reporter for tests that keeps every event in order.
#pragma once

#include <vector>

#include "AppLogic/Analytics/ProductAnalyticsReporting.h"

namespace quorla::app_logic::testing {

class RecordingProductAnalytics final : public ProductAnalyticsReporting {
public:
    void report(const ProductEvent& event) override { events.push_back(event); }

    std::vector<ProductEvent> events;
};

}  // namespace quorla::app_logic::testing
