// Where the analytics engine reads the context that holds at the moment of an event.
#pragma once

#include <QCoro/QCoroTask>

#include "AppLogic/Analytics/ProductAnalyticsContext.h"

namespace quorla::app_logic {

// Called once or twice per event; the result is never kept. May throw. Main thread only.
class ProductAnalyticsContextPort {
public:
    virtual ~ProductAnalyticsContextPort() = default;

    virtual QCoro::Task<ProductAnalyticsContext> current() = 0;
};

}  // namespace quorla::app_logic
