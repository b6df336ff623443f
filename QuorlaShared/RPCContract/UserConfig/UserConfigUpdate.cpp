/*
 * Builds the request that updates a user's configuration and judges the answer. The path functions
 * name the fields of a workspace's display settings, for use in the list of updated fields. An
 * answer counts as updated only if the state it returns passes isUsableUserConfigState, which
 * checks the required parts, the workspace entries and the timestamps.
 */
#include "RPCContract/UserConfig/UserConfigUpdate.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "Domain/Core/Identifiers.h"
#include "RPCContract/TimestampConversion.h"
#include "taskapp/v1/user_config.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

constexpr std::string_view kWorkspaceDisplayPrefix = "workspaceDisplay/";
// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z.
constexpr std::int64_t kEarliestAnnouncementSeconds = -62'135'596'800;
constexpr std::int64_t kLatestAnnouncementSeconds = 253'402'300'799;
constexpr std::int32_t kLargestNanos = 999'999'999;

// The set holds views into the config's own strings, which outlive it, and finds a repeated id
// when the insertion reports nothing new.
bool hasUsableWorkspaceEntries(const v1::UserConfigInput& config) {
    std::set<std::string_view> seen;
    for (const auto& entry : config.workspace_display()) {
        const std::string_view id = entry.workspace_id();
        // A slash would make paths ambiguous: the display path of an id "a/accent" would equal the
        // accent path of the id "a".
        if (id.find('/') != std::string_view::npos ||
            !domain::Identifiers::createWorkspaceId(entry.workspace_id()) ||
            !seen.insert(id).second || !entry.has_display()) {
            return false;
        }
    }
    return true;
}

// An unset instant is fine; one that is set must lie in the years 1 to 9999 with a fraction of 0
// to 999999999 nanos.
bool hasUsableAnnouncementInstant(const v1::UserConfigInput& config) {
    if (!config.has_announcements_confirmed_at()) {
        return true;
    }
    const auto& at = config.announcements_confirmed_at();
    return at.seconds() >= kEarliestAnnouncementSeconds &&
           at.seconds() <= kLatestAnnouncementSeconds && at.nanos() >= 0 &&
           at.nanos() <= kLargestNanos;
}

}  // namespace

// The id is inserted as it stands, without escaping: "w1" gives "workspaceDisplay/w1", and the two
// functions below append to that.
std::string workspaceDisplayPath(std::string_view workspaceId) {
    std::string path(kWorkspaceDisplayPrefix);
    path += workspaceId;
    return path;
}

std::string workspaceSurfacePalettePath(std::string_view workspaceId) {
    return workspaceDisplayPath(workspaceId) + "/surfacePalette";
}

std::string workspaceAccentPath(std::string_view workspaceId) {
    return workspaceDisplayPath(workspaceId) + "/accent";
}

// Puts entries and paths into a fixed order, so the same change gives the same lists however the
// caller ordered them. Both arguments are taken by value and moved into the request.
v1::UpdateUserConfigRequest makeUpdateUserConfigRequest(v1::UserConfigInput config,
                                                        std::vector<std::string> updatedFields) {
    // UTF-8 byte order is code-point order, so plain string comparison sorts both.
    auto& entries = *config.mutable_workspace_display();
    // The stable sort leaves entries with the same id in the caller's order; they are not merged
    // here.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.workspace_id() < b.workspace_id();
    });
    std::ranges::sort(updatedFields);
    // unique removes only neighbours that are equal, so it needs the sort before it: b, a, b
    // becomes a, b, b and then a, b.
    const auto repeated = std::ranges::unique(updatedFields);
    updatedFields.erase(repeated.begin(), repeated.end());

    v1::UpdateUserConfigRequest request;
    *request.mutable_config() = std::move(config);
    for (auto& path : updatedFields) {
        request.add_updated_fields(std::move(path));
    }
    return request;
}

bool isUsableUserConfigState(const v1::UserConfigState& state) {
    if (!state.has_config() || !state.config().has_display() ||
        !state.config().display().has_accent()) {
        return false;
    }
    const auto& config = state.config();
    // An unspecified visibility is the enum's zero value, which is also what a field that was
    // never sent reads as.
    if (config.completed_task_visibility() == v1::COMPLETED_TASK_VISIBILITY_UNSPECIFIED ||
        !hasUsableWorkspaceEntries(config) || !hasUsableAnnouncementInstant(config)) {
        return false;
    }
    // The update time may be absent, but one that is present has to convert to an instant.
    return !state.has_updated_at() || toInstant(state.updated_at()).has_value();
}

// A refusal gives failedWithNotice whatever its reason, while an empty result or an unusable state
// gives plain failed.
UserConfigUpdateOutcome readUpdateUserConfigResponse(const v1::UpdateUserConfigResponse& response) {
    switch (response.result_case()) {
        case v1::UpdateUserConfigResponse::kUpdated:
            return isUsableUserConfigState(response.updated()) ? UserConfigUpdateOutcome::updated
                                                               : UserConfigUpdateOutcome::failed;
        case v1::UpdateUserConfigResponse::kRejected:
            return UserConfigUpdateOutcome::failedWithNotice;
        case v1::UpdateUserConfigResponse::RESULT_NOT_SET:
            break;
    }
    return UserConfigUpdateOutcome::failed;
}

}  // namespace quorla::rpc_contract
