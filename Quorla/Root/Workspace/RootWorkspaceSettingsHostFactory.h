// The workspace settings' hosts over the environment: the background image row and the
// notification settings of one workspace.
#pragma once

#include <string>

#include "Domain/Core/Identifiers.h"

class QObject;

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::app {

class AppEnvironment;
class RootWorkspaceBackgroundImageHost;
class RootWorkspaceNotificationSettingsHost;

// Over the environment's task list store (made with `displaySettings` on first use), account
// data, background images and notices; owned by `owner`. The notices are worded after
// `displaySettings` (none: the fallback language), which outlive the host.
[[nodiscard]] RootWorkspaceBackgroundImageHost* makeRootWorkspaceBackgroundImageHost(
    AppEnvironment& environment, ui::DisplaySettingsStore* displaySettings, std::string workspaceID,
    QObject* owner);

// Over the environment's account data, account link (a replaced one followed), notification
// store, feature clients and notices, opening the desktop's settings for the bundle identifier;
// owned by `owner`.
[[nodiscard]] RootWorkspaceNotificationSettingsHost* makeRootWorkspaceNotificationSettingsHost(
    AppEnvironment& environment, ui::DisplaySettingsStore* displaySettings,
    domain::WorkspaceId workspaceID, QObject* owner);

}  // namespace quorla::app
