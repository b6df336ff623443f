// The workspace settings operations of the sharing store: name, image compression, members,
// leave and delete.
#include <utility>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStoreOperations.h"
#include "Domain/Text/NameText.h"

namespace quorla::app_composition {

// Stores the text as a normalised single line and clears the name feedback left by an earlier
// check. Nothing is sent from here; renameWorkspace sends whatever name_ holds when it is called.
void WorkspaceSharingStore::changeName(const std::string& text) {
    assign(name_, domain::NameText::normalizeSingleLineName(text),
           &WorkspaceSharingStore::nameChanged);
    assign(nameFeedback_, std::nullopt, &WorkspaceSharingStore::nameFeedbackChanged);
}

QCoro::Task<bool> WorkspaceSharingStore::renameWorkspace() {
    // Validation stands last so that it runs only when a rename could start; a busy store or one
    // without a workspace returns before it.
    if (busy_ || !workspaceId_ || !validateWorkspaceName()) {
        co_return false;
    }
    const auto generation = beginOperation();
    // The call holds its own copies of the id and the name, so a changeName while the request runs
    // does not alter what is sent.
    auto outcome =
        completeOperation(generation, [workspaceId = *workspaceId_, name = name_](auto& remote) {
            return remote.renameWorkspace(workspaceId, name);
        });
    co_return (co_await std::move(outcome)).end == OperationEnd::succeeded;
}

QCoro::Task<void> WorkspaceSharingStore::updateImageCompression(
    bool compressAttachmentImages, SynchronizedImageCompression synchronizedValue) {
    if (busy_ || !workspaceId_ || compressAttachmentImages == compressAttachmentImages_) {
        co_return;
    }
    // The new value shows before the remote has answered; the failure branch below takes it back.
    assign(compressAttachmentImages_, compressAttachmentImages,
           &WorkspaceSharingStore::compressAttachmentImagesChanged);
    assign(imageCompressionSaving_, true, &WorkspaceSharingStore::imageCompressionSavingChanged);
    const auto generation = beginOperation();
    auto outcome = completeOperation(
        generation, [workspaceId = *workspaceId_, compressAttachmentImages](auto& remote) {
            return remote.updateWorkspaceImageCompression(workspaceId, compressAttachmentImages);
        });
    const auto end = (co_await std::move(outcome)).end;
    // After a released end no member is written, neither the value nor the saving flag.
    if (end == OperationEnd::released) {
        co_return;
    }
    if (end == OperationEnd::succeeded) {
        // Read only once the request has succeeded, so it gives the value synchronised by then.
        // When there is none, the value set above stays.
        if (const auto synchronized = synchronizedValue()) {
            lastReceivedImageCompression_ = *synchronized;
            assign(compressAttachmentImages_, *synchronized,
                   &WorkspaceSharingStore::compressAttachmentImagesChanged);
        }
    } else if (end == OperationEnd::failed) {
        // Goes back to the last received value: with false received and true asked for, a failure
        // shows false again.
        assign(compressAttachmentImages_, lastReceivedImageCompression_,
               &WorkspaceSharingStore::compressAttachmentImagesChanged);
    }
    assign(imageCompressionSaving_, false, &WorkspaceSharingStore::imageCompressionSavingChanged);
}

QCoro::Task<void> WorkspaceSharingStore::removeMember(domain::UserId userId) {
    if (busy_ || !workspaceId_) {
        co_return;
    }
    const auto generation = beginOperation();
    auto outcome = completeOperation(
        generation, [workspaceId = *workspaceId_, userId = std::move(userId)](auto& remote) {
            return remote.removeWorkspaceMember(workspaceId, userId);
        });
    co_await std::move(outcome);
}

// Shared by leaving and deleting. An empty result means that the exit was refused at the start,
// was released, or completed without a value.
template <class MakeCall>
QCoro::Task<std::optional<workspace_sharing_detail::CallAnswerOf<MakeCall>>>
WorkspaceSharingStore::exitWorkspace(MakeCall makeCall) {
    if (busy_ || workspaceExitInProgress_ || !workspaceId_) {
        co_return std::nullopt;
    }
    const auto generation = beginOperation();
    assign(workspaceExitInProgress_, true, &WorkspaceSharingStore::workspaceExitInProgressChanged);
    auto outcome = completeOperation(generation, std::move(makeCall));
    auto completed = co_await std::move(outcome);
    if (completed.end == OperationEnd::released) {
        co_return std::nullopt;
    }
    assign(workspaceExitInProgress_, false, &WorkspaceSharingStore::workspaceExitInProgressChanged);
    co_return std::move(completed.value);
}

QCoro::Task<std::optional<app_logic::WorkspaceLeaveResult>>
WorkspaceSharingStore::leaveWorkspace() {
    // workspaceId_ is dereferenced inside the lambda, not in its capture list, because
    // exitWorkspace checks for a missing id only after the lambda is made.
    auto exit =
        exitWorkspace([this](auto& remote) { return remote.leaveWorkspace(*workspaceId_); });
    co_return co_await std::move(exit);
}

QCoro::Task<bool> WorkspaceSharingStore::deleteWorkspace() {
    auto exit =
        exitWorkspace([this](auto& remote) { return remote.deleteWorkspace(*workspaceId_); });
    co_return (co_await std::move(exit)).has_value();
}

}  // namespace quorla::app_composition
