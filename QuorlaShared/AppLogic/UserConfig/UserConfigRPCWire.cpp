/*
 * Translates a user configuration into the update request and the server's response back into a
 * configuration. `request` copies the values without judging them. `result` is stricter: it first
 * requires a usable updated state, then replaces unlisted palette and preset names with a default
 * or with none, and finally runs the rebuilt configuration through `UserConfigLogic::isValid`. A
 * response that fails one of these checks gives the failed result, not a partly filled
 * configuration.
 */
#include "AppLogic/UserConfig/UserConfigRPCWire.h"

#include <optional>
#include <string_view>
#include <utility>

#include "AppLogic/UserConfig/UserConfigLogic.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Time/Instant.h"
#include "FirestoreContract/UserConfig/UserConfigNames.h"
#include "RPCContract/TimestampConversion.h"
#include "RPCContract/UserConfig/UserConfigUpdate.h"
#include "RPCContract/UserConfig/UserConfigValues.h"
#include "taskapp/v1/user_config.pb.h"

namespace quorla::app_logic::UserConfigRPCWire {
namespace {

namespace v1 = taskapp::v1;

// The three accent forms share one oneof, so setting one selects it. An accent that is neither a
// preset nor an sRGB colour is sent as ink.
void fillAccentInput(const firestore::UserConfigAccent& accent, v1::UserConfigAccentInput& input) {
    if (const auto* preset = std::get_if<firestore::UserConfigAccent::Preset>(&accent.value)) {
        input.set_preset(preset->name);
    } else if (const auto* srgb = std::get_if<firestore::UserConfigAccent::SRGB>(&accent.value)) {
        input.set_srgb_hex(srgb->hex);
    } else {
        // Ink has no value to copy; the call alone selects that case, and without it the message
        // would read back as having no accent.
        input.mutable_ink();
    }
}

// Keeps the order of the items, which for the `order` list is the setting itself.
std::vector<std::string> itemNames(const std::vector<firestore::TaskRowDisplayItem>& items) {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const auto item : items) {
        names.emplace_back(domain::toRawValue(item));
    }
    return names;
}

// The accent an accent message holds; none for an unlisted preset and for a message without a
// value. A colour is taken as received: the validity test judges it.
std::optional<firestore::UserConfigAccent> receivedAccent(const v1::UserConfigAccentInput& input) {
    switch (input.value_case()) {
        case v1::UserConfigAccentInput::kInk:
            return firestore::UserConfigAccent::ink();
        case v1::UserConfigAccentInput::kPreset:
            // An unlisted preset loses only the accent, whereas a colour that the validity test
            // refuses fails the whole response.
            if (firestore::isUserConfigAccentPresetName(input.preset())) {
                return firestore::UserConfigAccent::preset(input.preset());
            }
            return std::nullopt;
        case v1::UserConfigAccentInput::kSrgbHex:
            return firestore::UserConfigAccent::srgb(input.srgb_hex());
        case v1::UserConfigAccentInput::VALUE_NOT_SET:
            break;
    }
    return std::nullopt;
}

// Rebuilds the workspace overrides. A missing or unlisted palette or accent becomes none, so that
// field follows the global display; the entry is still set when both are none, as an empty
// override differs from no override.
firestore::UserConfigWorkspaceDisplay receivedOverrides(const v1::UserConfigInput& input) {
    firestore::UserConfigWorkspaceDisplay overrides;
    for (const auto& entry : input.workspace_display()) {
        const auto& display = entry.display();
        overrides.set(
            entry.workspace_id(),
            firestore::WorkspaceDisplayConfig{
                .surfacePalette =
                    display.has_surface_palette() &&
                            firestore::isUserConfigSurfacePaletteName(display.surface_palette())
                        ? std::optional(display.surface_palette())
                        : std::nullopt,
                .accent = display.has_accent() ? receivedAccent(display.accent()) : std::nullopt,
            });
    }
    return overrides;
}

}  // namespace

v1::UpdateUserConfigRequest request(const firestore::UserConfig& config,
                                    const std::vector<std::string>& updatedFields) {
    v1::UserConfigInput input;
    input.set_completed_task_visibility(rpc_contract::rpcValue(config.completedTaskVisibility));
    auto& display = *input.mutable_display();
    display.set_surface_palette(config.display.surfacePalette);
    fillAccentInput(config.display.accent, *display.mutable_accent());
    // An override without palette and accent still gets its entry, so the receiver can tell it
    // from a workspace that has no override.
    for (const auto& [workspaceId, override] : config.workspaceDisplay.entries()) {
        auto& entry = *input.add_workspace_display();
        entry.set_workspace_id(workspaceId);
        auto& overrideInput = *entry.mutable_display();
        if (override.surfacePalette) {
            overrideInput.set_surface_palette(*override.surfacePalette);
        }
        // Calling mutable_accent makes the accent present even if nothing is filled in, so it must
        // be reached only when the override has one.
        if (override.accent) {
            fillAccentInput(*override.accent, *overrideInput.mutable_accent());
        }
    }
    // The optional settings are left out of the message when they are not set, and `result` reads
    // their absence back as none.
    if (config.taskRowDisplay) {
        *input.mutable_task_row_display() = rpc_contract::makeTaskRowDisplayConfigInput(
            {.order = itemNames(config.taskRowDisplay->order()),
             .hiddenItems = itemNames(config.taskRowDisplay->hiddenItems())});
    }
    if (config.announcementsConfirmedAt) {
        *input.mutable_announcements_confirmed_at() =
            rpc_contract::toTimestamp(*config.announcementsConfirmedAt);
    }
    // The contract's builder orders the entries; the paths go out as given, so none are passed
    // to it.
    auto built = rpc_contract::makeUpdateUserConfigRequest(std::move(input), {});
    // `input` has been moved from by now, so references into it, such as `display`, must not be
    // used from here on.
    for (const auto& path : updatedFields) {
        built.add_updated_fields(path);
    }
    return built;
}

// Takes the user from the caller, because the configuration is rebuilt with `userId` and not with
// an identifier from the response.
UserConfigUpdateResult result(const v1::UpdateUserConfigResponse& response,
                              const domain::UserId& userId) {
    // The case is tested first: for another case, updated() would return an empty default message
    // instead of failing.
    if (response.result_case() != v1::UpdateUserConfigResponse::kUpdated ||
        !rpc_contract::isUsableUserConfigState(response.updated())) {
        return UserConfigUpdateResult::failed();
    }
    // These references point into `response`; the values kept in the result are copied out of
    // them.
    const auto& state = response.updated();
    const auto& input = state.config();
    // A usable state names a visibility other than unspecified.
    const auto visibility =
        rpc_contract::readCompletedTaskVisibility(input.completed_task_visibility());
    const auto& palette = input.display().surface_palette();
    std::optional<firestore::TaskRowDisplayConfig> taskRowDisplay;
    if (input.has_task_row_display()) {
        const auto names = rpc_contract::readTaskRowDisplayNames(input.task_row_display());
        taskRowDisplay =
            firestore::TaskRowDisplayConfig::fromRawNames(names.order, names.hiddenItems);
    }
    std::optional<domain::Instant> announcementsConfirmedAt;
    if (input.has_announcements_confirmed_at()) {
        // Copied as received, without createInstant; it reaches the caller only if the whole
        // configuration passes the validity test below.
        announcementsConfirmedAt =
            domain::Instant{.seconds = input.announcements_confirmed_at().seconds(),
                            .nanoseconds = input.announcements_confirmed_at().nanos()};
    }
    // The global display has nothing further to fall back on, so an unlisted palette or an
    // unreadable accent becomes the default here, where an override would hold none.
    firestore::UserConfig config{
        .userId = userId,
        .version = 1,
        .completedTaskVisibility = *visibility,
        .display = {.surfacePalette =
                        firestore::isUserConfigSurfacePaletteName(palette)
                            ? palette
                            : std::string(firestore::kDefaultUserConfigSurfacePalette),
                    .accent = receivedAccent(input.display().accent())
                                  .value_or(firestore::UserConfigAccent::defaultValue())},
        .workspaceDisplay = receivedOverrides(input),
        .taskRowDisplay = std::move(taskRowDisplay),
        .announcementsConfirmedAt = announcementsConfirmedAt,
    };

    // A missing update time is accepted and stays none, but one that is present and refused by
    // createInstant fails the whole result.
    std::optional<domain::Instant> updatedAt;
    if (state.has_updated_at()) {
        const auto instant =
            domain::InstantLogic::createInstant(static_cast<double>(state.updated_at().seconds()),
                                                static_cast<double>(state.updated_at().nanos()));
        if (!instant) {
            return UserConfigUpdateResult::failed();
        }
        updatedAt = *instant;
    }
    // Must run before the return below, which moves `config` away. It judges the configuration
    // after the replacements, so an unlisted palette name has already become the default.
    if (!UserConfigLogic::isValid(config)) {
        return UserConfigUpdateResult::failed();
    }
    return UserConfigUpdateResult::updated({.config = std::move(config), .updatedAt = updatedAt});
}

}  // namespace quorla::app_logic::UserConfigRPCWire
