// The reasons of the workspace, sharing, avatar and download-grant rejections, as the client
// takes them from an answer.
#pragma once

#include <concepts>
#include <expected>

#include "Domain/Core/DomainError.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"
#include "RPCContract/RPCContractErrorCodes.h"

namespace quorla::rpc_contract {

// The reasons whose unspecified value 0 makes the whole answer invalid. The leave and delete
// reasons are not among them: their rejections are reported with whatever number they carry.
template <class Reason>
concept ReasonRequiringSpecifiedValue =
    std::same_as<Reason, taskapp::v1::PersonalWorkspaceRejectionReason> ||
    std::same_as<Reason, taskapp::v1::WorkspaceSharingRejectionReason> ||
    std::same_as<Reason, taskapp::v1::RemoveWorkspaceMemberRejectionReason> ||
    std::same_as<Reason, taskapp::v1::UpdateMembershipProfileRejectionReason> ||
    std::same_as<Reason, taskapp::v1::PrepareAvatarUploadRejectionReason> ||
    std::same_as<Reason, taskapp::v1::IssueWorkspaceAttachmentGrantRejectionReason>;

// The reason a rejection is reported with: any number but 0, listed or not; 0 gives
// "INVALID_RESPONSE".
template <ReasonRequiringSpecifiedValue Reason>
[[nodiscard]] std::expected<Reason, domain::DomainError> requireSpecifiedReason(Reason reason) {
    if (static_cast<int>(reason) == 0) {
        return std::unexpected(domain::DomainError{kInvalidResponse});
    }
    return reason;
}

}  // namespace quorla::rpc_contract
