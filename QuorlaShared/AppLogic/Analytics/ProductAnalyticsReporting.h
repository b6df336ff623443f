// The product-analytics port of the stores: one event reported at a time, synchronously.
#pragma once

#include "AppLogic/Analytics/ProductEvent.h"

namespace quorla::app_logic {

// Reports one event; an implementation may drop it (no consent, no scope). Main thread only;
// never throws.
class ProductAnalyticsReporting {
public:
    virtual ~ProductAnalyticsReporting() = default;

    virtual void report(const ProductEvent& event) = 0;
};

}  // namespace quorla::app_logic
