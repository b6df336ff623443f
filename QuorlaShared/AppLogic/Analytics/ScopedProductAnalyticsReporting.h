// The analytics target with scopes: events that belong to one opened account.
#pragma once

#include <memory>

#include "AppLogic/Analytics/ProductAnalyticsEventScope.h"
#include "AppLogic/Analytics/ProductAnalyticsReporting.h"

namespace quorla::app_logic {

// Reports an event of an account: drops it when the scope is no longer active, otherwise handles
// it as `report(event)`. The scope is shared, because whoever delivers the event later must see
// an invalidation that happens meanwhile. A caller running under a cancellation does not report
// once it fired. Main thread only; never throws.
class ScopedProductAnalyticsReporting : public ProductAnalyticsReporting {
public:
    using ProductAnalyticsReporting::report;

    virtual void report(const ProductEvent& event,
                        std::shared_ptr<ProductAnalyticsEventScope> scope) = 0;
};

}  // namespace quorla::app_logic
