// The application's ear for the database-changed signal of the extensions.
#pragma once

#include <functional>
#include <memory>

#include "Runtime/BundleInfo.h"

namespace quorla::app_composition {

class SessionBusNotificationReceiver;

// Registered on the session bus for the signal's name while it exists. Main thread only.
class WidgetDatabaseObservation {
public:
    // None without a name (widgetDatabaseChangedNotificationName) or without a session bus.
    // Otherwise `action` runs on the main thread for every delivery of the signal.
    [[nodiscard]] static std::unique_ptr<WidgetDatabaseObservation> create(
        std::function<void()> action,
        const runtime::BundleInfo& info = runtime::BundleInfo::main());
    // Unregisters: no delivery reaches `action` afterwards.
    ~WidgetDatabaseObservation();
    WidgetDatabaseObservation(const WidgetDatabaseObservation&) = delete;
    WidgetDatabaseObservation& operator=(const WidgetDatabaseObservation&) = delete;

private:
    explicit WidgetDatabaseObservation(std::unique_ptr<SessionBusNotificationReceiver> receiver);

    // Holds the name and the action.
    std::unique_ptr<SessionBusNotificationReceiver> receiver_;
};

}  // namespace quorla::app_composition
