// The workspace hosts of the window over the environment: the new-workspace sheet's, made each
// time the sheet shows, and the workspace settings route's.
#pragma once

#include <functional>

class QObject;

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::app {

class AppEnvironment;
class RootWorkspaceHost;

// A new host owned by `owner`; none once the environment is gone.
using MakeRootWorkspaceHost = std::function<RootWorkspaceHost*(QObject* owner)>;

// The new-workspace sheet's hosts over the environment (held weakly), with the navigator's pending
// invitation token. A finished creation or join selects the workspace; once the task list shows
// it, and while the sheet is still open, its first list is shown and the sheet closes. A personal
// workspace started while an invitation is pending leaves the list where it was.
[[nodiscard]] MakeRootWorkspaceHost rootNewWorkspaceHosts(AppEnvironment& environment);

// The settings route's hosts over the environment (held weakly): the current workspace's
// settings, their notices worded after `displaySettings`, which outlive the hosts.
[[nodiscard]] MakeRootWorkspaceHost rootWorkspaceSettingsHosts(
    AppEnvironment& environment, ui::DisplaySettingsStore* displaySettings);

}  // namespace quorla::app
