/*
 * Gets the user's personal workspace from the server, selects it in the task list and then
 * navigates to it. The two waits, for the server and for the selection, are points where the user,
 * the navigation or the environment itself can change, so the environment is locked anew after
 * each and the conditions for going on are read again. A failed server call ends in a notice at
 * most; a condition that no longer holds ends the work silently.
 */
#include "Quorla/Root/Workspace/RootPersonalWorkspace.h"

#include <exception>
#include <optional>
#include <utility>

#include <QPointer>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingRPC.h"
#include "AppLogic/WorkspaceSharing/WorkspaceInvitationFailureLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/OnboardingLocale.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Workspace/WorkspaceSharingCopy.h"

namespace quorla::app {
namespace {

// False both when nobody is signed in and when another user is.
bool rootPersonalStillSignedIn(const AppEnvironment& environment, const std::string& userID) {
    const auto& user = environment.accountLink().user();
    return user && user->uid == userID;
}

// Nothing pending that a switch of the task list would cut short.
bool rootPersonalMayShow(const AppEnvironment& environment) {
    // A missing link store or navigator counts as nothing pending and does not hold the switch
    // back.
    const app_composition::InvitationLinkStore* links = environment.services().invitationLinks;
    const ui::AppNavigator* navigator = environment.navigator();
    return (links == nullptr || !links->state().pending) &&
           (navigator == nullptr || !navigator->newWorkspacePresented());
}

}  // namespace

QCoro::Task<void> rootEnsurePersonalWorkspace(std::weak_ptr<AppEnvironment> weak,
                                              std::string userID, l10n::AppLocale locale) {
    std::optional<domain::WorkspaceId> made;
    std::exception_ptr failure;
    // This lock lasts for the block, so the environment stays alive until the call has ended;
    // afterwards only the weak pointer is left.
    if (const auto environment = weak.lock()) {
        const auto rpc = std::make_shared<app_composition::WorkspaceSharingRPC>(
            environment->featureRPCFactory()(*environment, userID));
        try {
            QCoro::Task<domain::WorkspaceId> call =
                rpc->ensurePersonalWorkspace(onboardingLocale(locale));
            made = co_await std::move(call);
        } catch (...) {
            // Kept and not rethrown, so that the notice is decided below with a freshly locked
            // environment.
            failure = std::current_exception();
        }
    }
    auto environment = weak.lock();
    if (!environment) {
        co_return;
    }
    if (failure) {
        // No key means the failure is not one to tell the user, and the work ends without a
        // notice.
        const auto key = app_logic::WorkspaceInvitationFailureLogic::feedbackKey(failure);
        if (key && rootPersonalStillSignedIn(*environment, userID)) {
            environment->notices->show(ui::WorkspaceSharingCopy::feedback(*key, locale),
                                       l10n::AppShell::Support::dismissLabel(locale),
                                       ui::NoticeTone::error, 4000,
                                       std::string(ui::AppShellIdentifiers::taskListNotice));
        }
        co_return;
    }
    if (!made || !rootPersonalMayShow(*environment)) {
        co_return;
    }
    app_composition::TaskListStore& taskList = environment->taskList(nullptr).store();
    // The plain reference starts the selection; this pointer tells after the wait whether the
    // store still exists.
    const QPointer<app_composition::TaskListStore> list(&taskList);
    // Given up before the wait, so that a long selection does not keep the environment alive.
    environment.reset();
    domain::WorkspaceId selected = *made;
    runtime::CancellationToken uncancelled;
    QCoro::Task<bool> selection =
        taskList.selectWorkspaceAfterSharing(std::move(selected), uncancelled);
    const bool shown = co_await std::move(selection);
    environment = weak.lock();
    // Everything is asked again because an invitation, the new-workspace sheet or a change of user
    // may have come during the selection. The workspace then stays selected, but no navigation
    // follows.
    if (!shown || !environment || !list || !rootPersonalStillSignedIn(*environment, userID) ||
        !rootPersonalMayShow(*environment)) {
        co_return;
    }
    if (auto* navigator = environment->navigator()) {
        navigator->showTaskList(app_logic::TaskListRoute{
            .selection = app_logic::TaskListRoute::FirstList{}, .workspaceId = made->value});
    }
}

}  // namespace quorla::app
