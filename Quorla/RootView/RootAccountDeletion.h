// The settings' account deletion: the prepared user's deletion store, its run, and the return to
// the signed-out state once the account has left.
#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::app_composition {
class AccountDeletionStore;
}

namespace quorla::ui {
class NoticeStore;
}

namespace quorla::app {

struct RootAccountDeletionInputs {
    // The store prepared for the signed-in user; none before its preparation.
    std::function<std::shared_ptr<app_composition::AccountDeletionStore>()> store;
    // Prepares it; none when that fails or nobody is signed in.
    std::function<QCoro::Task<std::shared_ptr<app_composition::AccountDeletionStore>>()> prepare;
    ui::NoticeStore* notices = nullptr;
    l10n::AppLocale locale = l10n::fallback;
    // A new account-link store and the account-link screen.
    std::function<void()> onSignedOut;
};

// Without a store after preparation: the temporary-failure notice alone. A success returns to the
// signed-out state; a failure of the local purge alone (the account is gone) shows that notice
// first. Any other outcome leaves the settings showing the store's state. The notice lasts 4 s.
QCoro::Task<void> runRootAccountDeletion(RootAccountDeletionInputs inputs);

}  // namespace quorla::app
