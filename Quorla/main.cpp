// The quorla executable: one window, its start-up states and the launch that builds the
// environment once the window is shown.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>

#include "AppComposition/Analytics/ProductAnalyticsStore.h"
#include "AppComposition/LocalMCP/LocalMCPLifecycleController.h"
#include "AppComposition/Widget/DBusWidgetTimelineCenter.h"
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "FirebaseAdapters/Config/CloudConfigLookup.h"
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"
#include "FirebaseAdapters/Notifications/RemoteNotificationsUnavailable.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Runtime/AppLocale.h"
#include "MacUpdater/MacUpdateController.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/ProcessBackgroundUploads.h"
#include "Quorla/QuorlaApp/AutomationReport.h"
#include "Quorla/QuorlaApp/ComputerLocalServer.h"
#include "Quorla/QuorlaApp/KeyringWait.h"
#include "Quorla/QuorlaApp/LaunchAnalytics.h"
#include "Quorla/QuorlaApp/LaunchArguments.h"
#include "Quorla/QuorlaApp/LaunchGate.h"
#include "Quorla/QuorlaApp/LaunchNavigator.h"
#include "Quorla/QuorlaApp/NotificationApplicationDelegate.h"
#include "Quorla/QuorlaApp/QuorlaApp.h"
#include "Quorla/QuorlaApp/SingleInstance.h"
#include "Quorla/QuorlaApp/SoftwareUpdate.h"
#include "Quorla/QuorlaApp/StartupFolders.h"
#include "Quorla/QuorlaApp/StateSnapshots.h"
#include "Quorla/QuorlaApp/WindowForeground.h"
#include "Quorla/RootView/RootContentModel.h"
#include "Quorla/RootView/RootRuntime.h"
#include "RPC/Metadata/ProgramVersion.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/ExitDrain.h"
#include "Runtime/ImageAtlas.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/SessionBusAutolaunch.h"
#include "Runtime/SystemAppClock.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/TerminationSignals.h"
#include "Secrets/DeferredSecretBackend.h"
#include "Secrets/SecretBackendChoice.h"
#include "Secrets/SecretServiceBackend.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/Components/ScreenProbe.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/DisplaySettings/SharedDisplaySettingsPersistence.h"
#include "UI/Environment/SystemPreferredLanguages.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Navigation/WindowPlacement.h"
#include "UI/Notices/NoticeSceneRegistry.h"
#include "UI/Startup/BootstrapLoadingStore.h"

Q_IMPORT_QML_PLUGIN(Quorla_UIPlugin)
Q_IMPORT_QML_PLUGIN(Quorla_AppPlugin)

namespace {

using namespace quorla;

// At exit, how long the work still running may take, then how long work given up may take to end.
constexpr std::chrono::milliseconds kExitWorkLimit{15000};
constexpr std::chrono::milliseconds kGivenUpWorkLimit{2000};

// The state line of the report, in the locale the window shows: the start-up state view, or the
// root screen once the application runs.
void reportState(app::AutomationReport& report, const app::QuorlaApp& application,
                 const app::RootRuntime* root, l10n::AppLocale locale) {
    if (root != nullptr) {
        report.state(application.state().toStdString(), root->screenIdentifier().toStdString(), "");
        return;
    }
    report.state(application.state().toStdString(), ui::AppShellIdentifiers::bootstrapState,
                 application.stateTitle(locale).toStdString());
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before Qt, which ends without a display: the usage and the version need none.
    switch (app::launchCommand({argv + (argc > 0 ? 1 : 0), argv + argc})) {
        case app::LaunchCommand::printUsage:
            std::fputs(app::launchUsage().c_str(), stdout);
            return 0;
        case app::LaunchCommand::printVersion:
            std::fputs(rpc::programVersion("quorla").c_str(), stdout);
            return 0;
        case app::LaunchCommand::run:
            break;
    }
    // Before Qt or the keyring's library looks for a bus: a session without one keeps its secrets
    // in the owner-only file, never in a keyring on a bus launched for the display.
    runtime::preventSessionBusAutolaunch();
    runtime::limitImageAtlas();
    QGuiApplication application(argc, argv);
    // Before the first file this start reads: scripts/run lets it go on once they name the local
    // server's ports. Without them or any other configuration, the computer's local server.
    app::waitForLaunchGate();
    app::useComputerLocalServer();
    const runtime::BundleInfo& bundle = runtime::BundleInfo::main();
    const QString bundleIdentifier =
        QString::fromStdString(bundle.text(runtime::kBundleIdentifierInfoKey).value_or(""));
    // No organisation: the application's own folders are named by the bundle identifier alone.
    QGuiApplication::setApplicationName(bundleIdentifier);
    QGuiApplication::setDesktopFileName(bundleIdentifier);

    // One running instance per user, taken before anything else: a later start hands its links
    // or its quit over and ends.
    const app::InstanceRequest launch =
        app::launchRequest(QGuiApplication::arguments(),
                           bundle.text(runtime::kAppleCallbackSchemeInfoKey).value_or(""));
    const QString instanceSocket = app::SingleInstance::socketPath(bundleIdentifier.toStdString());
    std::unique_ptr<app::SingleInstance> instance;
    // An instance that ends while this start hands over frees it for another try.
    for (int attempt = 0; !instance; ++attempt) {
        instance = app::SingleInstance::claim(instanceSocket);
        if (instance) {
            break;
        }
        const app::SingleInstance::HandOff handOff =
            app::SingleInstance::handOff(instanceSocket, launch);
        if (handOff == app::SingleInstance::HandOff::taken) {
            return 0;
        }
        if (handOff == app::SingleInstance::HandOff::unreachable) {
            const std::vector<std::string> languages = ui::systemPreferredLanguages();
            const std::vector<std::string_view> views(languages.begin(), languages.end());
            std::fprintf(stderr, "quorla: %s\n",
                         l10n::AppShell::Instance::unreachable(l10n::match(views),
                                                               instanceSocket.toStdString())
                             .c_str());
            return 1;
        }
        if (handOff == app::SingleInstance::HandOff::silent || attempt == 2) {
            const auto waited = std::chrono::duration_cast<std::chrono::seconds>(
                app::SingleInstance::kAnswerTimeout);
            std::fprintf(stderr,
                         "quorla: another start of Quorla runs but did not answer within %lld "
                         "seconds; try again once its window responds.\n",
                         static_cast<long long>(waited.count()));
            return 1;
        }
    }
    if (launch.quit) {
        return 0;
    }
    // Checked before anything writes in them; the window names the first that fails.
    std::exception_ptr folderFailure;
    try {
        app::prepareStartupFolders(app::applicationStartupFolders());
    } catch (const app::StartupFolderError&) {
        folderFailure = std::current_exception();
    }

    const std::unique_ptr<app::AutomationReport> report = app::AutomationReport::fromEnvironment();
    const auto quitStage = [&report](std::string_view stage) {
        if (report) {
            report->quit(stage);
        }
    };
    const auto exitNow = [&quitStage] {
        quitStage("done");
        QCoreApplication::exit(0);
    };
    const auto monotonicClock = std::make_shared<runtime::MonotonicClock>();
    // The termination request of the signals, the window and a later start: the delegate decides
    // whether the local MCP server and the open account are stopped first.
    const std::shared_ptr<app::NotificationApplicationDelegate> delegate =
        app::NotificationApplicationDelegate::create(
            []() -> QCoro::Task<QByteArray> {
                co_await firebase_adapters::registerForRemoteNotifications();
                co_return QByteArray();
            },
            monotonicClock, exitNow);
    // From the first termination request, how long the exit takes.
    QElapsedTimer exiting;
    const auto terminate = [&] {
        if (!exiting.isValid()) {
            exiting.start();
        }
        quitStage("requested");
        if (delegate->applicationShouldTerminate() ==
            app::NotificationApplicationDelegate::TerminationReply::terminateNow) {
            exitNow();
        }
    };
    runtime::TerminationSignals termination([&terminate](int) { terminate(); });

    // Chosen on a worker: moving the file's items into the keyring may wait for its prompt.
    const std::shared_ptr<secrets::DeferredSecretBackend> chosenBackend =
        secrets::chooseSecretBackendInBackground(secrets::userDataRoot());
    const std::shared_ptr<secrets::SecretBackend> secretBackend = chosenBackend;
    QNetworkAccessManager network;
    const std::shared_ptr<runtime::SystemAppClock> wallClock = runtime::SystemAppClock::system();
    firebase_adapters::FirebaseRuntime firebase({
        .bundle = bundle,
        .configEnvironment = firebase_adapters::CloudConfigEnvironment::current(),
        .http = {.network = &network, .clock = monotonicClock.get()},
        .wallClock = wallClock.get(),
        .documentsClock = monotonicClock.get(),
        .secretBackend = secretBackend,
        .openBrowser = firebase_adapters::systemBrowser(),
    });

    const std::filesystem::path configFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
    const auto preferences =
        std::make_shared<shared_preferences::PreferencesFile>(configFolder / "preferences.ini");
    const auto displayPersistence =
        std::make_shared<ui::SharedDisplaySettingsPersistence>(*preferences);
    // The group's preferences, where the share tool and the widget read the display settings the
    // application mirrors into them; they outlive the display settings. A running widget reads
    // them again when it reloads its timelines, as after a change of the tasks.
    std::unique_ptr<shared_preferences::AppGroupPreferencesStore> groupPreferences;
    try {
        groupPreferences = std::make_unique<shared_preferences::AppGroupPreferencesStore>(
            bundle, runtime::appGroupContainersRoot());
        displayPersistence->connect(*groupPreferences,
                                    [timelines = app_composition::DBusWidgetTimelineCenter(
                                         bundle)]() mutable { timelines.reloadAllTimelines(); });
    } catch (shared_preferences::AppGroupPreferencesStoreError) {
        qWarning(
            "the group's preferences could not be opened: the share tool and the widget "
            "show their default look");
    }
    ui::DisplaySettingsStore displaySettings(displayPersistence, ui::systemPreferredLanguages);
    const auto locale = [&displaySettings] {
        const std::vector<std::string> languages = ui::systemPreferredLanguages();
        const std::vector<std::string_view> views(languages.begin(), languages.end());
        return displaySettings.resolvedLocale(views);
    };
    const auto actionLocale = [&displaySettings] {
        const std::vector<std::string> languages = ui::systemPreferredLanguages();
        const std::vector<std::string_view> views(languages.begin(), languages.end());
        return displaySettings.resolvedActionLocale(views);
    };

    // What the application owns before the environment: the navigator and the pending invitation.
    app_composition::InvitationLinkStore invitationLinks(preferences, wallClock, monotonicClock);
    ui::AppNavigator navigator{app_logic::TaskListRoute{}};
    app::configureLaunchNavigator(
        navigator, app::launchRuntimeConfig(app_logic::RuntimeConfigEnvironment::current()),
        bundleIdentifier.toStdString(), invitationLinks);

    int environmentBuilds = 0;
    // The scene's phase: the window shown, whatever has the keyboard. The notices follow it too.
    const auto foreground = std::make_shared<app::WindowForeground>();
    ui::NoticeSceneRegistry::setSharedActivity(foreground);
    // Held so that the exit path can release the environment before the loop ends for good.
    auto quorla = std::make_unique<app::QuorlaApp>(app::AppLaunchComposition{
        .configureFirebase = [&firebase] { firebase.configure(); },
        .prepareForeground = []() -> QCoro::Task<void> { co_return; },
        // The signed-in user comes from the keyring off the main thread: a keyring asking to be
        // unlocked holds this step, which the loading view tells of, never the window.
        .readSignedInUser = [&firebase]() -> QCoro::Task<bool> {
            co_await firebase.signedInUserRead();
            const auto auth = firebase.authClient();
            co_return auth && auth->currentUser().has_value();
        },
        .makeEnvironment = [&]() -> QCoro::Task<std::shared_ptr<app::AppEnvironment>> {
            if (report) {
                report->environment(++environmentBuilds);
            }
            // Named before the co_await: GCC 12 miscompiles initializer lists in its operand.
            app::AppEnvironment::MakeInputs inputs{
                .bundle = bundle,
                .configuration = app_logic::RuntimeConfigEnvironment::current(),
                .secretBackend = secretBackend,
                .groupContainersRoot = runtime::appGroupContainersRoot(),
                .appLanguage =
                    [&actionLocale] { return std::string(domain::toRawValue(actionLocale())); },
                .services = {
                    .bundle = bundle,
                    .preferences = preferences,
                    .authClient = firebase.authClient(),
                    .documentClient = firebase.documentClient(),
                    .googleSignIn = firebase.googleSignIn(),
                    .webAuthentication = firebase.webAuthentication(),
                    .localRunLacksGoogleSignIn = firebase_adapters::localRunLacksGoogleSignIn(
                        firebase_adapters::CloudConfigEnvironment::current()),
                    .makeHttpClient =
                        [&network, &monotonicClock] {
                            return rpc::RPCHttpClient{.network = &network,
                                                      .clock = monotonicClock.get()};
                        },
                    .wallClock = wallClock,
                    .waitClock = monotonicClock,
                    .applicationActive = [foreground] { return foreground->isActive(); },
                    .interfaceLocale = locale,
                    .actionLocale = actionLocale,
                    .navigator = &navigator,
                    .invitationLinks = &invitationLinks,
                    .backgroundUploads =
                        app::processBackgroundUploads(runtime::appGroupContainersRoot()),
                },
            };
            co_return co_await app::AppEnvironment::make(std::move(inputs));
        },
        .makeAnalytics =
            [&](const std::shared_ptr<app::AppEnvironment>& environment) {
                return app::makeLaunchAnalytics(
                    environment,
                    app::makeLaunchAnalyticsSink(
                        firebase_adapters::loadCloudConfig(
                            firebase_adapters::CloudConfigEnvironment::current()),
                        *environment, {.network = &network, .clock = monotonicClock.get()}));
            },
        .startEnvironment =
            [&](std::shared_ptr<app::AppEnvironment> environment) -> QCoro::Task<void> {
            app_composition::LocalMCPLifecycleController* server = environment->localMCP.get();
            const std::weak_ptr<app::AppEnvironment> weak = environment;
            QObject::connect(server, &app_composition::LocalMCPLifecycleController::phaseChanged,
                             server, [&report, server, weak] {
                                 if (report) {
                                     report->mcp(server->phase());
                                 }
                                 if (const auto held = weak.lock()) {
                                     held->refreshLocalMCPAvailability();
                                 }
                             });
            delegate->setStopLocalMCP([weak, &quitStage]() -> QCoro::Task<void> {
                if (const auto held = weak.lock()) {
                    co_await held->localMCP->stop();
                }
                quitStage("mcp-stopped");
            });
            // What the outbox holds is sent before the account closes; the delegate's time limit
            // bounds both.
            delegate->setFlushAccount([weak]() -> QCoro::Task<void> {
                if (const auto held = weak.lock()) {
                    const auto controller = held->accountDataController;
                    try {
                        co_await controller->flushPush();
                    } catch (...) {
                        // What did not go stays in the outbox for the next start.
                    }
                    co_await controller->stop();
                }
            });
            co_await server->start();
            environment->refreshLocalMCPAccess();
            environment->refreshLocalMCPAvailability();
        },
        .reportFailure = [](std::exception_ptr) {},
        .startupFailure = folderFailure,
        .prepareFolders = [] { app::prepareStartupFolders(app::applicationStartupFolders()); },
    });
    QObject::connect(quorla.get(), &app::QuorlaApp::terminationRequested, quorla.get(), terminate);
    // A keyring that asks to be unlocked holds the start: the loading view says so, and the
    // person may stop waiting, which fails the start rather than keeping anything in clear.
    std::unique_ptr<app::KeyringWait> keyringWait;
    if (const auto& service = chosenBackend->secretService()) {
        keyringWait = std::make_unique<app::KeyringWait>(
            [service] { return service->waitingSinceMilliseconds(); },
            [service] { service->giveUp(); }, monotonicClock);
        QObject::connect(keyringWait.get(), &app::KeyringWait::givenUp, quorla.get(), [&quorla] {
            quorla->abandon("waiting for the keyring",
                            std::make_exception_ptr(app::KeyringUnansweredError()));
        });
        QObject::connect(quorla.get(), &app::QuorlaApp::stateChanged, keyringWait.get(),
                         [&quorla, &keyringWait] {
                             // Loading again after a retry is waited for again.
                             if (quorla->state() == QStringLiteral("loading")) {
                                 keyringWait->start();
                             } else {
                                 keyringWait->stop();
                             }
                         });
        keyringWait->start();
    }

    const std::unique_ptr<ui::BootstrapLoadingStore> bootstrapLoading =
        ui::BootstrapLoadingStore::create(monotonicClock);
    // Made once the environment exists; outlives the window that shows it.
    std::unique_ptr<app::RootRuntime> root;
    // Where the window was left and how large, beside the preferences; written until the window
    // goes.
    auto placement =
        std::make_unique<ui::WindowPlacement>(configFolder / "window.ini", "main", monotonicClock,
                                              ui::WindowPlacement::availableScreens());
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Only a build that names an update feed offers update checks. An installed update restarts
    // the application through the delegate's termination.
    const std::unique_ptr<mac_updater::MacUpdateController> softwareUpdate =
        app::makeSoftwareUpdate([&terminate] {
            terminate();
            return true;
        });
    engine->setInitialProperties(
        {{QStringLiteral("app"), QVariant::fromValue<QObject*>(quorla.get())},
         {QStringLiteral("softwareUpdate"),
          QVariant::fromValue<QObject*>(softwareUpdate ? &softwareUpdate->presentation()
                                                       : nullptr)},
         {QStringLiteral("displaySettings"), QVariant::fromValue<QObject*>(&displaySettings)},
         {QStringLiteral("placement"), QVariant::fromValue<QObject*>(placement.get())},
         {QStringLiteral("bootstrapLoading"),
          QVariant::fromValue<QObject*>(bootstrapLoading.get())},
         {QStringLiteral("keyringWait"), QVariant::fromValue<QObject*>(keyringWait.get())}});
    engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Quorla/App/QuorlaWindow.qml")));
    if (engine->rootObjects().isEmpty()) {
        return 1;
    }
    auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().front());
    if (softwareUpdate) {
        softwareUpdate->start();
    }
    const std::unique_ptr<ui::ScreenProbe> probe = ui::ScreenProbe::fromEnvironment(window);
    const std::unique_ptr<app::StateSnapshots> snapshots =
        app::StateSnapshots::fromEnvironment(window);
    // Each state the window shows, and once it runs each root screen ("running-onboarding").
    const auto reportRootState = [&] {
        if (report) {
            reportState(*report, *quorla, root.get(), locale());
        }
        if (snapshots) {
            snapshots->show(root ? QStringLiteral("running-") + root->content()->screenName()
                                 : quorla->state());
        }
    };
    const auto showRoot = [&] {
        if (root || !quorla->environment()) {
            return;
        }
        root = app::RootRuntime::make(quorla->environment(), &displaySettings,
                                      quorla->productAnalytics(), delegate);
        QObject::connect(root.get(), &app::RootRuntime::screenChanged, root.get(), reportRootState);
        window->setProperty("rootRuntime", QVariant::fromValue<QObject*>(root.get()));
    };
    QObject::connect(quorla.get(), &app::QuorlaApp::stateChanged, quorla.get(), [&] {
        showRoot();
        reportRootState();
    });
    if (report) {
        report->window(window->width(), window->height());
    }
    reportRootState();
    // The application's links go to the cloud runtime first (a sign-in's answer), then to the
    // navigator; web links are browsing activities, which only the navigator takes.
    const std::string appleCallbackScheme =
        bundle.text(runtime::kAppleCallbackSchemeInfoKey).value_or("");
    const auto openURLs = [&](const std::vector<std::string>& urls) {
        for (const std::string& url : urls) {
            const std::optional<app::LaunchURLKind> kind =
                app::launchURLKind(url, appleCallbackScheme);
            if (kind == app::LaunchURLKind::openURL && firebase.handleOpenURL(url)) {
                continue;
            }
            if (kind) {
                static_cast<void>(navigator.handleOpenURL(url));
            }
        }
    };
    openURLs(launch.urls);
    instance->setHandler([&, window](const app::InstanceRequest& request) {
        if (request.quit) {
            terminate();
            return;
        }
        openURLs(request.urls);
        if (request.activate) {
            window->raise();
            window->requestActivate();
        }
    });
    // The launch follows the window being shown, not keyboard focus.
    foreground->follow(window);
    window->setProperty("foreground", QVariant::fromValue<QObject*>(foreground.get()));
    QObject::connect(foreground.get(), &app::WindowForeground::phaseChanged, quorla.get(),
                     [&quorla](Qt::ApplicationState phase) { quorla->setScenePhase(phase); });
    quorla->setScenePhase(foreground->phase());
    const int code = QGuiApplication::exec();
    if (!exiting.isValid()) {
        exiting.start();
    }
    instance->setHandler(nullptr);
    const std::shared_ptr<secrets::SecretServiceBackend>& service = chosenBackend->secretService();
    const auto reportExit = [&report, &exiting] {
        if (report) {
            report->exit(exiting.elapsed());
        }
    };
    // Once given up, a keyring call still waiting for its unlock prompt ends (its prompt
    // dismissed), and so does every later one; the log names what was not written.
    bool keyringGivenUp = false;
    const auto giveUpKeyring = [&service, &keyringGivenUp] {
        if (!service || std::exchange(keyringGivenUp, true)) {
            return;
        }
        for (const std::string& change : service->waitingChanges()) {
            qWarning("the keyring did not answer in time at exit: %s was not written",
                     change.c_str());
        }
        service->giveUp();
    };
    // A start that never ran holds nothing the person made: what it still waits for from the
    // keyring is given up at once, so the quit is not held by a prompt nobody answers.
    if (quorla->state() != QStringLiteral("running")) {
        giveUpKeyring();
    }
    // What still runs gets a generous while (a keyring write may wait for its unlock prompt, the
    // account's database for its close); then a keyring call that still waits is given up, and
    // one that ignores even that ends with the process, named in the log. What is stored already
    // stays: only the waiting change is lost.
    const auto finishOrEnd = [&giveUpKeyring, &reportExit, code] {
        if (runtime::finishQueuedWorkAtExit(kExitWorkLimit)) {
            return;
        }
        giveUpKeyring();
        if (!runtime::finishQueuedWorkAtExit(kGivenUpWorkLimit)) {
            qWarning("work still running at exit did not end; Quorla ends without it");
            reportExit();
            std::fflush(nullptr);
            std::_Exit(code);
        }
    };
    // The window, the root, then the environment: their tasks are cancelled, and what they still
    // had running on the pool (an account's database closing) or on the network ends before the
    // application goes.
    engine.reset();
    placement.reset();
    root.reset();
    finishOrEnd();
    quorla.reset();
    // A call that no task waits for any longer (a shared sign-in, say) ends here too.
    for (QNetworkReply* reply : network.findChildren<QNetworkReply*>()) {
        reply->abort();
    }
    finishOrEnd();
    reportExit();
    return code;
}
