/*
 * Turns a sharing store's notice into either an error notice or a raised link-account flag. A
 * store swap and the store's own signal both end in handleNotice, which compares what it sees with
 * the identity it last recorded and returns when nothing is new. The store is held weakly, so the
 * recorded identity also has to remember whether there was a store at all.
 */
#include "Quorla/Root/Workspace/RootWorkspaceFeedback.h"

#include <utility>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Workspace/WorkspaceSharingCopy.h"

namespace quorla::app {

RootWorkspaceFeedback::RootWorkspaceFeedback(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {}

void RootWorkspaceFeedback::setStore(
    const std::shared_ptr<app_composition::WorkspaceSharingStore>& store) {
    // Setting the same store again keeps the one connection; a second would run handleNotice twice
    // for each change.
    if (store_.lock() != store) {
        disconnect(noticeConnection_);
        store_ = store;
        if (store) {
            noticeConnection_ =
                connect(store.get(), &app_composition::WorkspaceSharingStore::noticeChanged, this,
                        [this] { handleNotice(); });
        }
    }
    handleNotice();
}

bool RootWorkspaceFeedback::namesStore(const Identity& identity,
                                       const app_composition::WorkspaceSharingStore* store) {
    // A dead store and no store both lock to null, so hasStore tells them apart: a recorded store
    // that has died does not match null, and its prompt gets closed.
    return identity.hasStore == (store != nullptr) &&
           (store == nullptr || identity.store.lock().get() == store);
}

void RootWorkspaceFeedback::handleNotice() {
    const auto store = store_.lock();
    const std::optional<std::int64_t> noticeId =
        store && store->notice() ? std::optional(store->notice()->id) : std::nullopt;
    if (received_ && received_->noticeId == noticeId && namesStore(*received_, store.get())) {
        return;
    }
    if (!store) {
        if (received_ && received_->hasStore) {
            setLinkAccountConfirmation(false);
        }
        received_ = Identity{};
        return;
    }
    if (!received_ || !namesStore(*received_, store.get())) {
        setLinkAccountConfirmation(false);
    }
    // Recorded before anything is shown, so a repeated signal for the same notice returns at the
    // check above.
    received_ = Identity{.store = store, .hasStore = true, .noticeId = noticeId};
    if (!store->notice()) {
        return;
    }
    const app_logic::WorkspaceSharingFeedbackKey key = store->notice()->key;
    // The prompt replaces the error notice here. A later notice of the same store with another key
    // leaves an open prompt open.
    if (key == app_logic::WorkspaceSharingFeedbackKey::linkRequired) {
        setLinkAccountConfirmation(true);
        return;
    }
    if (inputs_.notices == nullptr) {
        return;
    }
    const l10n::AppLocale locale = inputs_.locale ? inputs_.locale() : l10n::fallback;
    inputs_.notices->show(ui::WorkspaceSharingCopy::feedback(key, locale),
                          l10n::AppShell::Support::dismissLabel(locale), ui::NoticeTone::error,
                          4000, std::string(ui::AppShellIdentifiers::taskListNotice));
}

ui::Translation RootWorkspaceFeedback::linkMessage() const {
    return ui::Translation(
        [](l10n::AppLocale locale) { return l10n::WorkspaceSharing::linkRequired(locale); });
}

void RootWorkspaceFeedback::setLinkAccountConfirmation(bool presented) {
    if (linkAccountConfirmation_ != presented) {
        linkAccountConfirmation_ = presented;
        Q_EMIT changed();
    }
}

void RootWorkspaceFeedback::writeLinkAccountConfirmation(bool presented) {
    setLinkAccountConfirmation(presented);
}

void RootWorkspaceFeedback::link() const {
    if (inputs_.onLink) {
        inputs_.onLink();
    }
}

}  // namespace quorla::app
