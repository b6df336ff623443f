// The task list host of the window over the environment's task list store.
#pragma once

#include <functional>
#include <memory>

class QObject;

namespace quorla::app_composition {
class AnnouncementsStore;
class UserConfigStore;
class WorkspaceBackgroundImageStore;
}  // namespace quorla::app_composition

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::app {

class AppEnvironment;
class RootTaskListHost;

struct RootTaskListHostSettings {
    // The display settings the rows and the store follow; none: the defaults.
    ui::DisplaySettingsStore* displaySettings = nullptr;
    // Opens the member invitation of the current workspace; none: the composer offers none.
    std::function<void()> onInviteMembers;
    // The process's stores the environment does not hold yet; none: no announcement, no user
    // configuration, no background image.
    app_composition::AnnouncementsStore* announcements = nullptr;
    app_composition::UserConfigStore* userConfig = nullptr;
    app_composition::WorkspaceBackgroundImageStore* workspaceBackgrounds = nullptr;
};

// A host over the environment's task list store (made on first use, following the display
// settings given then), its account data, notices and navigator, showing the navigator's task
// list and following it as it changes. The environment outlives the host.
[[nodiscard]] std::unique_ptr<RootTaskListHost> makeRootTaskListHost(
    AppEnvironment& environment, RootTaskListHostSettings settings = {}, QObject* parent = nullptr);

}  // namespace quorla::app
