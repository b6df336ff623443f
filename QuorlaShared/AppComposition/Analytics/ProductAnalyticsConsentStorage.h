// The user's analytics consent choice kept in the secure store, as the JSON text of the choice.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/Analytics/AnalyticsConsentPort.h"
#include "AppLogic/SecureStore/SecureStore.h"

namespace quorla::app_composition {

// The item under `key` is {"enabled":<bool>,"version":<integer>}. A record that is not JSON, lacks
// a member, holds one of another type or carries another version than 1 reads as no choice
// without an error (the next choice overwrites it); the store's own errors are thrown unchanged.
// Main thread only.
class ProductAnalyticsConsentStorage final : public app_logic::AnalyticsConsentPort {
public:
    ProductAnalyticsConsentStorage(std::shared_ptr<app_logic::SecureStore> storage,
                                   std::string key);

    QCoro::Task<std::optional<app_logic::AnalyticsConsentChoice>> read() override;
    // Writes the choice's version as it is.
    QCoro::Task<void> write(app_logic::AnalyticsConsentChoice choice) override;

private:
    std::shared_ptr<app_logic::SecureStore> storage_;
    std::string key_;
};

}  // namespace quorla::app_composition
