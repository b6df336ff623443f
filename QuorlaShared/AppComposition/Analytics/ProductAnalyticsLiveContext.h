// The analytics context as the application composes it at the moment of each event.
#pragma once

#include <functional>

#include "AppLogic/Analytics/ProductAnalyticsContextPort.h"

namespace quorla::app_composition {

// Runs `value` on every call and answers its context or rethrows its error. Main thread only.
class ProductAnalyticsLiveContext final : public app_logic::ProductAnalyticsContextPort {
public:
    using Value = std::function<QCoro::Task<app_logic::ProductAnalyticsContext>()>;

    explicit ProductAnalyticsLiveContext(Value value);

    QCoro::Task<app_logic::ProductAnalyticsContext> current() override;

private:
    Value value_;
};

}  // namespace quorla::app_composition
