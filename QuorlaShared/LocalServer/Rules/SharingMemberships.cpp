// The membership calls of Sharing.h: the caller's profile and notification settings.
#include <stdexcept>

#include "Domain/Workspace/MembershipProfileLogic.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"
#include "Domain/Workspace/WorkspaceSharingLogic.h"
#include "LocalServer/Rules/Sharing.h"
#include "LocalServer/Rules/SharingReasons.h"
#include "LocalServer/Rules/SharingRecords.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/Wire/MessageEncoding.h"
#include "LocalServer/Wire/ObjectTransfers.h"
#include "LocalServer/Wire/TaskAppErrors.h"
#include "RPCContract/Common/Uuid.h"
#include "taskapp/v1/contract_enums.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;

// Kept with a profile change's operation id: the request it answered, so a resend is known.
constexpr std::string_view kProfileOperationKind = "membershipProfile";

// Parses the text and prints it again in lower case, so just the one canonical spelling passes: an
// id containing "AB" comes back with "ab" and differs. The id is the key under which the operation
// is recorded, and a second spelling of the same UUID would miss that record.
bool isLowerCaseUuid(const std::string& text) {
    const auto uuid = rpc_contract::parseUuid(text);
    return uuid && rpc_contract::uuidString(*uuid, rpc_contract::UuidLetterCase::lower) == text;
}

// Unlike profileFaultCode, which folds an unavailable image into the invalid-profile code, this
// keeps it apart, with a reason of its own in the profile update enum. The switch has no default,
// so a compiler can warn when a fault is added.
std::string_view profileUpdateCode(ProfileFault fault) {
    switch (fault) {
        case ProfileFault::required:
            return domain::kProfileRequired;
        case ProfileFault::invalid:
            return domain::kProfileInvalid;
        case ProfileFault::sourceNotFound:
            return domain::kProfileSourceNotFound;
        case ProfileFault::imageUnavailable:
            break;
    }
    return "AVATAR_ASSET_STATE_INVALID";
}

// The new profile of an update for the member's current one.
std::expected<domain::MembershipProfile, ProfileFault> updatedProfileOf(
    const StoreReader& reader, const ObjectFiles& objects, const std::string& uid,
    const domain::Membership& current, const v1::UpdateMembershipProfileSource& source) {
    if (source.has_new_profile()) {
        return newProfileOf(reader, objects, uid, source.new_profile());
    }
    if (source.has_copy_from_workspace_id()) {
        // The nullopt means that no other display name is given, so the name is copied along with
        // the avatar.
        return copiedProfileOf(reader, uid, source.copy_from_workspace_id().value(), std::nullopt);
    }
    // Keeps the avatar from the stored membership and looks at no upload. The name has to be sent
    // even if it stays the same: an empty one counts as a missing profile, and one the validation
    // turns down as an invalid one.
    if (source.has_preserve_current_avatar()) {
        const auto& name = source.preserve_current_avatar().display_name();
        if (name.empty()) {
            return std::unexpected(ProfileFault::required);
        }
        const auto checked = domain::MembershipProfileLogic::validateDisplayName(name);
        if (!checked) {
            return std::unexpected(ProfileFault::invalid);
        }
        return domain::MembershipProfile{.avatar = current.profile.avatar, .displayName = *checked};
    }
    // Reached when no source is set at all.
    return std::unexpected(ProfileFault::required);
}

// The notification key's name in the membership's overrides.
std::optional<std::string> overrideKeyOf(v1::MembershipNotificationKey key) {
    constexpr std::string_view prefix = "MEMBERSHIP_NOTIFICATION_KEY_";
    // A protobuf enum field can carry a number this build has no name for. Its name would be
    // empty, and cutting 28 prefix characters off an empty string throws std::out_of_range, so
    // such keys are turned away first.
    if (key == v1::MEMBERSHIP_NOTIFICATION_KEY_UNSPECIFIED ||
        !v1::MembershipNotificationKey_IsValid(key)) {
        return std::nullopt;
    }
    return v1::MembershipNotificationKey_Name(key).substr(prefix.size());
}

}  // namespace

// The operation id makes the call repeatable: the first success is recorded with the encoded
// request, and a resend is answered from that record without touching the workspace again.
v1::UpdateMembershipProfileResponse updateMembershipProfileCall(
    const RuleCall& call, const v1::UpdateMembershipProfileRequest& request) {
    v1::UpdateMembershipProfileResponse response;
    const auto reject = [&](std::string_view code) {
        response.Clear();
        response.mutable_rejected()->set_reason(profileUpdateReasonOf(code));
        response.mutable_rejected()->set_message(refusalText(code, callerLanguage(call.metadata)));
    };
    // Checked before the store is opened, so a malformed id neither reads nor records an
    // operation.
    if (!isLowerCaseUuid(request.operation_id())) {
        reject("INVALID_OPERATION_ID");
        return response;
    }
    // The encoding has to be deterministic, since ordinary protobuf serialization does not promise
    // equal bytes for equal messages, and a true resend could then look like a different request.
    const auto fingerprint = encodeDeterministically(request);
    call.store.write([&](StoreWriter& writer) {
        response.Clear();
        // Comes before the workspace and membership checks, so a resend still gets its success
        // when the caller has left or the workspace is gone by then. The same id with another
        // request, or recorded by another kind of operation, is a conflict.
        if (const auto kept = writer.operation(call.uid, request.operation_id())) {
            if (kept->kind == kProfileOperationKind && kept->result == fingerprint) {
                response.mutable_updated();
            } else {
                reject("IDEMPOTENCY_CONFLICT");
            }
            return;
        }
        const auto stored = readWorkspace(writer, request.workspace_id().value());
        if (!stored && stored.error() == RecordFault::unreadable) {
            throw std::runtime_error("the workspace does not read");
        }
        if (!stored) {
            reject(domain::kWorkspaceNotFound);
            return;
        }
        const auto* membership = membershipOf(stored->workspace, call.uid);
        if (membership == nullptr) {
            reject(domain::kMembershipNotFound);
            return;
        }
        const auto profile = updatedProfileOf(writer, call.transfers.objects(), call.uid,
                                              *membership, request.profile_source());
        if (!profile) {
            reject(profileUpdateCode(profile.error()));
            return;
        }
        const auto updated = domain::WorkspaceSharingLogic::updateWorkspaceMembershipProfile(
            {.profile = *profile,
             .userId = domain::UserId{call.uid},
             .workspace = stored->workspace});
        if (!updated) {
            reject(updated.error().code);
            return;
        }
        // The profile and the operation record go into the same store write. Recording follows
        // only a success, so a refused request can be sent again under the same id and is judged
        // anew.
        writeWorkspace(writer, *updated, &*stored, timestampOfMicroseconds(writer.stamp()));
        writer.recordOperation(call.uid, request.operation_id(), kProfileOperationKind,
                               fingerprint);
        response.mutable_updated();
    });
    return response;
}

// An override takes precedence: when a request carries both an override and the muted flag, only
// the override is applied. A request with neither, or with an unknown key, is turned down before
// the store is opened.
std::expected<v1::UpdateMembershipNotificationSettingsResponse, RpcStatus>
updateMembershipNotificationSettingsCall(
    const RuleCall& call, const v1::UpdateMembershipNotificationSettingsRequest& request) {
    std::optional<std::string> key;
    if (request.has_override()) {
        key = overrideKeyOf(request.override().key());
        if (!key) {
            return std::unexpected(invalidRequestStatus("The notification kind is not known."));
        }
    } else if (!request.has_muted()) {
        return std::unexpected(invalidRequestStatus("The request changes no setting."));
    }
    bool member = true;
    call.store.write([&](StoreWriter& writer) {
        const auto stored = readWorkspace(writer, request.workspace_id().value());
        if (!stored && stored.error() == RecordFault::unreadable) {
            throw std::runtime_error("the workspace does not read");
        }
        // An absent workspace and a workspace the caller does not belong to look the same from
        // outside: both end in the membership-not-found status. The flag carries the result out of
        // the callback, which itself returns nothing.
        member = stored && membershipOf(stored->workspace, call.uid) != nullptr;
        if (!member) {
            return;
        }
        auto workspace = stored->workspace;
        // Stops at the first membership with the caller's id, the same one membershipOf finds, and
        // edits it in the copy.
        for (auto& membership : workspace.memberships) {
            if (membership.userId.value != call.uid) {
                continue;
            }
            auto& settings = membership.notificationSettings;
            if (key) {
                settings.overrides.storage[*key] = request.override().enabled();
            } else {
                settings.muted = request.muted();
            }
            break;
        }
        // Setting a value that is already in force leaves the copy equal to what was read, so no
        // write takes place and the call still succeeds.
        if (workspace != stored->workspace) {
            writeWorkspace(writer, workspace, &*stored, timestampOfMicroseconds(writer.stamp()));
        }
    });
    if (!member) {
        return std::unexpected(membershipNotFoundStatus());
    }
    return v1::UpdateMembershipNotificationSettingsResponse{};
}

}  // namespace quorla::local_server
