// Notification analytics for tests: keeps every event reported, in order.
#pragma once

#include <vector>

#include "AppLogic/Notifications/NotificationAnalytics.h"

namespace quorla::app_logic::testing {

class RecordingNotificationAnalytics final : public NotificationAnalytics {
public:
    QCoro::Task<void> track(NotificationAnalyticsEvent event) override {
        events.push_back(event);
        co_return;
    }

    std::vector<NotificationAnalyticsEvent> events;
};

}  // namespace quorla::app_logic::testing
