/*
 * Runs one sign-out as a coroutine: it obtains the store, awaits the store's controller, then
 * turns the result into a notice, a reset or the end of the account exit. The inputs are taken by
 * value, so the coroutine keeps its own callbacks and locale across the suspension.
 * finishAccountExit is called at most once per run.
 */
#include "Quorla/RootView/RootSignOut.h"

#include <exception>
#include <string>
#include <utility>

#include "AppComposition/AccountExit/SignOutStore.h"
#include "AppLogic/Account/SignOut/SignOutController.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {

namespace {

constexpr double kSignOutNoticeMilliseconds = 4000;

void showSignOutNotice(const RootSignOutInputs& inputs, std::string message) {
    // Without a notice store the message is dropped, and the caller carries on with its remaining
    // steps.
    if (inputs.notices == nullptr) {
        return;
    }
    inputs.notices->show(std::move(message), l10n::AppShell::Support::dismissLabel(inputs.locale),
                         ui::NoticeTone::error, kSignOutNoticeMilliseconds,
                         std::string(ui::AppShellIdentifiers::supportNotice));
}

}  // namespace

QCoro::Task<void> runRootSignOut(RootSignOutInputs inputs) {
    namespace account = l10n::AppShell::Settings::Account;
    app_composition::SignOutStore* store = nullptr;
    // An empty signOutStore function also lands in the catch, since calling it throws
    // std::bad_function_call.
    try {
        store = &inputs.signOutStore();
    } catch (...) {
        showSignOutNotice(inputs, account::signOutFailure(inputs.locale));
        co_return;
    }
    // The controller outlives a store the environment replaces meanwhile.
    const std::shared_ptr<app_logic::SignOutController> controller = store->controller();
    auto signingOut = controller->signOut();
    const app_logic::SignOutControllerResult result = co_await std::move(signingOut);
    switch (result) {
        case app_logic::SignOutControllerResult::succeeded:
            inputs.finishAccountExit();
            co_return;
        // An ignored run shows no notice and neither resets nor finishes anything.
        case app_logic::SignOutControllerResult::ignored:
            co_return;
        case app_logic::SignOutControllerResult::failed:
            break;
    }
    // The failure reason is read before the reset below; a state other than Failed skips just the
    // notice.
    if (const auto* failed =
            std::get_if<app_logic::SignOutState::Failed>(&controller->state().value)) {
        showSignOutNotice(
            inputs, failed->reason == app_logic::SignOutFailureReason::pushUnregistrationFailed
                        ? account::signOutFailure(inputs.locale)
                        : account::signOutCleanupFailure(inputs.locale));
    }
    if (inputs.someoneSignedIn()) {
        controller->reset();
    } else {
        inputs.finishAccountExit();
    }
}

}  // namespace quorla::app
