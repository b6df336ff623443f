#include "AppComposition/Analytics/ProductAnalyticsConsentStorage.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace quorla::app_composition {

ProductAnalyticsConsentStorage::ProductAnalyticsConsentStorage(
    std::shared_ptr<app_logic::SecureStore> storage, std::string key)
    : storage_(std::move(storage)), key_(std::move(key)) {}

QCoro::Task<std::optional<app_logic::AnalyticsConsentChoice>>
ProductAnalyticsConsentStorage::read() {
    // Held by the frame: the storage may go while the store answers.
    const auto storage = storage_;
    const auto record = co_await storage->get(key_);
    if (!record) {
        co_return std::nullopt;
    }
    const auto json = nlohmann::json::parse(*record, nullptr, false);
    try {
        const auto choice = json.get<app_logic::AnalyticsConsentChoice>();
        if (choice.version != app_logic::kAnalyticsConsentVersion) {
            co_return std::nullopt;
        }
        co_return choice;
    } catch (const nlohmann::json::exception&) {
        // A damaged record counts as no choice; the next choice replaces it.
        co_return std::nullopt;
    }
}

QCoro::Task<void> ProductAnalyticsConsentStorage::write(app_logic::AnalyticsConsentChoice choice) {
    const auto storage = storage_;
    co_await storage->set(key_, nlohmann::json(choice).dump());
}

}  // namespace quorla::app_composition
