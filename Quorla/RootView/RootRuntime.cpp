/*
 * Builds the objects behind the root window over one shared environment and wires them to each
 * other. make installs the account purges, then the constructor creates the flows, content,
 * effects and hosts in member order, since later ones borrow from earlier ones, and its body adds
 * the links that need them all built. User actions come back through callbacks: the destinations
 * call signOut and deleteAccount here. When the environment announces a replaced account link,
 * sign-out or user config store, the connections hand on the new one. Teardown first detaches the
 * content from what it borrowed.
 */
#include "Quorla/RootView/RootRuntime.h"

#include <optional>
#include <string>
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountExit/AccountDeletionSessionStore.h"
#include "AppComposition/AccountExit/AccountDeletionStore.h"
#include "AppComposition/AccountExit/AccountExitRecovery.h"
#include "AppComposition/AccountExit/SignOutStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/Analytics/ProductAnalyticsStore.h"
#include "AppComposition/BootstrapStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/OnboardingStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/Bootstrap/BootstrapResult.h"
#include "AppLogic/Onboarding/OnboardingState.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/ApplicationLifecycle/NotificationLifecycle.h"
#include "Quorla/QuorlaApp/NotificationApplicationDelegate.h"
#include "Quorla/Root/Analytics/RootProductAnalyticsHost.h"
#include "Quorla/Root/Attachments/RootAttachmentComposition.h"
#include "Quorla/Root/LegacyMigration/RootLegacyMigrationHostFactory.h"
#include "Quorla/Root/RootNoticeLocale.h"
#include "Quorla/Root/RootPurge.h"
#include "Quorla/Root/Settings/RootAnnouncementsHost.h"
#include "Quorla/Root/Settings/RootSupportRequestClient.h"
#include "Quorla/Root/Settings/RootUserConfigHost.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHostFactory.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"
#include "Quorla/Root/TaskList/RootTaskListHostFactory.h"
#include "Quorla/Root/Workspace/RootWorkspaceFlows.h"
#include "Quorla/RootView/LiveRootEffects.h"
#include "Quorla/RootView/RootAccountDeletion.h"
#include "Quorla/RootView/RootAccountFlows.h"
#include "Quorla/RootView/RootContentModel.h"
#include "Quorla/RootView/RootDestinationsModel.h"
#include "Quorla/RootView/RootScreenIdentifier.h"
#include "Quorla/RootView/RootSignOut.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app {
namespace {

RootContentModel::Actions contentActions(const std::shared_ptr<AppEnvironment>& environment,
                                         RootWorkspaceFlows* flows) {
    // The actions hold the environment weakly, so keeping an action does not extend its life. The
    // coroutines that use it lock it into the local held, which lives in the coroutine frame and
    // so keeps the environment alive across the co_await. Once the environment is gone they do
    // nothing.
    const std::weak_ptr<AppEnvironment> weak = environment;
    return {
        .resumeAccountExit = [weak]() -> QCoro::Task<void> {
            if (const auto held = weak.lock()) {
                co_await held->accountExit->resume();
            }
        },
        .retryOnboarding = [weak]() -> QCoro::Task<std::optional<app_logic::BootstrapResult>> {
            if (const auto held = weak.lock()) {
                co_return co_await held->retryOnboarding();
            }
            co_return std::nullopt;
        },
        .startOnboarding = [weak](app_logic::OnboardingMethod method) -> QCoro::Task<void> {
            if (const auto held = weak.lock()) {
                co_await held->startOnboarding(std::move(method));
            }
        },
        .ensurePersonalWorkspace = [flows =
                                        QPointer(flows)](std::string userID) -> QCoro::Task<void> {
            // The QPointer turns null when the flows object is destroyed, so a later call ends
            // without touching it. It does not own the flows; the root does.
            if (flows) {
                co_await flows->ensurePersonalWorkspace(std::move(userID));
            }
        },
        .appleSignInAvailable = environment->appleSignInAvailable,
        .googleSignInNeedsCloudConfiguration = environment->googleSignInNeedsCloudConfiguration,
    };
}

RootAccountFlows::Inputs accountFlowInputs(const std::shared_ptr<AppEnvironment>& environment,
                                           ui::DisplaySettingsStore* displaySettings) {
    // Borrowed: environment_ is declared before accountFlows_, so the root gives up its
    // environment reference only after the flows holding these pointers are gone.
    AppEnvironment* held = environment.get();
    // Each deletion run keeps the environment for its steps, even past the root's end.
    return {
        .navigator = held->navigator(),
        .notices = held->notices.get(),
        .analytics =
            [held, displaySettings] { return held->taskList(displaySettings).store().analytics(); },
        .appleAvailable = held->appleSignInAvailable,
        .deletion =
            [environment, displaySettings] {
                // kept is a reference, but capturing it by copy below copies the shared_ptr
                // itself, so each closure owns a share of the environment, independent of this
                // lambda and its captures.
                const std::shared_ptr<AppEnvironment>& kept = environment;
                RootAccountDeletionInputs inputs{
                    .store = [kept] { return kept->accountDeletion->store(); },
                    .prepare = [kept]()
                        -> QCoro::Task<std::shared_ptr<app_composition::AccountDeletionStore>> {
                        // The user is read when prepare runs, not when the inputs are built. With
                        // nobody signed in, prepare gets nullopt in place of a uid.
                        const auto user = kept->authentication->currentUser();
                        co_return co_await kept->accountDeletion->prepare(
                            user ? std::optional(user->uid) : std::nullopt);
                    },
                    .notices = kept->notices.get(),
                    .locale = rootNoticeLocale(displaySettings),
                    // As after a sign-out, so onboarding starts over.
                    .onSignedOut = [kept] { kept->finishAccountExit(); },
                };
                return inputs;
            },
    };
}

LiveRootEffects::Inputs effectInputs(
    const std::shared_ptr<AppEnvironment>& environment,
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics, RootUserConfigHost* userConfig,
    NotificationLifecycle* notifications) {
    const std::weak_ptr<AppEnvironment> weak = environment;
    return {
        .updateGate = environment->updateGate.get(),
        .lifecycle = environment->lifecycle.get(),
        .navigator = environment->navigator(),
        .analytics = std::move(analytics),
        .ensureAccountStarted = [weak]() -> QCoro::Task<void> {
            if (const auto held = weak.lock()) {
                co_await held->ensureAccountStarted();
            }
        },
        .prepareDeletion = [weak](std::optional<std::string> userID) -> QCoro::Task<void> {
            if (const auto held = weak.lock()) {
                // The returned store is not needed here: this step only gets the deletion ready,
                // and a deletion run fetches the store itself through accountDeletion.
                static_cast<void>(co_await held->accountDeletion->prepare(std::move(userID)));
            }
        },
        .observeAnnouncements = {},
        .userConfig = userConfig,
        .notifications = notifications,
    };
}

}  // namespace

void configureRootRuntime(AppEnvironment& environment) {
    connectAttachmentCacheComposition(environment);
    // weak_from_this yields a usable pointer only if a shared_ptr already owns the environment, as
    // in make. The purges are installed on stores the environment holds, so a strong pointer in
    // them would form a cycle that keeps the environment from being freed.
    const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
    environment.accountDeletion->configureLocalPurge(rootAccountDeletionPurge(weak));
    environment.accountExit->configureLocalPurge(rootExitRecoveryPurge(weak));
}

std::unique_ptr<RootRuntime> RootRuntime::make(
    std::shared_ptr<AppEnvironment> environment, ui::DisplaySettingsStore* displaySettings,
    std::shared_ptr<app_composition::ProductAnalyticsStore> analytics,
    std::shared_ptr<NotificationApplicationDelegate> delegate) {
    // This has to come before the std::move below, which empties the parameter. It also puts the
    // purges in place before the root's objects are built.
    configureRootRuntime(*environment);
    return std::unique_ptr<RootRuntime>(new RootRuntime(std::move(environment), displaySettings,
                                                        std::move(analytics), std::move(delegate)));
}

// Initialisers run in the header's declaration order, which carries dependencies: environment_
// empties the parameter, so the rest read the member; the content and the task list borrow from
// workspaceFlows_, and the effects from userConfig_ and notifications_. Reordering the members in
// the header can therefore use one before it is built. analytics is copied into the effects, not
// moved, because the analytics host is still to be made from it.
RootRuntime::RootRuntime(std::shared_ptr<AppEnvironment> environment,
                         ui::DisplaySettingsStore* displaySettings,
                         std::shared_ptr<app_composition::ProductAnalyticsStore> analytics,
                         std::shared_ptr<NotificationApplicationDelegate> delegate)
    : environment_(std::move(environment)),
      workspaceFlows_(std::make_unique<RootWorkspaceFlows>(environment_, displaySettings)),
      userConfig_(std::make_unique<RootUserConfigHost>(
          *environment_, RootUserConfigHost::Inputs{.displaySettings = displaySettings})),
      accountFlows_(
          std::make_unique<RootAccountFlows>(accountFlowInputs(environment_, displaySettings))),
      notifications_(std::make_unique<NotificationLifecycle>(
          *environment_, NotificationLifecycle::Inputs{.delegate = std::move(delegate),
                                                       .displaySettings = displaySettings})),
      content_(std::make_unique<RootContentModel>(
          RootContentModel::Stores{
              .updateGate = environment_->updateGate.get(),
              .onboarding = environment_->onboarding.get(),
              .bootstrap = environment_->bootstrap.get(),
              .accountData = environment_->accountData.get(),
              .accountLink = &environment_->accountLink(),
              .notices = environment_->notices.get(),
              .navigator = environment_->navigator(),
              .settingsData = environment_->settingsData.get(),
              .taskDetail = rootTaskDetailHosts(*environment_, displaySettings,
                                                workspaceFlows_->inviteMembersFromTaskDetail()),
              .legacyMigration = rootLegacyMigrationHosts(*environment_)},
          contentActions(environment_, workspaceFlows_.get()))),
      effects_(std::make_unique<LiveRootEffects>(
          effectInputs(environment_, analytics, userConfig_.get(), notifications_.get()))),
      analytics_(analytics
                     ? std::make_unique<RootProductAnalyticsHost>(RootProductAnalyticsHost::Inputs{
                           .analytics = analytics,
                           .settingsData = environment_->settingsData.get(),
                           .notices = environment_->notices.get(),
                           .noticeLocale =
                               [displaySettings] { return rootNoticeLocale(displaySettings); }})
                     : nullptr),
      taskList_(makeRootTaskListHost(
          *environment_, {.displaySettings = displaySettings,
                          .onInviteMembers = workspaceFlows_->inviteMembers(),
                          .announcements = nullptr,
                          .userConfig = nullptr,
                          .workspaceBackgrounds = environment_->workspaceBackgrounds.get()})) {
    // The task list host is built after the content, which therefore receives it here and not in
    // its constructor.
    content_->setTaskList(taskList_.get());
    AppEnvironment* held = environment_.get();
    effects_->setAccountLink(&held->accountLink());
    effects_->setSignOut(held->signOut());
    content_->destinations()->setSignOut(held->signOut());
    content_->destinations()->setStartSignOut([this] { signOut(); });
    content_->destinations()->setAccountDeletion(held->accountDeletion.get());
    content_->destinations()->setDeleteAccount([this] { return deleteAccount(); });
    accountFlows_->setAccountLink(&held->accountLink());
    content_->destinations()->setAccountFlows(accountFlows_.get());
    content_->destinations()->setAnnouncements(held->announcements.get());
    content_->destinations()->setUserConfig(held->userConfigStore());
    content_->destinations()->setDisplaySettings(displaySettings);
    content_->destinations()->setSupportClients(
        rootSupportRequestClients(*held, &held->taskList(displaySettings).store()));
    // Each call makes a fresh host and the root keeps no pointer to it, so whoever calls the
    // factory takes charge of it.
    content_->destinations()->setAnnouncementsHosts(
        [held]() -> QObject* { return new RootAnnouncementsHost(*held); });
    content_->destinations()->setNewWorkspaceHosts(workspaceFlows_->newWorkspaceHosts());
    content_->destinations()->setWorkspaceSettingsHosts(workspaceFlows_->settingsHosts());
    content_->destinations()->setWorkspaceFlows(workspaceFlows_.get());
    // These three were given the address of the old store, so they have to move to the new one
    // together. With this as the context object the connection ends with the root, which matters
    // because the environment is shared and may outlive it.
    connect(held, &AppEnvironment::accountLinkChanged, this, [this, held] {
        content_->setAccountLink(&held->accountLink());
        effects_->setAccountLink(&held->accountLink());
        accountFlows_->setAccountLink(&held->accountLink());
    });
    connect(held, &AppEnvironment::userConfigStoreChanged, this,
            [this, held] { content_->destinations()->setUserConfig(held->userConfigStore()); });
    // signOut itself needs no update here, since its task asks the environment for the store when
    // it needs one.
    connect(held, &AppEnvironment::signOutChanged, this, [this, held] {
        effects_->setSignOut(held->signOut());
        content_->destinations()->setSignOut(held->signOut());
    });
    connect(content_.get(), &RootContentModel::screenChanged, this, &RootRuntime::screenChanged);
}

// Members are destroyed in reverse order after this body, so taskList_ goes before content_, while
// workspaceFlows_ and environment_ go after it. signOutTask_ is not cancelled here; its inputs
// share ownership of the environment and do not refer to the root.
RootRuntime::~RootRuntime() {
    // The content lets go of the host before the host goes.
    content_->setTaskList(nullptr);
    content_->destinations()->setWorkspaceFlows(nullptr);
    // The root content disappears.
    workspaceFlows_->resetWorkspaceFlows();
}

void RootRuntime::signOut() {
    // One sign-out at a time: a second call while the first still runs returns at once. A finished
    // handle does not block, so after a failed attempt the next call starts a new task.
    if (signOutTask_ && !signOutTask_->isFinished()) {
        return;
    }
    // The task keeps the environment for its steps, even past the root's end.
    const std::shared_ptr<AppEnvironment> held = environment_;
    // Nothing in the inputs captures this. The locale is read from the content now, before the
    // task starts, because the content may be gone later; the store and the signed-in check are
    // closures, looked up when the task asks for them.
    RootSignOutInputs inputs{
        .signOutStore = [held]() -> app_composition::SignOutStore& {
            return held->signOutStore(rootSignOutPurge(held));
        },
        .notices = held->notices.get(),
        .locale = content_->locale(),
        .someoneSignedIn = [held] { return held->authentication->currentUser().has_value(); },
        .finishAccountExit = [held] { held->finishAccountExit(); },
    };
    signOutTask_ = runtime::spawn([inputs = std::move(inputs)] { return runRootSignOut(inputs); });
}

QCoro::Task<void> RootRuntime::deleteAccount() {
    return accountFlows_->deleteAccount();
}

QString RootRuntime::screenIdentifier() const {
    const std::string_view identifier = rootScreenIdentifier(content_->screen());
    // A string_view need not end in a null character, so the length is passed along, and fromUtf8
    // copies the bytes into the returned string.
    return QString::fromUtf8(identifier.data(), static_cast<qsizetype>(identifier.size()));
}

}  // namespace quorla::app
