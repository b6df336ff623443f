// The root content behind its view: the screen the stores' states choose, the start-up screens'
// models configured as the root hands them over, and the root's own actions.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "AppLogic/Bootstrap/BootstrapResult.h"
#include "AppLogic/Onboarding/OnboardingState.h"
#include "L10n/Runtime/AppLocale.h"
#include "Quorla/Root/LegacyMigration/RootLegacyMigrationHostFactory.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHostFactory.h"
#include "Quorla/RootView/RootScreenChoice.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Navigation/SupportNavigationAction.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Onboarding/OnboardingLoginScreenModel.h"
#include "UI/Onboarding/OnboardingScreenModel.h"
#include "UI/Startup/BootstrapScreenModel.h"
#include "UI/Startup/ClientUpdateGateScreenModel.h"

namespace quorla::app_composition {
class AccountDataStore;
class AccountLinkStore;
class BootstrapStore;
class ClientUpdateGateStore;
class OnboardingStore;
}  // namespace quorla::app_composition

namespace quorla::ui {
class SettingsDataStore;
}

namespace quorla::app {

class RootDestinationsModel;
class RootTaskListHost;

// Main thread only. Follows every store it is given (and a replaced account link store) and
// re-chooses the screen on each change; `screenChanged` and `onboardingChanged` fire only when the
// choice or the login sheet's flag changed. The stores and the actions outlive it.
class RootContentModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root view")
    Q_MOC_INCLUDE("Quorla/Root/TaskList/RootTaskListHost.h")
    Q_MOC_INCLUDE("Quorla/RootView/RootDestinationsModel.h")
    // RootScreen::name() of the screen shown.
    Q_PROPERTY(QString screen READ screenName NOTIFY screenChanged)
    Q_PROPERTY(bool finishesLoading READ finishesLoading NOTIFY screenChanged)
    Q_PROPERTY(quorla::ui::ClientUpdateGateScreenModel* gate READ gate CONSTANT)
    // Rule 4's screen over the bootstrap store, starting by itself.
    Q_PROPERTY(quorla::ui::BootstrapScreenModel* bootstrap READ bootstrap CONSTANT)
    // The loading screen shown until the account data catches up with the bootstrapped user.
    Q_PROPERTY(quorla::ui::BootstrapScreenModel* loading READ loading CONSTANT)
    // The failed anonymous onboarding start, retried through the onboarding.
    Q_PROPERTY(
        quorla::ui::BootstrapScreenModel* onboardingFailedStart READ onboardingFailedStart CONSTANT)
    Q_PROPERTY(quorla::ui::OnboardingScreenModel* onboarding READ onboarding CONSTANT)
    Q_PROPERTY(
        quorla::ui::OnboardingLoginScreenModel* onboardingLogin READ onboardingLogin CONSTANT)
    Q_PROPERTY(
        bool loginPresented READ loginPresented WRITE setLoginPresented NOTIFY onboardingChanged)
    Q_PROPERTY(bool appleAvailable READ appleAvailable CONSTANT)
    // The login sheet says that signing in with Google needs the cloud configuration.
    Q_PROPERTY(bool googleNeedsCloudConfiguration READ googleNeedsCloudConfiguration CONSTANT)
    Q_PROPERTY(quorla::ui::AppNavigator* navigator READ navigator CONSTANT)
    Q_PROPERTY(quorla::ui::NoticeStore* notices READ notices CONSTANT)
    // What the pushed screens and the lists sheet are made over.
    Q_PROPERTY(quorla::app::RootDestinationsModel* destinations READ destinations CONSTANT)
    // The no-workspaces button: whether it can start personal use now.
    Q_PROPERTY(bool personalWorkspaceStartable READ personalWorkspaceStartable NOTIFY
                   personalWorkspaceChanged)
    // The task list host shown on the task list screen; none shows the list's title alone.
    Q_PROPERTY(quorla::app::RootTaskListHost* taskList READ taskList NOTIFY taskListChanged)
    // What every screen below asks for support through: the route once the gate is ready, the
    // support sheet over the gate before.
    Q_PROPERTY(std::optional<quorla::ui::SupportNavigationAction> supportNavigation READ
                   supportNavigation CONSTANT)
    Q_PROPERTY(bool gateSupportPresented READ gateSupportPresented WRITE setGateSupportPresented
                   NOTIFY gateSupportPresentedChanged)
    // The view's locale: the bootstrap's and the state views' language.
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)

public:
    struct Stores {
        app_composition::ClientUpdateGateStore* updateGate = nullptr;
        app_composition::OnboardingStore* onboarding = nullptr;
        app_composition::BootstrapStore* bootstrap = nullptr;
        app_composition::AccountDataStore* accountData = nullptr;
        app_composition::AccountLinkStore* accountLink = nullptr;
        ui::NoticeStore* notices = nullptr;
        ui::AppNavigator* navigator = nullptr;
        // The data settings screen's; none shows that route's title alone.
        ui::SettingsDataStore* settingsData = nullptr;
        // The task detail's hosts; none shows a task route's title alone.
        MakeRootTaskDetailHost taskDetail{};
        // The legacy migration's hosts; none shows that route's title alone.
        MakeRootLegacyMigrationHost legacyMigration{};
    };

    // The environment's account operations the screens start.
    struct Actions {
        // Finishes an interrupted account exit; throws when it cannot.
        std::function<QCoro::Task<void>()> resumeAccountExit;
        // Retries the failed onboarding start; its result, none when it was dropped.
        std::function<QCoro::Task<std::optional<app_logic::BootstrapResult>>()> retryOnboarding;
        std::function<QCoro::Task<void>(app_logic::OnboardingMethod)> startOnboarding;
        // Creates the personal workspace of a user without workspaces; empty: not offered yet.
        std::function<QCoro::Task<void>(std::string userID)> ensurePersonalWorkspace;
        bool appleSignInAvailable = false;
        bool googleSignInNeedsCloudConfiguration = false;
    };

    RootContentModel(Stores stores, Actions actions, QObject* parent = nullptr);
    ~RootContentModel() override;

    [[nodiscard]] const RootScreen& screen() const { return screen_; }
    [[nodiscard]] QString screenName() const;
    [[nodiscard]] bool finishesLoading() const { return screen_.finishesLoading(); }

    [[nodiscard]] ui::ClientUpdateGateScreenModel* gate() { return &gate_; }
    [[nodiscard]] ui::BootstrapScreenModel* bootstrap() { return &bootstrapScreen_; }
    [[nodiscard]] ui::BootstrapScreenModel* loading() { return &loadingScreen_; }
    [[nodiscard]] ui::BootstrapScreenModel* onboardingFailedStart() { return &failedStart_; }
    [[nodiscard]] ui::OnboardingScreenModel* onboarding() { return &onboardingScreen_; }
    [[nodiscard]] ui::OnboardingLoginScreenModel* onboardingLogin() { return &login_; }
    [[nodiscard]] bool loginPresented() const;
    void setLoginPresented(bool presented);
    [[nodiscard]] bool appleAvailable() const { return actions_.appleSignInAvailable; }
    [[nodiscard]] bool googleNeedsCloudConfiguration() const {
        return actions_.googleSignInNeedsCloudConfiguration;
    }
    [[nodiscard]] ui::AppNavigator* navigator() const { return stores_.navigator; }
    [[nodiscard]] ui::NoticeStore* notices() const { return stores_.notices; }
    [[nodiscard]] RootDestinationsModel* destinations() const { return destinations_.get(); }
    [[nodiscard]] bool personalWorkspaceStartable() const;
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] const std::optional<ui::SupportNavigationAction>& supportNavigation() const {
        return supportNavigation_;
    }
    [[nodiscard]] bool gateSupportPresented() const { return gateSupportPresented_; }
    void setGateSupportPresented(bool presented);

    [[nodiscard]] RootTaskListHost* taskList() const;
    // The host outlives the model or is set to none before it goes.
    void setTaskList(RootTaskListHost* host);

    // The account link store replaced (after a sign-out or an account switch).
    void setAccountLink(app_composition::AccountLinkStore* accountLink);

    // The retry of the bootstrap screen: finishes an interrupted exit, then one bootstrap start in
    // the bootstrap locale of `locale`. Loading, calling nothing, while onboarding is to be shown
    // or when `token` is cancelled.
    QCoro::Task<app_logic::BootstrapState> runBootstrap(runtime::CancellationToken token = {});

    // The state view of the offline and error screens in `locale`: {variant, title, message,
    // primaryLabel, secondaryLabel}.
    Q_INVOKABLE QVariantMap stateView(quorla::l10n::AppLocale locale) const;
    // The no-workspaces view's title and button in `locale`.
    Q_INVOKABLE QString noWorkspacesTitle(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString startPersonalUseLabel(quorla::l10n::AppLocale locale) const;
    // The task list's title, shown while no task list host is set.
    Q_INVOKABLE QString taskListTitle(quorla::l10n::AppLocale locale) const;

    // The support sheet's host over the gate, a problem from the bootstrap's failure whatever was
    // asked, with its own store; owned by `owner`, null without support clients.
    Q_INVOKABLE QObject* makeGateSupportHost(QObject* owner) const;
    // That sheet's title in `locale`.
    Q_INVOKABLE QString gateSupportTitle(quorla::l10n::AppLocale locale) const;

    Q_INVOKABLE void retryAccountData();
    Q_INVOKABLE void contactSupport();
    // Starts personal use for the user without workspaces; nothing while a start runs.
    Q_INVOKABLE void startPersonalWorkspace();
    // The login sheet's providers: "apple" or "google".
    Q_INVOKABLE void startFederated(const QString& provider);

Q_SIGNALS:
    void screenChanged();
    void onboardingChanged();
    void personalWorkspaceChanged();
    void localeChanged();
    void taskListChanged();
    void gateSupportPresentedChanged();

private:
    void followStores();
    void update();
    void startOnboarding(app_logic::OnboardingMethod method);
    // The bootstrap route's screen: the bootstrap store's state, its retry, and the task list
    // shown once ready.
    QObject* makeBootstrapScreenModel(QObject* owner);

    Stores stores_;
    Actions actions_;
    QMetaObject::Connection accountLinkConnection_;
    RootScreen screen_{RootScreen::Gate{}};
    l10n::AppLocale locale_ = l10n::fallback;
    bool startingPersonalWorkspace_ = false;
    bool loginPresented_ = false;
    bool gateSupportPresented_ = false;
    std::optional<ui::SupportNavigationAction> supportNavigation_;
    QPointer<RootTaskListHost> taskList_;
    ui::ClientUpdateGateScreenModel gate_;
    ui::BootstrapScreenModel bootstrapScreen_;
    ui::BootstrapScreenModel loadingScreen_;
    ui::BootstrapScreenModel failedStart_;
    ui::OnboardingScreenModel onboardingScreen_;
    ui::OnboardingLoginScreenModel login_;
    std::unique_ptr<RootDestinationsModel> destinations_;
};

}  // namespace quorla::app
