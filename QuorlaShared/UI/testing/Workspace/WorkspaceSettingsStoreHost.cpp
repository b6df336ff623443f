/*
 * Bridges the settings screen to a sharing store: properties read straight through to the store,
 * and edits go back to it. The action objects wrap small coroutines that record the call and then
 * await the store's operation, so a count rises even if the operation later fails. Each action
 * holds pointers to the store and to this host's counters, so both must live as long as an action
 * can still run.
 */
#include "UI/testing/Workspace/WorkspaceSettingsStoreHost.h"

#include <optional>

#include "L10n/Runtime/AppLocale.h"
#include "Runtime/TaskHandle.h"
#include "UI/Workspace/WorkspaceSharingCopy.h"

namespace quorla::ui::testing {

namespace {

using app_composition::WorkspaceSharingStore;

// Parameters, not captures: they live in the coroutine's frame. A call taking arguments is made
// before it is awaited: g++ 12 destroys the temporaries of a co_await expression twice.
QCoro::Task<bool> settingsHostRename(WorkspaceSharingStore* store, int* count) {
    ++*count;
    co_return co_await store->renameWorkspace();
}

QCoro::Task<void> settingsHostInvite(WorkspaceSharingStore* store, int* count) {
    ++*count;
    QCoro::Task<void> invitation = store->createInvitation(std::nullopt);
    co_await std::move(invitation);
}

QCoro::Task<void> settingsHostRemove(WorkspaceSharingStore* store,
                                     std::vector<std::string>* removals, std::string memberId) {
    // Copies the ID into the record before the next statement moves it into the store's call.
    removals->push_back(memberId);
    QCoro::Task<void> removal = store->removeMember(domain::UserId{std::move(memberId)});
    co_await std::move(removal);
}

QCoro::Task<void> settingsHostLeave(WorkspaceSharingStore* store, int* count) {
    ++*count;
    co_await store->leaveWorkspace();
}

QCoro::Task<void> settingsHostDelete(WorkspaceSharingStore* store, int* count) {
    ++*count;
    co_await store->deleteWorkspace();
}

QCoro::Task<void> settingsHostCompression(WorkspaceSharingStore* store, bool compress) {
    QCoro::Task<void> update =
        store->updateImageCompression(compress, [] { return std::optional<bool>(); });
    co_await std::move(update);
}

}  // namespace

WorkspaceSettingsStoreHost::WorkspaceSettingsStoreHost(WorkspaceSharingStore& store)
    : store_(store) {
    using Store = WorkspaceSharingStore;
    // Seven store signals feed the one `changed`, so any of them makes QML read every notifying
    // property again. The braced list deduces a single element type, so a signal with another
    // signature needs a connect of its own.
    for (const auto signal :
         {&Store::nameChanged, &Store::nameFeedbackChanged, &Store::busyChanged,
          &Store::compressAttachmentImagesChanged, &Store::profileValidationRevisionChanged,
          &Store::profileSaveRevisionChanged, &Store::workspaceExitInProgressChanged}) {
        connect(&store_, signal, this, &WorkspaceSettingsStoreHost::changed);
    }
    Store* const bound = &store_;
    actions_ = WorkspaceSettingsActions(
        [bound, count = &renames] { return settingsHostRename(bound, count); },
        [bound, count = &invites] { return settingsHostInvite(bound, count); },
        [bound, removals = &removals](std::string memberId) {
            return settingsHostRemove(bound, removals, std::move(memberId));
        });
    leaveAction_ =
        WorkspaceAsyncAction([bound, count = &leaves] { return settingsHostLeave(bound, count); });
    deleteAction_ = WorkspaceAsyncAction(
        [bound, count = &deletes] { return settingsHostDelete(bound, count); });
}

// Without feedback the variant is invalid, which QML sees as undefined rather than as an empty
// message.
QVariant WorkspaceSettingsStoreHost::nameError() const {
    const auto& feedback = store_.nameFeedback();
    if (!feedback.has_value()) {
        return {};
    }
    return QString::fromStdString(
        WorkspaceSharingCopy::feedback(feedback->key, l10n::AppLocale::en));
}

// Keeps no copy of the text: `name` shows whatever the store holds afterwards.
void WorkspaceSettingsStoreHost::writeName(const QString& text) {
    store_.changeName(text.toStdString());
}

void WorkspaceSettingsStoreHost::writeCompression(bool compress) {
    // The lambda is no coroutine itself. It passes its captures on as arguments, so the running
    // task does not depend on the lambda's lifetime.
    runtime::spawn([store = &store_, compress]() -> QCoro::Task<void> {
        return settingsHostCompression(store, compress);
    });
}

void WorkspaceSettingsStoreHost::navigated(const QVariant& route) {
    // A variant that holds no route and converts to none is still recorded, as a default-made
    // RouteValue.
    navigations.push_back(route.value<RouteValue>());
}

}  // namespace quorla::ui::testing
