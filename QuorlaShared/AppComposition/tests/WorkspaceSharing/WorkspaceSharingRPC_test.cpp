/*
 * Runs the workspace sharing calls against a fake RPC client and checks both directions: what a
 * call puts into its request, and how an answer becomes a value or an error. A table describes ten
 * operations by how to call them, how to build their answers and how to name their refusals, so
 * that one loop can try each answer kind on each of them. The other tests take up single rules
 * about ids, links, names, profile sources and notification settings. Answers are queued on the
 * fake before the call is made, and the recorded calls are read afterwards by their position.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceSharingRPC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::app_composition {
namespace workspace_sharing_rpc_test {

namespace v1 = taskapp::v1;
using app_logic::WorkspaceProfileUpdateSource;
using app_logic::WorkspaceSharingRPCError;
using Source = WorkspaceProfileUpdateSource;
using Avatar = app_logic::EditableMembershipAvatar;

const domain::WorkspaceId kWorkspace{"workspace-1"};
const std::string kToken = "yMnKy8zNzs_Q0dLT1NXW19jZ2tvc3d7f4OHi4-Tl5uc";
const Source kNewProfile{
    Source::NewProfile{{.avatar = {Avatar::Emoji{"\U0001F436"}}, .displayName = "Ann"}}};

struct SharingFixture {
    // The fixture keeps its own pointer to the fake, so a test can queue answers and read the
    // recorded calls while rpc uses it.
    std::shared_ptr<app_logic::testing::FakeTaskAppRPC> fake =
        std::make_shared<app_logic::testing::FakeTaskAppRPC>();
    WorkspaceSharingRPC rpc{fake};

    template <class Request>
    const Request& request(std::size_t index = 0) const {
        // The cast is unchecked: Request must be the message type that the call at this index
        // really sent, or the behaviour is undefined. The reference points into the recorded call,
        // so it must not outlive the fixture.
        return static_cast<const Request&>(*fake->calls().at(index).request);
    }
};

// The error `task` ends with, or null when it succeeds.
std::exception_ptr sharingOutcome(QCoro::Task<void> task) {
    try {
        runtime::runToCompletion(std::move(task));
        return nullptr;
    } catch (...) {
        // Keeps an exception of whatever type, so that the caller can test its type and value or
        // hand the pointer on to another check.
        return std::current_exception();
    }
}

void expectSharingError(const std::exception_ptr& outcome,
                        const WorkspaceSharingRPCError& expected) {
    // Also guards the rethrow below, since rethrowing a null exception pointer is undefined
    // behaviour. The assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(outcome) << "succeeded";
    try {
        std::rethrow_exception(outcome);
    } catch (const WorkspaceSharingRPCError& error) {
        EXPECT_EQ(error, expected) << error.what() << " " << error.reason();
    } catch (const std::exception& other) {
        ADD_FAILURE() << "another error: " << other.what();
    }
}

// With noResult the response arrives but has no outcome member set. The two refusals differ only
// in their reason, 0 being what an unset proto3 enum reads as, and failure means that no response
// arrives at all.
enum class AnswerKind { success, noResult, rejectedWithZero, rejectedWithSeven, failure };

// One operation with its answers: `succeed` fills the success member, `reject` names the error a
// refusal of reason n gives, and leave and delete pass reason 0 on.
struct OperationRow {
    std::string name;
    std::string method;
    std::function<QCoro::Task<void>(WorkspaceSharingRPC&, runtime::CallContext)> call;
    std::function<void(app_logic::testing::FakeTaskAppRPC&, AnswerKind)> answer;
    std::function<WorkspaceSharingRPCError(int)> reject;
    // When false, a refusal with reason 0 is expected to end as an invalid response; when true, as
    // the operation's own refusal with that 0.
    bool passesZero = false;
};

// Hides the protobuf types behind plain function types, so that operations with different
// responses fit in one vector. Callers must name Response, because it cannot be deduced from a
// lambda passed as std::function; Reason is deduced from the function pointer given as reject.
template <class Response, class Reason>
OperationRow operationRow(
    std::string name, std::string method,
    std::function<QCoro::Task<void>(WorkspaceSharingRPC&, runtime::CallContext)> call,
    std::function<void(Response&)> succeed, WorkspaceSharingRPCError (*reject)(Reason),
    bool passesZero = false) {
    return {.name = std::move(name),
            .method = std::move(method),
            .call = std::move(call),
            .answer =
                [succeed](app_logic::testing::FakeTaskAppRPC& fake, AnswerKind kind) {
                    // For noResult this goes out untouched. The failure kind does not come here,
                    // since the test sets up that case on the fake itself.
                    Response response;
                    if (kind == AnswerKind::success) {
                        succeed(response);
                    } else if (kind == AnswerKind::rejectedWithZero ||
                               kind == AnswerKind::rejectedWithSeven) {
                        // Taking the mutable member already marks the answer as a refusal. A
                        // reason of 0 is therefore still different from noResult: the refusal is
                        // there, only its reason has the default value.
                        response.mutable_rejected()->set_reason(
                            static_cast<Reason>(kind == AnswerKind::rejectedWithZero ? 0 : 7));
                        response.mutable_rejected()->set_message("refused");
                    }
                    fake.answer(std::move(response));
                },
            .reject = [reject](int reason) { return reject(static_cast<Reason>(reason)); },
            .passesZero = passesZero};
}

// Each call lambda stores the task first and awaits it in a later statement. Temporaries passed as
// arguments, such as a UserId, are destroyed by then, so a call that still held references to them
// after suspending would read dead objects.
std::vector<OperationRow> sharingOperations() {
    // The parameter is auto because the success members are different message types that share
    // only the workspace_id field.
    const auto workspaceIdOf = [](auto& success) {
        success.mutable_workspace_id()->set_value("w9");
    };
    return {
        operationRow<v1::EnsurePersonalWorkspaceResponse>(
            "ensurePersonalWorkspace", "EnsurePersonalWorkspace",
            [](WorkspaceSharingRPC& rpc, runtime::CallContext context) -> QCoro::Task<void> {
                auto pending = rpc.ensurePersonalWorkspace(rpc_contract::BootstrapLocale::en,
                                                           std::move(context));
                const auto answered = co_await std::move(pending);
                // Reached only for the success answer. For the other kinds the co_await throws
                // first, and the error is judged in the test loop.
                EXPECT_EQ(answered, domain::WorkspaceId{"w9"});
            },
            [workspaceIdOf](v1::EnsurePersonalWorkspaceResponse& response) {
                workspaceIdOf(*response.mutable_ensured());
            },
            WorkspaceSharingRPCError::personalWorkspaceRejected),
        operationRow<v1::CreateSharedWorkspaceResponse>(
            "createSharedWorkspace", "CreateSharedWorkspace",
            [](WorkspaceSharingRPC& rpc, runtime::CallContext context) -> QCoro::Task<void> {
                auto pending = rpc.createSharedWorkspace(rpc_contract::BootstrapLocale::ja, "Team",
                                                         kNewProfile, std::move(context));
                const auto answered = co_await std::move(pending);
                EXPECT_EQ(answered, domain::WorkspaceId{"w9"});
            },
            [workspaceIdOf](v1::CreateSharedWorkspaceResponse& response) {
                workspaceIdOf(*response.mutable_created());
            },
            WorkspaceSharingRPCError::sharingRejected),
        operationRow<v1::RenameWorkspaceResponse>(
            "renameWorkspace", "RenameWorkspace",
            [](WorkspaceSharingRPC& rpc, runtime::CallContext context) -> QCoro::Task<void> {
                auto pending = rpc.renameWorkspace(kWorkspace, "Team", std::move(context));
                co_await std::move(pending);
            },
            [](v1::RenameWorkspaceResponse& response) { response.mutable_renamed(); },
            WorkspaceSharingRPCError::sharingRejected),
        operationRow<v1::UpdateWorkspaceImageCompressionResponse>(
            "updateWorkspaceImageCompression", "UpdateWorkspaceImageCompression",
            [](WorkspaceSharingRPC& rpc, runtime::CallContext context) -> QCoro::Task<void> {
                auto pending =
                    rpc.updateWorkspaceImageCompression(kWorkspace, false, std::move(context));
                co_await std::move(pending);
            },
            [](v1::UpdateWorkspaceImageCompressionResponse& response) {
                // Calling the mutable accessor is enough to mark the success member as set, and
                // that presence is what separates this answer from noResult.
                response.mutable_updated();
            },
            WorkspaceSharingRPCError::sharingRejected),
        operationRow<v1::RemoveWorkspaceMemberResponse>(
            "removeWorkspaceMember", "RemoveWorkspaceMember",
            [](WorkspaceSharingRPC& rpc, runtime::CallContext context) -> QCoro::Task<void> {
                auto pending =
                    rpc.removeWorkspaceMember(kWorkspace, domain::UserId{"u2"}, std::move(context));
                co_await std::move(pending);
            },
            [](v1::RemoveWorkspaceMemberResponse& response) { response.mutable_removed(); },
            WorkspaceSharingRPCError::memberRemovalRejected),
        operationRow<v1::LeaveWorkspaceResponse>(
            "leaveWorkspace", "LeaveWorkspace",
            [](WorkspaceSharingRPC& rpc, runtime::CallContext context) -> QCoro::Task<void> {
                auto pending = rpc.leaveWorkspace(kWorkspace, std::move(context));
                const auto answered = co_await std::move(pending);
                // The checked value is an enum the client makes out of the left member, which the
                // answer sets without any content.
                EXPECT_EQ(answered, app_logic::WorkspaceLeaveResult::left);
            },
            [](v1::LeaveWorkspaceResponse& response) { response.mutable_left(); },
            WorkspaceSharingRPCError::leaveRejected, true),
        operationRow<v1::DeleteWorkspaceResponse>(
            "deleteWorkspace", "DeleteWorkspace",
            [](WorkspaceSharingRPC& rpc, runtime::CallContext context) -> QCoro::Task<void> {
                auto pending = rpc.deleteWorkspace(kWorkspace, std::move(context));
                co_await std::move(pending);
            },
            [](v1::DeleteWorkspaceResponse& response) { response.mutable_deleted(); },
            WorkspaceSharingRPCError::workspaceDeletionRejected, true),
        operationRow<v1::CreateInvitationResponse>(
            "createInvitation", "CreateInvitation",
            [](WorkspaceSharingRPC& rpc, runtime::CallContext context) -> QCoro::Task<void> {
                // Profile source and shared name are both optional, and this row leaves out both.
                auto pending = rpc.createInvitation(kWorkspace, std::nullopt, std::nullopt,
                                                    std::move(context));
                const auto answered = co_await std::move(pending);
                EXPECT_EQ(answered, (app_logic::WorkspaceSharingInvitation{
                                        .url = "https://invite.example.com/i?code=x",
                                        .expiresAt = {.seconds = 1800000000, .nanoseconds = 5}}));
            },
            [](v1::CreateInvitationResponse& response) {
                response.mutable_created()->set_url("https://invite.example.com/i?code=x");
                // Seconds and nanoseconds are expected back unchanged, as 1800000000 and 5. A
                // conversion to milliseconds on the way would lose the 5.
                response.mutable_created()->mutable_expires_at()->set_seconds(1800000000);
                response.mutable_created()->mutable_expires_at()->set_nanos(5);
            },
            WorkspaceSharingRPCError::sharingRejected),
        operationRow<v1::AcceptInvitationResponse>(
            "acceptInvitation", "AcceptInvitation",
            [](WorkspaceSharingRPC& rpc, runtime::CallContext context) -> QCoro::Task<void> {
                auto pending = rpc.acceptInvitation(kToken, kNewProfile, std::move(context));
                const auto answered = co_await std::move(pending);
                EXPECT_EQ(answered, domain::WorkspaceId{"w9"});
            },
            [workspaceIdOf](v1::AcceptInvitationResponse& response) {
                workspaceIdOf(*response.mutable_accepted());
            },
            WorkspaceSharingRPCError::sharingRejected),
        operationRow<v1::UpdateMembershipProfileResponse>(
            "updateMembershipProfile", "UpdateMembershipProfile",
            [](WorkspaceSharingRPC& rpc, runtime::CallContext context) -> QCoro::Task<void> {
                auto pending = rpc.updateMembershipProfile(
                    kWorkspace, sync::LocalOperationId{"op-1"}, kNewProfile, std::move(context));
                co_await std::move(pending);
            },
            [](v1::UpdateMembershipProfileResponse& response) { response.mutable_updated(); },
            WorkspaceSharingRPCError::profileUpdateRejected),
    };
}

TEST(WorkspaceSharingRPCTest, EveryOperationReadsEveryKindOfAnswer) {
    // Ten operations with five answer kinds make fifty cases, each named in the trace by operation
    // and kind number.
    for (const OperationRow& operation : sharingOperations()) {
        for (const AnswerKind kind :
             {AnswerKind::success, AnswerKind::noResult, AnswerKind::rejectedWithZero,
              AnswerKind::rejectedWithSeven, AnswerKind::failure}) {
            SCOPED_TRACE(operation.name + ", answer " + std::to_string(static_cast<int>(kind)));
            // A new fixture per case, so that the call count below covers this one call only.
            SharingFixture fixture;
            if (kind == AnswerKind::failure) {
                // A failure is registered under the method name, while the other kinds are queued
                // as a response message.
                fixture.fake->fail(operation.method, std::make_exception_ptr(app_logic::RPCFailure(
                                                         app_logic::RPCFailure::Offline{})));
            } else {
                operation.answer(*fixture.fake, kind);
            }

            const auto outcome = sharingOutcome(operation.call(
                fixture.rpc,
                {.notificationPolicy = runtime::RPCErrorNotificationPolicy::serverMessagesOnly}));

            // One call even when the answer is unusable or the call fails: the client does not
            // repeat it by itself.
            ASSERT_EQ(fixture.fake->calls().size(), 1u);
            EXPECT_EQ(fixture.fake->calls()[0].method, operation.method);
            EXPECT_EQ(fixture.fake->calls()[0].context.notificationPolicy,
                      runtime::RPCErrorNotificationPolicy::serverMessagesOnly)
                << "the caller's context goes with the call";
            switch (kind) {
                case AnswerKind::success:
                    // The returned value was already compared inside the call lambda, so only the
                    // absence of an error is left to check.
                    EXPECT_FALSE(outcome);
                    break;
                case AnswerKind::noResult:
                    expectSharingError(outcome, WorkspaceSharingRPCError::invalidResponse());
                    break;
                case AnswerKind::rejectedWithZero:
                    // For example, renameWorkspace with reason 0 ends in invalidResponse, while
                    // leaveWorkspace ends in leaveRejected with reason 0.
                    expectSharingError(outcome, operation.passesZero
                                                    ? operation.reject(0)
                                                    : WorkspaceSharingRPCError::invalidResponse());
                    break;
                case AnswerKind::rejectedWithSeven:
                    // A reason other than 0 is kept as it came, for all ten operations.
                    expectSharingError(outcome, operation.reject(7));
                    break;
                case AnswerKind::failure:
                    // A failed call keeps its own error type and is not turned into a sharing
                    // error.
                    EXPECT_THROW(std::rethrow_exception(outcome), app_logic::RPCFailure);
                    break;
            }
        }
    }
}

TEST(WorkspaceSharingRPCTest, AnsweredWorkspaceIdMustBeAUsableId) {
    // A slash, an empty text and a missing id. The null entry sets the success member but leaves
    // workspace_id out, so having a success member is not enough on its own.
    for (const char* id : std::initializer_list<const char*>{"a/b", "", nullptr}) {
        SCOPED_TRACE(id ? id : "no id");
        SharingFixture fixture;
        v1::EnsurePersonalWorkspaceResponse response;
        if (id) {
            response.mutable_ensured()->mutable_workspace_id()->set_value(id);
        } else {
            response.mutable_ensured();
        }
        fixture.fake->answer(response);

        // The client comes in as a parameter, not as a capture. A coroutine keeps its parameters
        // in its own frame, while captures stay in the lambda object and die with it.
        expectSharingError(sharingOutcome([](WorkspaceSharingRPC& rpc) -> QCoro::Task<void> {
                               auto pending =
                                   rpc.ensurePersonalWorkspace(rpc_contract::BootstrapLocale::de);
                               co_await std::move(pending);
                           }(fixture.rpc)),
                           WorkspaceSharingRPCError::invalidResponse());
        // The request went out with the mapped locale; it is only the answer that was refused.
        EXPECT_EQ(fixture.request<v1::EnsurePersonalWorkspaceRequest>().initial_locale(),
                  v1::BOOTSTRAP_LOCALE_DE);
    }
}

TEST(WorkspaceSharingRPCTest, CreatedInvitationMustBeAnHttpsLinkWithAValidExpiry) {
    struct Case {
        std::string url;
        bool hasExpiry;
        int nanos;
    };
    // Each row has one thing wrong: a scheme other than https, an https link without a host, no
    // expiry, and negative nanoseconds.
    for (const Case& row : std::vector<Case>{{"http://invite.example.com/i", true, 0},
                                             {"https:///i", true, 0},
                                             {"https://invite.example.com/i", false, 0},
                                             {"https://invite.example.com/i", true, -1}}) {
        SCOPED_TRACE(row.url);
        SharingFixture fixture;
        v1::CreateInvitationResponse response;
        response.mutable_created()->set_url(row.url);
        if (row.hasExpiry) {
            // Setting the nanoseconds creates the expiry even when the value is 0. If this is
            // skipped, the field is absent, which is not the same as a zero time.
            response.mutable_created()->mutable_expires_at()->set_nanos(row.nanos);
        }
        fixture.fake->answer(response);

        expectSharingError(sharingOutcome([](WorkspaceSharingRPC& rpc) -> QCoro::Task<void> {
                               auto pending =
                                   rpc.createInvitation(kWorkspace, std::nullopt, std::nullopt);
                               co_await std::move(pending);
                           }(fixture.rpc)),
                           WorkspaceSharingRPCError::invalidResponse());
    }
}

TEST(WorkspaceSharingRPCTest, NamesGoOnOneLineExceptTheSharedNameOfAnInvitation) {
    SharingFixture fixture;
    v1::RenameWorkspaceResponse renamed;
    renamed.mutable_renamed();
    fixture.fake->answer(renamed);
    v1::CreateInvitationResponse created;
    created.mutable_created()->set_url("https://invite.example.com/i");
    // An expiry has to be present, or the answer would be refused as invalid and the later calls
    // would not run.
    created.mutable_created()->mutable_expires_at()->set_seconds(1);
    fixture.fake->answer(created);
    // Queued twice because two invitations are created below, one with a shared name and one
    // without.
    fixture.fake->answer(created);

    // The calls run one after another in a single coroutine, so their requests are recorded at
    // positions 0, 1 and 2. If one threw, the rest would not be sent.
    EXPECT_FALSE(sharingOutcome([](WorkspaceSharingRPC& rpc) -> QCoro::Task<void> {
        auto rename = rpc.renameWorkspace(kWorkspace, "A\r\nB");
        co_await std::move(rename);
        auto named = rpc.createInvitation(kWorkspace, std::nullopt, "A\nB");
        co_await std::move(named);
        auto unnamed = rpc.createInvitation(kWorkspace, std::nullopt, std::nullopt);
        co_await std::move(unnamed);
    }(fixture.rpc)));

    ASSERT_EQ(fixture.fake->calls().size(), 3u);
    // The pair of carriage return and line feed becomes one space, not two.
    EXPECT_EQ(fixture.request<v1::RenameWorkspaceRequest>(0).name(), "A B");
    EXPECT_EQ(fixture.request<v1::RenameWorkspaceRequest>(0).workspace_id().value(), "workspace-1");
    const auto& named = fixture.request<v1::CreateInvitationRequest>(1);
    EXPECT_TRUE(named.has_shared_workspace_name());
    // The shared name keeps its line break, unlike the workspace name above.
    EXPECT_EQ(named.shared_workspace_name(), "A\nB");
    EXPECT_FALSE(named.has_profile_source());
    // Without a name the field stays absent, so the receiver can tell it from an empty name.
    EXPECT_FALSE(fixture.request<v1::CreateInvitationRequest>(2).has_shared_workspace_name());
}

TEST(WorkspaceSharingRPCTest, SourcesARequestCannotCarryAreRefusedBeforeAnyCall) {
    const Source kept{Source::PreserveAvatar{"Ann"}};
    const Source renamedCopy{Source::CopySourceWithDisplayName{kWorkspace, "Ann"}};
    // The first three pair PreserveAvatar with creating a workspace, inviting and accepting. The
    // last pairs CopySourceWithDisplayName with a profile update, a call that does take
    // PreserveAvatar.
    const std::vector<std::function<QCoro::Task<void>(WorkspaceSharingRPC&)>> calls{
        [kept](WorkspaceSharingRPC& rpc) -> QCoro::Task<void> {
            auto pending =
                rpc.createSharedWorkspace(rpc_contract::BootstrapLocale::en, "Team", kept);
            co_await std::move(pending);
        },
        [kept](WorkspaceSharingRPC& rpc) -> QCoro::Task<void> {
            auto pending = rpc.createInvitation(kWorkspace, kept, std::nullopt);
            co_await std::move(pending);
        },
        [kept](WorkspaceSharingRPC& rpc) -> QCoro::Task<void> {
            auto pending = rpc.acceptInvitation(kToken, kept);
            co_await std::move(pending);
        },
        [renamedCopy](WorkspaceSharingRPC& rpc) -> QCoro::Task<void> {
            auto pending =
                rpc.updateMembershipProfile(kWorkspace, sync::LocalOperationId{"op"}, renamedCopy);
            co_await std::move(pending);
        },
    };

    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        SharingFixture fixture;

        // These coroutines read their source from the lambda's captures, so the lambda must
        // outlive the run. It does, since it is held in calls until the test ends.
        const auto outcome = sharingOutcome(calls[i](fixture.rpc));

        expectSharingError(outcome, WorkspaceSharingRPCError::invalidProfileSource());
        // No answer was queued either: the refusal has to happen before a request reaches the
        // fake.
        EXPECT_TRUE(fixture.fake->calls().empty());
    }
}

TEST(WorkspaceSharingRPCTest, ProfileCallsSendTheSourceTokenAndOperationIdAsGiven) {
    SharingFixture fixture;
    v1::AcceptInvitationResponse accepted;
    // The acceptance is answered with a refusal, which still leaves its request on the fake to be
    // inspected below.
    accepted.mutable_rejected()->set_reason(
        v1::WORKSPACE_SHARING_REJECTION_REASON_AUTH_LINK_REQUIRED);
    fixture.fake->answer(accepted);
    v1::UpdateMembershipProfileResponse updated;
    updated.mutable_updated();
    fixture.fake->answer(updated);

    const auto acceptance = sharingOutcome([](WorkspaceSharingRPC& rpc) -> QCoro::Task<void> {
        auto pending = rpc.acceptInvitation(kToken, Source{Source::CopySource{kWorkspace}});
        co_await std::move(pending);
    }(fixture.rpc));
    // Runs on the same fixture after the refused acceptance, so its request is the second one
    // recorded.
    const auto update = sharingOutcome([](WorkspaceSharingRPC& rpc) -> QCoro::Task<void> {
        auto pending = rpc.updateMembershipProfile(domain::WorkspaceId{"workspace-2"},
                                                   sync::LocalOperationId{"op-7"},
                                                   Source{Source::PreserveAvatar{" Bo "}});
        co_await std::move(pending);
    }(fixture.rpc));

    expectSharingError(acceptance, WorkspaceSharingRPCError::sharingRejected(
                                       v1::WORKSPACE_SHARING_REJECTION_REASON_AUTH_LINK_REQUIRED));
    // This refusal must also count as handled. The check takes the exception pointer itself, which
    // is why the outcome is kept in that form.
    EXPECT_TRUE(app_logic::RPCErrorPresentation::isHandled(acceptance));
    EXPECT_FALSE(update);
    const auto& acceptRequest = fixture.request<v1::AcceptInvitationRequest>(0);
    EXPECT_EQ(acceptRequest.token(), kToken);
    // CopySource sends just the id of the workspace to copy from; the profile itself does not
    // travel in the request.
    EXPECT_EQ(acceptRequest.profile_source().copy_from_workspace_id().value(), "workspace-1");
    const auto& updateRequest = fixture.request<v1::UpdateMembershipProfileRequest>(1);
    EXPECT_EQ(updateRequest.operation_id(), "op-7");
    EXPECT_EQ(updateRequest.workspace_id().value(), "workspace-2");
    // The spaces around the name survive, so a display name in a profile source is sent without
    // trimming.
    EXPECT_EQ(updateRequest.profile_source().preserve_current_avatar().display_name(), " Bo ");
}

TEST(WorkspaceSharingRPCTest, NotificationSettingGoesUnderTheCallersOperationId) {
    SharingFixture fixture;
    // An empty response is enough for success here. The ten operations of the table need an
    // outcome member and would report this as invalid.
    fixture.fake->answer(v1::UpdateMembershipNotificationSettingsResponse{});
    fixture.fake->answer(v1::UpdateMembershipNotificationSettingsResponse{});

    EXPECT_FALSE(sharingOutcome(fixture.rpc.updateMembershipNotificationSettings(
        kWorkspace, sync::LocalOperationId{"op-1"},
        app_logic::WorkspaceNotificationSetting::kind(
            app_logic::WorkspaceNotificationKind::taskCreated),
        false)));
    EXPECT_FALSE(sharingOutcome(fixture.rpc.updateMembershipNotificationSettings(
        kWorkspace, sync::LocalOperationId{"op-2"},
        app_logic::WorkspaceNotificationSetting::muted(), true)));

    const auto& kindChange = fixture.request<v1::UpdateMembershipNotificationSettingsRequest>(0);
    EXPECT_EQ(kindChange.operation_id(), "op-1");
    EXPECT_EQ(kindChange.workspace_id().value(), "workspace-1");
    // A kind travels as an override entry with a key and a flag, while muting is a plain flag of
    // its own.
    ASSERT_TRUE(kindChange.has_override());
    // Compared as a number, so the test fixes the wire value: taskCreated is sent as 4.
    EXPECT_EQ(static_cast<int>(kindChange.override().key()), 4);
    EXPECT_FALSE(kindChange.override().enabled());
    const auto& muteChange = fixture.request<v1::UpdateMembershipNotificationSettingsRequest>(1);
    EXPECT_EQ(muteChange.operation_id(), "op-2");
    // The change is a oneof, which holds one member at a time, so its case shows that this request
    // carries the muted flag. It is asserted before the flag is read.
    ASSERT_EQ(muteChange.change_case(), v1::UpdateMembershipNotificationSettingsRequest::kMuted);
    EXPECT_TRUE(muteChange.muted());
}

}  // namespace workspace_sharing_rpc_test
}  // namespace quorla::app_composition
