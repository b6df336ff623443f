/*
 * Checks which texts serverErrorMessages takes out of each kind of answer that arrived without an
 * RPC failure. Answers with the same shape are listed in tuples of types, and one template runs
 * the same steps on each of them. Push answers, launch and account deletion have tests of their
 * own because their refusals are laid out differently. Throughout, a refusal with an empty text
 * still gives an entry, while an answer with no refusal gives an empty list.
 */
#include "AppLogic/RPCPolicy/ServerErrorMessages.h"

#include <tuple>

#include <gtest/gtest.h>

#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/support.pb.h"
#include "taskapp/v1/task_mutations.pb.h"
#include "taskapp/v1/uploads.pb.h"
#include "taskapp/v1/user_config.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::app_logic {
namespace {

namespace v1 = taskapp::v1;
using Messages = std::vector<std::string>;

// Every answer whose oneof `result` is a success or `rejected` with a message.
using RejectableResponses =
    std::tuple<v1::SubmitSupportRequestResponse, v1::EnsurePersonalWorkspaceResponse,
               v1::CreateSharedWorkspaceResponse, v1::RenameWorkspaceResponse,
               v1::UpdateWorkspaceImageCompressionResponse, v1::RemoveWorkspaceMemberResponse,
               v1::LeaveWorkspaceResponse, v1::DeleteWorkspaceResponse,
               v1::CreateInvitationResponse, v1::AcceptInvitationResponse,
               v1::UpdateMembershipProfileResponse, v1::PrepareAvatarUploadResponse,
               v1::PrepareAttachmentUploadResponse, v1::CompleteAttachmentUploadResponse,
               v1::IssueWorkspaceAttachmentGrantResponse, v1::UpdateUserConfigResponse>;

// Takes one answer through four states: nothing set, refused with a text, refused with an empty
// text, and successful. Response must have a `rejected` message and a message-typed field 1.
template <class Response>
void expectRejectionMessageOnly() {
    SCOPED_TRACE(Response::descriptor()->name());
    Response response;
    EXPECT_EQ(serverErrorMessages(response), Messages{});
    response.mutable_rejected()->set_message("refused");
    EXPECT_EQ(serverErrorMessages(response), Messages{"refused"});
    response.mutable_rejected()->set_message("");
    // A list with one empty string, not an empty list: the refusal itself counts even when the
    // server gave no text.
    EXPECT_EQ(serverErrorMessages(response), Messages{""});
    // The success member of the oneof is field 1 in every one of these answers.
    const auto* success = Response::descriptor()->FindFieldByNumber(1);
    ASSERT_NE(success, nullptr);
    // Selecting the success member clears `rejected`, as a oneof holds one member at a time.
    // Reflection is used because the member's name differs between the answers.
    response.GetReflection()->MutableMessage(&response, success);
    EXPECT_FALSE(response.has_rejected());
    EXPECT_EQ(serverErrorMessages(response), Messages{});
}

TEST(ServerErrorMessagesTest, RejectableAnswersGiveTheRejectionMessage) {
    // The tuple's values serve only to carry their types. The comma fold runs the check once for
    // each type, in order.
    std::apply([](auto... responses) { (expectRejectionMessageOnly<decltype(responses)>(), ...); },
               RejectableResponses{});
}

// Every answer refused with a WorkspaceSharingRejected.
using SharingResponses = std::tuple<v1::CreateSharedWorkspaceResponse, v1::RenameWorkspaceResponse,
                                    v1::UpdateWorkspaceImageCompressionResponse,
                                    v1::CreateInvitationResponse, v1::AcceptInvitationResponse>;

// Keeps the text the same and changes only the reason, so the difference between the two results
// can come from nothing else.
template <class Response>
void expectNoMessageForTheLinkPrompt() {
    SCOPED_TRACE(Response::descriptor()->name());
    Response response;
    response.mutable_rejected()->set_message("Link your account.");

    response.mutable_rejected()->set_reason(
        v1::WORKSPACE_SHARING_REJECTION_REASON_AUTH_LINK_REQUIRED);
    // The text is set and still left out, because the reason decides before the message is looked
    // at.
    EXPECT_EQ(serverErrorMessages(response), Messages{}) << "the link prompt says it";
    response.mutable_rejected()->set_reason(v1::WORKSPACE_SHARING_REJECTION_REASON_OWNER_REQUIRED);
    // With another reason the same text comes through, so the exception covers a single reason and
    // not sharing refusals as a whole.
    EXPECT_EQ(serverErrorMessages(response), Messages{"Link your account."});
}

TEST(ServerErrorMessagesTest, ASharingRefusalTheClientPromptsForItselfGivesNoMessage) {
    std::apply(
        [](auto... responses) { (expectNoMessageForTheLinkPrompt<decltype(responses)>(), ...); },
        SharingResponses{});
}

TEST(ServerErrorMessagesTest, PushAnswersGiveEveryRejectionInResultOrder) {
    v1::PushTaskMutationsResponse tasks;
    // Five results give three messages: the applied one and the last, which has no outcome set,
    // add nothing, and the refusal without a text adds an empty string. The positions of the
    // results are not kept, so "third" ends up second in the list.
    tasks.add_results()->mutable_rejected()->set_message("first");
    tasks.add_results()->mutable_applied();
    tasks.add_results()->mutable_rejected()->set_message("third");
    tasks.add_results()->mutable_rejected();
    tasks.add_results();
    EXPECT_EQ(serverErrorMessages(tasks), (Messages{"first", "third", ""}));

    // List pushes follow the same rule although their result type is a different one.
    v1::PushListMutationsResponse lists;
    lists.add_results()->mutable_applied();
    lists.add_results()->mutable_rejected()->set_message("list refused");
    EXPECT_EQ(serverErrorMessages(lists), Messages{"list refused"});
}

TEST(ServerErrorMessagesTest, LaunchAndDeletionAnswersGiveTheirRefusalMessages) {
    v1::LaunchAppResponse launch;
    launch.mutable_supported();
    EXPECT_EQ(serverErrorMessages(launch), Messages{});
    // Selecting the update requirement after `supported` is enough to make its message appear.
    launch.mutable_update_required()->set_message("update please");
    EXPECT_EQ(serverErrorMessages(launch), Messages{"update please"});

    v1::DeleteAccountResponse deletion;
    deletion.mutable_deleted();
    EXPECT_EQ(serverErrorMessages(deletion), Messages{});
    // An accepted deletion is not a refusal, so like a completed one it gives no message.
    deletion.mutable_accepted();
    EXPECT_EQ(serverErrorMessages(deletion), Messages{});
    deletion.mutable_rejected()->set_message("sole owner");
    EXPECT_EQ(serverErrorMessages(deletion), Messages{"sole owner"});
    // The earlier "sole owner" is gone once the retryable failure is selected, so one answer does
    // not give both texts.
    deletion.mutable_retryable_failure()->set_message("try again");
    EXPECT_EQ(serverErrorMessages(deletion), Messages{"try again"});
    // Clearing the text leaves the failure selected, and the entry stays as an empty string.
    deletion.mutable_retryable_failure()->clear_message();
    EXPECT_EQ(serverErrorMessages(deletion), Messages{""});
}

TEST(ServerErrorMessagesTest, SomeAnswersNeverCarryMessages) {
    v1::RegisterDeviceResponse device;
    // A status is set so that the answer is not simply empty, and it still gives no message.
    device.set_status(v1::DeviceRegistrationStatus(1));
    EXPECT_EQ(serverErrorMessages(device), Messages{});
    EXPECT_EQ(serverErrorMessages(v1::BootstrapAccountResponse()), Messages{});
    EXPECT_EQ(serverErrorMessages(v1::UpdateMembershipNotificationSettingsResponse()), Messages{});
}

}  // namespace
}  // namespace quorla::app_logic
