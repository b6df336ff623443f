/*
 * Answers from a boolean in memory, so a written consent lasts as long as this object.
 */
#include "UI/Settings/Data/InMemoryAnalyticsConsentStore.h"

namespace quorla::ui {

QCoro::Task<bool> InMemoryAnalyticsConsentStore::read() {
    co_return enabled_;
}

QCoro::Task<void> InMemoryAnalyticsConsentStore::write(bool enabled) {
    enabled_ = enabled;
    co_return;
}

}  // namespace quorla::ui
