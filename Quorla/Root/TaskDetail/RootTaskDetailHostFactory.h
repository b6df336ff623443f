// The task detail hosts of the window over the environment's stores: one made for each task route
// the root shows.
#pragma once

#include <functional>

#include "AppLogic/Navigation/Route.h"

class QObject;

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::app {

class AppEnvironment;
class RootTaskDetailHost;

// A new host (and store) for the route, owned by `owner`.
using MakeRootTaskDetailHost =
    std::function<RootTaskDetailHost*(const app_logic::TaskRoute& route, QObject* owner)>;

// Hosts over the environment (held weakly: none once it is gone), its account data, the task list
// composition's stores, navigator and notices, the notices worded after `displaySettings` (none:
// the fallback language), and rows departing for 0.3 s unless the desktop reduces motion. The
// detail's "invite members" runs `onInviteMembers` (none: not offered).
[[nodiscard]] MakeRootTaskDetailHost rootTaskDetailHosts(
    AppEnvironment& environment, ui::DisplaySettingsStore* displaySettings,
    std::function<void()> onInviteMembers = {});

}  // namespace quorla::app
