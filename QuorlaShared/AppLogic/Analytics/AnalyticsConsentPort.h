// Where the user's analytics consent choice is kept.
#pragma once

#include <optional>

#include <QCoro/QCoroTask>

#include "AppLogic/Analytics/AnalyticsConsent.h"

namespace quorla::app_logic {

// Both may throw the store's error. Main thread only.
class AnalyticsConsentPort {
public:
    virtual ~AnalyticsConsentPort() = default;

    // The stored choice; none when nothing usable is stored.
    virtual QCoro::Task<std::optional<AnalyticsConsentChoice>> read() = 0;
    // Replaces the stored choice.
    virtual QCoro::Task<void> write(AnalyticsConsentChoice choice) = 0;
};

}  // namespace quorla::app_logic
