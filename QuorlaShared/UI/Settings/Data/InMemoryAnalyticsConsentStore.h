// The consent store the application starts with, before product analytics exists.
#pragma once

#include "UI/Settings/Data/AnalyticsConsentStore.h"

namespace quorla::ui {

// One boolean; neither operation fails.
class InMemoryAnalyticsConsentStore final : public AnalyticsConsentStore {
public:
    explicit InMemoryAnalyticsConsentStore(bool enabled) : enabled_(enabled) {}

    QCoro::Task<bool> read() override;
    QCoro::Task<void> write(bool enabled) override;

private:
    bool enabled_;
};

}  // namespace quorla::ui
