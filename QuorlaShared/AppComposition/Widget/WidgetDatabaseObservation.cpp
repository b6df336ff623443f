/*
 * Ties a session bus registration for the database-changed signal to an object's lifetime, and
 * yields no object when the name or the registration is missing.
 */
#include "AppComposition/Widget/WidgetDatabaseObservation.h"

#include <utility>

#include "AppComposition/Widget/SessionBusNotifications.h"
#include "AppComposition/Widget/WidgetDatabaseNotifications.h"

namespace quorla::app_composition {

WidgetDatabaseObservation::WidgetDatabaseObservation(
    std::unique_ptr<SessionBusNotificationReceiver> receiver)
    : receiver_(std::move(receiver)) {}

// Defined here because the header only declares the receiver's class, and deleting it through the
// unique_ptr needs the complete type.
WidgetDatabaseObservation::~WidgetDatabaseObservation() = default;

std::unique_ptr<WidgetDatabaseObservation> WidgetDatabaseObservation::create(
    std::function<void()> action, const runtime::BundleInfo& info) {
    const auto name = widgetDatabaseChangedNotificationName(info);
    if (!name) {
        return nullptr;
    }
    auto receiver = SessionBusNotificationReceiver::listen(*name, std::move(action));
    if (!receiver) {
        return nullptr;
    }
    return std::unique_ptr<WidgetDatabaseObservation>(
        new WidgetDatabaseObservation(std::move(receiver)));
}

}  // namespace quorla::app_composition
