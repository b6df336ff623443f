// A sharing remote whose calls wait for the test's answers.
#pragma once

#include <optional>
#include <string>

#include "AppLogic/WorkspaceSharing/WorkspaceSharingRemote.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// Records each call's arguments (not its context) and suspends it until the test answers or
// fails it, in call order per operation, so that other work can run while it waits. Main thread
// only; `failWaiting` ends every call still waiting.
class FakeWorkspaceSharingRemote final : public WorkspaceSharingRemote {
public:
    // The call context is left unnamed and dropped, here and in the other overrides, so a
    // cancellation or deadline it carries does not end the wait; the test has to answer or fail
    // the call.
    QCoro::Task<domain::WorkspaceId> ensurePersonalWorkspace(rpc_contract::BootstrapLocale locale,
                                                             runtime::CallContext) override {
        return ensurePersonal.call(locale);
    }
    // Arguments are handed on in the order of the template parameters of `createShared`, which is
    // how the test reads them back.
    QCoro::Task<domain::WorkspaceId> createSharedWorkspace(rpc_contract::BootstrapLocale locale,
                                                           std::string name,
                                                           WorkspaceProfileUpdateSource source,
                                                           runtime::CallContext) override {
        return createShared.call(locale, std::move(name), std::move(source));
    }
    // The task completes without a value, so a test that expects the new name elsewhere must
    // supply it itself; nothing is renamed here.
    QCoro::Task<void> renameWorkspace(domain::WorkspaceId workspaceId, std::string name,
                                      runtime::CallContext) override {
        return rename.call(std::move(workspaceId), std::move(name));
    }
    // The flag is recorded as passed, so a test can tell switching compression on from switching
    // it off.
    QCoro::Task<void> updateWorkspaceImageCompression(domain::WorkspaceId workspaceId,
                                                      bool compressAttachmentImages,
                                                      runtime::CallContext) override {
        return imageCompression.call(std::move(workspaceId), compressAttachmentImages);
    }
    // The workspace comes first and the member second; their distinct id types keep the two from
    // being swapped unnoticed.
    QCoro::Task<void> removeWorkspaceMember(domain::WorkspaceId workspaceId,
                                            domain::UserId memberUserId,
                                            runtime::CallContext) override {
        return removeMember.call(std::move(workspaceId), std::move(memberUserId));
    }
    // The outcome of leaving is whatever WorkspaceLeaveResult the test answers with; no membership
    // is kept here to work it out from.
    QCoro::Task<WorkspaceLeaveResult> leaveWorkspace(domain::WorkspaceId workspaceId,
                                                     runtime::CallContext) override {
        return leave.call(std::move(workspaceId));
    }
    // Recorded under `remove`, since `delete` is a C++ keyword and cannot name a member. Removing
    // a member goes to `removeMember` instead.
    QCoro::Task<void> deleteWorkspace(domain::WorkspaceId workspaceId,
                                      runtime::CallContext) override {
        return remove.call(std::move(workspaceId));
    }
    // Both optionals are passed on untouched, so a test can tell an omitted shared name from an
    // empty one.
    QCoro::Task<WorkspaceSharingInvitation> createInvitation(
        domain::WorkspaceId workspaceId, std::optional<WorkspaceProfileUpdateSource> source,
        std::optional<std::string> sharedWorkspaceName, runtime::CallContext) override {
        return invitation.call(std::move(workspaceId), std::move(source),
                               std::move(sharedWorkspaceName));
    }
    // The caller knows just the token; the id of the joined workspace comes from the test's
    // answer.
    QCoro::Task<domain::WorkspaceId> acceptInvitation(std::string token,
                                                      WorkspaceProfileUpdateSource source,
                                                      runtime::CallContext) override {
        return accept.call(std::move(token), std::move(source));
    }
    // The operation id is recorded with the profile source, so a test can check whether repeated
    // updates carry the same id.
    QCoro::Task<void> updateMembershipProfile(domain::WorkspaceId workspaceId,
                                              sync::LocalOperationId operationId,
                                              WorkspaceProfileUpdateSource source,
                                              runtime::CallContext) override {
        return profileUpdate.call(std::move(workspaceId), std::move(operationId),
                                  std::move(source));
    }

    // Fails every call still waiting with `error`, so that nothing is left suspended.
    void failWaiting(const std::exception_ptr& error) {
        // Goes operation by operation, not in overall call order: if a rename began before a
        // shared workspace creation, the creation still fails first. A new operation must be added
        // to this list, or its waiting calls stay suspended.
        ensurePersonal.failWaiting(error);
        createShared.failWaiting(error);
        rename.failWaiting(error);
        imageCompression.failWaiting(error);
        removeMember.failWaiting(error);
        leave.failWaiting(error);
        remove.failWaiting(error);
        invitation.failWaiting(error);
        accept.failWaiting(error);
        profileUpdate.failWaiting(error);
    }

    // The first template argument is the type of the answer, the rest are the recorded arguments
    // in call order; the string is the name of the overridden method. The fields below follow the
    // same pattern.
    FakeAsyncCall<domain::WorkspaceId, rpc_contract::BootstrapLocale> ensurePersonal{
        "ensurePersonalWorkspace"};
    FakeAsyncCall<domain::WorkspaceId, rpc_contract::BootstrapLocale, std::string,
                  WorkspaceProfileUpdateSource>
        createShared{"createSharedWorkspace"};
    // A void answer type means the test completes the call without supplying a value.
    FakeAsyncCall<void, domain::WorkspaceId, std::string> rename{"renameWorkspace"};
    FakeAsyncCall<void, domain::WorkspaceId, bool> imageCompression{
        "updateWorkspaceImageCompression"};
    FakeAsyncCall<void, domain::WorkspaceId, domain::UserId> removeMember{"removeWorkspaceMember"};
    FakeAsyncCall<WorkspaceLeaveResult, domain::WorkspaceId> leave{"leaveWorkspace"};
    FakeAsyncCall<void, domain::WorkspaceId> remove{"deleteWorkspace"};
    // The optional types match the override's parameters, so absence is recorded and not replaced
    // by a default.
    FakeAsyncCall<WorkspaceSharingInvitation, domain::WorkspaceId,
                  std::optional<WorkspaceProfileUpdateSource>, std::optional<std::string>>
        invitation{"createInvitation"};
    FakeAsyncCall<domain::WorkspaceId, std::string, WorkspaceProfileUpdateSource> accept{
        "acceptInvitation"};
    // One queue serves the profile updates of all workspaces; tell them apart by the recorded
    // workspace id.
    FakeAsyncCall<void, domain::WorkspaceId, sync::LocalOperationId, WorkspaceProfileUpdateSource>
        profileUpdate{"updateMembershipProfile"};
};

}  // namespace quorla::app_logic::testing
