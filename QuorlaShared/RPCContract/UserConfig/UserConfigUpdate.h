// The user configuration update call: its request, its field paths, and how its answer reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace taskapp::v1 {
class UpdateUserConfigRequest;
class UpdateUserConfigResponse;
class UserConfigInput;
class UserConfigState;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// The paths of the settings an update changes, named after the configuration document's fields.
inline constexpr std::string_view kDisplaySurfacePalettePath = "display.surfacePalette";
inline constexpr std::string_view kDisplayAccentPath = "display.accent";
inline constexpr std::string_view kTaskRowDisplayPath = "taskRowDisplay";
inline constexpr std::string_view kCompletedTaskVisibilityPath = "completedTaskVisibility";
inline constexpr std::string_view kAnnouncementsConfirmedAtPath = "announcementsConfirmedAt";

// "workspaceDisplay/<id>": one workspace's own look as a whole.
[[nodiscard]] std::string workspaceDisplayPath(std::string_view workspaceId);
// "workspaceDisplay/<id>/surfacePalette".
[[nodiscard]] std::string workspaceSurfacePalettePath(std::string_view workspaceId);
// "workspaceDisplay/<id>/accent".
[[nodiscard]] std::string workspaceAccentPath(std::string_view workspaceId);

// The request for `config` and the paths it changes: the workspace entries in ascending order of
// workspace identifier (code-point order), each path once, in ascending byte order.
[[nodiscard]] taskapp::v1::UpdateUserConfigRequest makeUpdateUserConfigRequest(
    taskapp::v1::UserConfigInput config, std::vector<std::string> updatedFields);

// False when the state the server returned cannot be taken: without `config`, its `display` or
// the display's `accent`; with visibility UNSPECIFIED; with a workspace entry whose identifier
// holds "/" or is not a valid workspace identifier, that repeats an identifier or that has no
// `display`; with `announcements_confirmed_at` outside 0001-01-01T00:00:00Z ...
// 9999-12-31T23:59:59Z or nanos outside 0...999999999; or with an `updated_at` that is not a
// valid instant. Palettes, presets and colours are read, and checked, by the caller.
[[nodiscard]] bool isUsableUserConfigState(const taskapp::v1::UserConfigState& state);

enum class UserConfigUpdateOutcome {
    // `updated` with a usable state: read the configuration from it.
    updated,
    // No result, or an unusable state.
    failed,
    // `rejected`, whatever its reason: its message is the call's server message.
    failedWithNotice,
};

[[nodiscard]] UserConfigUpdateOutcome readUpdateUserConfigResponse(
    const taskapp::v1::UpdateUserConfigResponse& response);

}  // namespace quorla::rpc_contract
