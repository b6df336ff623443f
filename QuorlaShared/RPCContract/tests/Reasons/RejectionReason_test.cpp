/*
 * Checks which rejection enums treat reason 0 as a broken answer: a compile-time predicate is
 * asserted false for the two that report 0, and one template runs the same runtime checks on the
 * enums that refuse it.
 */
#include "RPCContract/Reasons/RejectionReason.h"

#include <gtest/gtest.h>

#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// Leave and delete rejections are reported whatever their reason, 0 included.
static_assert(!ReasonRequiringSpecifiedValue<v1::LeaveWorkspaceRejectionReason>);
static_assert(!ReasonRequiringSpecifiedValue<v1::DeleteWorkspaceRejectionReason>);

template <class Reason>
void expectZeroInvalidOthersCarried() {
    const auto invalid = std::unexpected(domain::DomainError{"INVALID_RESPONSE"});
    // The numbers are cast without asking whether the enum names them. Each must come back
    // unchanged, -1 included, so that an unfamiliar reason is not mistaken for a missing one.
    for (const int number : {1, 3, 99, -1}) {
        SCOPED_TRACE(number);
        const auto reason = static_cast<Reason>(number);

        EXPECT_EQ(requireSpecifiedReason(reason), reason);
    }
    EXPECT_EQ(requireSpecifiedReason(static_cast<Reason>(0)), invalid);
}

TEST(RejectionReasonTest, ZeroMakesTheAnswerInvalidAndAnyOtherNumberIsCarried) {
    expectZeroInvalidOthersCarried<v1::PersonalWorkspaceRejectionReason>();
    expectZeroInvalidOthersCarried<v1::WorkspaceSharingRejectionReason>();
    expectZeroInvalidOthersCarried<v1::RemoveWorkspaceMemberRejectionReason>();
    expectZeroInvalidOthersCarried<v1::UpdateMembershipProfileRejectionReason>();
    expectZeroInvalidOthersCarried<v1::PrepareAvatarUploadRejectionReason>();
    expectZeroInvalidOthersCarried<v1::IssueWorkspaceAttachmentGrantRejectionReason>();
}

}  // namespace
}  // namespace quorla::rpc_contract
