/*
 * Checks that a WorkspaceSharingRPCError compares by its case together with its reason number, and
 * that the case and the notice flag follow from the factory that made it. Six factories take the
 * reason of a refusal, each from its own enum; the other two take nothing.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_logic {
namespace workspace_sharing_rpc_error_test {

using Error = WorkspaceSharingRPCError;

TEST(WorkspaceSharingRPCErrorTest, EqualWhenCaseAndReasonNumberAreEqual) {
    // The reason is carried as a number, so this value has to compare and read back as 19 without
    // needing a name.
    const auto unnamed = static_cast<taskapp::v1::WorkspaceSharingRejectionReason>(19);

    EXPECT_EQ(Error::sharingRejected(unnamed), Error::sharingRejected(unnamed));
    EXPECT_EQ(Error::sharingRejected(unnamed).reason(), 19);
    EXPECT_NE(
        Error::sharingRejected(unnamed),
        Error::sharingRejected(taskapp::v1::WORKSPACE_SHARING_REJECTION_REASON_AUTH_LINK_REQUIRED));
    // Both reasons have the number 2 but come from different enums, so the case alone has to keep
    // the errors apart.
    EXPECT_NE(Error::sharingRejected(static_cast<taskapp::v1::WorkspaceSharingRejectionReason>(2)),
              Error::memberRemovalRejected(
                  static_cast<taskapp::v1::RemoveWorkspaceMemberRejectionReason>(2)));
    EXPECT_EQ(Error::invalidResponse(), Error::invalidResponse());
    EXPECT_NE(Error::invalidResponse(), Error::invalidProfileSource());
}

TEST(WorkspaceSharingRPCErrorTest, OnlyRefusalsCarryAnOfferedNotice) {
    struct Case {
        Error error;
        Error::Case errorCase;
        bool handled;
    };
    // The leave and deletion rows use reason 0 and the other refusals use 1, and all six expect
    // true: the flag depends on the case, not on a non-zero reason.
    const std::vector<Case> cases{
        {Error::personalWorkspaceRejected(
             static_cast<taskapp::v1::PersonalWorkspaceRejectionReason>(1)),
         Error::Case::personalWorkspaceRejected, true},
        {Error::sharingRejected(static_cast<taskapp::v1::WorkspaceSharingRejectionReason>(1)),
         Error::Case::sharingRejected, true},
        {Error::memberRemovalRejected(
             static_cast<taskapp::v1::RemoveWorkspaceMemberRejectionReason>(1)),
         Error::Case::memberRemovalRejected, true},
        {Error::leaveRejected(static_cast<taskapp::v1::LeaveWorkspaceRejectionReason>(0)),
         Error::Case::leaveRejected, true},
        {Error::workspaceDeletionRejected(
             static_cast<taskapp::v1::DeleteWorkspaceRejectionReason>(0)),
         Error::Case::workspaceDeletionRejected, true},
        {Error::profileUpdateRejected(
             static_cast<taskapp::v1::UpdateMembershipProfileRejectionReason>(1)),
         Error::Case::profileUpdateRejected, true},
        {Error::invalidResponse(), Error::Case::invalidResponse, false},
        {Error::invalidProfileSource(), Error::Case::invalidProfileSource, false},
    };

    for (const Case& row : cases) {
        // Puts the error's own text into the failure output, which tells the rows apart.
        SCOPED_TRACE(row.error.what());

        EXPECT_EQ(row.error.errorCase(), row.errorCase);
        EXPECT_EQ(row.error.rpcNoticeHandled(), row.handled);
    }
}

}  // namespace workspace_sharing_rpc_error_test
}  // namespace quorla::app_logic
