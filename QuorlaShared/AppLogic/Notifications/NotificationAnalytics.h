// Where notification interactions are reported.
#pragma once

#include <QCoro/QCoroTask>

#include "AppLogic/Notifications/NotificationAnalyticsEvent.h"

namespace quorla::app_logic {

// Called and run on the main thread; never fails.
class NotificationAnalytics {
public:
    virtual ~NotificationAnalytics() = default;

    virtual QCoro::Task<void> track(NotificationAnalyticsEvent event) = 0;
};

// For where no analytics is wanted: reports nothing.
class NoopNotificationAnalytics final : public NotificationAnalytics {
public:
    QCoro::Task<void> track(NotificationAnalyticsEvent event) override;
};

}  // namespace quorla::app_logic
