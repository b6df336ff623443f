// The engine behind every product analytics call: consent from the region and the stored choice,
// the sink's collection switch to match, and events validated, combined with the checked context
// and delivered in call order.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "AppLogic/Analytics/AnalyticsConsentPort.h"
#include "AppLogic/Analytics/AnalyticsRegionPort.h"
#include "AppLogic/Analytics/ProductAnalytics.h"
#include "AppLogic/Analytics/ProductAnalyticsContextPort.h"
#include "AppLogic/Analytics/ProductAnalyticsSinkPort.h"
#include "AppLogic/Analytics/ProductInstallAttributionPort.h"
#include "Runtime/AsyncMutex.h"

namespace quorla::app_logic {

// Operations run one at a time in the order of the calls: each call spawns its operation, which
// waits for the engine's turn before its first step and holds the engine while it runs; the caller
// awaits the outcome, and one that stops waiting leaves the operation running. A failure passes
// the turn on like a success. Nothing is read or sent before the first operation. Port and
// validation errors (ProductAnalyticsValidationError, thrown as a value) reach the caller
// unchanged. Main thread only.
class DefaultProductAnalytics final : public ScopedProductAnalytics,
                                      public std::enable_shared_from_this<DefaultProductAnalytics> {
public:
    // `installAttribution` may be null: no attribution properties are then sent.
    [[nodiscard]] static std::shared_ptr<DefaultProductAnalytics> create(
        std::shared_ptr<AnalyticsConsentPort> consent,
        std::shared_ptr<ProductAnalyticsContextPort> context,
        std::shared_ptr<AnalyticsRegionPort> region, std::shared_ptr<ProductAnalyticsSinkPort> sink,
        std::shared_ptr<ProductInstallAttributionPort> installAttribution = nullptr);

    DefaultProductAnalytics(const DefaultProductAnalytics&) = delete;
    DefaultProductAnalytics& operator=(const DefaultProductAnalytics&) = delete;

    // The consent in force; the first call (or the first after a failed one) reads the stored
    // choice and the region and switches the sink's collection to match.
    QCoro::Task<ResolvedAnalyticsConsent> initialize() override;

    // Writes the choice (version 1) and switches the sink; when enabling, the consent is taken
    // only once both succeeded, when disabling it is taken first. A failure ends with consent
    // off under the user's choice, a refusal written and collection off as far as the ports allow,
    // and rethrows the first error (the storage's before the sink's).
    QCoro::Task<ResolvedAnalyticsConsent> setConsent(bool enabled) override;

    // disabled without looking at the event while consent is off; otherwise the validated event
    // with the validated context's parameters (replacing the event's of the same name), after the
    // context's user to the sink and any changed attribution property.
    QCoro::Task<ProductAnalyticsTrackResult> track(ProductEvent event) override;

    // As track, but discarded while the scope is inactive (before anything is read), when it does
    // not permit the validated context, or when a second context read after the user was sent
    // names another user or none.
    QCoro::Task<ProductAnalyticsTrackResult> track(
        ProductEvent event, std::shared_ptr<ProductAnalyticsEventScope> scope) override;

private:
    DefaultProductAnalytics(std::shared_ptr<AnalyticsConsentPort> consent,
                            std::shared_ptr<ProductAnalyticsContextPort> context,
                            std::shared_ptr<AnalyticsRegionPort> region,
                            std::shared_ptr<ProductAnalyticsSinkPort> sink,
                            std::shared_ptr<ProductInstallAttributionPort> installAttribution);

    // The operation steps, each run in the engine's turn.
    QCoro::Task<ResolvedAnalyticsConsent> initialization();
    QCoro::Task<void> disabling();
    QCoro::Task<void> fallback();
    QCoro::Task<ResolvedAnalyticsConsent> changeConsent(bool enabled);
    QCoro::Task<ProductAnalyticsTrackResult> deliver(ProductEvent event);
    QCoro::Task<ProductAnalyticsTrackResult> deliverScoped(
        ProductEvent event, std::shared_ptr<ProductAnalyticsEventScope> scope);
    void sendAttribution();

    std::shared_ptr<AnalyticsConsentPort> consent_;
    std::shared_ptr<ProductAnalyticsContextPort> context_;
    std::shared_ptr<AnalyticsRegionPort> region_;
    std::shared_ptr<ProductAnalyticsSinkPort> sink_;
    std::shared_ptr<ProductInstallAttributionPort> installAttribution_;
    std::map<std::string, std::string> writtenInstallProperties_;
    std::optional<ResolvedAnalyticsConsent> state_;
    runtime::AsyncMutex turn_;
};

}  // namespace quorla::app_logic
