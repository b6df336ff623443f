// The database-changed signal: what a process that wrote the shared account database outside the
// application posts, so the application reads the database again.
#pragma once

#include <optional>
#include <string>

#include "Runtime/BundleInfo.h"

namespace quorla::app_composition {

// The application group identifier of `info` followed by ".widget.database-changed"; none when
// the bundle names no usable group (missing, blank or holding "$("). Computed on every use.
[[nodiscard]] std::optional<std::string> widgetDatabaseChangedNotificationName(
    const runtime::BundleInfo& info);

namespace WidgetDatabaseNotifications {

// Broadcasts the signal on the session bus and returns once it has left this process, so an
// extension may exit right after. Without a name or a session bus nothing is sent. Any thread.
void post(const runtime::BundleInfo& info = runtime::BundleInfo::main());

}  // namespace WidgetDatabaseNotifications
}  // namespace quorla::app_composition
