/*
 * Completes each tracked event at once and reports nothing.
 */
#include "AppLogic/Notifications/NotificationAnalytics.h"

namespace quorla::app_logic {

QCoro::Task<void> NoopNotificationAnalytics::track(NotificationAnalyticsEvent) {
    co_return;
}

}  // namespace quorla::app_logic
