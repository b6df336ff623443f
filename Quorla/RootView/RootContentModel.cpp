/*
 * Chooses the one root screen to show and feeds the start-up screens' models. Store signals lead
 * to update(), which reads the stores' states, pushes them into the models, asks
 * chooseRootScreen() for a screen and emits for what differs from last time. User actions go the
 * other way, to a store, a controller, the navigator or an `actions_` callback, and the screen
 * follows once a store reports a change. Tasks can outlast the model, so they hold a QPointer or
 * copies.
 */
#include "Quorla/RootView/RootContentModel.h"

#include <exception>
#include <utility>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/BootstrapStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/OnboardingStore.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/Onboarding/OnboardingController.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"
#include "Quorla/RootView/OwnedBy.h"
#include "Quorla/RootView/RootDestinationsModel.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/TaskHandle.h"
#include "UI/Onboarding/OnboardingPage.h"

namespace quorla::app {

namespace {

using app_logic::BootstrapState;

// The loading screen's retry: it finishes with Loading without touching a store, because that
// screen merely waits for update() to choose another one.
QCoro::Task<BootstrapState> loadingAtOnce(runtime::CancellationToken) {
    co_return BootstrapState{BootstrapState::Loading{}};
}

}  // namespace

// stores_ is declared before destinations_ in the class, so it is already set when the
// destinations are built from it. The account link is not passed here; setAccountLink() hands it
// over during followStores().
RootContentModel::RootContentModel(Stores stores, Actions actions, QObject* parent)
    : QObject(parent),
      stores_(stores),
      actions_(std::move(actions)),
      destinations_(std::make_unique<RootDestinationsModel>(
          RootDestinationsModel::Stores{.accountData = stores_.accountData,
                                        .notices = stores_.notices,
                                        .navigator = stores_.navigator,
                                        .settingsData = stores_.settingsData,
                                        .taskDetail = stores_.taskDetail,
                                        .legacyMigration = stores_.legacyMigration})) {
    const QPointer<RootContentModel> self(this);

    gate_.setRetry([self]() -> QCoro::Task<void> {
        if (self && self->stores_.updateGate != nullptr) {
            co_await self->stores_.updateGate->retryRecovery();
        }
    });

    bootstrapScreen_.setRetry(
        [self](runtime::CancellationToken token) -> QCoro::Task<BootstrapState> {
            if (!self) {
                co_return BootstrapState{BootstrapState::Loading{}};
            }
            auto attempt = self->runBootstrap(std::move(token));
            co_return co_await std::move(attempt);
        });
    bootstrapScreen_.setOnReady([] {});
    bootstrapScreen_.setStartsAutomatically(true);
    bootstrapScreen_.setNotices(stores_.notices);

    loadingScreen_.setState(BootstrapState{BootstrapState::Loading{}});
    loadingScreen_.setRetry(loadingAtOnce);
    loadingScreen_.setOnReady([] {});
    loadingScreen_.setStartsAutomatically(true);
    loadingScreen_.setNotices(stores_.notices);

    failedStart_.setRetry([self](runtime::CancellationToken) -> QCoro::Task<BootstrapState> {
        if (!self || !self->actions_.retryOnboarding) {
            co_return BootstrapState{BootstrapState::Loading{}};
        }
        std::optional<app_logic::BootstrapResult> result =
            co_await self->actions_.retryOnboarding();
        // No result means the retry was dropped, so the screen goes to Loading. A result, even a
        // failed one, is wrapped as Completed.
        if (!result) {
            co_return BootstrapState{BootstrapState::Loading{}};
        }
        co_return BootstrapState{BootstrapState::Completed{std::move(*result)}};
    });
    failedStart_.setOnReady([] {});
    failedStart_.setStartsAutomatically(false);
    failedStart_.setNotices(stores_.notices);

    onboardingScreen_.setOnLogin([self] {
        if (self) {
            self->setLoginPresented(true);
        }
    });
    onboardingScreen_.setOnStart([self] {
        if (self) {
            self->startOnboarding(app_logic::OnboardingMethod::anonymous());
        }
    });
    login_.setNotices(stores_.notices);

    supportNavigation_ = ui::SupportNavigationAction([self](app_logic::RouteSupportSource source) {
        if (!self) {
            return;
        }
        // A missing gate store counts as not ready, so support opens as the sheet. `source` is
        // then dropped, because the sheet uses kGateSupportRoute.
        const bool ready = self->stores_.updateGate != nullptr &&
                           std::holds_alternative<app_logic::ClientUpdateGateState::Ready>(
                               self->stores_.updateGate->state().value);
        if (!ready) {
            // No stack exists while the gate blocks.
            self->setGateSupportPresented(true);
        } else if (self->stores_.navigator != nullptr) {
            self->stores_.navigator->navigateFromTaskDetail(
                app_logic::SupportRoute{.source = source,
                                        .kind = app_logic::SupportRequestKind::problem,
                                        .contextReference = std::nullopt});
        }
    });
    // The destinations get their bootstrap screens from here, because running a bootstrap needs
    // this model's stores and actions. Once the model is gone they get null.
    destinations_->setBootstrapScreens([self](QObject* owner) -> QObject* {
        return self ? self->makeBootstrapScreenModel(owner) : nullptr;
    });

    // Comes last, because following the stores already runs update() through setAccountLink(), and
    // update() writes into the models configured above.
    followStores();
    update();
}

// Defined here because the header only forward-declares RootDestinationsModel, and unique_ptr
// needs the full type to delete it.
RootContentModel::~RootContentModel() = default;

void RootContentModel::followStores() {
    // `this` is the context of each connection below, so Qt drops them when the model is
    // destroyed. Null stores are skipped; update() has a default for each.
    const auto changed = [this] { update(); };
    if (stores_.updateGate != nullptr) {
        connect(stores_.updateGate, &app_composition::ClientUpdateGateStore::stateChanged, this,
                changed);
    }
    if (stores_.onboarding != nullptr) {
        connect(stores_.onboarding, &app_composition::OnboardingStore::stateChanged, this, changed);
    }
    if (stores_.bootstrap != nullptr) {
        connect(stores_.bootstrap, &app_composition::BootstrapStore::stateChanged, this, changed);
    }
    if (stores_.accountData != nullptr) {
        connect(stores_.accountData, &app_composition::AccountDataStore::stateChanged, this,
                changed);
    }
    setAccountLink(stores_.accountLink);
}

void RootContentModel::setAccountLink(app_composition::AccountLinkStore* accountLink) {
    // A replaced store must no longer trigger update(), so its connection goes first. Null is
    // allowed: the user then counts as signed out and the screen is chosen again at once.
    disconnect(accountLinkConnection_);
    stores_.accountLink = accountLink;
    destinations_->setAccountLink(accountLink);
    if (accountLink != nullptr) {
        accountLinkConnection_ =
            connect(accountLink, &app_composition::AccountLinkStore::userChanged, this,
                    [this] { update(); });
    }
    update();
}

void RootContentModel::update() {
    static const app_logic::ClientUpdateGateState checking;
    static const app_logic::OnboardingState notStarted;
    static const BootstrapState loadingState{BootstrapState::Loading{}};
    static const app_logic::AccountDataState noAccount;

    const app_logic::OnboardingState& onboarding =
        stores_.onboarding != nullptr ? stores_.onboarding->state() : notStarted;
    const app_logic::AccountDataState& accountData =
        stores_.accountData != nullptr ? stores_.accountData->state() : noAccount;
    const app_logic::AccountDataScreenState accountScreen =
        stores_.accountData != nullptr
            ? stores_.accountData->screenState(true)
            : app_logic::AccountDataScreenState{app_logic::AccountDataScreenState::NoAccount{}};
    std::optional<std::string> signedIn;
    if (stores_.accountLink != nullptr && stores_.accountLink->user()) {
        signedIn = stores_.accountLink->user()->uid;
    }
    const app_logic::ClientUpdateGateState& gate =
        stores_.updateGate != nullptr ? stores_.updateGate->state() : checking;
    const BootstrapState& bootstrap =
        stores_.bootstrap != nullptr ? stores_.bootstrap->state() : loadingState;
    const bool shouldPresent = stores_.onboarding != nullptr && stores_.onboarding->shouldPresent();

    gate_.setState(gate);
    bootstrapScreen_.setState(bootstrap);
    // shouldPresent is true only with an onboarding store, so the pointer needs no further check.
    // While it is false, the onboarding and login models keep what they were last given.
    if (shouldPresent) {
        const app_logic::OnboardingPreparationState preparation = stores_.onboarding->preparation();
        onboardingScreen_.setPreparation(preparation);
        onboardingScreen_.setInitialPage(
            ui::OnboardingPages::initialPage(preparation, onboarding.operation));
        login_.setOperation(onboarding.operation);
    }

    RootScreen next = chooseRootScreen({.gate = gate,
                                        .onboardingShouldPresent = shouldPresent,
                                        .onboardingOperation = onboarding.operation,
                                        .bootstrap = bootstrap,
                                        .accountData = accountData,
                                        .accountScreen = accountScreen,
                                        .signedInUID = std::move(signedIn)});
    // Read before `next` is moved into screen_ below. The result is set ahead of screenChanged, so
    // the model already has it when the view switches.
    if (const auto* failed = std::get_if<RootScreen::OnboardingFailedStart>(&next.value)) {
        failedStart_.setState(BootstrapState{BootstrapState::Completed{failed->result}});
    }
    // loginPresented_ is the value last announced, loginPresented() the store's current one. When
    // the store goes from false to true they differ once and the signal fires; further updates
    // with true stay silent.
    if (const bool presented = loginPresented(); presented != loginPresented_) {
        loginPresented_ = presented;
        Q_EMIT onboardingChanged();
    }
    if (next != screen_) {
        // The button depends on screen_, so its old value has to be taken before the assignment.
        // Leaving NoWorkspaces while a start was possible turns it from true to false and the
        // signal fires; between two other screens it is false both times.
        const bool personal = personalWorkspaceStartable();
        screen_ = std::move(next);
        Q_EMIT screenChanged();
        if (personal != personalWorkspaceStartable()) {
            Q_EMIT personalWorkspaceChanged();
        }
    }
}

QString RootContentModel::screenName() const {
    return QString::fromUtf8(screen_.name());
}

bool RootContentModel::loginPresented() const {
    return stores_.onboarding != nullptr && stores_.onboarding->state().loginPresented;
}

// Asks the controller and changes nothing here: loginPresented_ and onboardingChanged follow in
// update() once the store reports the change. Asking for the current value does nothing, which
// keeps a view bound both ways from looping.
void RootContentModel::setLoginPresented(bool presented) {
    if (stores_.onboarding != nullptr && presented != loginPresented()) {
        stores_.onboarding->controller()->presentLogin(presented);
    }
}

// Needs the action, no start under way, and the NoWorkspaces screen. Code that changes either of
// the last two has to emit personalWorkspaceChanged when the result differs, or the button goes
// stale.
bool RootContentModel::personalWorkspaceStartable() const {
    return static_cast<bool>(actions_.ensurePersonalWorkspace) && !startingPersonalWorkspace_ &&
           std::holds_alternative<RootScreen::NoWorkspaces>(screen_.value);
}

// Starts no bootstrap: runBootstrap() reads locale_ just before it calls the store, so a new
// locale counts from the next such call.
void RootContentModel::setLocale(l10n::AppLocale locale) {
    if (locale != locale_) {
        locale_ = locale;
        Q_EMIT localeChanged();
    }
}

QCoro::Task<BootstrapState> RootContentModel::runBootstrap(runtime::CancellationToken token) {
    // The awaits below can outlast the model, so after the first one members are reached through
    // `self`, once it is checked.
    const QPointer<RootContentModel> self(this);
    const auto loading = BootstrapState{BootstrapState::Loading{}};
    if (token.isCancelled() || stores_.bootstrap == nullptr ||
        (stores_.onboarding != nullptr && stores_.onboarding->shouldPresent())) {
        co_return loading;
    }
    // An interrupted account exit has to finish before a bootstrap starts. If it throws, the
    // exception ends here and the caller gets a failed result with the reason `configuration`; the
    // store's start() is not called.
    if (actions_.resumeAccountExit) {
        bool resumed = true;
        try {
            co_await actions_.resumeAccountExit();
        } catch (...) {
            resumed = false;
        }
        if (!resumed) {
            co_return BootstrapState{BootstrapState::Completed{app_logic::BootstrapResult::failed(
                app_logic::BootstrapFailureReason::configuration)}};
        }
    }
    if (!self || self->stores_.bootstrap == nullptr) {
        co_return loading;
    }
    // A locale that does not resolve falls back to `en`.
    const rpc_contract::BootstrapLocale locale =
        rpc_contract::resolveBootstrapLocale(domain::toRawValue(self->locale_))
            .value_or(rpc_contract::BootstrapLocale::en);
    std::optional<BootstrapState> state = co_await self->stores_.bootstrap->start(locale, token);
    co_return state.value_or(loading);
}

// The texts follow screen_: Offline gives the offline ones, and every other screen, not just the
// error one, gives the error ones.
QVariantMap RootContentModel::stateView(l10n::AppLocale locale) const {
    namespace shell = l10n::AppShell;
    const bool offline = std::holds_alternative<RootScreen::Offline>(screen_.value);
    return {
        {QStringLiteral("variant"), offline ? QStringLiteral("offline") : QStringLiteral("error")},
        {QStringLiteral("title"),
         QString::fromStdString(offline ? shell::Bootstrap::Offline::title(locale)
                                        : shell::Bootstrap::Error::title(locale))},
        {QStringLiteral("message"),
         QString::fromStdString(offline ? shell::Bootstrap::Offline::message(locale)
                                        : shell::Bootstrap::Error::message(locale))},
        {QStringLiteral("primaryLabel"),
         QString::fromStdString(shell::Bootstrap::retryLabel(locale))},
        {QStringLiteral("secondaryLabel"),
         QString::fromStdString(shell::Support::contactLabel(locale))},
    };
}

QString RootContentModel::noWorkspacesTitle(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::WorkspaceSharing::noWorkspacesTitle(locale));
}

QString RootContentModel::startPersonalUseLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::WorkspaceSharing::ensurePersonalLabel(locale));
}

// taskList_ is a QPointer, so a destroyed host reads as null, but no taskListChanged is emitted
// for that. Setting none first is what tells the view.
RootTaskListHost* RootContentModel::taskList() const {
    return taskList_;
}

void RootContentModel::setTaskList(RootTaskListHost* host) {
    if (taskList_ == host) {
        return;
    }
    taskList_ = host;
    Q_EMIT taskListChanged();
}

QString RootContentModel::taskListTitle(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::AppShell::Route::taskList(locale));
}

void RootContentModel::setGateSupportPresented(bool presented) {
    if (presented != gateSupportPresented_) {
        gateSupportPresented_ = presented;
        Q_EMIT gateSupportPresentedChanged();
    }
}

namespace {

// One constant for the sheet's host and its title, so the two cannot describe different requests.
const app_logic::SupportRoute kGateSupportRoute{
    .source = app_logic::RouteSupportSource::bootstrapError,
    .kind = app_logic::SupportRequestKind::problem,
    .contextReference = std::nullopt};

}  // namespace

QObject* RootContentModel::makeGateSupportHost(QObject* owner) const {
    return destinations_->makeSheetSupportHost(kGateSupportRoute, owner);
}

QString RootContentModel::gateSupportTitle(l10n::AppLocale locale) const {
    return routeTitle(kGateSupportRoute, locale);
}

// Makes a new model per call rather than sharing bootstrapScreen_: here becoming ready opens the
// task list, there it does nothing.
QObject* RootContentModel::makeBootstrapScreenModel(QObject* owner) {
    auto* model = new ui::BootstrapScreenModel();
    ownedBy(model, owner);
    const QPointer<RootContentModel> self(this);
    model->setRetry([self](runtime::CancellationToken token) -> QCoro::Task<BootstrapState> {
        if (!self) {
            co_return BootstrapState{BootstrapState::Loading{}};
        }
        auto attempt = self->runBootstrap(std::move(token));
        co_return co_await std::move(attempt);
    });
    // Shows the list the navigator already holds, so becoming ready does not ask for a different
    // one.
    model->setOnReady([navigator = QPointer(stores_.navigator)] {
        if (navigator) {
            navigator->showTaskList(navigator->state().taskList);
        }
    });
    model->setStartsAutomatically(true);
    model->setNotices(stores_.notices);
    // The present state is set first, since the signal reports later changes only. The connection
    // ends with the model or the store, whichever goes first.
    if (stores_.bootstrap != nullptr) {
        model->setState(stores_.bootstrap->state());
        connect(stores_.bootstrap, &app_composition::BootstrapStore::stateChanged, model,
                [model, bootstrap = stores_.bootstrap] { model->setState(bootstrap->state()); });
    }
    return model;
}

void RootContentModel::retryAccountData() {
    if (stores_.accountData == nullptr) {
        return;
    }
    runtime::spawn([store = QPointer(stores_.accountData)]() -> QCoro::Task<void> {
        if (store) {
            co_await store->retry();
        }
    });
}

// Does not look at the gate, unlike supportNavigation_: it goes straight to the support route, and
// without a navigator does nothing.
void RootContentModel::contactSupport() {
    if (stores_.navigator != nullptr) {
        stores_.navigator->navigate(app_logic::Route{
            app_logic::SupportRoute{.source = app_logic::RouteSupportSource::taskListError,
                                    .kind = app_logic::SupportRequestKind::problem,
                                    .contextReference = std::nullopt}});
    }
}

void RootContentModel::startPersonalWorkspace() {
    const auto* none = std::get_if<RootScreen::NoWorkspaces>(&screen_.value);
    if (none == nullptr || !personalWorkspaceStartable()) {
        return;
    }
    // Set before the task is spawned, so a second press finds personalWorkspaceStartable() false
    // and returns above.
    startingPersonalWorkspace_ = true;
    Q_EMIT personalWorkspaceChanged();
    runtime::spawn([self = QPointer(this), userID = none->userID,
                    ensure = actions_.ensurePersonalWorkspace]() -> QCoro::Task<void> {
        // An exception must not leave the task here, or the flag below would stay true and the
        // button could not be used again. The user ID and the action are copies, so the start
        // needs no living model.
        try {
            co_await ensure(userID);
        } catch (...) {
            // The workspace flow reports its own failures.
        }
        if (self) {
            self->startingPersonalWorkspace_ = false;
            Q_EMIT self->personalWorkspaceChanged();
        }
    });
}

// The comparison is exact: "google" gives google, and any other text, "apple" included, gives
// apple.
void RootContentModel::startFederated(const QString& provider) {
    startOnboarding(app_logic::OnboardingMethod::federated(
        provider == QStringLiteral("google") ? app_logic::FederatedAuthProvider::google
                                             : app_logic::FederatedAuthProvider::apple));
}

// Shared by the anonymous start and the login sheet's providers. Without the action nothing
// happens; otherwise the task runs on copies and reports nothing back here.
void RootContentModel::startOnboarding(app_logic::OnboardingMethod method) {
    if (!actions_.startOnboarding) {
        return;
    }
    runtime::spawn([start = actions_.startOnboarding, method]() -> QCoro::Task<void> {
        co_await start(method);
    });
}

}  // namespace quorla::app
