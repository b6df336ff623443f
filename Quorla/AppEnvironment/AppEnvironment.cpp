/*
 * Builds the application's object graph and runs the flows that cross its parts: account start,
 * onboarding, sign-out, account linking and invitation links. The constructor wires the members
 * through the factories below, which read the half-built environment and so depend on the order of
 * the members. RPC errors run through the session scope to the notice presentation; demands for a
 * client update run through a relay to the update gate. Callbacks that may outlive their target
 * mostly hold it weakly and do nothing once it is gone. `create` is the way in, because several
 * methods need the environment to be owned by a shared pointer.
 */
#include "Quorla/AppEnvironment/AppEnvironment.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

#include <QDBusConnection>
#include <QPointer>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountData/AccountWorkspaceSelectionDefaults.h"
#include "AppComposition/AccountExit/AccountDeletionSessionStore.h"
#include "AppComposition/AccountExit/AccountDeletionStore.h"
#include "AppComposition/AccountExit/AccountExitAuthentication.h"
#include "AppComposition/AccountExit/AccountExitNotifications.h"
#include "AppComposition/AccountExit/AccountExitProgressStore.h"
#include "AppComposition/AccountExit/AccountExitRecovery.h"
#include "AppComposition/AccountExit/RootAccountStartup.h"
#include "AppComposition/AccountExit/SignOutStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/AccountSession/AccountDataSessionFactory.h"
#include "AppComposition/AccountSession/SystemUUIDGenerator.h"
#include "AppComposition/Analytics/ProductAnalyticsRelay.h"
#include "AppComposition/BootstrapStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/LocalFirstBootstrapProbe.h"
#include "AppComposition/LocalMCP/LocalMCPCallGate.h"
#include "AppComposition/LocalMCP/LocalMCPLifecycleController.h"
#include "AppComposition/LocalMCP/LocalMCPLimitValues.h"
#include "AppComposition/LocalMCP/LocalMCPToolExecutor.h"
#include "AppComposition/LocalMCP/PreferencesLocalMCPQuotaPreferences.h"
#include "AppComposition/Notifications/NotificationStore.h"
#include "AppComposition/OnboardingStore.h"
#include "AppComposition/PreferencesOnboardingCompletionPersistence.h"
#include "AppComposition/RootAccountSwitch.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigLocalSource.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppComposition/StartUp/AnnouncementsStore.h"
#include "AppComposition/TaskList/PortalReduceMotionSource.h"
#include "AppComposition/TaskList/RPCAIExtractionClient.h"
#include "AppComposition/Widget/DBusWidgetTimelineCenter.h"
#include "AppComposition/Widget/WidgetDatabaseSessionBridge.h"
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"
#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Account/Authentication/AuthenticationProviderIDs.h"
#include "AppLogic/Account/Authentication/FederatedAccountAuth.h"
#include "AppLogic/Account/Authentication/FederatedCredentialProviders.h"
#include "AppLogic/Account/Deletion/AccountDeletionAuthentication.h"
#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/Account/SignOut/SignOutController.h"
#include "AppLogic/Bootstrap/AuthenticatedAccountBootstrap.h"
#include "AppLogic/Bootstrap/BootstrapController.h"
#include "AppLogic/ClientUpdate/ClientUpdateGate.h"
#include "AppLogic/ClientUpdate/LaunchAppController.h"
#include "AppLogic/ClientUpdate/PersistentClientUpdatePolicy.h"
#include "AppLogic/Onboarding/OnboardingController.h"
#include "AppLogic/RPC/ClientUpdateReportingRPC.h"
#include "AppLogic/RPCPolicy/RPCErrorSessionScope.h"
#include "Files/AttachmentImageCompressor.h"
#include "Files/DirectoryWorkspaceBackgroundImageFiles.h"
#include "Files/HTTPSAnnouncementSource.h"
#include "Files/PreferencesAnnouncementCache.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"
#include "FirebaseAdapters/Readers/FirestoreSyncSource.h"
#include "FirebaseAdapters/SignIn/AppleCredentialProvider.h"
#include "FirebaseAdapters/SignIn/BrowserWebAuthentication.h"
#include "FirebaseAdapters/SignIn/GoogleCredentialProvider.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"
#include "Persistence/UserConfig/UserConfigAccountSession.h"
#include "Quorla/AppEnvironment/AccountDeletionComposition.h"
#include "Quorla/AppEnvironment/AccountExitAnnouncer.h"
#include "Quorla/AppEnvironment/AccountIDTokenProvider.h"
#include "Quorla/AppEnvironment/ActionLocaleReadingHint.h"
#include "Quorla/AppEnvironment/ClientUpdateRelay.h"
#include "Quorla/AppEnvironment/LocalMCPWiring.h"
#include "Quorla/AppEnvironment/OnboardingLocale.h"
#include "Quorla/AppEnvironment/RPCNoticePresentation.h"
#include "Quorla/AppEnvironment/SessionTransports.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/AppEnvironment/UnavailableCredentialProvider.h"
#include "Quorla/AppEnvironment/UnconfiguredAttachmentPorts.h"
#include "Quorla/ApplicationLifecycle/ApplicationLifecycle.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "Runtime/Clock.h"
#include "Runtime/MainQueue.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/LocalMCP/LocalMCPSettingsAvailability.h"
#include "UI/LocalMCP/LocalMCPSettingsStore.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeItemAnnouncer.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Notices/SystemNoticeClock.h"
#include "UI/Settings/Data/InMemoryAnalyticsConsentStore.h"
#include "UI/Settings/Data/SettingsDataStore.h"

namespace quorla::app {
namespace {

// Long enough to be read: it tells why the tasks are loading again.
constexpr double kDamagedDatabaseNoticeMilliseconds = 12000;

// Whole seconds since 1970, the fraction cut off.
domain::Instant wholeSeconds(const runtime::Clock& clock) {
    // The cast comes before the division, so this is integer arithmetic: 1,999 ms gives 1 second.
    // A negative reading is cut towards zero, -1,500 ms giving -1.
    return domain::Instant{.seconds = static_cast<std::int64_t>(clock.nowMilliseconds()) / 1000,
                           .nanoseconds = 0};
}

std::shared_ptr<RPCNoticePresentation> makeNoticePresentation(
    ui::NoticeStore* notices, const AppEnvironment::Services& services,
    const std::shared_ptr<firebase_adapters::FirebaseAuthAdapter>& authentication) {
    return std::make_shared<RPCNoticePresentation>(notices, services.interfaceLocale,
                                                   currentUserOf(authentication));
}

std::shared_ptr<app_logic::RPCErrorSessionScope> makeErrorSession(
    const std::shared_ptr<RPCNoticePresentation>& presentation,
    const std::shared_ptr<firebase_adapters::FirebaseAuthAdapter>& authentication) {
    // The scope's callbacks do not keep the presentation alive. After it is destroyed, notices and
    // invalidations that still arrive are dropped.
    const std::weak_ptr<RPCNoticePresentation> weak = presentation;
    return app_logic::RPCErrorSessionScope::create({
        .currentUserID = currentUserOf(authentication),
        .onNotice =
            [weak](const app_logic::RPCErrorNotice& notice) {
                if (const auto shown = weak.lock()) {
                    shown->onNotice(notice);
                }
            },
        .onInvalidate =
            [weak] {
                if (const auto shown = weak.lock()) {
                    shown->onInvalidate();
                }
            },
    });
}

// The launch client's errors are shown as they are, on the main thread.
rpc::MakeRPCNoticeHandler launchHandlers(const std::shared_ptr<RPCNoticePresentation>& shown) {
    // Each request for a handler gets a fresh one, and each handler carries its own weak pointer,
    // so a launch call still in flight does not prolong the presentation's life.
    return [weak = std::weak_ptr(shown)]() -> QCoro::Task<app_logic::RPCNoticeHandler> {
        co_return [weak](app_logic::RPCErrorNotice notice) -> QCoro::Task<void> {
            // The presentation is locked after this wait and not before it, so one destroyed in
            // the meantime is noticed and not held.
            co_await runtime::yieldToLoop();
            if (const auto presentation = weak.lock()) {
                presentation->showLaunchError(notice);
            }
        };
    };
}

app_logic::ClientUpdateReportingRPC::UpdateRequiredCallback toRelay(
    const std::shared_ptr<ClientUpdateRelay>& relay) {
    return
        [weak = std::weak_ptr(relay)](app_logic::ClientUpdatePolicy policy) -> QCoro::Task<void> {
            // `held` lives in the coroutine's frame and so keeps the relay alive until the report
            // has finished. A policy that arrives after the relay is gone is dropped.
            if (const auto held = weak.lock()) {
                co_await held->report(std::move(policy));
            }
        };
}

std::shared_ptr<app_logic::TaskAppRPC> makeApplicationRPC(
    const AppEnvironment& environment, const AppEnvironment::Services& services,
    const std::shared_ptr<ClientUpdateRelay>& relay) {
    // Reads the configuration, the authentication, the metadata provider and the error session
    // from the environment, which must all be initialised by now. Errors count for whoever is
    // signed in when they occur, unlike those of the account sessions' clients, which are tied to
    // one user.
    auto transport = std::make_shared<rpc::TaskAppServiceTransport>(
        environment.runtimeConfig.serverBaseURL, environment.authentication,
        environment.metadataProvider, services.makeHttpClient(),
        sessionHandlers(environment.rpcErrorSession, currentUserOf(environment.authentication)));
    // Demands for an update go to the relay because the update gate is built later than this
    // client; the constructor's body joins the two.
    return std::make_shared<app_logic::ClientUpdateReportingRPC>(std::move(transport),
                                                                 toRelay(relay));
}

// The person hears that the account's copy was kept aside and the account loads again from the
// server; the file it was kept as is the log's (the session names it).
std::function<void(const persistence::DamagedAccountDatabaseRecovery&)> damagedDatabaseNotice(
    const AppEnvironment& environment, const AppEnvironment::Services& services) {
    // The notice store is captured as a plain pointer, so it has to outlive the sessions that may
    // call this.
    return [notices = environment.notices.get(),
            locale = services.interfaceLocale](const persistence::DamagedAccountDatabaseRecovery&) {
        // The locale is asked for when the notice is shown, so a language changed since the start
        // is respected, and both texts use the same one.
        const l10n::AppLocale shown = locale();
        notices->show(l10n::AppShell::AccountData::damagedDatabaseNotice(shown),
                      l10n::AppShell::Support::dismissLabel(shown), ui::NoticeTone::normal,
                      kDamagedDatabaseNoticeMilliseconds, "app-shell-account-database-notice");
    };
}

std::unique_ptr<app_composition::AccountDataSessionFactory> makeSessionFactory(
    const AppEnvironment& environment, const AppEnvironment::Services& services,
    const firebase_adapters::FirestoreSyncSource& syncSource,
    const std::shared_ptr<ClientUpdateRelay>& relay,
    const std::shared_ptr<app_composition::WidgetTimelineCenter>& widgetTimelines) {
    // One generator serves the operation, subtask and comment IDs.
    auto ids = std::make_shared<app_composition::SystemUUIDGenerator>();
    const std::string host = environment.runtimeConfig.serverBaseURL;
    // The factory's `environment` field is also what `accountDatabases()` hands out, so the
    // account deletion and the sessions share one description of where the databases are.
    return std::make_unique<app_composition::AccountDataSessionFactory>(
        app_composition::AccountDataSessionFactory{
            .remoteSource = syncSource.makeInitialSyncRemoteBridge(),
            .rpc = [host, authentication = environment.authentication,
                    metadata = environment.metadataProvider, scope = environment.rpcErrorSession,
                    makeHttpClient = services.makeHttpClient,
                    relay](const domain::UserId& user) -> std::shared_ptr<app_logic::TaskAppRPC> {
                // Token and error handlers are both bound to the session's user. After a switch
                // from A to B, a late call of A's client cannot be sent with B's token, and its
                // failure is reported as A's.
                auto transport = std::make_shared<rpc::TaskAppServiceTransport>(
                    host, std::make_shared<AccountIDTokenProvider>(authentication, user.value),
                    metadata, makeHttpClient(),
                    sessionHandlers(scope, [id = user.value] { return std::optional(id); }));
                return std::make_shared<app_logic::ClientUpdateReportingRPC>(std::move(transport),
                                                                             toRelay(relay));
            },
            .clock = services.wallClock,
            .waitClock = services.waitClock,
            .attachmentCacheEvictions = std::make_shared<UnconfiguredAttachmentEffects>(),
            .workspaceArtifacts = std::make_shared<UnconfiguredWorkspaceArtifacts>(),
            .operationIDs = ids,
            .subtaskIDs = ids,
            .commentIDs = ids,
            .now = [clock = services.wallClock] { return wholeSeconds(*clock); },
            .readingLanguageHint =
                [actionLocale = services.actionLocale] {
                    // `actionLocale` may be an empty function; then no reading is hinted.
                    // Otherwise it is asked at each call, so a changed locale takes effect without
                    // a new session.
                    return actionLocale ? readingLanguageHint(actionLocale())
                                        : sync::ReadingLanguageHint::none;
                },
            .directory = std::nullopt,
            .environment = persistence::AccountDatabaseEnvironment::forProcess(services.wallClock),
            .analytics = app_composition::ProductAnalyticsRelay::shared(),
            .userConfigLocalSource = &app_composition::UserConfigLocalSource::shared(),
            .supportDiagnosticsSource = &app_composition::SupportRequestDiagnosticsSource::shared(),
            .didStopPush = [] {},
            .onTaskCompleted = []() -> QCoro::Task<void> { co_return; },
            .makeWidgetBridge = app_composition::makeWidgetDatabaseSessionBridgeFactory(
                services.waitClock, services.wallClock, widgetTimelines),
            .onDamagedDatabaseRecovered = damagedDatabaseNotice(environment, services),
        });
}

std::unique_ptr<app_composition::ClientUpdateGateStore> makeUpdateGate(
    const AppEnvironment& environment, std::shared_ptr<app_logic::TaskAppRPC> launchRPC) {
    // The gate asks through the launch client, which is a bare transport without update reporting.
    // Its own request therefore does not come back to it through the relay. The secure store, the
    // app version and the lifecycle must be initialised before this runs.
    return std::make_unique<app_composition::ClientUpdateGateStore>(
        app_logic::ClientUpdateGate::create(
            app_logic::PersistentClientUpdatePolicy(environment.secureStore),
            environment.currentAppVersion,
            std::make_shared<app_logic::LaunchAppController>(std::move(launchRPC)),
            environment.lifecycle));
}

std::shared_ptr<app_composition::LocalMCPCallGate> makeLocalMCPGate(
    const AppEnvironment::Services& services,
    const std::shared_ptr<firebase_adapters::FirebaseAuthAdapter>& authentication,
    std::shared_ptr<app_composition::LocalMCPToolExecutor> executor) {
    // The limits ignore the user ID they are asked with, so the same default values hold for each
    // user. The quota clock counts whole seconds.
    return std::make_shared<app_composition::LocalMCPCallGate>(
        std::make_shared<app_composition::PreferencesLocalMCPQuotaPreferences>(
            services.preferences),
        currentUserOf(authentication),
        [](const std::string&) { return app_composition::defaultLocalMCPLimitValues(); },
        [clock = services.wallClock] { return wholeSeconds(*clock).seconds; },
        [executor = std::move(executor)](std::string name, std::string arguments,
                                         app_logic::LocalMCPToolLimits limits,
                                         runtime::CancellationToken token) {
            // The closure shares ownership of the executor, so a call that passes the gate finds
            // it alive as long as the gate exists.
            return executor->execute(std::move(name), std::move(arguments), limits,
                                     std::move(token));
        });
}

// Invalidates the session's RPC notices, while it exists.
std::function<void()> invalidating(const std::shared_ptr<app_logic::RPCErrorSessionScope>& scope) {
    // Handed to the onboarding, account link, sign-out and exit code, none of which should extend
    // the scope's life by holding this function.
    return [weak = std::weak_ptr(scope)] {
        if (const auto session = weak.lock()) {
            session->invalidate();
        }
    };
}

// Apple's sign-in through the browser when the bundle configures it, Google's when the cloud
// runtime configured it; a provider not offered fails every sign-in with a configuration error.
std::shared_ptr<app_logic::FederatedCredentialProviders> makeCredentials(
    const AppEnvironment::Services& services,
    const std::shared_ptr<const firebase_adapters::AppleWebAuthenticationConfiguration>& apple) {
    std::shared_ptr<app_logic::CredentialProvider> appleProvider;
    // Both halves are needed: the configuration says how to sign in, the web authentication gives
    // the browser to do it in.
    if (apple && services.webAuthentication) {
        appleProvider = std::make_shared<firebase_adapters::AppleCredentialProvider>(
            *apple, services.webAuthentication);
    } else {
        // Both provider slots are filled in each case, so the code that signs in needs no null
        // check and gets a failure it can report.
        appleProvider = std::make_shared<UnavailableCredentialProvider>();
    }
    std::shared_ptr<app_logic::CredentialProvider> google;
    if (services.googleSignIn) {
        google =
            std::make_shared<firebase_adapters::GoogleCredentialProvider>(services.googleSignIn);
    } else {
        google = std::make_shared<UnavailableCredentialProvider>();
    }
    return std::make_shared<app_logic::FederatedCredentialProviders>(std::move(appleProvider),
                                                                     std::move(google));
}

// The bundle's Apple configuration, offered only with a browser to sign in through.
std::shared_ptr<const firebase_adapters::AppleWebAuthenticationConfiguration> appleConfiguration(
    const AppEnvironment::Services& services) {
    // Checked before the bundle is read, so an existing configuration without a browser also
    // counts as absent. The constructor derives `appleSignInAvailable` from this result, which
    // keeps the offer in step with the provider that `makeCredentials` picks.
    if (!services.webAuthentication) {
        return nullptr;
    }
    auto configuration =
        firebase_adapters::optionalAppleWebAuthenticationConfiguration(services.bundle);
    return configuration
               ? std::make_shared<const firebase_adapters::AppleWebAuthenticationConfiguration>(
                     std::move(*configuration))
               : nullptr;
}

// The first bootstrap: the local account data first, else the server.
std::unique_ptr<app_composition::BootstrapStore> makeBootstrap(
    const AppEnvironment& environment, const std::shared_ptr<app_logic::TaskAppRPC>& rpc) {
    // The server's side of the bootstrap, passed to the probe as its authoritative source. The
    // probe also gets `accountData` as a plain pointer, so that store must already exist here.
    auto authoritative =
        std::make_shared<app_logic::BootstrapController>(environment.authentication, rpc, nullptr);
    return std::make_unique<app_composition::BootstrapStore>(
        std::make_shared<app_composition::LocalFirstBootstrapProbe>(
            environment.accountData.get(), currentUserOf(environment.authentication),
            std::move(authoritative)));
}

std::unique_ptr<app_composition::OnboardingStore> makeOnboarding(
    const AppEnvironment& environment, const AppEnvironment::Services& services,
    const std::shared_ptr<app_logic::TaskAppRPC>& rpc) {
    auto persistence =
        std::make_shared<app_composition::PreferencesOnboardingCompletionPersistence>(
            services.preferences);
    // The completion flag comes from the preferences, so an onboarding finished in an earlier run
    // starts as completed. The other fields start fresh, and an operation that was under way is
    // not restored.
    const app_logic::OnboardingState state{
        .hasStarted = false,
        .isCompleted = persistence->boolValue(app_composition::OnboardingStore::completionKey),
        .loginPresented = false,
        .operation = {},
    };
    // The controller shares the authentication, credentials and account data controller with the
    // rest of the environment, so a sign-in made here is seen by the other parts too.
    auto controller = app_logic::OnboardingController::create(
        state,
        std::make_shared<app_logic::BootstrapController>(environment.authentication, rpc, nullptr),
        environment.authentication, environment.credentials,
        app_logic::AuthenticatedAccountBootstrap(environment.authentication, rpc, nullptr),
        environment.accountDataController, invalidating(environment.rpcErrorSession));
    // The persistence that supplied the flag above goes to the store as well, so reading and
    // writing use the same preferences.
    return std::make_unique<app_composition::OnboardingStore>(std::move(controller),
                                                              std::move(persistence));
}

// The exit steps; each holds what it reaches weakly.
// "workspace-background-images" in the application's data folder; nothing is created before the
// first image is saved.
std::shared_ptr<app_composition::WorkspaceBackgroundImageStore> makeWorkspaceBackgrounds() {
    // Qt derives this folder from the application and organisation names, so those must be set
    // before the environment is built; otherwise the images would be looked for elsewhere.
    const std::filesystem::path data =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    return std::make_shared<app_composition::WorkspaceBackgroundImageStore>(
        std::make_shared<files::DirectoryWorkspaceBackgroundImageFiles>(
            data / "workspace-background-images",
            files::AttachmentImageCompressor::backgroundJPEG));
}

std::shared_ptr<app_composition::AnnouncementsStore> makeAnnouncements(
    const app_logic::RuntimeConfig& config, const AppEnvironment::Services& services) {
    const std::shared_ptr<runtime::Clock> wall = services.wallClock;
    auto source = std::make_shared<files::HTTPSAnnouncementSource>(
        config.publicAssetsBaseURL,
        std::make_shared<files::PreferencesAnnouncementCache>(services.preferences),
        [wall] {
            // The clock's milliseconds are fractional and are cut to the system clock's tick:
            // 1,500 ms becomes the time point 1.5 seconds after the epoch.
            return std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::duration<double, std::milli>(wall->nowMilliseconds())));
        },
        files::HTTPSAnnouncementSource::liveRequest(services.makeHttpClient().network,
                                                    services.waitClock));
    // The source and the store use the same wall clock and the same preferences, so they agree on
    // the time and on what is kept between runs.
    return app_composition::AnnouncementsStore::create(
        {.source = std::move(source), .clock = wall, .preferences = services.preferences});
}

std::shared_ptr<app_composition::AccountExitRecovery> makeAccountExit(
    AppEnvironment& environment, const AppEnvironment::Services& services,
    const std::shared_ptr<app_composition::WidgetTimelineCenter>& widgetTimelines) {
    // The recovery gets its progress store from the preferences, so an exit's progress can be
    // found again by a later run. The steps are separate functions; the recovery decides when each
    // one runs. The authentication and the account data controller are captured weakly, the widget
    // timelines by shared pointer.
    return app_composition::AccountExitRecovery::create(
        app_composition::AccountExitProgressStore(services.preferences),
        {
            .currentUserID = currentUserOf(environment.authentication),
            .signOutAuthentication =
                [invalidate = invalidating(environment.rpcErrorSession),
                 authentication = std::weak_ptr(environment.authentication)] {
                    // Invalidation comes first, so whoever reacts to the changed authentication
                    // state does so after the old session's notices are invalid.
                    invalidate();
                    if (const auto adapter = authentication.lock()) {
                        adapter->signOut();
                    }
                },
            .persistIncompleteOnboarding =
                [onboarding = QPointer(environment.onboarding.get())] {
                    // The QPointer was taken when the recovery was made. `onboarding` must be
                    // built before `accountExit`, or this pointer would stay null and both
                    // onboarding steps would silently do nothing.
                    if (onboarding) {
                        onboarding->persistIncompleteAfterSignOut();
                    }
                },
            .resetOnboarding =
                [onboarding = QPointer(environment.onboarding.get())] {
                    if (onboarding) {
                        onboarding->returnAfterSignOut();
                    }
                },
            .releaseAccount =
                [controller =
                     std::weak_ptr(environment.accountDataController)](const std::string& userID) {
                    // The user ID is passed on, so the controller is told which account has left
                    // and need not infer it from the current user, who may already be gone.
                    if (const auto held = controller.lock()) {
                        held->completeAccountExit(userID);
                    }
                },
            .reloadWidgetTimelines = [widgetTimelines] { widgetTimelines->reloadAllTimelines(); },
        });
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order of this list.
// Many initialisers read earlier members, directly or through `*this`, so that order must keep
// `services_` before its readers, `notices` before `noticePresentation_`, that before
// `rpcErrorSession`, `sessionFactory_` before `accountDataController`, `onboarding` before
// `accountExit`, and the gate, credentials and exit recovery before `accountDeletion`. Moving a
// declaration can hand a factory a null or unbuilt member without a compile error.
AppEnvironment::AppEnvironment(Inputs inputs)
    : runtimeConfig(std::move(inputs.runtimeConfig)),
      metadataProvider(std::move(inputs.metadataProvider)),
      currentAppVersion(std::move(inputs.currentAppVersion)),
      secureStore(std::move(inputs.secureStore)),
      services_(std::move(inputs.services)),
      workspaceBackgrounds(makeWorkspaceBackgrounds()),
      settingsData(std::make_unique<ui::SettingsDataStore>(
          std::make_shared<ui::InMemoryAnalyticsConsentStore>(false), nullptr)),
      notices(std::make_unique<ui::NoticeStore>(
          std::make_shared<ui::SystemNoticeClock>(), [] {},
          std::make_shared<ui::NoticeItemAnnouncer>(nullptr))),
      announcements(makeAnnouncements(runtimeConfig, services_)),
      authentication(std::make_shared<firebase_adapters::FirebaseAuthAdapter>(services_.authClient,
                                                                              services_.bundle)),
      noticePresentation_(makeNoticePresentation(notices.get(), services_, authentication)),
      rpcErrorSession(makeErrorSession(noticePresentation_, authentication)),
      lifecycle(std::make_shared<ApplicationLifecycle>(
          services_.applicationActive() ? app_logic::AppLifecyclePhase::active
                                        : app_logic::AppLifecyclePhase::inactive)),
      updateRelay_(std::make_shared<ClientUpdateRelay>()),
      applicationRPC_(makeApplicationRPC(*this, services_, updateRelay_)),
      launchRPC_(std::make_shared<rpc::TaskAppServiceTransport>(
          runtimeConfig.serverBaseURL, authentication, metadataProvider, services_.makeHttpClient(),
          launchHandlers(noticePresentation_))),
      syncSource_(std::make_shared<firebase_adapters::FirestoreSyncSource>(
          std::make_shared<const firebase_adapters::FirebaseFirestoreSyncTransport>(
              services_.documentClient),
          *services_.waitClock)),
      widgetTimelines_(
          services_.widgetTimelines
              ? services_.widgetTimelines
              : std::make_shared<app_composition::DBusWidgetTimelineCenter>(services_.bundle)),
      sessionFactory_(
          makeSessionFactory(*this, services_, *syncSource_, updateRelay_, widgetTimelines_)),
      accountDataController(app_logic::AccountDataController::create(
          lifecycle, currentUserOf(authentication),
          std::make_shared<app_composition::AccountWorkspaceSelectionDefaults>(
              services_.preferences),
          sessionFactory_->opener())),
      accountData(std::make_unique<app_composition::AccountDataStore>(accountDataController)),
      updateGate(makeUpdateGate(*this, launchRPC_)),
      appleConfiguration_(appleConfiguration(services_)),
      appleSignInAvailable(appleConfiguration_ != nullptr),
      googleSignInNeedsCloudConfiguration(services_.localRunLacksGoogleSignIn),
      credentials(makeCredentials(services_, appleConfiguration_)),
      bootstrap(makeBootstrap(*this, applicationRPC_)),
      onboarding(makeOnboarding(*this, services_, applicationRPC_)),
      accountExit(makeAccountExit(*this, services_, widgetTimelines_)),
      rootAccountStartup(std::make_unique<app_composition::RootAccountStartup>(
          accountExit, accountData.get(), onboarding.get(), currentUserOf(authentication))),
      rootAccountSwitch(
          std::make_unique<app_composition::RootAccountSwitch>(app_composition::RootAccountSwitch{
              .accountData = accountDataController,
              .bootstrap = bootstrap.get(),
              .showTaskList =
                  [navigator = services_.navigator] {
                      // The navigator is optional; without one the account switch shows no list.
                      if (navigator != nullptr) {
                          navigator->showTaskList(app_logic::TaskListRoute{});
                      }
                  },
              .currentUserID = currentUserOf(authentication),
          })),
      accountDeletion(makeAccountDeletion(*this)),
      localMCPExecutor_(std::make_shared<app_composition::LocalMCPToolExecutor>(
          accountDataController, [clock = services_.wallClock] { return wholeSeconds(*clock); },
          [] { return app_composition::SystemUUIDGenerator().generate(); })),
      localMCP(app_composition::LocalMCPLifecycleController::create(
          LocalMCPWiring::port(
              services_.bundle.text(runtime::kBundleIdentifierInfoKey).value_or("")),
          makeLocalMCPGate(services_, authentication, localMCPExecutor_), services_.waitClock)),
      localMCPSettings(std::make_unique<ui::LocalMCPSettingsStore>(
          localMCP->endpoint(), ui::localMCPSettingsAvailability(localMCP->phase()))) {
    // The relay closes a gap in the construction order: the RPC clients above needed somewhere to
    // report to before the gate existed. From here on their demands for an update can reach it.
    updateRelay_->setGate(updateGate.get());
    // Made without watching the lifecycle. `ensureAccountStarted` begins that later, so building
    // the environment alone sets nothing in motion here.
    accountLink_ = makeUnobservedAccountLinkStore();
    // The environment is a parameter and not a capture, so the stored function neither keeps its
    // owner alive nor points back to it.
    featureRPCFactory_ = [](AppEnvironment& environment, const std::optional<std::string>& userID) {
        return makeFeatureRPC(environment, userID);
    };
    aiExtractionClientFactory_ =
        [](AppEnvironment& environment) -> std::shared_ptr<app_logic::AIExtractionClient> {
        // Looks up the RPC factory at each call instead of capturing one, and passes no user ID,
        // so the client is not tied to a particular account.
        return std::make_shared<app_composition::RPCAIExtractionClient>(
            environment.featureRPCFactory()(environment, std::nullopt));
    };
}

// Defined here because deleting through `std::unique_ptr` needs the complete types, which this
// file includes.
AppEnvironment::~AppEnvironment() = default;

std::shared_ptr<AppEnvironment> AppEnvironment::create(Inputs inputs) {
    // Shared ownership is required: `ensureAccountStarted` uses `weak_from_this`, and both
    // onboarding methods use `shared_from_this`. Neither works inside the constructor, so the
    // invitation handlers, which need a weak pointer, are installed as a second step.
    auto environment = std::shared_ptr<AppEnvironment>(new AppEnvironment(std::move(inputs)));
    installInvitationHandlers(environment);
    return environment;
}

void AppEnvironment::installInvitationHandlers(const std::shared_ptr<AppEnvironment>& environment) {
    // The link store comes with the services and is not owned here, so it may outlive the
    // environment. For that reason the handlers below hold the environment weakly.
    app_composition::InvitationLinkStore* links = environment->services_.invitationLinks;
    if (links == nullptr) {
        return;
    }
    const std::weak_ptr<AppEnvironment> weak = environment;
    // Takes the catalogue's function and not a finished text, so the message is made in the
    // language in use when the error appears.
    const auto showError = [weak](auto message) {
        if (const auto held = weak.lock()) {
            const l10n::AppLocale locale = held->services_.interfaceLocale();
            held->notices->show(message(locale), l10n::AppShell::Support::dismissLabel(locale),
                                ui::NoticeTone::error,
                                ui::NoticeStore::kRPCErrorDurationMilliseconds,
                                ui::NoticeStore::kRPCErrorAccessibilityIdentifier);
        }
    };
    links->setOnInvalid([showError] { showError(&l10n::WorkspaceSharing::tokenInvalid); });
    links->setOnAction([weak, showError](const app_logic::InvitationLinkAction& action) {
        const auto held = weak.lock();
        // The navigator is checked before the action is looked at, so without one even an expired
        // invitation passes without an error notice.
        if (!held || held->services_.navigator == nullptr) {
            return;
        }
        ui::AppNavigator& navigator = *held->services_.navigator;
        std::visit(
            [&](const auto& value) {
                using Case = std::decay_t<decltype(value)>;
                // The cases are chosen at compile time. There is no final branch, so an action
                // kind not named here compiles and does nothing; a new kind has to be added by
                // hand.
                if constexpr (std::is_same_v<Case, app_logic::InvitationLinkAction::OpenJoin>) {
                    navigator.navigate(app_logic::JoinWorkspaceRoute{.token = value.token});
                } else if constexpr (std::is_same_v<Case,
                                                    app_logic::InvitationLinkAction::Expired>) {
                    // The invitation is cleared by its token before the error is shown, so the
                    // notice does not appear over a page that still offers it.
                    navigator.clearInvitation(value.token);
                    showError(&l10n::WorkspaceSharing::rejected);
                } else if constexpr (std::is_same_v<
                                         Case, app_logic::InvitationLinkAction::OpenAccountLink>) {
                    navigator.navigate(app_logic::AuthRoute{});
                }
            },
            action.value);
    });
}

QObject* AppEnvironment::localMCPSettingsObject() const {
    return localMCPSettings.get();
}

const persistence::AccountDatabaseEnvironment& AppEnvironment::accountDatabases() const {
    // A reference into the session factory, valid as long as the environment; code that may run
    // longer has to copy it, as the account deletion does.
    return sessionFactory_->environment;
}

QCoro::Task<void> AppEnvironment::ensureAccountStarted() {
    // The flag makes repeated calls harmless: the lifecycle is observed once. `setAccountLink`
    // sets it too, so a store installed earlier is not observed a second time here.
    if (!accountLinkObserved_) {
        accountLinkObserved_ = true;
        accountLink_->controller()->observeLifecycle(lifecycle);
    }
    // One announcer serves the environment's whole life, also when a failed start is tried again.
    // It is in place before the start below, so a user who leaves during the start is announced.
    if (!accountExitAnnouncer_) {
        // The share tool and the widget act for the signed-in user: each departure is theirs to
        // hear, once the user's record is gone.
        accountExitAnnouncer_ =
            AccountExitAnnouncer::start(authentication, [bundle = services_.bundle] {
                app_composition::AccountExitNotifications::post(bundle);
            });
    }
    // Callers share one start. After a success the finished task stays, so later calls return its
    // result; after a failure it is cleared, so the next call tries again.
    if (!accountStartTask) {
        // Stored before the first suspension, so a concurrent call finds it.
        accountStartTask = runtime::spawn([weak = weak_from_this()]() -> QCoro::Task<void> {
            // The task captures a weak pointer, then holds the environment strongly while it runs,
            // so the members it uses survive its waits. If the environment is gone before the task
            // begins, nothing is started.
            const auto environment = weak.lock();
            if (!environment) {
                co_return;
            }
            bool failed = false;
            try {
                // An application that starts in the background tells the controller so before the
                // account is opened, so the start does not go ahead as if in the foreground.
                if (environment->lifecycle->currentPhase() ==
                    app_logic::AppLifecyclePhase::background) {
                    co_await environment->accountDataController->receive(
                        app_logic::AppLifecyclePhase::background);
                }
                co_await environment->rootAccountStartup->start();
            } catch (const std::exception& error) {
                // Exceptions end here. The people waiting on the task are not thrown at; they
                // learn of the failure from the bootstrap state set below.
                qWarning("The account start failed: %s", error.what());
                failed = true;
            } catch (...) {
                qWarning("The account start failed");
                failed = true;
            }
            if (failed) {
                // Failures of different kinds are all reported with the reason `configuration`;
                // the log line above keeps the detail.
                environment->bootstrap->accept(app_logic::BootstrapResult::failed(
                    app_logic::BootstrapFailureReason::configuration));
                // Cleared after the bootstrap has the failure, which lets a retry spawn a new
                // task. Callers already waiting are unaffected, since they hold their own handle.
                environment->accountStartTask.reset();
            }
        });
    }
    // A copy, because the task resets `accountStartTask` when it fails; awaiting through the
    // member would use a handle that vanishes during the wait.
    const runtime::TaskHandle<void> task = *accountStartTask;
    co_await task.value();
}

QCoro::Task<void> AppEnvironment::startOnboarding(app_logic::OnboardingMethod method) {
    // Keeps the environment alive across the waits below, even if its last other owner lets go.
    const auto self = shared_from_this();
    try {
        // An account exit that was interrupted is finished before anybody signs in, so the new
        // user does not meet the previous one's leftovers. If it fails, the person sees a notice
        // and onboarding does not begin.
        co_await accountExit->resume();
    } catch (...) {
        const l10n::AppLocale locale = services_.interfaceLocale();
        notices->show(l10n::AppShell::Settings::Account::signOutCleanupFailure(locale),
                      l10n::AppShell::Support::dismissLabel(locale), ui::NoticeTone::error,
                      ui::NoticeStore::kRPCErrorDurationMilliseconds, "app-shell-support-notice");
        co_return;
    }
    co_await onboarding->controller()->start(std::move(method),
                                             onboardingLocale(services_.interfaceLocale()));
    // The outcome is read from the store's state, since the controller's call returns none here. A
    // completed operation moves the bootstrap on to its user; with another outcome the bootstrap
    // stays as it was.
    if (const auto* completed = std::get_if<app_logic::OnboardingOperation::Completed>(
            &onboarding->state().operation.value)) {
        bootstrap->accept(app_logic::BootstrapResult::ready(completed->userID));
    }
}

QCoro::Task<std::optional<app_logic::BootstrapResult>> AppEnvironment::retryOnboarding() {
    const auto self = shared_from_this();
    try {
        // The same precondition as in `startOnboarding`, but the failure goes back to the caller
        // as a result and no notice is shown.
        co_await accountExit->resume();
    } catch (...) {
        co_return app_logic::BootstrapResult::failed(
            app_logic::BootstrapFailureReason::configuration);
    }
    co_await onboarding->retry(onboardingLocale(services_.interfaceLocale()));
    // A reference into the store's state. Nothing is awaited while it is used, so the coroutine
    // does not suspend and let the state change underneath it.
    const auto& operation = onboarding->state().operation.value;
    if (const auto* failed = std::get_if<app_logic::OnboardingOperation::Failed>(&operation)) {
        // A failure is returned without being given to the bootstrap; acting on it is up to the
        // caller.
        co_return failed->result;
    }
    if (const auto* completed =
            std::get_if<app_logic::OnboardingOperation::Completed>(&operation)) {
        // Success does both: the bootstrap accepts the result and the caller receives the same
        // one.
        auto ready = app_logic::BootstrapResult::ready(completed->userID);
        bootstrap->accept(ready);
        co_return ready;
    }
    // Reached when the operation neither failed nor completed, so there is no result to act on.
    co_return std::nullopt;
}

std::unique_ptr<app_composition::AccountLinkStore> AppEnvironment::makeAccountLinkStore() {
    auto store = makeUnobservedAccountLinkStore();
    // This is the variant for stores installed after the start, when `ensureAccountStarted` will
    // no longer attach the lifecycle for them.
    store->controller()->observeLifecycle(lifecycle);
    return store;
}

std::unique_ptr<app_composition::AccountLinkStore>
AppEnvironment::makeUnobservedAccountLinkStore() {
    // The session of a finished link goes to the root account switch. The switch is copied into
    // the callback, so the controller does not refer back to the environment for it, but
    // `rootAccountSwitch` must be set when this runs.
    auto controller = app_logic::AccountLinkController::create(
        std::make_shared<app_logic::FederatedAccountAuth>(
            authentication, credentials, std::make_shared<app_composition::SystemUUIDGenerator>()),
        [handoff = *rootAccountSwitch](app_logic::FederatedAccountSession session) {
            return handoff.handoff(std::move(session));
        },
        [](const app_logic::AccountLinkState&) {}, invalidating(rpcErrorSession));
    return std::make_unique<app_composition::AccountLinkStore>(std::move(controller),
                                                               authentication, nullptr);
}

void AppEnvironment::setAccountLink(std::unique_ptr<app_composition::AccountLinkStore> store) {
    // Null is refused, so once the constructor has run there is always an account link store to
    // hand out.
    if (!store || store == accountLink_) {
        return;
    }
    // Marks the new store as observed without observing it. The caller therefore has to pass one
    // that already follows the lifecycle, as `makeAccountLinkStore` returns.
    accountLinkObserved_ = true;
    // The old store goes only after its observers have moved to the new one.
    auto old = std::exchange(accountLink_, std::move(store));
    Q_EMIT accountLinkChanged();
}

void AppEnvironment::setNotificationStore(
    std::shared_ptr<app_composition::NotificationStore> store) {
    // Setting the same store again emits nothing, which spares the observers a needless update.
    // Null is accepted and withdraws the store; `signOutStore` then refuses.
    if (store == notificationStore_) {
        return;
    }
    notificationStore_ = std::move(store);
    Q_EMIT notificationStoreChanged();
}

app_composition::UserConfigStore* AppEnvironment::userConfigStore() const {
    return userConfigStore_;
}

// Takes no ownership, unlike the setters for the account link and the notifications. Null
// withdraws the store.
void AppEnvironment::setUserConfigStore(app_composition::UserConfigStore* store) {
    if (store == userConfigStore_) {
        return;
    }
    userConfigStore_ = store;
    Q_EMIT userConfigStoreChanged();
}

app_composition::SignOutStore& AppEnvironment::signOutStore(
    const MakeSignOutPurge& makeLocalPurge) {
    const auto configuration = [] {
        return app_logic::AuthAdapterError(app_logic::AuthAdapterError::Configuration{});
    };
    // A sign-out may not start while the account is being deleted, as both would drive the same
    // exit recovery. Other deletion states, such as a failed one, do not block it.
    if (const auto& deletion = accountDeletion->store();
        deletion && std::holds_alternative<app_logic::AccountDeletionState::Deleting>(
                        deletion->state().value)) {
        throw configuration();
    }
    const auto user = authentication->currentUser();
    // Dereferences `user` without a check, so it may be called only after the null test, which the
    // short-circuit below ensures.
    const auto federated = [&] {
        return std::ranges::any_of(user->providerIDs, [](const std::string& id) {
            return id == app_logic::kAppleProviderID || id == app_logic::kGoogleProviderID;
        });
    };
    // Signing out needs a user who can come back through Apple or Google. Nobody, an anonymous
    // user, or one whose provider list holds neither ID is refused.
    if (!user || user->isAnonymous || !federated()) {
        throw configuration();
    }
    if (!notificationStore_) {
        throw configuration();
    }
    // The user ID alone decides the reuse. While it matches, the earlier store comes back with its
    // state, and `makeLocalPurge` is not called again; another user gets a new store.
    if (signOutUserID_ == user->uid && signOut_) {
        return *signOut_;
    }
    // The same combination as for the account deletion, over the same exit recovery, so both ways
    // out record their progress in one place.
    auto exitAuthentication = std::make_shared<app_composition::AccountExitAuthentication>(
        std::make_shared<app_logic::AccountDeletionAuthentication>(authentication, credentials,
                                                                   authentication),
        accountExit);
    // Called after the checks, so a refused sign-out creates no purge. The function is used during
    // this call and not kept.
    auto purge = makeLocalPurge(user->uid);
    auto controller = app_logic::SignOutController::create(
        std::move(exitAuthentication), notificationStore_, std::move(purge),
        [](const app_logic::SignOutState&) {}, invalidating(rpcErrorSession));
    setSignOut(std::make_unique<app_composition::SignOutStore>(std::move(controller)), user->uid);
    return *signOut_;
}

// Brings the interface back to the signed-out state. It starts no sign-out itself; it replaces or
// resets what still belongs to the user who left.
void AppEnvironment::finishAccountExit() {
    // A fresh store replaces the old one, so no linking state is carried over to the next user.
    setAccountLink(makeAccountLinkStore());
    if (services_.navigator != nullptr) {
        services_.navigator->navigate(app_logic::AuthRoute{});
    }
    // Runs between the two navigation steps and does not depend on a navigator, so onboarding is
    // reset even without one.
    onboarding->returnAfterSignOut();
    if (services_.navigator != nullptr) {
        services_.navigator->showTaskList(app_logic::TaskListRoute{});
    }
    // Done last, so the sign-out store remains valid for whatever still shows it during the
    // navigation above.
    setSignOut(nullptr, std::nullopt);
}

void AppEnvironment::setSignOut(std::unique_ptr<app_composition::SignOutStore> store,
                                std::optional<std::string> userID) {
    // ID and store are compared separately, and each signal is sent only for a real change. The ID
    // goes first, so a listener to its signal still sees the previous store.
    if (userID != signOutUserID_) {
        signOutUserID_ = std::move(userID);
        Q_EMIT signOutUserIDChanged();
    }
    if (store != signOut_) {
        // The previous store is held until the signal has been delivered and destroyed at the end
        // of this block, so observers can let go of it while it still exists.
        auto old = std::exchange(signOut_, std::move(store));
        Q_EMIT signOutChanged();
    }
}

TaskListComposition& AppEnvironment::taskList(ui::DisplaySettingsStore* displaySettings) {
    // Built on the first call and kept. The display settings and the locale are taken at that
    // moment; an argument passed later has no effect.
    if (!taskList_) {
        taskList_ = std::make_unique<TaskListComposition>(TaskListComposition::Inputs{
            .accountData = accountData.get(),
            .preferences = services_.preferences,
            .wallClock = services_.wallClock,
            .waitClock = services_.waitClock,
            .reduceMotion = std::make_shared<app_composition::PortalReduceMotionSource>(
                QDBusConnection::sessionBus()),
            .timeZoneSource = nullptr,
            .locale = std::string(domain::toRawValue(
                services_.interfaceLocale ? services_.interfaceLocale() : l10n::fallback)),
            .displaySettings = displaySettings,
        });
    }
    return *taskList_;
}

QObject* AppEnvironment::accountLinkObject() const {
    return accountLink_.get();
}

QObject* AppEnvironment::userConfigStoreObject() const {
    return userConfigStore_;
}

QObject* AppEnvironment::signOutObject() const {
    // Null until `signOutStore` has made a store, and again after `finishAccountExit`.
    return signOut_.get();
}

QString AppEnvironment::signOutUserIDText() const {
    // An empty text means that no user's sign-out store is held.
    return signOutUserID_ ? QString::fromStdString(*signOutUserID_) : QString();
}

void AppEnvironment::refreshLocalMCPAvailability() {
    // Pushes the availability for the phase at the time of the call, by the same mapping as at
    // construction.
    localMCPSettings->setAvailability(ui::localMCPSettingsAvailability(localMCP->phase()));
}

void AppEnvironment::refreshLocalMCPAccess() {
    refreshLocalMCPAvailability();
}

}  // namespace quorla::app
