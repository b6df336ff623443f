// The widget tests of this module run as on a desktop without a session bus: nothing posted is
// heard, and the foreground notification stands in for the database-changed signal.
#pragma once

#include <cstdlib>

#include <QDBusConnection>

namespace quorla::app_composition::testing {

// Qt connects the session bus once per process, so the address is pointed nowhere before the
// first use; a suite's SetUp then checks `hasNoSessionBus()`, which fails loudly should anything
// have reached a real bus earlier.
inline void pointSessionBusNowhere() {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorla-no-session-bus", 1);
}

[[nodiscard]] inline bool hasNoSessionBus() {
    return !QDBusConnection::sessionBus().isConnected();
}

}  // namespace quorla::app_composition::testing
