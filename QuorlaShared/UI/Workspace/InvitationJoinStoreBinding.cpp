/*
 * Gives QML one view of two stores without copying their values: each getter asks its store at
 * call time, and the constructor joins the stores' change signals into the single `changed`. The
 * join does not pass through that path; starting `joinAction_` runs a coroutine that calls the
 * sharing store directly.
 */
#include "UI/Workspace/InvitationJoinStoreBinding.h"

#include <utility>

#include "AppComposition/WorkspaceSharing/InvitationPreviewStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"

namespace quorla::ui {

namespace {

// Parameters, not captures: they live in the coroutine's frame.
QCoro::Task<void> invitationJoinBindingAccept(app_composition::WorkspaceSharingStore* store,
                                              std::string token) {
    // Moves only this frame's token. The action's lambda passes a copy on each start, so a second
    // press still has one.
    co_await store->acceptInvitation(std::move(token));
}

}  // namespace

InvitationJoinStoreBinding::InvitationJoinStoreBinding(
    app_composition::WorkspaceSharingStore& sharing,
    app_composition::InvitationPreviewStore& preview, std::string token, QObject* parent)
    : QObject(parent), sharing_(sharing), preview_(preview) {
    using Store = app_composition::WorkspaceSharingStore;
    // Must name the sharing-store signal behind each getter below; a property whose signal is left
    // out would stay stale in QML until another one fires.
    for (const auto signal :
         {&Store::busyChanged, &Store::imageSelectionInProgressChanged, &Store::displayNameChanged,
          &Store::displayNameFeedbackChanged, &Store::profileValidationRevisionChanged,
          &Store::draftImageDataChanged}) {
        connect(&sharing_, signal, this, &InvitationJoinStoreBinding::changed);
    }
    connect(&preview_, &app_composition::InvitationPreviewStore::stateChanged, this,
            &InvitationJoinStoreBinding::changed);
    // The action captures the store pointer and the token, not `this`, so a copy of it depends on
    // the store's lifetime and not on this binding's.
    Store* const bound = &sharing_;
    joinAction_ = WorkspaceAsyncAction(
        [bound, token = std::move(token)] { return invitationJoinBindingAccept(bound, token); });
}

InvitationPreviewStateValue InvitationJoinStoreBinding::state() const {
    return InvitationPreviewStateValue(preview_.state());
}

bool InvitationJoinStoreBinding::busy() const {
    return sharing_.busy();
}

bool InvitationJoinStoreBinding::imageSelectionInProgress() const {
    return sharing_.imageSelectionInProgress();
}

bool InvitationJoinStoreBinding::hasProfileError() const {
    return sharing_.displayNameFeedback().has_value();
}

qint64 InvitationJoinStoreBinding::profileValidationRevision() const {
    return sharing_.profileValidationRevision();
}

QString InvitationJoinStoreBinding::displayName() const {
    return sharing_.displayName();
}

QVariant InvitationJoinStoreBinding::draftImageData() const {
    const auto& draft = sharing_.draftImageData();
    // No draft becomes an invalid QVariant, undefined in QML.
    return draft.has_value() ? QVariant(*draft) : QVariant();
}

}  // namespace quorla::ui
