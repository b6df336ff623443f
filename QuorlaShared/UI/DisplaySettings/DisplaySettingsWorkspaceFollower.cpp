/*
 * Passes the shown workspace to the display store only when it differs from the last one passed.
 * The filter matters because the store's setter clears the local per-workspace flag even for an
 * unchanged workspace.
 */
#include "UI/DisplaySettings/DisplaySettingsWorkspaceFollower.h"

#include <utility>
#include <variant>

#include "UI/DisplaySettings/DisplaySettingsStore.h"

namespace quorla::ui {
namespace {

std::optional<std::string> shownWorkspaceID(const app_logic::AccountDataState& state) {
    if (const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state.local.value)) {
        return ready->workspace.id.value;
    }
    return std::nullopt;
}

}  // namespace

DisplaySettingsWorkspaceFollower::DisplaySettingsWorkspaceFollower(DisplaySettingsStore& display,
                                                                   QObject* parent)
    : QObject(parent), display_(display) {}

void DisplaySettingsWorkspaceFollower::accountDataChanged(
    const app_logic::AccountDataState& state) {
    auto workspaceID = shownWorkspaceID(state);
    // The outer optional tells "nothing followed yet" from "followed none", so a first state
    // without a workspace still reaches the store.
    if (followed_ && *followed_ == workspaceID) {
        return;
    }
    followed_ = workspaceID;
    display_.setSelectedWorkspaceID(std::move(workspaceID));
}

}  // namespace quorla::ui
