/*
 * Turns the code of a refusal into the two parts of its answer, an enum reason and a text. The six
 * reason functions share one template, which joins an enum's prefix to the code and looks the full
 * name up with the generated parser. The text comes from a fixed table of codes and catalog
 * functions. The two lookups are independent and differ on an unknown code: the reason throws, the
 * text falls back to a general message. A new code therefore needs an enum value first, while its
 * own words are optional.
 */
#include "LocalServer/Rules/SharingReasons.h"

#include <array>
#include <stdexcept>

#include "AppLogic/Config/ClientMetadata.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;

// Holds the catalog function rather than a finished string, so the table can be built at compile
// time and the language is chosen at each call.
struct RefusalWords {
    std::string_view code;
    std::string (*text)(l10n::AppLocale);
};

// The refusals the client's sharing texts name, as the client would say them.
constexpr std::array<RefusalWords, 14> kRefusalWords = {{
    {domain::kAuthLinkRequired, &l10n::WorkspaceSharing::linkRequired},
    {domain::kInvitationExpired, &l10n::WorkspaceSharing::invitationExpired},
    {domain::kInvitationAlreadyUsed, &l10n::WorkspaceSharing::invitationUsed},
    {domain::kInvitationNotFound, &l10n::WorkspaceSharing::invitationMissing},
    {domain::kInvalidInvitationToken, &l10n::WorkspaceSharing::tokenInvalid},
    {domain::kInvalidInvitationTokenDigest, &l10n::WorkspaceSharing::tokenInvalid},
    {domain::kDuplicateMembership, &l10n::WorkspaceSharing::invitationAlreadyMember},
    {domain::kDuplicateWorkspaceMembership, &l10n::WorkspaceSharing::invitationAlreadyMember},
    {domain::kLastPersonalWorkspaceDelete, &l10n::WorkspaceSharing::lastPersonalWorkspaceDelete},
    {domain::kLastSharedWorkspaceDelete, &l10n::WorkspaceSharing::lastSharedWorkspaceDelete},
    {domain::kLastSharedWorkspaceLeave, &l10n::WorkspaceSharing::lastSharedWorkspaceLeave},
    {domain::kWorkspaceNameRequired, &l10n::WorkspaceSharing::nameInvalid},
    {domain::kWorkspaceNameTooLong, &l10n::WorkspaceSharing::nameInvalid},
    {"IDEMPOTENCY_CONFLICT", &l10n::WorkspaceSharing::profileConflict},
}};

// With the profile update prefix, "IDEMPOTENCY_CONFLICT" becomes
// UPDATE_MEMBERSHIP_PROFILE_REJECTION_REASON_IDEMPOTENCY_CONFLICT. The match is exact, including
// case. The parser is passed in because each generated function accepts only a pointer to its own
// enum type.
template <class Reason, class Parse>
Reason reasonNamed(std::string_view prefix, std::string_view code, Parse parse) {
    Reason reason{};
    // The second test catches a code that parses but names the zero value, which "UNSPECIFIED"
    // would do.
    if (!parse(std::string(prefix) + std::string(code), &reason) || reason == Reason{}) {
        throw std::logic_error("no contract reason is named " + std::string(code));
    }
    return reason;
}

}  // namespace

v1::WorkspaceSharingRejectionReason sharingReasonOf(std::string_view code) {
    return reasonNamed<v1::WorkspaceSharingRejectionReason>(
        "WORKSPACE_SHARING_REJECTION_REASON_", code, [](const std::string& name, auto* reason) {
            return v1::WorkspaceSharingRejectionReason_Parse(name, reason);
        });
}

v1::RemoveWorkspaceMemberRejectionReason removeMemberReasonOf(std::string_view code) {
    return reasonNamed<v1::RemoveWorkspaceMemberRejectionReason>(
        "REMOVE_WORKSPACE_MEMBER_REJECTION_REASON_", code,
        [](const std::string& name, auto* reason) {
            return v1::RemoveWorkspaceMemberRejectionReason_Parse(name, reason);
        });
}

v1::LeaveWorkspaceRejectionReason leaveReasonOf(std::string_view code) {
    return reasonNamed<v1::LeaveWorkspaceRejectionReason>(
        "LEAVE_WORKSPACE_REJECTION_REASON_", code, [](const std::string& name, auto* reason) {
            return v1::LeaveWorkspaceRejectionReason_Parse(name, reason);
        });
}

v1::DeleteWorkspaceRejectionReason deleteReasonOf(std::string_view code) {
    return reasonNamed<v1::DeleteWorkspaceRejectionReason>(
        "DELETE_WORKSPACE_REJECTION_REASON_", code, [](const std::string& name, auto* reason) {
            return v1::DeleteWorkspaceRejectionReason_Parse(name, reason);
        });
}

// Besides domain codes this receives literals from the profile update call, such as
// "INVALID_OPERATION_ID" and "AVATAR_ASSET_STATE_INVALID". Renaming one of them there or in the
// contract enum turns that refusal into an exception.
v1::UpdateMembershipProfileRejectionReason profileUpdateReasonOf(std::string_view code) {
    return reasonNamed<v1::UpdateMembershipProfileRejectionReason>(
        "UPDATE_MEMBERSHIP_PROFILE_REJECTION_REASON_", code,
        [](const std::string& name, auto* reason) {
            return v1::UpdateMembershipProfileRejectionReason_Parse(name, reason);
        });
}

v1::PersonalWorkspaceRejectionReason personalWorkspaceReasonOf(std::string_view code) {
    return reasonNamed<v1::PersonalWorkspaceRejectionReason>(
        "PERSONAL_WORKSPACE_REJECTION_REASON_", code, [](const std::string& name, auto* reason) {
            return v1::PersonalWorkspaceRejectionReason_Parse(name, reason);
        });
}

// A linear search in which the first entry with the code wins. Several codes may share one text,
// as both token codes do, although their reasons are looked up separately.
std::string refusalText(std::string_view code, l10n::AppLocale language) {
    for (const RefusalWords& words : kRefusalWords) {
        if (words.code == code) {
            return words.text(language);
        }
    }
    return l10n::WorkspaceSharing::failed(language);
}

l10n::AppLocale callerLanguage(const app_logic::ClientMetadata& caller) {
    // An app language that matches no AppLocale raw value gives no result here, so a refusal can
    // be worded for any caller.
    return domain::fromRawValue<l10n::AppLocale>(caller.appLanguage())
        .value_or(l10n::AppLocale::en);
}

}  // namespace quorla::local_server
