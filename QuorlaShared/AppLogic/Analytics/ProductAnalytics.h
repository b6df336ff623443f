// The product analytics operations the store and the engine offer: consent, and event tracking
// with or without an account scope.
#pragma once

#include <array>
#include <memory>

#include <QCoro/QCoroTask>

#include "AppLogic/Analytics/AnalyticsConsent.h"
#include "AppLogic/Analytics/ProductAnalyticsEventScope.h"
#include "AppLogic/Analytics/ProductEvent.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// delivered: handed to the sink; disabled: consent is off, the event was not looked at;
// discarded: the event's scope no longer holds.
enum class ProductAnalyticsTrackResult { delivered, disabled, discarded };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductAnalyticsTrackResult> {
    using enum quorla::app_logic::ProductAnalyticsTrackResult;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductAnalyticsTrackResult>>({
            {delivered, "DELIVERED"},
            {disabled, "DISABLED"},
            {discarded, "DISCARDED"},
        });
};

namespace quorla::app_logic {

// Every operation may throw its ports' errors unchanged. Main thread only.
class ProductAnalytics {
public:
    virtual ~ProductAnalytics() = default;

    // The consent in force, established on first use.
    virtual QCoro::Task<ResolvedAnalyticsConsent> initialize() = 0;
    // Stores and applies the user's answer; the consent that results.
    virtual QCoro::Task<ResolvedAnalyticsConsent> setConsent(bool enabled) = 0;
    virtual QCoro::Task<ProductAnalyticsTrackResult> track(ProductEvent event) = 0;
};

// Tracking for one account: an event is delivered only while `scope` permits the signed-in user.
class ScopedProductAnalytics : public ProductAnalytics {
public:
    using ProductAnalytics::track;

    virtual QCoro::Task<ProductAnalyticsTrackResult> track(
        ProductEvent event, std::shared_ptr<ProductAnalyticsEventScope> scope) = 0;
};

}  // namespace quorla::app_logic
