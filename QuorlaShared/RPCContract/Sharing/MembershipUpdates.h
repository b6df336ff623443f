// The member's own changes to a membership: replacing the profile, with the operation id that a
// repeated save of the same change sends again, and changing one notification setting.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"
#include "RPCContract/Common/UuidV4.h"
#include "RPCContract/Sharing/MembershipProfileSources.h"
#include "RPCContract/Sharing/SharingAnswer.h"

namespace taskapp::v1 {
class UpdateMembershipNotificationSettingsRequest;
class UpdateMembershipProfileRequest;
class UpdateMembershipProfileResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

using ProfileUpdateAnswer =
    SharingAnswer<void, taskapp::v1::UpdateMembershipProfileRejectionReason>;

// A profile change that has been saved and is not settled yet, with the operation id it goes
// out under.
struct PendingProfileUpdate {
    domain::WorkspaceId workspaceId;
    ProfileChoice choice;
    std::string operationId;

    bool operator==(const PendingProfileUpdate&) const = default;
};

// The change to send when `choice` is saved for `workspaceId`: `pending` itself when it is the
// same change (same workspace, same choice with the same values), else a new one whose id is a
// lower-case UUID drawn from `random`.
[[nodiscard]] PendingProfileUpdate pendingProfileUpdate(
    const std::optional<PendingProfileUpdate>& pending, const domain::WorkspaceId& workspaceId,
    const ProfileChoice& choice, const UuidRandomness& random);

// Whether a sent change stays pending, so its id is sent again: yes after a call that failed
// without a refusal (no `answer`: network failure, unavailable service, unexpected error; or an
// invalid response) and after the refusals CLEANUP_SCHEDULING_FAILED (2) and TRANSACTION_FAILED
// (9); no after a success or any other refusal.
[[nodiscard]] bool keepsPendingProfileUpdate(const std::optional<ProfileUpdateAnswer>& answer);

// The request of a pending change; refused with the codes of makeUpdateMembershipProfileSource.
[[nodiscard]] std::expected<taskapp::v1::UpdateMembershipProfileRequest, domain::DomainError>
makeUpdateMembershipProfileRequest(const PendingProfileUpdate& update);

// Success for `updated`; a refusal for any reason but 0; "INVALID_RESPONSE" otherwise.
[[nodiscard]] ProfileUpdateAnswer readUpdateMembershipProfileResponse(
    const taskapp::v1::UpdateMembershipProfileResponse& response);

// Mutes or unmutes the member's notifications of the workspace.
struct MuteChange {
    bool muted = false;

    bool operator==(const MuteChange&) const = default;
};

// Turns one kind of notification on or off, named by its settings key ("TASK_CREATED").
struct NotificationKindChange {
    std::string settingsKey;
    bool enabled = false;

    bool operator==(const NotificationKindChange&) const = default;
};

using NotificationSettingChange = std::variant<MuteChange, NotificationKindChange>;

// One setting change under a new lower-case UUID from `random` (a change is never resent); `muted`
// is written even when false. A settings key that names no kind is "UNKNOWN_NOTIFICATION_KEY".
// Any answer that arrives is a success, whatever it holds, so it has no reader.
[[nodiscard]] std::expected<taskapp::v1::UpdateMembershipNotificationSettingsRequest,
                            domain::DomainError>
makeUpdateMembershipNotificationSettingsRequest(const domain::WorkspaceId& workspaceId,
                                                const NotificationSettingChange& change,
                                                const UuidRandomness& random);

}  // namespace quorla::rpc_contract
