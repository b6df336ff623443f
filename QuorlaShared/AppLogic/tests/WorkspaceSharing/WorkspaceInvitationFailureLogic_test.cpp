/*
 * Passes exceptions of several kinds to feedbackKey as std::exception_ptr and checks which
 * feedback key, if any, comes back. Refusals by the service and the listed RPC failures give no
 * key, except a sharing refusal that asks for a linked account; the remaining errors give the
 * general failed key.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceInvitationFailureLogic.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_logic {
namespace workspace_invitation_failure_logic_test {

using Error = WorkspaceSharingRPCError;
using Key = WorkspaceSharingFeedbackKey;

TEST(WorkspaceInvitationFailureLogicTest, FeedbackKeyNamesWhatNoNoticeHasSaidYet) {
    struct Case {
        std::string name;
        std::exception_ptr error;
        // Empty means that feedbackKey has nothing to add for this error.
        std::optional<Key> key;
    };
    const auto linkRequired = taskapp::v1::WORKSPACE_SHARING_REJECTION_REASON_AUTH_LINK_REQUIRED;
    // Wraps a reason in the RPCFailure that carries it, since feedbackKey takes a whole exception
    // and not a bare reason.
    const auto failure = [](RPCFailure::Reason reason) {
        return std::make_exception_ptr(RPCFailure(std::move(reason)));
    };
    // The row with the same number casts linkRequired to the reason type of another refusal. It
    // expects no key, so the kind of refusal has to be looked at before its number. The last row
    // passes a null pointer, which must not simply be rethrown: std::rethrow_exception requires a
    // non-null one.
    const std::vector<Case> cases{
        {"sharing refused for an anonymous account",
         std::make_exception_ptr(Error::sharingRejected(linkRequired)), Key::linkRequired},
        {"sharing refused otherwise",
         std::make_exception_ptr(
             Error::sharingRejected(static_cast<taskapp::v1::WorkspaceSharingRejectionReason>(19))),
         std::nullopt},
        {"another refusal with the same number",
         std::make_exception_ptr(Error::personalWorkspaceRejected(
             static_cast<taskapp::v1::PersonalWorkspaceRejectionReason>(linkRequired))),
         std::nullopt},
        {"leave refused",
         std::make_exception_ptr(
             Error::leaveRejected(static_cast<taskapp::v1::LeaveWorkspaceRejectionReason>(0))),
         std::nullopt},
        {"authentication rejected", failure(RPCFailure::AuthenticationRejected{}), std::nullopt},
        {"invalid request", failure(RPCFailure::InvalidRequest{}), std::nullopt},
        {"service unavailable", failure(RPCFailure::ServiceUnavailable{}), std::nullopt},
        {"offline", failure(RPCFailure::Offline{}), std::nullopt},
        {"invalid response", std::make_exception_ptr(Error::invalidResponse()), Key::failed},
        {"invalid profile source", std::make_exception_ptr(Error::invalidProfileSource()),
         Key::failed},
        {"another error", std::make_exception_ptr(std::runtime_error("x")), Key::failed},
        {"no error", nullptr, Key::failed},
    };

    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(WorkspaceInvitationFailureLogic::feedbackKey(row.error), row.key);
    }
}

}  // namespace workspace_invitation_failure_logic_test
}  // namespace quorla::app_logic
