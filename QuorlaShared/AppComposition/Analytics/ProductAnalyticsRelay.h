// The process-wide stand-in reporter for objects built before the analytics store exists.
#pragma once

#include <memory>

#include "AppLogic/Analytics/ScopedProductAnalyticsReporting.h"

namespace quorla::app_composition {

// Forwards to its target while the target lives; it never keeps the target alive, and an event
// that arrives without one is dropped. Main thread only.
class ProductAnalyticsRelay final : public app_logic::ScopedProductAnalyticsReporting {
public:
    ProductAnalyticsRelay() = default;

    // The one relay of the process, made on first use.
    [[nodiscard]] static const std::shared_ptr<ProductAnalyticsRelay>& shared();

    [[nodiscard]] std::shared_ptr<app_logic::ScopedProductAnalyticsReporting> target() const {
        return target_.lock();
    }
    void setTarget(const std::shared_ptr<app_logic::ScopedProductAnalyticsReporting>& target) {
        target_ = target;
    }

    void report(const app_logic::ProductEvent& event) override;
    // Dropped while the scope is inactive.
    void report(const app_logic::ProductEvent& event,
                std::shared_ptr<app_logic::ProductAnalyticsEventScope> scope) override;

private:
    std::weak_ptr<app_logic::ScopedProductAnalyticsReporting> target_;
};

}  // namespace quorla::app_composition
