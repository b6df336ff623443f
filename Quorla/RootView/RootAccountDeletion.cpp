/*
 * Runs an account deletion as one coroutine: obtain a store, await its deletion, then let the
 * result and the store's state after it decide whether to report the sign-out.
 */
#include "Quorla/RootView/RootAccountDeletion.h"

#include <string>
#include <utility>

#include "AppComposition/AccountExit/AccountDeletionStore.h"
#include "AppLogic/Account/Deletion/AccountDeletionLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {
namespace {

constexpr double kDeletionNoticeMilliseconds = 4000;

void showTemporaryFailure(const RootAccountDeletionInputs& inputs) {
    if (inputs.notices == nullptr) {
        return;
    }
    inputs.notices->show(l10n::AppShell::Settings::deleteAccountTemporaryFailure(inputs.locale),
                         l10n::AppShell::Support::dismissLabel(inputs.locale),
                         ui::NoticeTone::error, kDeletionNoticeMilliseconds,
                         std::string(ui::AppShellIdentifiers::supportNotice));
}

}  // namespace

// `inputs` is taken by value so that its callbacks and locale live in the coroutine's frame across
// both suspensions; the local `store` likewise keeps the deletion store alive while it works.
QCoro::Task<void> runRootAccountDeletion(RootAccountDeletionInputs inputs) {
    std::shared_ptr<app_composition::AccountDeletionStore> store = inputs.store();
    if (!store) {
        store = co_await inputs.prepare();
    }
    if (!store) {
        showTemporaryFailure(inputs);
        co_return;
    }
    const app_logic::AccountDeletionControllerResult result = co_await store->deleteAccount();
    if (!app_logic::AccountDeletionCompletionLogic::returnsToBootstrap(result, store->state())) {
        co_return;
    }
    // Past the check above, a result other than succeeded adds the notice but still goes on to
    // `onSignedOut`.
    if (result != app_logic::AccountDeletionControllerResult::succeeded) {
        showTemporaryFailure(inputs);
    }
    inputs.onSignedOut();
}

}  // namespace quorla::app
