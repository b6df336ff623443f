// Why a workspace sharing call did not give its result: the server's refusal with its reason, an
// answer that breaks the contract, or a profile source the request cannot carry.
#pragma once

#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace quorla::app_logic {

class WorkspaceSharingRPCError final : public RPCNoticeHandledError {
public:
    enum class Case {
        personalWorkspaceRejected,
        sharingRejected,
        memberRemovalRejected,
        leaveRejected,
        workspaceDeletionRejected,
        profileUpdateRejected,
        invalidResponse,
        invalidProfileSource,
    };

    [[nodiscard]] static WorkspaceSharingRPCError personalWorkspaceRejected(
        taskapp::v1::PersonalWorkspaceRejectionReason reason);
    [[nodiscard]] static WorkspaceSharingRPCError sharingRejected(
        taskapp::v1::WorkspaceSharingRejectionReason reason);
    [[nodiscard]] static WorkspaceSharingRPCError memberRemovalRejected(
        taskapp::v1::RemoveWorkspaceMemberRejectionReason reason);
    [[nodiscard]] static WorkspaceSharingRPCError leaveRejected(
        taskapp::v1::LeaveWorkspaceRejectionReason reason);
    [[nodiscard]] static WorkspaceSharingRPCError workspaceDeletionRejected(
        taskapp::v1::DeleteWorkspaceRejectionReason reason);
    [[nodiscard]] static WorkspaceSharingRPCError profileUpdateRejected(
        taskapp::v1::UpdateMembershipProfileRejectionReason reason);
    [[nodiscard]] static WorkspaceSharingRPCError invalidResponse();
    [[nodiscard]] static WorkspaceSharingRPCError invalidProfileSource();

    [[nodiscard]] Case errorCase() const noexcept { return case_; }
    // The rejection reason as its wire number, named by this client or not; 0 for the two cases
    // without one.
    [[nodiscard]] int reason() const noexcept { return reason_; }

    // True for the six refusals, whose server message the transport has offered already.
    [[nodiscard]] bool rpcNoticeHandled() const noexcept override;
    // The case's name.
    [[nodiscard]] const char* what() const noexcept override;

    bool operator==(const WorkspaceSharingRPCError& other) const noexcept {
        return case_ == other.case_ && reason_ == other.reason_;
    }

private:
    WorkspaceSharingRPCError(Case errorCase, int reason) noexcept
        : case_(errorCase), reason_(reason) {}

    Case case_;
    int reason_;
};

}  // namespace quorla::app_logic
