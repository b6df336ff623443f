// Why the server did not take a profile image: the preparation refused or unusable, the signed
// address expired, or the PUT answered with a failing status.
#pragma once

#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace quorla::app_composition {

class WorkspaceSharingProfileImageRPCError final : public app_logic::RPCNoticeHandledError {
public:
    enum class Case { uploadFailed, prepareRejected, invalidResponse, uploadURLExpired };

    [[nodiscard]] static WorkspaceSharingProfileImageRPCError uploadFailed(int statusCode);
    [[nodiscard]] static WorkspaceSharingProfileImageRPCError prepareRejected(
        taskapp::v1::PrepareAvatarUploadRejectionReason reason);
    [[nodiscard]] static WorkspaceSharingProfileImageRPCError invalidResponse();
    [[nodiscard]] static WorkspaceSharingProfileImageRPCError uploadURLExpired();

    [[nodiscard]] Case errorCase() const noexcept { return case_; }
    // The PUT's status for uploadFailed, the refusal's wire reason for prepareRejected, else 0.
    [[nodiscard]] int payload() const noexcept { return payload_; }

    // True for prepareRejected, whose server message the transport has offered already.
    [[nodiscard]] bool rpcNoticeHandled() const noexcept override;
    // The case's name.
    [[nodiscard]] const char* what() const noexcept override;

    bool operator==(const WorkspaceSharingProfileImageRPCError& other) const noexcept {
        return case_ == other.case_ && payload_ == other.payload_;
    }

private:
    WorkspaceSharingProfileImageRPCError(Case errorCase, int payload) noexcept
        : case_(errorCase), payload_(payload) {}

    Case case_;
    int payload_;
};

}  // namespace quorla::app_composition
