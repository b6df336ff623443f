// The notification store's analytics as product events.
#pragma once

#include <memory>

#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "AppLogic/Notifications/NotificationAnalytics.h"

namespace quorla::app_composition {

// Reports each interaction as "notification_interaction" with the action and result of the same
// names. Main thread only.
class ProductNotificationAnalytics final : public app_logic::NotificationAnalytics {
public:
    explicit ProductNotificationAnalytics(
        std::shared_ptr<app_logic::ProductAnalyticsReporting> reporter);

    QCoro::Task<void> track(app_logic::NotificationAnalyticsEvent event) override;

private:
    std::shared_ptr<app_logic::ProductAnalyticsReporting> reporter_;
};

}  // namespace quorla::app_composition
