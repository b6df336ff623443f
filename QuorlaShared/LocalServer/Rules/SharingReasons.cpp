#include "LocalServer/Rules/SharingReasons.h"

#include <stdexcept>

#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;

template <class Reason, class Parse>
Reason reasonNamed(std::string_view prefix, std::string_view code, Parse parse) {
    Reason reason{};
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

std::string refusalText(std::string_view code) {
    return "The server refused the request (" + std::string(code) + ").";
}

}  // namespace quorla::local_server
