#include "AppComposition/Analytics/ProductAnalyticsLiveContext.h"

#include <utility>

namespace quorla::app_composition {

ProductAnalyticsLiveContext::ProductAnalyticsLiveContext(Value value) : value_(std::move(value)) {}

QCoro::Task<app_logic::ProductAnalyticsContext> ProductAnalyticsLiveContext::current() {
    // A copy in the frame: the function's captures must outlive its coroutine.
    const Value value = value_;
    co_return co_await value();
}

}  // namespace quorla::app_composition
