// The account exit told to the application's other processes: after a sign-out or an account
// deletion has finished, the share tool and the widget read the signed-in record again at once.
#pragma once

#include <optional>
#include <string>

#include "Runtime/BundleInfo.h"

namespace quorla::app_composition {

// The application group identifier of `info` followed by ".account-exit"; none when the bundle
// names no usable group (missing, blank or holding "$("). Computed on every use.
[[nodiscard]] std::optional<std::string> accountExitNotificationName(
    const runtime::BundleInfo& info);

namespace AccountExitNotifications {

// Broadcasts the exit on the session bus; returns once it is queued (the application goes on
// running). Without a name or a session bus nothing is sent. Main thread.
void post(const runtime::BundleInfo& info = runtime::BundleInfo::main());

}  // namespace AccountExitNotifications
}  // namespace quorla::app_composition
