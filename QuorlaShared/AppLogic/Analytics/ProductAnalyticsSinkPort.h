// Where the product-analytics engine delivers its events, collection switch and user identity.
#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Analytics/ProductAnalyticsDelivery.h"

namespace quorla::app_logic {

// The engine has already decided consent, validated events and applied its limits: a sink adds,
// drops and checks nothing of its own, and none of its operations fails. The coroutines are
// called from the main thread in the engine's order; setUserProperty from any thread.
class ProductAnalyticsSinkPort {
public:
    virtual ~ProductAnalyticsSinkPort() = default;

    virtual QCoro::Task<void> log(ProductAnalyticsDelivery delivery) = 0;
    virtual QCoro::Task<void> setCollectionEnabled(bool enabled) = 0;
    // None clears the identifier.
    virtual QCoro::Task<void> setUserId(std::optional<std::string> userId) = 0;
    // None clears the property.
    virtual void setUserProperty(std::optional<std::string> value, const std::string& name) = 0;
};

}  // namespace quorla::app_logic
