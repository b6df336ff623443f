// The host's store preparation, its pending members and invitation preview, and the screens'
// create, personal, join and invite actions.
#include <functional>
#include <utility>

#include <QNetworkAccessManager>
#include <QUuid>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppComposition/WorkspaceSharing/InvitationPreviewStore.h"
#include "AppComposition/WorkspaceSharing/ProfileImage/ProfileImageHttpUpload.h"
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageRPC.h"
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageService.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingProfileUpdateAttemptStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingRPC.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/WorkspaceSharing/InvitationPreviewLogic.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/OnboardingLocale.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/Workspace/RootPendingMembers.h"
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"

namespace quorla::app {

// Assigns no member of the host, so `prepareStore` can still drop the result. Kind, name, profile
// and workspace are read once, here; a later change of identity is met by building another store.
std::shared_ptr<app_composition::WorkspaceSharingStore> RootWorkspaceHost::buildStore(
    const std::string& userID) {
    AppEnvironment& environment = *environment_;
    // Update-required answers go to the gate, errors to the user's session.
    const std::shared_ptr<app_logic::TaskAppRPC> rpc =
        environment.featureRPCFactory()(environment, userID);
    // The store is shared and can outlive this host, so its callbacks capture no `this` and hold
    // the environment weakly.
    const std::weak_ptr<AppEnvironment> weak = environment_;
    auto attempts = std::make_shared<app_composition::WorkspaceSharingProfileUpdateAttemptStore>(
        environment.secureStore, [weak, userID]() -> std::optional<domain::UserId> {
            // Asked again at each call, because the signed-in user can change while the store
            // lives: a store built for user A answers no user once B is signed in, or once the
            // environment is gone.
            const auto environment = weak.lock();
            if (!environment || !environment->accountLink().user() ||
                environment->accountLink().user()->uid != userID) {
                return std::nullopt;
            }
            return domain::UserId{userID};
        });
    // The configuration allows plain http only to a loopback host.
    const std::string& server = environment.runtimeConfig.serverBaseURL;
    // Shared by the start and cancel callbacks below, so a cancel reaches the same service that
    // started the upload and the service lives as long as either callback.
    auto images = std::make_shared<app_composition::WorkspaceSharingProfileImageService>(
        app_composition::WorkspaceSharingProfileImageRPC(
            rpc, app_composition::makeProfileImageHttpUpload(QPointer(network_)),
            *environment.services().wallClock,
            server.starts_with("http://") ? std::optional(server) : std::nullopt));
    // Null without a ready local state of the signed-in user; the store then gets no kind, an
    // empty name and image compression on.
    const auto* current = currentWorkspace();
    std::optional<domain::WorkspaceKind> kind;
    if (current != nullptr) {
        kind = current->workspace.kind;
    }
    std::string name;
    // A new workspace gets an empty name even when another workspace is current, whereas the kind
    // above is passed in both cases.
    if (!inputs_.isNew && current != nullptr) {
        name = current->workspace.name;
    }
    return std::make_shared<app_composition::WorkspaceSharingStore>(
        profileWorkspaceId(), kind, ownMembershipProfile(), std::move(name),
        current != nullptr ? current->workspace.compressAttachmentImages : true,
        std::make_shared<app_composition::WorkspaceSharingRPC>(rpc), std::move(attempts),
        [weak] {
            const auto environment = weak.lock();
            return environment && environment->accountLink().hasLinkedAccount();
        },
        [] {
            return sync::LocalOperationId{
                QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString()};
        },
        [images](QByteArray data, sync::LocalOperationId operationId,
                 runtime::CancellationToken token) -> QCoro::Task<std::string> {
            std::string picked = data.toStdString();
            co_return co_await images->start(std::move(picked), std::move(operationId),
                                             std::move(token));
        },
        [images] { images->cancel(); }, environment.taskList(nullptr).store().analytics());
}

// Runs under the key of user and workspace. It keeps a matching store, or else discards, builds,
// checks, keeps and starts one, in that order. Each wait can end with the host gone or the store
// replaced, so the state is tested again afterwards.
QCoro::Task<void> RootWorkspaceHost::prepareStore(runtime::CancellationToken token) {
    const QPointer self(this);
    const std::vector<std::string> start = preparationIdentity();
    // The same user and workspace with a store in place: the store stays, with whatever was
    // entered in it, and only the automatic invitation is requested.
    if (preparedIdentity_ == start && store_) {
        if (inputs_.autoInvite && !inputs_.isNew) {
            co_await invite();
        }
        co_return;
    }
    // The old store goes before the user is checked, so a run that ends below for want of a user
    // does not leave the earlier identity's store in use.
    discardStore();
    const auto userID = signedInUserID();
    if (!userID) {
        configurationFailed_ = true;
        Q_EMIT changed();
        co_return;
    }
    std::shared_ptr<app_composition::WorkspaceSharingStore> store = buildStore(*userID);
    // The identity is compared with the one read at the start: if the workspace went from 1 to 2
    // meanwhile, the store made for 1 is dropped here, before any screen is bound to it.
    if (preparationIdentity() != start || token.isCancelled()) {
        co_return;
    }
    // A membership to come, created or joined, starts with the name the person signed in with.
    if (const auto& user = environment_->accountLink().user(); inputs_.isNew && user) {
        store->receiveAccountDisplayName(user->displayName);
    }
    // Kept before `start()` is awaited, so that the check after the wait can tell by pointer
    // whether a later run has put another store in its place.
    keepStore(store, start);
    if (inputs_.isNew) {
        co_return;
    }
    co_await store->start();
    // `self` is tested first because `store_` may be read only while the host exists. A replaced
    // store must not go on to invite.
    if (!self || token.isCancelled() || store_ != store) {
        co_return;
    }
    if (inputs_.autoInvite) {
        co_await invite();
    }
}

QCoro::Task<void> RootWorkspaceHost::observePendingMembers(runtime::CancellationToken token) {
    const QPointer self(this);
    // Emptied before the first wait, so members of the previous workspace are not shown under the
    // next one, and the list stays empty on the early returns below.
    pendingMembers_.clear();
    Q_EMIT changed();
    const auto workspaceId = profileWorkspaceId();
    if (inputs_.isNew || !workspaceId) {
        co_return;
    }
    auto query = environment_->accountDataController->observeWorkspacePendingMembers(*workspaceId);
    if (!query) {
        co_return;
    }
    // The identity this observation belongs to. A read that arrives after the user or workspace
    // changed is answered with false and leaves `pendingMembers_` untouched.
    const std::vector<std::string> kept = preparationIdentity();
    // Named, not temporaries of the awaited call: g++ 12 destroys such a temporary twice.
    std::function<bool(std::vector<domain::WorkspacePendingMember>)> onRead =
        [self, kept](std::vector<domain::WorkspacePendingMember> members) {
            if (!self || self->preparationIdentity() != kept) {
                return false;
            }
            self->pendingMembers_ = std::move(members);
            Q_EMIT self->changed();
            return true;
        };
    QCoro::Task<void> following =
        rootFollowPendingMembers(std::move(*query), std::move(token), std::move(onRead));
    co_await std::move(following);
}

QCoro::Task<void> RootWorkspaceHost::loadInvitationPreview(runtime::CancellationToken token) {
    // A load replaced before it began would restart the preview and leave the newer load's
    // answer dropped.
    if (token.isCancelled()) {
        co_return;
    }
    // The token and the workspace identifiers are copied into locals before the wait, since
    // `setInvitationToken` can change the input while the load is running.
    if (inputs_.isNew && inputs_.invitationToken) {
        std::string invitationToken = *inputs_.invitationToken;
        std::vector<domain::WorkspaceId> workspaceIds = readyWorkspaceIds();
        co_await invitationPreview_->load(std::move(invitationToken), std::move(workspaceIds),
                                          std::move(token));
        co_return;
    }
    // Reached by a settings host, or by a new-workspace host whose token was taken away: a preview
    // of the earlier token must not carry on.
    invitationPreview_->stop();
}

// Shared path of the create and personal actions. `shared` picks the store call and is passed on
// as `createdShared`; a store that returns no workspace skips `onComplete` but still releases the
// guard.
QCoro::Task<void> RootWorkspaceHost::complete(bool shared) {
    const QPointer self(this);
    if (completionInProgress_ || !store_) {
        co_return;
    }
    // Set before the first wait: on the one main thread nothing runs between the check above and
    // this line, so a second press finds the guard up.
    completionInProgress_ = true;
    Q_EMIT changed();
    // Store and locale are taken into locals, so the calls below need no member of the host, and
    // the store survives being replaced during the wait.
    const std::shared_ptr<app_composition::WorkspaceSharingStore> store = store_;
    const rpc_contract::BootstrapLocale locale = onboardingLocale(locale_);
    std::optional<domain::WorkspaceId> created;
    if (shared) {
        created = co_await store->createSharedWorkspace(locale);
    } else {
        created = co_await store->ensurePersonalWorkspace(locale);
    }
    if (self && created && inputs_.onComplete) {
        // Copied out because the completion may destroy the host, and with it the function stored
        // in `inputs_`, while that function is still running.
        const auto onComplete = inputs_.onComplete;
        domain::WorkspaceId workspaceId = *created;
        co_await onComplete(std::move(workspaceId), shared);
    }
    // Tested again, as the host may have gone during the completion. The guard falls only here,
    // after the completion has ended.
    if (self) {
        completionInProgress_ = false;
        Q_EMIT changed();
    }
}

QCoro::Task<void> RootWorkspaceHost::submitNewSharedWorkspace() {
    co_await complete(true);
}

QCoro::Task<void> RootWorkspaceHost::startPersonalWorkspace() {
    co_await complete(false);
}

// Joins only when the preview, the host's token and the link store's pending invitation agree,
// then finishes under the same guard as `complete`.
QCoro::Task<void> RootWorkspaceHost::joinInvitation() {
    const QPointer self(this);
    app_composition::InvitationLinkStore* links = environment_->services().invitationLinks;
    const auto* ready =
        std::get_if<app_logic::InvitationPreviewState::Ready>(&invitationPreview_->state().value);
    if (ready == nullptr || !inputs_.invitationToken || links == nullptr || !store_) {
        co_return;
    }
    // `acceptInvitation` is given the store but no token, so the match is made here: with a
    // preview of invitation A and B now pending, nothing is accepted.
    const auto documentID = app_logic::InvitationPreviewLogic::documentID(*inputs_.invitationToken);
    const auto& pending = links->state().pending;
    if (!documentID || ready->document.id != *documentID || !pending ||
        pending->token != *inputs_.invitationToken) {
        co_return;
    }
    if (completionInProgress_) {
        co_return;
    }
    completionInProgress_ = true;
    Q_EMIT changed();
    const std::shared_ptr<app_composition::WorkspaceSharingStore> store = store_;
    std::optional<domain::WorkspaceId> joined = co_await links->acceptInvitation(*store);
    // With an invitation still pending after the join, the joined workspace is selected directly,
    // and emptying `joined` skips `onComplete` below.
    if (self && joined && links->state().pending) {
        app_composition::TaskListStore& taskList = environment_->taskList(nullptr).store();
        domain::WorkspaceId workspaceId = *joined;
        runtime::CancellationToken uncancelled;
        static_cast<void>(
            co_await taskList.selectWorkspaceAfterSharing(std::move(workspaceId), uncancelled));
        joined.reset();
    }
    // A joined workspace was not created by the user, so `createdShared` is false.
    if (self && joined && inputs_.onComplete) {
        const auto onComplete = inputs_.onComplete;
        domain::WorkspaceId workspaceId = *joined;
        co_await onComplete(std::move(workspaceId), false);
    }
    if (self) {
        completionInProgress_ = false;
        Q_EMIT changed();
    }
}

QCoro::Task<void> RootWorkspaceHost::invite() {
    const QPointer self(this);
    if (!store_) {
        co_return;
    }
    const std::shared_ptr<app_composition::WorkspaceSharingStore> store = store_;
    app_composition::TaskListStore& taskList = environment_->taskList(nullptr).store();
    // Looks for a profile to start from in the user's other workspaces. If the store's is A, and
    // the user has no display name in B but one in C, the membership in C is taken; the first
    // match ends both loops. It stays empty without a ready task list.
    std::optional<domain::Membership> initialProfile;
    if (const auto* ready = taskList.ready()) {
        for (const domain::Workspace& workspace : taskList.workspaces()) {
            if (store->workspaceId() == workspace.id) {
                continue;
            }
            for (const domain::Membership& membership : workspace.memberships) {
                if (membership.userId == ready->user.id && membership.profile.displayName) {
                    initialProfile = membership;
                    break;
                }
            }
            if (initialProfile) {
                break;
            }
        }
    }
    co_await store->createInvitation(std::move(initialProfile));
    // When the store asks for profile input instead, nothing is shown here. A store replaced
    // during the wait must not present its invitation either.
    if (self && store_ == store && !store->invitationProfilePresented()) {
        presentCreatedInvitation();
    }
}

void RootWorkspaceHost::presentCreatedInvitation() {
    if (!store_ || !store_->createdInvitation()) {
        return;
    }
    const auto* current = currentWorkspace();
    // The invitation has to belong to the workspace now current; one created for a workspace since
    // left is not shown.
    if (current == nullptr || store_->workspaceId() != current->workspace.id) {
        return;
    }
    const std::string url = store_->createdInvitation()->url;
    // The fresh identifier makes two presentations of the same link compare unequal, so sharing it
    // again counts as a change.
    invitation_ = WorkspaceInvitationPresentation{
        .id = QUuid::createUuid(),
        .message = l10n::WorkspaceSharing::invitationShareText(
            locale_, url, store_->createdInvitationWorkspaceName().toStdString()),
        .url = url};
    Q_EMIT changed();
    // Called last, when `invitation_` is already set and announced.
    if (inputs_.autoInvite && inputs_.onAutomaticInvitationShared) {
        inputs_.onAutomaticInvitationShared();
    }
}

void RootWorkspaceHost::clearInvitation() {
    // Signals only when there was an invitation, so closing twice emits once.
    if (invitation_) {
        invitation_.reset();
        Q_EMIT changed();
    }
}

}  // namespace quorla::app
