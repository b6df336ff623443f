/*
 * Replaces the caller's stored configuration with the one in the request, after two stages of
 * checks. namedRefusal looks for faults that have a reason of their own and answers them as a
 * normal response; readBackAsWritten then runs the client's own reader over the rest, and a
 * mismatch fails the call with a status. Only the configuration that came out of that reader is
 * stored and sent back. The write keeps the first creation time and takes a fresh stamp for the
 * update.
 */
#include "LocalServer/Rules/UpdateUserConfig.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "AppLogic/UserConfig/UserConfigRPCWire.h"
#include "Domain/Core/Identifiers.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "FirestoreContract/UserConfig/UserConfigDocument.h"
#include "FirestoreContract/UserConfig/UserConfigNames.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/Wire/MessageEncoding.h"
#include "LocalServer/Wire/TaskAppErrors.h"
#include "RPCContract/UserConfig/UserConfigUpdate.h"
#include "RPCContract/UserConfig/UserConfigValues.h"
#include "taskapp/v1/user_config.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;

// An accent the client's reader takes as it is: ink, a listed preset or an accepted colour.
bool isReadableAccent(const v1::UserConfigAccentInput& accent) {
    // Without a default label, the unset case is spelled out and falls through to the refusal.
    switch (accent.value_case()) {
        case v1::UserConfigAccentInput::kInk:
            return true;
        case v1::UserConfigAccentInput::kPreset:
            return firestore::isUserConfigAccentPresetName(accent.preset());
        case v1::UserConfigAccentInput::kSrgbHex:
            return firestore::isUserConfigSRGBHex(accent.srgb_hex());
        case v1::UserConfigAccentInput::VALUE_NOT_SET:
            break;
    }
    return false;
}

// The workspace id is set only for a fault in a workspace's own entry; its absence means the fault
// lies in the account-wide settings.
v1::UpdateUserConfigResponse rejection(v1::UpdateUserConfigRejectionReason reason,
                                       std::string_view message,
                                       const std::optional<std::string>& workspaceId = {}) {
    v1::UpdateUserConfigResponse response;
    auto& rejected = *response.mutable_rejected();
    rejected.set_reason(reason);
    rejected.set_message(std::string(message));
    if (workspaceId) {
        rejected.mutable_workspace_id()->set_value(*workspaceId);
    }
    return response;
}

// The slash is tested on top of the domain's rule because it separates the segments of a Firestore
// path.
bool isWorkspaceIdentifier(const std::string& id) {
    return id.find('/') == std::string::npos &&
           domain::Identifiers::createWorkspaceId(id).has_value();
}

// The refusal a reason names, none when every named value reads.
std::optional<v1::UpdateUserConfigResponse> namedRefusal(const v1::UserConfigInput& config) {
    // A proto3 enum field can hold a number its definition does not list, so the value is first
    // checked against the definition and then against what the app's reader accepts.
    const auto visibility = config.completed_task_visibility();
    if (!v1::CompletedTaskVisibility_IsValid(visibility) ||
        !rpc_contract::readCompletedTaskVisibility(visibility)) {
        return rejection(v1::UPDATE_USER_CONFIG_REJECTION_REASON_INVALID_COMPLETED_TASK_VISIBILITY,
                         "This completed-task visibility is not one the app offers.");
    }
    if (!firestore::isUserConfigSurfacePaletteName(config.display().surface_palette())) {
        return rejection(v1::UPDATE_USER_CONFIG_REJECTION_REASON_INVALID_PALETTE,
                         "This surface palette is not one the app offers.");
    }
    // The account-wide accent must be present, while a workspace may leave out its accent or
    // palette, which are checked below only when set.
    if (!config.display().has_accent() || !isReadableAccent(config.display().accent())) {
        return rejection(v1::UPDATE_USER_CONFIG_REJECTION_REASON_INVALID_ACCENT,
                         "This accent colour is not one the app offers.");
    }
    std::set<std::string> seen;
    for (const auto& entry : config.workspace_display()) {
        const auto& id = entry.workspace_id();
        // insert reports false for an id already seen, so the ids a, b, a are refused at the third
        // entry, naming a. An entry without a display is refused under the same reason.
        if (!isWorkspaceIdentifier(id) || !seen.insert(id).second || !entry.has_display()) {
            return rejection(v1::UPDATE_USER_CONFIG_REJECTION_REASON_UNKNOWN_WORKSPACE,
                             "A workspace's own look names no workspace, or names one twice.", id);
        }
        const auto& display = entry.display();
        if (display.has_surface_palette() &&
            !firestore::isUserConfigSurfacePaletteName(display.surface_palette())) {
            return rejection(v1::UPDATE_USER_CONFIG_REJECTION_REASON_INVALID_PALETTE,
                             "This workspace's surface palette is not one the app offers.", id);
        }
        if (display.has_accent() && !isReadableAccent(display.accent())) {
            return rejection(v1::UPDATE_USER_CONFIG_REJECTION_REASON_INVALID_ACCENT,
                             "This workspace's accent colour is not one the app offers.", id);
        }
    }
    return std::nullopt;
}

// The configuration as the client reads it back from an answer holding it, when that reading
// gives back exactly what was sent (the client orders the workspaces itself; fields this server
// does not know are not kept); none when the reader would refuse or repair something.
std::optional<firestore::UserConfig> readBackAsWritten(const v1::UserConfigInput& config,
                                                       const std::string& uid) {
    // The client's reader takes answers, not requests, so the input is wrapped as if it were the
    // server's successful answer.
    v1::UpdateUserConfigResponse probe;
    *probe.mutable_updated()->mutable_config() = config;
    const auto read = app_logic::UserConfigRPCWire::result(probe, domain::UserId{uid});
    const auto* value = read.updatedValue();
    if (value == nullptr) {
        return std::nullopt;
    }
    // Sent through the same request builder as the version read back, so both sides get the same
    // treatment before they are compared.
    auto sent = rpc_contract::makeUpdateUserConfigRequest(config, {});
    // The version read back is built from known values and cannot hold unknown fields; left in,
    // they would make the comparison fail.
    sent.DiscardUnknownFields();
    const auto again = app_logic::UserConfigRPCWire::request(value->config, {});
    // Compared as deterministic bytes, so that equal messages give equal encodings. A value the
    // reader quietly repaired shows up here as a difference.
    if (encodeDeterministically(again.config()) != encodeDeterministically(sent.config())) {
        return std::nullopt;
    }
    return value->config;
}

}  // namespace

std::expected<v1::UpdateUserConfigResponse, RpcStatus> updateUserConfigCall(
    const RuleCall& call, const v1::UpdateUserConfigRequest& request) {
    if (!request.has_config()) {
        return std::unexpected(invalidRequestStatus("The request carries no configuration."));
    }
    if (auto refusal = namedRefusal(request.config())) {
        // A named refusal is a successful call with a rejected response, unlike the status
        // returned for a missing configuration.
        return *std::move(refusal);
    }
    const auto config = readBackAsWritten(request.config(), call.uid);
    if (!config) {
        return std::unexpected(
            invalidRequestStatus("The configuration would not read back as it was sent."));
    }
    const auto path = firestore::userConfigDocumentPath(config->userId);
    if (!path) {
        return std::unexpected(RpcStatus{.code = rpc_code::kInternal,
                                         .message = "The account has no configuration path.",
                                         .details = {}});
    }

    // Declared outside the transaction because the response needs it too; the zero is overwritten
    // by the stamp inside.
    firestore::FirestoreTimestampValue updatedAt = timestampOfMicroseconds(0);
    call.store.write([&](StoreWriter& writer) {
        updatedAt = timestampOfMicroseconds(writer.stamp());
        // Stands for a first write, where both times are equal. A stored document that parses
        // replaces it with its own creation time, so later updates do not move it.
        auto createdAt = updatedAt;
        if (const auto stored = writer.document(*path)) {
            if (const auto parsed = firestore::parseUserConfigDocument(call.uid, stored->body)) {
                createdAt = parsed->createdAt;
            }
        }
        // The reader above checked the confirmation instant's range, the writer's one refusal.
        writer.put(*path,
                   firestore::serializeUserConfigDocument(*config, createdAt, updatedAt).value());
    });

    // Built from the parsed configuration that was stored, not from the request, so the client
    // sees what a later read would give.
    v1::UpdateUserConfigResponse response;
    auto& updated = *response.mutable_updated();
    *updated.mutable_config() = app_logic::UserConfigRPCWire::request(*config, {}).config();
    updated.mutable_updated_at()->set_seconds(updatedAt.seconds());
    // Nanoseconds within a second stay below 1,000,000,000, which fits the int the protobuf setter
    // takes.
    updated.mutable_updated_at()->set_nanos(static_cast<int>(updatedAt.nanoseconds()));
    return response;
}

}  // namespace quorla::local_server
