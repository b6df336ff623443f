// The reasons the sharing calls answer for a refusal: the domain's code mapped onto the
// contract's reason of the same name, with the text the client shows for it.
#pragma once

#include <string>
#include <string_view>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::app_logic {
class ClientMetadata;
}

namespace taskapp::v1 {
enum WorkspaceSharingRejectionReason : int;
enum RemoveWorkspaceMemberRejectionReason : int;
enum LeaveWorkspaceRejectionReason : int;
enum DeleteWorkspaceRejectionReason : int;
enum UpdateMembershipProfileRejectionReason : int;
enum PersonalWorkspaceRejectionReason : int;
}  // namespace taskapp::v1

namespace quorla::local_server {

// Each is the reason named "<ENUM PREFIX>_<code>" ("INVITATION_EXPIRED" ->
// WORKSPACE_SHARING_REJECTION_REASON_INVITATION_EXPIRED); a code the enum does not name is a
// fault of the server (std::logic_error), never the unspecified reason, which the client reads as
// an invalid answer.
[[nodiscard]] taskapp::v1::WorkspaceSharingRejectionReason sharingReasonOf(std::string_view code);
[[nodiscard]] taskapp::v1::RemoveWorkspaceMemberRejectionReason removeMemberReasonOf(
    std::string_view code);
[[nodiscard]] taskapp::v1::LeaveWorkspaceRejectionReason leaveReasonOf(std::string_view code);
[[nodiscard]] taskapp::v1::DeleteWorkspaceRejectionReason deleteReasonOf(std::string_view code);
[[nodiscard]] taskapp::v1::UpdateMembershipProfileRejectionReason profileUpdateReasonOf(
    std::string_view code);
[[nodiscard]] taskapp::v1::PersonalWorkspaceRejectionReason personalWorkspaceReasonOf(
    std::string_view code);

// The text a refusal carries, which the client shows as it is: the client's own words for the
// refusals it has words for (an expired invitation, the only workspace left, ...), its general
// failure for any other, in `language`; never the code.
[[nodiscard]] std::string refusalText(std::string_view code, l10n::AppLocale language);

// The language the caller's texts are in: its app language, English for one it does not name.
[[nodiscard]] l10n::AppLocale callerLanguage(const app_logic::ClientMetadata& caller);

}  // namespace quorla::local_server
