// The application's composition root: one per process, made once the window is active.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include "AppLogic/Config/RuntimeConfig.h"
#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "L10n/Runtime/AppLocale.h"
#include "RPC/Protocol/HttpExchange.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {
class AccountDeletionSessionStore;
class AnnouncementsStore;
class AccountExitRecovery;
struct AccountDataSessionFactory;
class AccountLinkStore;
class NotificationStore;
struct RootAccountSwitch;
class SignOutStore;
class UserConfigStore;
class WorkspaceBackgroundImageStore;
class BootstrapStore;
class OnboardingStore;
struct RootAccountStartup;
class InvitationLinkStore;
class AccountDataStore;
class ClientUpdateGateStore;
class LocalMCPCallGate;
class LocalMCPLifecycleController;
class LocalMCPToolExecutor;
class WidgetTimelineCenter;
}  // namespace quorla::app_composition

namespace quorla::app_logic {
class AIExtractionClient;
class AIExtractionDirectClient;
class AccountDataController;
class AccountDeletionLocalPurgePort;
struct BootstrapResult;
class ClientMetadataProviding;
struct FederatedCredentialProviders;
struct OnboardingMethod;
class RPCErrorSessionScope;
class SecureStore;
class TaskAppRPC;
}  // namespace quorla::app_logic

namespace quorla::firebase_adapters {
struct AppleWebAuthenticationConfiguration;
class BrowserWebAuthentication;
class CloudAuthClient;
class CloudDocumentClient;
class FirebaseAuthAdapter;
class FirestoreSyncSource;
class GoogleSignInClient;
}  // namespace quorla::firebase_adapters

namespace quorla::persistence {
struct AccountDatabaseEnvironment;
}

namespace quorla::rpc {
class BackgroundAIExtractionSessions;
}

namespace quorla::runtime {
class Clock;
}

namespace quorla::secrets {
class SecretBackend;
}

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::ui {
class AppNavigator;
class DisplaySettingsStore;
class LocalMCPSettingsStore;
class NoticeStore;
class SettingsDataStore;
}  // namespace quorla::ui

namespace quorla::app {

class AccountExitAnnouncer;
class ApplicationLifecycle;
class TaskListComposition;
class ClientUpdateRelay;
class RPCNoticePresentation;

// Main thread only; held by shared_ptr, and the closures that run later hold it weakly. Its
// construction builds the process-wide stores and clients in a fixed order and starts nothing:
// no task, listener, server or network call begins until the launch starts them.
class AppEnvironment final : public QObject, public std::enable_shared_from_this<AppEnvironment> {
    Q_OBJECT
    Q_PROPERTY(QObject* localMCPSettings READ localMCPSettingsObject CONSTANT)
    Q_PROPERTY(QObject* accountLink READ accountLinkObject NOTIFY accountLinkChanged)
    Q_PROPERTY(QObject* signOut READ signOutObject NOTIFY signOutChanged)
    Q_PROPERTY(QString signOutUserID READ signOutUserIDText NOTIFY signOutUserIDChanged)
    Q_PROPERTY(QObject* userConfigStore READ userConfigStoreObject NOTIFY userConfigStoreChanged)

public:
    // What the process has before the environment: its services and its clocks.
    struct Services {
        runtime::BundleInfo bundle;
        // The standard preferences (<AppConfigLocation>/preferences.ini).
        std::shared_ptr<shared_preferences::PreferencesFile> preferences;
        // The cloud runtime's clients; both exist once the cloud configuration succeeded.
        std::shared_ptr<firebase_adapters::CloudAuthClient> authClient;
        std::shared_ptr<const firebase_adapters::CloudDocumentClient> documentClient;
        // Google sign-in; none leaves every Google sign-in failing with a configuration error.
        std::shared_ptr<firebase_adapters::GoogleSignInClient> googleSignIn;
        // The browser flows of Apple's sign-in; none offers no Apple sign-in.
        std::shared_ptr<firebase_adapters::BrowserWebAuthentication> webAuthentication{};
        // The cloud configuration is the local run's (scripts/run's local server) and names no
        // sign-in page of that server, so nobody can sign in with Google.
        bool localRunLacksGoogleSignIn = false;
        // A new HTTP client for each transport.
        std::function<rpc::RPCHttpClient()> makeHttpClient;
        // Wall time (SystemAppClock) and a clock that never steps (MonotonicClock).
        std::shared_ptr<runtime::Clock> wallClock;
        std::shared_ptr<runtime::Clock> waitClock;
        std::function<bool()> applicationActive;
        // The interface locale at the moment of each call.
        std::function<l10n::AppLocale()> interfaceLocale;
        // The action locale at the moment of each call (the language new tasks are read in);
        // none reads every title without a language hint.
        std::function<l10n::AppLocale()> actionLocale{};
        // The window's navigator and the pending invitation, which the application owns and
        // keeps for the process; the environment installs the invitation's two handlers.
        ui::AppNavigator* navigator = nullptr;
        app_composition::InvitationLinkStore* invitationLinks = nullptr;
        // The process's background uploads of AI extractions; none leaves every direct AI
        // extraction failing.
        std::shared_ptr<rpc::BackgroundAIExtractionSessions> backgroundUploads{};
        // Where the widgets are asked to read their timelines again; none: the session bus.
        std::shared_ptr<app_composition::WidgetTimelineCenter> widgetTimelines{};
    };

    struct Inputs {
        app_logic::RuntimeConfig runtimeConfig;
        std::shared_ptr<const app_logic::ClientMetadataProviding> metadataProvider;
        std::string currentAppVersion;
        std::shared_ptr<app_logic::SecureStore> secureStore;
        Services services;
    };

    // What the factory reads: the process's bundle, configuration places, secrets and group.
    struct MakeInputs {
        runtime::BundleInfo bundle;
        app_logic::RuntimeConfigEnvironment configuration;
        std::shared_ptr<secrets::SecretBackend> secretBackend;
        std::filesystem::path groupContainersRoot;
        // The application's language code at the moment of each call.
        std::function<std::string()> appLanguage;
        Services services;
    };

    // A client of the server for feature calls, for a user or for whoever is signed in.
    using FeatureRPCFactory = std::function<std::shared_ptr<app_logic::TaskAppRPC>(
        AppEnvironment&, const std::optional<std::string>& userID)>;
    using AIExtractionClientFactory =
        std::function<std::shared_ptr<app_logic::AIExtractionClient>(AppEnvironment&)>;
    // May throw.
    using DirectAIClientFactory =
        std::function<std::shared_ptr<app_logic::AIExtractionDirectClient>()>;

    [[nodiscard]] static std::shared_ptr<AppEnvironment> create(Inputs inputs);

    // The application's environment: the runtime configuration, the secure store of the bundle
    // identifier, the installation identifier (made and stored on the first start) and the client
    // metadata checked once; the first failure ends it unchanged. Then the identifier is copied
    // into the group's preferences for the share tool; a group that cannot be opened skips that.
    [[nodiscard]] static QCoro::Task<std::shared_ptr<AppEnvironment>> make(MakeInputs inputs);

    ~AppEnvironment() override;

    // The settings screen's availability from the server's phase.
    void refreshLocalMCPAvailability();
    // Re-evaluates the local MCP access of the account now ready.
    void refreshLocalMCPAccess();

    [[nodiscard]] QObject* localMCPSettingsObject() const;

    // The window's navigator, which the application owns.
    [[nodiscard]] ui::AppNavigator* navigator() const { return services_.navigator; }
    // Where and how the accounts' databases are opened.
    [[nodiscard]] const persistence::AccountDatabaseEnvironment& accountDatabases() const;

    // Starts the signed-in account once per process: callers while it runs, and after it
    // succeeded, await the one start; a failed start shows `failed(configuration)` through the
    // bootstrap store and the next call starts again. The first call also starts announcing each
    // departure of the signed-in user on the session bus (AccountExitAnnouncer). Never throws.
    QCoro::Task<void> ensureAccountStarted();
    // Finishes an interrupted account exit (its failure shows the sign-out cleanup notice and
    // starts nothing), then runs onboarding's start; a completed one makes the account ready.
    QCoro::Task<void> startOnboarding(app_logic::OnboardingMethod method);
    // The failed start again: its failed result, `ready` once completed, none otherwise; a failed
    // exit recovery is `failed(configuration)`.
    QCoro::Task<std::optional<app_logic::BootstrapResult>> retryOnboarding();

    // The local purge of one user's sign-out; may throw.
    using MakeSignOutPurge =
        std::function<std::shared_ptr<app_logic::AccountDeletionLocalPurgePort>(
            const std::string&)>;
    // The sign-out store of the signed-in Apple or Google user, the same one while that user asks
    // again. AuthAdapterError::configuration while a deletion runs, for nobody, an anonymous user
    // or one of another provider, and before the notification store is installed;
    // `makeLocalPurge`'s error passes on and nothing is kept.
    app_composition::SignOutStore& signOutStore(const MakeSignOutPurge& makeLocalPurge);
    // After the user left an account: a new account link store, onboarding as after a sign-out,
    // the task-list root with no selection, and no sign-out store.
    void finishAccountExit();
    [[nodiscard]] std::unique_ptr<app_composition::AccountLinkStore> makeAccountLinkStore();

    [[nodiscard]] app_composition::AccountLinkStore& accountLink() const { return *accountLink_; }
    // Keeping the store already held does nothing.
    void setAccountLink(std::unique_ptr<app_composition::AccountLinkStore> store);
    [[nodiscard]] app_composition::SignOutStore* signOut() const { return signOut_.get(); }
    [[nodiscard]] const std::optional<std::string>& signOutUserID() const { return signOutUserID_; }
    [[nodiscard]] const std::shared_ptr<app_composition::NotificationStore>& notificationStore()
        const {
        return notificationStore_;
    }
    void setNotificationStore(std::shared_ptr<app_composition::NotificationStore> store);
    // The signed-in user's configuration store, which the root's user-configuration host owns and
    // publishes; none while nobody is signed in or the store is being replaced.
    [[nodiscard]] app_composition::UserConfigStore* userConfigStore() const;
    // Notifies only on a change.
    void setUserConfigStore(app_composition::UserConfigStore* store);

    // The process's one task list store with its stores, made on the first call, which gives the
    // display settings it follows (none: the defaults); later calls return it as it is.
    [[nodiscard]] TaskListComposition& taskList(ui::DisplaySettingsStore* displaySettings);

    // Built in at first: a client for the user's calls (makeFeatureRPC). Every set notifies.
    [[nodiscard]] const FeatureRPCFactory& featureRPCFactory() const { return featureRPCFactory_; }
    void setFeatureRPCFactory(FeatureRPCFactory factory);
    // Built in at first: the server's extraction over the feature client made without a user.
    [[nodiscard]] const AIExtractionClientFactory& aiExtractionClientFactory() const {
        return aiExtractionClientFactory_;
    }
    void setAIExtractionClientFactory(AIExtractionClientFactory factory);
    // None at first; once set it replaces the built-in direct client.
    [[nodiscard]] const std::optional<DirectAIClientFactory>& directAIClientFactory() const {
        return directAIClientFactory_;
    }
    void setDirectAIClientFactory(std::optional<DirectAIClientFactory> factory);
    // The installed factory's client (or its error); otherwise a background upload client for the
    // signed-in user and the bundle's group. AIExtractionFailure (failed) without a user, a group,
    // the process's background uploads or a server the uploads may reach.
    [[nodiscard]] std::shared_ptr<app_logic::AIExtractionDirectClient> makeDirectAIClient() const;
    // What the process gave the environment (its clocks, preferences and navigator).
    [[nodiscard]] const Services& services() const { return services_; }

    [[nodiscard]] QObject* accountLinkObject() const;
    [[nodiscard]] QObject* signOutObject() const;
    [[nodiscard]] QString signOutUserIDText() const;
    [[nodiscard]] QObject* userConfigStoreObject() const;

Q_SIGNALS:
    void accountLinkChanged();
    void signOutChanged();
    void signOutUserIDChanged();
    void notificationStoreChanged();
    void userConfigStoreChanged();
    void featureRPCFactoryChanged();
    void aiExtractionClientFactoryChanged();
    void directAIClientFactoryChanged();

public:
    // The fields in the order they are built; each may use those before it.
    const app_logic::RuntimeConfig runtimeConfig;
    const std::shared_ptr<const app_logic::ClientMetadataProviding> metadataProvider;
    const std::string currentAppVersion;
    const std::shared_ptr<app_logic::SecureStore> secureStore;

private:
    const Services services_;

public:
    // The workspaces' background images, in the application's data folder.
    const std::shared_ptr<app_composition::WorkspaceBackgroundImageStore> workspaceBackgrounds;
    // The data settings: consent held in memory (off) until the launch connects its analytics
    // store, and no attachment cache until the root connects the attachment runtime.
    const std::unique_ptr<ui::SettingsDataStore> settingsData;
    const std::unique_ptr<ui::NoticeStore> notices;
    // The announcement feed of the public assets host (none configured: every fetch fails), its
    // last answers and balloon claims in the standard preferences.
    const std::shared_ptr<app_composition::AnnouncementsStore> announcements;
    const std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> authentication;

private:
    // Kept only by what shows through it.
    const std::shared_ptr<RPCNoticePresentation> noticePresentation_;

public:
    const std::shared_ptr<app_logic::RPCErrorSessionScope> rpcErrorSession;
    const std::shared_ptr<ApplicationLifecycle> lifecycle;

private:
    const std::shared_ptr<ClientUpdateRelay> updateRelay_;
    // Bootstrap and onboarding; its update-required answers go through the relay.
    const std::shared_ptr<app_logic::TaskAppRPC> applicationRPC_;
    // The client update gate's launch calls; its errors are shown as they are.
    const std::shared_ptr<app_logic::TaskAppRPC> launchRPC_;
    const std::shared_ptr<firebase_adapters::FirestoreSyncSource> syncSource_;
    // Reloaded by every account session's widget bridge and by each account exit.
    const std::shared_ptr<app_composition::WidgetTimelineCenter> widgetTimelines_;
    const std::unique_ptr<app_composition::AccountDataSessionFactory> sessionFactory_;

public:
    const std::shared_ptr<app_logic::AccountDataController> accountDataController;
    const std::unique_ptr<app_composition::AccountDataStore> accountData;
    const std::unique_ptr<app_composition::ClientUpdateGateStore> updateGate;

private:
    // Read once: a bundle without it says so once.
    const std::shared_ptr<const firebase_adapters::AppleWebAuthenticationConfiguration>
        appleConfiguration_;

public:
    // Whether Apple's sign-in is offered: the bundle configures it and a browser can sign in.
    const bool appleSignInAvailable;
    // Whether signing in with Google needs the cloud configuration first: the local run's serves.
    const bool googleSignInNeedsCloudConfiguration;
    const std::shared_ptr<app_logic::FederatedCredentialProviders> credentials;
    const std::unique_ptr<app_composition::BootstrapStore> bootstrap;
    const std::unique_ptr<app_composition::OnboardingStore> onboarding;
    const std::shared_ptr<app_composition::AccountExitRecovery> accountExit;
    const std::unique_ptr<app_composition::RootAccountStartup> rootAccountStartup;
    const std::unique_ptr<app_composition::RootAccountSwitch> rootAccountSwitch;
    // One deletion session per user; the root installs its live purge.
    const std::unique_ptr<app_composition::AccountDeletionSessionStore> accountDeletion;
    // The running or finished account start; none before the first and after a failed one.
    std::optional<runtime::TaskHandle<void>> accountStartTask;

private:
    const std::shared_ptr<app_composition::LocalMCPToolExecutor> localMCPExecutor_;

public:
    const std::unique_ptr<app_composition::LocalMCPLifecycleController> localMCP;
    const std::unique_ptr<ui::LocalMCPSettingsStore> localMCPSettings;

private:
    void setSignOut(std::unique_ptr<app_composition::SignOutStore> store,
                    std::optional<std::string> userID);

    // The first store follows the lifecycle only from the account's start on, so that
    // construction starts nothing.
    [[nodiscard]] std::unique_ptr<app_composition::AccountLinkStore>
    makeUnobservedAccountLinkStore();

    std::unique_ptr<app_composition::AccountLinkStore> accountLink_;
    bool accountLinkObserved_ = false;
    // Made by the account's start: construction starts nothing.
    std::unique_ptr<AccountExitAnnouncer> accountExitAnnouncer_;
    std::unique_ptr<app_composition::SignOutStore> signOut_;
    std::optional<std::string> signOutUserID_;
    std::shared_ptr<app_composition::NotificationStore> notificationStore_;
    QPointer<app_composition::UserConfigStore> userConfigStore_;
    std::unique_ptr<TaskListComposition> taskList_;
    FeatureRPCFactory featureRPCFactory_;
    AIExtractionClientFactory aiExtractionClientFactory_;
    std::optional<DirectAIClientFactory> directAIClientFactory_;

    explicit AppEnvironment(Inputs inputs);
    // The invitation's notices and routes; the handlers hold the environment weakly.
    static void installInvitationHandlers(const std::shared_ptr<AppEnvironment>& environment);
};

}  // namespace quorla::app
