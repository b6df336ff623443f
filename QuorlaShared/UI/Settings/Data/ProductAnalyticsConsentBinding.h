// The consent store over the product analytics engine: what the engine holds in force, and the
// user's answer handed to it.
#pragma once

#include <memory>

#include "AppLogic/Analytics/ProductAnalytics.h"
#include "UI/Settings/Data/AnalyticsConsentStore.h"

namespace quorla::ui {

// The engine's errors pass through unchanged.
class ProductAnalyticsConsentBinding final : public AnalyticsConsentStore {
public:
    explicit ProductAnalyticsConsentBinding(std::shared_ptr<app_logic::ProductAnalytics> analytics)
        : analytics_(std::move(analytics)) {}

    // The `enabled` of the engine's consent in force.
    QCoro::Task<bool> read() override;
    // The consent that results is not needed.
    QCoro::Task<void> write(bool enabled) override;

private:
    std::shared_ptr<app_logic::ProductAnalytics> analytics_;
};

}  // namespace quorla::ui
