/*
 * Drives the new-workspace sheet, the workspace settings and invitation links from changes in the
 * environment's stores. Nearly every store signal ends in storesChanged, which takes a fresh
 * snapshot, compares it with the last one and acts only on the transitions between them. A
 * finished creation or join passes through complete, which selects the workspace and closes the
 * sheet; newWorkspaceDidDismiss then starts the invitation for a workspace created as shared. Work
 * that crosses an await holds this object weakly and checks again afterwards that its result is
 * still wanted.
 */
#include "Quorla/Root/Workspace/RootWorkspaceFlows.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

#include <QGuiApplication>
#include <QPointer>
#include <QUuid>
#include <QVariantMap>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/BootstrapStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/OnboardingStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingRPC.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/WorkspaceSharing/WorkspaceInvitationFailureLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/RootNoticeLocale.h"
#include "Quorla/Root/Workspace/RootPersonalWorkspace.h"
#include "Quorla/Root/Workspace/RootWorkspaceFeedback.h"
#include "Quorla/RootView/OwnedBy.h"
#include "Quorla/RootView/RootScreenChoice.h"
#include "Runtime/CancellationError.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Identifiers/ListManagerIdentifiers.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Navigation/TaskDetailNavigationActions.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Workspace/WorkspaceSharingCopy.h"

namespace quorla::app {
namespace {

// A match at any depth counts, not only the route on top.
template <class Case>
bool rootFlowsPathHas(const std::vector<app_logic::Route>& path) {
    return std::ranges::any_of(
        path, [](const app_logic::Route& route) { return std::holds_alternative<Case>(route); });
}

// No link store counts as no continuation, so callers need no null check of their own.
template <class Case>
bool rootFlowsContinues(const app_composition::InvitationLinkStore* links) {
    return links != nullptr && std::holds_alternative<Case>(links->state().continuation.value);
}

// The user the local account data belongs to, when it has one.
std::optional<std::string> rootFlowsLocalUser(const app_logic::AccountDataState& state) {
    // Only these two local states carry a user; any other gives nullopt, which never equals a
    // signed-in uid.
    if (const auto* none =
            std::get_if<local_db::LocalInitialTaskListState::NoWorkspaces>(&state.local.value)) {
        return none->user.id.value;
    }
    if (const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state.local.value)) {
        return ready->user.id.value;
    }
    return std::nullopt;
}

// What the root's screen choice sees of the environment's stores.
struct RootFlowsScreen {
    bool taskList = false;
    std::optional<std::string> noWorkspacesUser;
};

RootFlowsScreen rootFlowsScreen(const AppEnvironment& environment) {
    std::optional<std::string> signedIn;
    if (environment.accountLink().user()) {
        signedIn = environment.accountLink().user()->uid;
    }
    const app_logic::AccountDataScreenState accountScreen =
        environment.accountData->screenState(true);
    // onboardingShouldPresent is fixed to false, so the answer tells which screen lies beneath
    // onboarding. invitationLinkSession asks about onboarding itself before it comes here.
    const RootScreenInputs inputs{.gate = environment.updateGate->state(),
                                  .onboardingShouldPresent = false,
                                  .onboardingOperation = environment.onboarding->state().operation,
                                  .bootstrap = environment.bootstrap->state(),
                                  .accountData = environment.accountData->state(),
                                  .accountScreen = accountScreen,
                                  .signedInUID = std::move(signedIn)};
    return {.taskList = canShowTaskList(inputs), .noWorkspacesUser = noWorkspacesUserID(inputs)};
}

}  // namespace

// awaited_ is a shared cell, not a plain member: the settings hosts and the invite callbacks
// receive the same cell, so a workspace id written through one is seen by the others, and the cell
// outlives this object while they hold it.
RootWorkspaceFlows::RootWorkspaceFlows(std::shared_ptr<AppEnvironment> environment,
                                       ui::DisplaySettingsStore* displaySettings, QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      displaySettings_(displaySettings),
      awaited_(std::make_shared<std::optional<domain::WorkspaceId>>()) {
    // The first snapshot is taken before any signal is connected, so the first change has
    // something to be compared with.
    observed_ = observe();
    follow();
    // Also when first shown.
    if (auto* links = environment_->services().invitationLinks) {
        // storesChanged hands on a session only when it differs from the last one, so the starting
        // session has to be passed here.
        links->continuePending(observed_.session);
    }
}

// Cancelling does not wait for the tasks. Their coroutines may resume after this object is gone,
// which is why they test a QPointer before touching members.
RootWorkspaceFlows::~RootWorkspaceFlows() {
    cancelSelection();
    if (sharingTask_) {
        sharingTask_->cancel();
    }
}

void RootWorkspaceFlows::follow() {
    AppEnvironment& environment = *environment_;
    const auto changed = [this] { storesChanged(); };
    if (auto* navigator = environment.navigator()) {
        connect(navigator, &ui::AppNavigator::stateChanged, this, changed);
    }
    connect(environment.updateGate.get(), &app_composition::ClientUpdateGateStore::stateChanged,
            this, changed);
    connect(environment.onboarding.get(), &app_composition::OnboardingStore::stateChanged, this,
            changed);
    connect(environment.bootstrap.get(), &app_composition::BootstrapStore::stateChanged, this,
            changed);
    connect(environment.accountData.get(), &app_composition::AccountDataStore::stateChanged, this,
            changed);
    connect(environment.accountData.get(),
            &app_composition::AccountDataStore::listDeletionLimitNoticeRevisionChanged, this,
            &RootWorkspaceFlows::listDeletionRefused);
    if (auto* links = environment.services().invitationLinks) {
        connect(links, &app_composition::InvitationLinkStore::stateChanged, this, changed);
    }
    // The environment can replace its account link store. The connections move to the new one
    // before the snapshot is taken again.
    connect(&environment, &AppEnvironment::accountLinkChanged, this, [this] {
        followAccountLink();
        storesChanged();
    });
    followAccountLink();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &RootWorkspaceFlows::applicationStateChanged);
}

void RootWorkspaceFlows::followAccountLink() {
    // The old connections go first; otherwise a replaced store would keep calling in, or the same
    // store would be connected twice.
    disconnect(accountLinkUser_);
    disconnect(accountLinkState_);
    app_composition::AccountLinkStore* link = &environment_->accountLink();
    accountLinkUser_ = connect(link, &app_composition::AccountLinkStore::userChanged, this,
                               [this] { storesChanged(); });
    accountLinkState_ =
        connect(link, &app_composition::AccountLinkStore::stateChanged, this, [this] {
            Q_EMIT accountLinkStateChanged();
            storesChanged();
        });
    // A replaced store may be in another state without sending a signal of its own, so listeners
    // are told to read again.
    Q_EMIT accountLinkStateChanged();
}

RootWorkspaceFlows::Observed RootWorkspaceFlows::observe() const {
    Observed observed;
    if (const auto* navigator = environment_->navigator()) {
        observed.newWorkspacePresented = navigator->newWorkspacePresented();
        observed.joinedPath = navigator->state().path;
        const auto& detail = navigator->state().taskDetailPath;
        // The detail path is appended behind the main path, so back() is the innermost route: a
        // path of [A] with details [B, C] gives [A, B, C].
        observed.joinedPath.insert(observed.joinedPath.end(), detail.begin(), detail.end());
    }
    observed.gateReady = std::holds_alternative<app_logic::ClientUpdateGateState::Ready>(
        environment_->updateGate->state().value);
    observed.showsFirstList = showsFirstListWithoutWorkspaces();
    observed.session = invitationLinkSession();
    return observed;
}

// Acts on edges, not on states: each step needs a difference between the two snapshots, so an
// unrelated store signal changes nothing here.
void RootWorkspaceFlows::storesChanged() {
    const Observed now = observe();
    // The new snapshot is stored before any handler runs. A handler that triggers another signal
    // re-enters this method, and that inner call compares against the new snapshot instead of
    // handling the same transition again.
    const Observed before = std::exchange(observed_, now);
    AppEnvironment& environment = *environment_;
    app_composition::InvitationLinkStore* links = environment.services().invitationLinks;
    ui::AppNavigator* navigator = environment.navigator();

    if (before.newWorkspacePresented && !now.newWorkspacePresented) {
        // The selection stays stored: its completion sees that it was cancelled.
        if (selectionTask_) {
            selectionTask_->cancel();
        }
        // Passing null also cancels the store's presentation.
        setNewWorkspaceStore(nullptr);
        setNewWorkspacePath({});
    }
    if (before.joinedPath != now.joinedPath) {
        // Leaving the account-link screen that an invitation asked for abandons the invitation.
        if (!before.joinedPath.empty() &&
            std::holds_alternative<app_logic::AuthRoute>(before.joinedPath.back()) &&
            !rootFlowsPathHas<app_logic::AuthRoute>(now.joinedPath) &&
            !environment.accountLink().hasLinkedAccount() &&
            rootFlowsContinues<app_logic::InvitationLinkContinuation::AccountLink>(links)) {
            // Reached only if the auth route was the last one, is now nowhere in the path, and no
            // account was linked. After a successful link the invitation goes on.
            links->cancel();
        }
        if (!rootFlowsPathHas<app_logic::WorkspaceSettingsRoute>(now.joinedPath)) {
            // The awaited invitation belongs to the open settings. Kept past them, it would still
            // name the old workspace at the next visit.
            awaited_->reset();
            if (settingsWorkspaceStore_) {
                settingsWorkspaceStore_->cancelPresentation();
                settingsWorkspaceStore_.reset();
            }
        }
    }
    if (before.gateReady && !now.gateReady) {
        // Losing the ready gate drops both sharing stores, but the navigator's own state is left
        // alone.
        resetWorkspaceFlows();
    }
    if (!before.showsFirstList && now.showsFirstList && navigator != nullptr) {
        // No workspace exists yet, so the route names none.
        navigator->showTaskList(app_logic::TaskListRoute{
            .selection = app_logic::TaskListRoute::FirstList{}, .workspaceId = std::nullopt});
    }
    // The handlers above may have changed the session again; the newest one is handed on.
    const app_logic::InvitationLinkSession session = invitationLinkSession();
    // Compared with the session before this change, not with the snapshot taken at the top, so a
    // change made by either the stores or the handlers is passed on.
    if (session != before.session && links != nullptr) {
        // Keeps the snapshot equal to what the link store was told, so the next signal does not
        // report the same session again.
        observed_.session = session;
        links->continuePending(session);
    }
}

void RootWorkspaceFlows::listDeletionRefused() {
    const l10n::AppLocale locale = rootNoticeLocale(displaySettings_);
    showNotice(l10n::AppShell::Lists::deleteWithTasksLimitMessage(locale),
               ui::ListManagerIdentifiers::notice);
}

void RootWorkspaceFlows::showNotice(const std::string& message,
                                    const std::string_view& identifier) {
    const l10n::AppLocale locale = rootNoticeLocale(displaySettings_);
    environment_->notices->show(message, l10n::AppShell::Support::dismissLabel(locale),
                                ui::NoticeTone::error, 4000, std::string(identifier));
}

void RootWorkspaceFlows::applicationStateChanged(Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) {
        return;
    }
    if (auto* links = environment_->services().invitationLinks) {
        // Passed on even when the session is unchanged: coming back to the foreground gives a
        // pending link another try.
        links->continuePending(invitationLinkSession());
    }
}

// The order of the checks decides the answer: onboarding wins over everything, then anything not
// yet settled is loading, and only a matching user reaches one of the two ready sessions.
app_logic::InvitationLinkSession RootWorkspaceFlows::invitationLinkSession() const {
    using Session = app_logic::InvitationLinkSession;
    const AppEnvironment& environment = *environment_;
    if (environment.onboarding->shouldPresent()) {
        return Session::onboarding;
    }
    if (!std::holds_alternative<app_logic::ClientUpdateGateState::Ready>(
            environment.updateGate->state().value)) {
        return Session::loading;
    }
    const app_composition::AccountLinkStore& link = environment.accountLink();
    const RootFlowsScreen screen = rootFlowsScreen(environment);
    if (!screen.taskList && !screen.noWorkspacesUser) {
        return Session::loading;
    }
    const auto& signedIn = link.user();
    // The local data must belong to the signed-in user. With local data of user "a" while "b" is
    // signed in, or with no local user, the session stays loading, so a link does not continue
    // over another user's data.
    if (!signedIn || rootFlowsLocalUser(environment.accountData->state()) != signedIn->uid) {
        return Session::loading;
    }
    // An invitation that waits for the account link must not go on as soon as the account is
    // linked; it waits until the link store itself is ready.
    if (link.hasLinkedAccount() &&
        rootFlowsContinues<app_logic::InvitationLinkContinuation::AccountLink>(
            environment.services().invitationLinks) &&
        !std::holds_alternative<app_logic::AccountLinkState::Ready>(link.state().value)) {
        return Session::loading;
    }
    return link.hasLinkedAccount() ? Session::linkedReady : Session::anonymousReady;
}

// A pending invitation, a workspace exit in progress or an open new-workspace sheet each hold the
// first list back. Once none is left, the next run of storesChanged sees the step from false to
// true and shows the list.
bool RootWorkspaceFlows::showsFirstListWithoutWorkspaces() const {
    const AppEnvironment& environment = *environment_;
    const RootFlowsScreen screen = rootFlowsScreen(environment);
    const app_composition::InvitationLinkStore* links = environment.services().invitationLinks;
    const ui::AppNavigator* navigator = environment.navigator();
    return screen.noWorkspacesUser.has_value() && (links == nullptr || !links->state().pending) &&
           !(settingsWorkspaceStore_ && settingsWorkspaceStore_->workspaceExitInProgress()) &&
           (navigator == nullptr || !navigator->newWorkspacePresented());
}

QCoro::Task<void> RootWorkspaceFlows::ensurePersonalWorkspace(std::string userID) {
    // The flag is set before the first await, so a second call during the run returns at once.
    if (startingPersonalWorkspace_) {
        co_return;
    }
    // The caller's user may be out of date by now. An empty optional differs from every user, so a
    // screen that has workspaces also ends here.
    if (rootFlowsScreen(*environment_).noWorkspacesUser != userID) {
        co_return;
    }
    const QPointer self(this);
    startingPersonalWorkspace_ = true;
    Q_EMIT startingPersonalWorkspaceChanged();
    // Named, not temporaries of the awaited call: g++ 12 destroys such a temporary twice.
    QCoro::Task<void> run = rootEnsurePersonalWorkspace(environment_, std::move(userID),
                                                        rootNoticeLocale(displaySettings_));
    co_await std::move(run);
    // The run can outlast this object, so the flag is cleared only if it still exists.
    if (self) {
        startingPersonalWorkspace_ = false;
        Q_EMIT startingPersonalWorkspaceChanged();
    }
}

// Clears the handle as well. storesChanged only cancels and keeps the handle, because complete may
// still be waiting on it.
void RootWorkspaceFlows::cancelSelection() {
    if (selectionTask_) {
        selectionTask_->cancel();
        selectionTask_.reset();
    }
}

// Ends early, leaving the sheet as it is, when the selection fails, is cancelled or is replaced by
// a newer one.
QCoro::Task<void> RootWorkspaceFlows::complete(domain::WorkspaceId workspaceId, bool shared) {
    const QPointer self(this);
    if (selectionTask_) {
        // The newest completion wins; an earlier selection still running is given up.
        selectionTask_->cancel();
    }
    // The spawned work does not keep the environment alive before it starts; if the environment is
    // gone by then, the selection counts as failed.
    const std::weak_ptr<AppEnvironment> weak = environment_;
    const runtime::TaskHandle<bool> selection =
        runtime::spawn([weak, workspaceId](runtime::CancellationToken token) -> QCoro::Task<bool> {
            const auto environment = weak.lock();
            if (!environment) {
                co_return false;
            }
            app_composition::TaskListStore& taskList = environment->taskList(nullptr).store();
            domain::WorkspaceId selected = workspaceId;
            co_return co_await taskList.selectWorkspaceAfterSharing(std::move(selected),
                                                                    std::move(token));
        });
    // The local handle is the one awaited and checked below, since a later call may have put its
    // own into selectionTask_.
    selectionTask_ = selection;
    bool selected = false;
    try {
        selected = co_await selection.value();
    } catch (const runtime::CancellationError&) {
        co_return;
    }
    // The cancel state is asked for separately, because a cancel that comes late need not surface
    // as an exception.
    if (!self || !selected || selection.isCancelled()) {
        co_return;
    }
    ui::AppNavigator* navigator = environment_->navigator();
    // The user may have closed the sheet during the selection; then there is nothing left to
    // finish.
    if (navigator == nullptr || !navigator->newWorkspacePresented()) {
        co_return;
    }
    if (shared) {
        // Only noted here. The invitation is made in newWorkspaceDidDismiss, so its share prompt
        // does not compete with the sheet that is still open.
        pendingCreatedInvitation_ = workspaceId;
    } else {
        const app_composition::InvitationLinkStore* links =
            environment_->services().invitationLinks;
        // For an unshared workspace, a link that is still pending keeps the sheet open and the
        // list as it was.
        if (links != nullptr && links->state().pending) {
            co_return;
        }
        pendingCreatedInvitation_.reset();
    }
    navigator->showTaskList(app_logic::TaskListRoute{
        .selection = app_logic::TaskListRoute::FirstList{}, .workspaceId = workspaceId.value});
    // Comes last: closing makes storesChanged cancel the selection, which by now has finished and
    // been used.
    navigator->setNewWorkspacePresented(false);
}

void RootWorkspaceFlows::newWorkspaceDidDismiss() {
    app_composition::InvitationLinkStore* links = environment_->services().invitationLinks;
    // Closing the sheet abandons a join that was under way in it.
    if (std::holds_alternative<app_logic::ClientUpdateGateState::Ready>(
            environment_->updateGate->state().value) &&
        rootFlowsContinues<app_logic::InvitationLinkContinuation::Joining>(links)) {
        links->cancel();
    }
    setNewWorkspacePath({});
    // A selection still running would otherwise carry on for a sheet that no longer exists.
    cancelSelection();
    if (pendingCreatedInvitation_) {
        // Taken out in the same step, so a second dismissal does not create a second invitation.
        domain::WorkspaceId workspaceId = *std::exchange(pendingCreatedInvitation_, std::nullopt);
        sharingTask_ = runtime::spawn(
            [self = QPointer(this), workspaceId = std::move(workspaceId)]() -> QCoro::Task<void> {
                if (self) {
                    co_await self->shareCreatedWorkspaceInvitation(workspaceId);
                }
            });
    }
}

// Creates the invitation on the server, then either publishes it for the share prompt, opens the
// settings when an account must be linked first, or shows one error notice.
QCoro::Task<void> RootWorkspaceFlows::shareCreatedWorkspaceInvitation(
    domain::WorkspaceId workspaceId) {
    const QPointer self(this);
    // Held strongly through the call, because the check afterwards reads the environment even if
    // this object has been destroyed.
    const std::shared_ptr<AppEnvironment> environment = environment_;
    app_composition::TaskListStore& taskList = environment->taskList(nullptr).store();
    const auto* ready = taskList.ready();
    // The list must already show the created workspace; if the user has moved elsewhere, no
    // invitation is made.
    if (ready == nullptr || ready->workspace.id != workspaceId) {
        co_return;
    }
    // The name is copied, as is the uid below, because the store's state can be replaced while the
    // call runs.
    const std::string workspaceName = ready->workspace.name;
    const auto& user = environment->accountLink().user();
    if (!user || user->uid != ready->user.id.value) {
        co_return;
    }
    const std::string userID = user->uid;
    const auto rpc = std::make_shared<app_composition::WorkspaceSharingRPC>(
        environment->featureRPCFactory()(*environment, std::nullopt));
    std::optional<app_logic::WorkspaceSharingInvitation> invitation;
    std::exception_ptr failure;
    try {
        QCoro::Task<app_logic::WorkspaceSharingInvitation> call =
            rpc->createInvitation(workspaceId, std::nullopt, std::nullopt);
        invitation = co_await std::move(call);
    } catch (...) {
        // Kept instead of handled in place, so success and failure both pass the stillShown check
        // before anything appears.
        failure = std::current_exception();
    }
    // Dropped without a word once the user, the workspace or this task changed.
    const auto stillShown = [&] {
        const auto& now = environment->accountLink().user();
        const auto* shown = taskList.ready();
        // self is tested before its members are read; the order of these operands matters.
        return self && !(self->sharingTask_ && self->sharingTask_->isCancelled()) && now &&
               now->uid == userID && shown != nullptr && shown->workspace.id == workspaceId;
    };
    if (!stillShown()) {
        co_return;
    }
    const l10n::AppLocale locale = rootNoticeLocale(displaySettings_);
    if (invitation) {
        createdInvitation_ =
            WorkspaceInvitationPresentation{.id = QUuid::createUuid(),
                                            .message = l10n::WorkspaceSharing::invitationShareText(
                                                locale, invitation->url, workspaceName),
                                            .url = invitation->url};
        Q_EMIT createdInvitationChanged();
        co_return;
    }
    const auto key = app_logic::WorkspaceInvitationFailureLogic::feedbackKey(failure);
    // A failure without a feedback key ends silently.
    if (!key) {
        co_return;
    }
    if (*key == app_logic::WorkspaceSharingFeedbackKey::linkRequired) {
        // Not a failure: the settings invite by themselves once linked.
        *awaited_ = workspaceId;
        // The id is written before navigating, so it is in place when the settings open. The path
        // then contains the settings route, so storesChanged does not clear it.
        if (auto* navigator = environment->navigator()) {
            navigator->navigate(app_logic::WorkspaceSettingsRoute{});
        }
        co_return;
    }
    showNotice(ui::WorkspaceSharingCopy::feedback(*key, locale),
               ui::AppShellIdentifiers::taskListNotice);
}

// Each store's presentation is cancelled before it is let go, and clearing the path and the
// new-workspace store tells listeners.
void RootWorkspaceFlows::resetWorkspaceFlows() {
    setNewWorkspacePath({});
    setNewWorkspaceStore(nullptr);
    if (settingsWorkspaceStore_) {
        settingsWorkspaceStore_->cancelPresentation();
        settingsWorkspaceStore_.reset();
    }
}

void RootWorkspaceFlows::setNewWorkspaceStore(
    std::shared_ptr<app_composition::WorkspaceSharingStore> store) {
    if (store == newWorkspaceStore_) {
        return;
    }
    // Cancelled only when the store is cleared. Replacing one store with another leaves the old
    // one's presentation alone.
    if (newWorkspaceStore_ && !store) {
        newWorkspaceStore_->cancelPresentation();
    }
    newWorkspaceStore_ = std::move(store);
    Q_EMIT newWorkspaceStoreChanged();
}

void RootWorkspaceFlows::setNewWorkspacePath(std::vector<app_logic::Route> path) {
    // An equal path emits nothing, so a view that writes back the path it was just given does not
    // start a loop.
    if (path == newWorkspacePath_) {
        return;
    }
    newWorkspacePath_ = std::move(path);
    Q_EMIT newWorkspacePathChanged();
}

QList<ui::RouteValue> RootWorkspaceFlows::newWorkspacePathValues() const {
    QList<ui::RouteValue> values;
    for (const app_logic::Route& route : newWorkspacePath_) {
        values.append(ui::RouteValue(route));
    }
    return values;
}

void RootWorkspaceFlows::setNewWorkspacePathValues(const QList<ui::RouteValue>& path) {
    std::vector<app_logic::Route> routes;
    for (const ui::RouteValue& value : path) {
        routes.push_back(value.route());
    }
    setNewWorkspacePath(std::move(routes));
}

void RootWorkspaceFlows::pushNewWorkspaceAuth() {
    // Edited as a copy: changing the member directly would make the setter see equal paths and
    // skip the signal.
    std::vector<app_logic::Route> path = newWorkspacePath_;
    path.emplace_back(app_logic::AuthRoute{});
    setNewWorkspacePath(std::move(path));
}

void RootWorkspaceFlows::popNewWorkspaceRoute() {
    // Popping an empty path does nothing, as pop_back on an empty vector is undefined.
    if (!newWorkspacePath_.empty()) {
        std::vector<app_logic::Route> path = newWorkspacePath_;
        path.pop_back();
        setNewWorkspacePath(std::move(path));
    }
}

bool RootWorkspaceFlows::accountLinkReady() const {
    return std::holds_alternative<app_logic::AccountLinkState::Ready>(
        environment_->accountLink().state().value);
}

QVariant RootWorkspaceFlows::createdInvitationValue() const {
    if (!createdInvitation_) {
        // An invalid QVariant stands for no invitation.
        return {};
    }
    return QVariantMap{
        {QStringLiteral("message"), QString::fromStdString(createdInvitation_->message)},
        {QStringLiteral("url"), QString::fromStdString(createdInvitation_->url)}};
}

void RootWorkspaceFlows::closeCreatedInvitation() {
    if (createdInvitation_) {
        createdInvitation_.reset();
        Q_EMIT createdInvitationChanged();
    }
}

QObject* RootWorkspaceFlows::makeNewWorkspaceFeedback(QObject* owner) {
    auto* feedback = new RootWorkspaceFeedback(
        {.notices = environment_->notices.get(),
         .onLink =
             [self = QPointer(this)] {
                 // The feedback object can outlive this one, so the callback checks before pushing
                 // the auth route.
                 if (self) {
                     self->pushNewWorkspaceAuth();
                 }
             },
         .locale = [displaySettings =
                        displaySettings_] { return rootNoticeLocale(displaySettings); }});
    // With the feedback as context object, the connection ends when either side is destroyed, so
    // the captured pointers stay valid whenever it runs.
    connect(this, &RootWorkspaceFlows::newWorkspaceStoreChanged, feedback,
            [this, feedback] { feedback->setStore(newWorkspaceStore_); });
    // The signal reports only later changes, so the current store is passed once by hand.
    feedback->setStore(newWorkspaceStore_);
    return ownedBy(feedback, owner);
}

// Hosts made here report back through two callbacks: the finished workspace goes to complete, and
// the sharing store goes to setNewWorkspaceStore, which informs the feedback. Both do nothing once
// this object is gone.
MakeRootWorkspaceHost RootWorkspaceFlows::newWorkspaceHosts() {
    const QPointer self(this);
    return rootNewWorkspaceHosts(
        *environment_,
        [self](domain::WorkspaceId workspaceId, bool shared) -> QCoro::Task<void> {
            if (self) {
                co_await self->complete(std::move(workspaceId), shared);
            }
        },
        [self](const std::shared_ptr<app_composition::WorkspaceSharingStore>& store) {
            if (self) {
                self->setNewWorkspaceStore(store);
            }
        });
}

MakeRootWorkspaceHost RootWorkspaceFlows::settingsHosts() {
    const QPointer self(this);
    return rootWorkspaceSettingsHosts(
        *environment_, displaySettings_, awaited_,
        [self](const std::shared_ptr<app_composition::WorkspaceSharingStore>& store) {
            if (self) {
                // Assigned without a signal. The store is kept so that leaving the settings can
                // cancel its presentation and a running workspace exit can hold back the first
                // list.
                self->settingsWorkspaceStore_ = store;
            }
        });
}

std::function<void()> RootWorkspaceFlows::inviteMembers() {
    return rootInviteMembers(*environment_, awaited_);
}

// Captures the weak environment and the shared cell instead of this object, so the callback may be
// kept longer than the flows and does nothing once the environment is gone.
std::function<void()> RootWorkspaceFlows::inviteMembersFromTaskDetail() {
    const std::weak_ptr<AppEnvironment> weak = environment_;
    const RootAwaitedInvitation awaited = awaited_;
    return [weak, awaited] {
        const auto environment = weak.lock();
        if (!environment) {
            return;
        }
        // The inner callback refers to locals of this call, so actions must be used here and not
        // stored.
        const ui::TaskDetailNavigationActions actions{
            .navigator = environment->navigator(), .prepareInvitation = [&environment, &awaited] {
                const auto* ready = environment->taskList(nullptr).store().ready();
                if (ready == nullptr) {
                    // Without a ready workspace the cell keeps its value and the caller is told
                    // that nothing was prepared.
                    return false;
                }
                *awaited = ready->workspace.id;
                return true;
            }};
        actions.inviteMembers();
    };
}

}  // namespace quorla::app
