// The analytics target with scopes: events that belong to one opened account.
#pragma once

#include <string>

#include "AppLogic/Analytics/ProductAnalyticsReporting.h"

namespace quorla::app_logic {

// One opened account's scope, held by `shared_ptr` and shared by everything that reports for the
// account; the session clears `isActive` when it closes. Main thread only.
struct ProductAnalyticsEventScope {
    std::string userID;
    bool isActive = true;
};

// Reports an event of an account: drops it when the scope is no longer active, otherwise handles
// it as `report(event)`. A caller running under a cancellation does not report once it fired.
// Main thread only; never throws.
class ScopedProductAnalyticsReporting : public ProductAnalyticsReporting {
public:
    using ProductAnalyticsReporting::report;

    virtual void report(const ProductEvent& event, const ProductAnalyticsEventScope& scope) = 0;
};

}  // namespace quorla::app_logic
