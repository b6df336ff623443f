/*
 * Derives the reload name from the bundle's application group and posts it queued, so the caller
 * is not held up by the bus.
 */
#include "AppComposition/Widget/DBusWidgetTimelineCenter.h"

#include "AppComposition/Widget/SessionBusNotifications.h"
#include "Runtime/AppGroupContainer.h"

namespace quorla::app_composition {

std::optional<std::string> widgetReloadTimelinesNotificationName(const runtime::BundleInfo& info) {
    const auto group = runtime::appGroupIdentifier(info);
    if (!group) {
        return std::nullopt;
    }
    return *group + ".widget.reload-timelines";
}

void DBusWidgetTimelineCenter::reloadAllTimelines() {
    // With no usable group the reload is dropped silently.
    if (const auto name = widgetReloadTimelinesNotificationName(info_)) {
        postOnSessionBus(*name, SessionBusDelivery::queued);
    }
}

}  // namespace quorla::app_composition
