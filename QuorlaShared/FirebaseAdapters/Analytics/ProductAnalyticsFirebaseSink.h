// The product-analytics sink over our analytics library.
#pragma once

#include <memory>

#include "AppLogic/Analytics/ProductAnalyticsSinkPort.h"
#include "FirebaseAdapters/Analytics/MeasurementProtocolAnalyticsClient.h"

namespace quorla::firebase_adapters {

// Passes every call through unchanged: names, values and the number of parameters are the
// engine's to check. Never throws.
class ProductAnalyticsFirebaseSink final : public app_logic::ProductAnalyticsSinkPort {
public:
    explicit ProductAnalyticsFirebaseSink(
        std::shared_ptr<MeasurementProtocolAnalyticsClient> client);

    QCoro::Task<void> log(app_logic::ProductAnalyticsDelivery delivery) override;
    QCoro::Task<void> setCollectionEnabled(bool enabled) override;
    QCoro::Task<void> setUserId(std::optional<std::string> userId) override;
    void setUserProperty(std::optional<std::string> value, const std::string& name) override;

private:
    std::shared_ptr<MeasurementProtocolAnalyticsClient> client_;
};

}  // namespace quorla::firebase_adapters
