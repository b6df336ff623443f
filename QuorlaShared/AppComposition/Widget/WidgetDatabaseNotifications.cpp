/*
 * Derives the signal's name from the bundle's application group and broadcasts it, so a poster and
 * a listener given the same bundle meet on one name.
 */
#include "AppComposition/Widget/WidgetDatabaseNotifications.h"

#include "AppComposition/Widget/SessionBusNotifications.h"
#include "Runtime/AppGroupContainer.h"

namespace quorla::app_composition {

std::optional<std::string> widgetDatabaseChangedNotificationName(const runtime::BundleInfo& info) {
    const auto group = runtime::appGroupIdentifier(info);
    if (!group) {
        return std::nullopt;
    }
    // The group "group.sample" gives "group.sample.widget.database-changed".
    return *group + ".widget.database-changed";
}

void WidgetDatabaseNotifications::post(const runtime::BundleInfo& info) {
    if (const auto name = widgetDatabaseChangedNotificationName(info)) {
        postOnSessionBus(*name, SessionBusDelivery::flushed);
    }
}

}  // namespace quorla::app_composition
