/*
 * Hands each analytics call straight to the shared client and completes its task at once, without
 * awaiting anything.
 */
#include "FirebaseAdapters/Analytics/ProductAnalyticsFirebaseSink.h"

#include <utility>

namespace quorla::firebase_adapters {

ProductAnalyticsFirebaseSink::ProductAnalyticsFirebaseSink(
    std::shared_ptr<MeasurementProtocolAnalyticsClient> client)
    : client_(std::move(client)) {}

// Completion means the client has queued or dropped the event, not that it was sent.
QCoro::Task<void> ProductAnalyticsFirebaseSink::log(app_logic::ProductAnalyticsDelivery delivery) {
    client_->logEvent(delivery.name, delivery.parameters);
    co_return;
}

QCoro::Task<void> ProductAnalyticsFirebaseSink::setCollectionEnabled(bool enabled) {
    client_->setAnalyticsCollectionEnabled(enabled);
    co_return;
}

QCoro::Task<void> ProductAnalyticsFirebaseSink::setUserId(std::optional<std::string> userId) {
    client_->setUserId(std::move(userId));
    co_return;
}

// A plain call, not a task: the client guards its properties with a mutex, so it takes effect
// before returning.
void ProductAnalyticsFirebaseSink::setUserProperty(std::optional<std::string> value,
                                                   const std::string& name) {
    client_->setUserProperty(std::move(value), name);
}

}  // namespace quorla::firebase_adapters
