/*
 * Turns the root's appearance and the changes of user, local data and language into runs and
 * refreshes of a single notification store. An appearance or a user change goes through
 * followUser() to run(), which first finishes an interrupted account exit, then either restarts
 * the kept store or makes, publishes, wires, refreshes and starts a new one. Later changes of data
 * or language are compared with the values last seen, and only a difference spawns a refresh. The
 * shown_ flag gates all of these entries, so a signal that arrives while the root is hidden starts
 * nothing.
 */
#include "Quorla/ApplicationLifecycle/NotificationLifecycle.h"

#include <utility>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountExit/AccountExitRecovery.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/Analytics/ProductAnalyticsRelay.h"
#include "AppComposition/Analytics/ProductNotificationAnalytics.h"
#include "AppComposition/Notifications/NotificationStore.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppLogic/Notifications/NotificationLocalSnapshot.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Notifications/FirebaseNotificationAdapter.h"
#include "FirebaseAdapters/Notifications/RemoteNotificationsUnavailable.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/OnboardingLocale.h"
#include "Quorla/ApplicationLifecycle/ApplicationLifecycle.h"
#include "Quorla/ApplicationLifecycle/NotificationStoreActions.h"
#include "Quorla/QuorlaApp/NotificationApplicationDelegate.h"
#include "Quorla/Root/RootNoticeLocale.h"
#include "Runtime/TaskHandle.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"

namespace quorla::app {

using app_composition::NotificationStore;

NotificationLifecycle::NotificationLifecycle(AppEnvironment& environment, Inputs inputs,
                                             QObject* parent)
    : QObject(parent), environment_(environment), inputs_(std::move(inputs)) {
    // The clock is copied into the factory, so the factory itself needs no reference to the
    // environment when run() calls it later.
    if (!inputs_.makeAdapter) {
        inputs_.makeAdapter = [clock = environment.services().waitClock](
                                  std::function<QCoro::Task<void>()> registration) {
            return std::make_shared<firebase_adapters::FirebaseNotificationAdapter>(
                std::move(registration), clock);
        };
    }
    if (inputs_.diagnostics == nullptr) {
        inputs_.diagnostics = &app_composition::SupportRequestDiagnosticsSource::shared();
    }
    connect(&environment, &AppEnvironment::accountLinkChanged, this,
            [this] { followAccountLink(); });
    connect(environment.accountData.get(), &app_composition::AccountDataStore::stateChanged, this,
            [this] { localDataChanged(); });
    if (inputs_.displaySettings != nullptr) {
        connect(inputs_.displaySettings, &ui::DisplaySettingsStore::localePreferenceChanged, this,
                [this] { localeChanged(); });
    }
    // The signal reports only later links, so the present one is picked up here. The followUser()
    // this leads to returns at once, because shown_ is still false.
    followAccountLink();
}

NotificationLifecycle::~NotificationLifecycle() {
    // An earlier disappeared() has cleared shown_, so the teardown is not repeated.
    if (shown_) {
        disappeared();
    }
}

void NotificationLifecycle::appeared() {
    shown_ = true;
    // These are baselines for the two change observers. The first refresh of a new store reads the
    // data and the language itself, so another is needed only when one of them differs from what
    // is kept here.
    local_ = environment_.accountData->state().local;
    locale_ = locale();
    followUser();
}

void NotificationLifecycle::disappeared() {
    shown_ = false;
    // Cancelled before the store stops: a run still waiting in resume() or refresh() then finds
    // its token cancelled and returns before it could start the store again.
    task_.cancel();
    if (store_) {
        store_->stop();
    }
    if (inputs_.delegate) {
        inputs_.delegate->detach();
    }
}

void NotificationLifecycle::followAccountLink() {
    // Without this a user change on the former link would still restart the run. On the first call
    // the connection is empty and disconnecting it does nothing.
    disconnect(accountUserConnection_);
    accountLink_ = &environment_.accountLink();
    accountUserConnection_ =
        connect(accountLink_.data(), &app_composition::AccountLinkStore::userChanged, this,
                [this] { followUser(); });
    followUser();
}

std::string NotificationLifecycle::userKey() const {
    // The link is watched through a QPointer, so one already destroyed reads as null and counts as
    // nobody signed in.
    if (accountLink_ == nullptr || !accountLink_->user()) {
        return "";
    }
    return accountLink_->user()->uid;
}

l10n::AppLocale NotificationLifecycle::locale() const {
    return rootNoticeLocale(inputs_.displaySettings);
}

void NotificationLifecycle::followUser() {
    if (!shown_) {
        return;
    }
    // The run gets a QPointer instead of this, since it can be suspended when this object is
    // destroyed.
    task_.run(userKey(), [self = QPointer(this)](runtime::CancellationToken token) {
        return run(self, std::move(token));
    });
}

// Static, with its parameters by value: the coroutine frame owns all it needs, and self is checked
// again after each suspension before it is used.
QCoro::Task<void> NotificationLifecycle::run(QPointer<NotificationLifecycle> self,
                                             runtime::CancellationToken token) {
    if (!self) {
        co_return;
    }
    // A hold of its own keeps the recovery alive while resume() is pending, even if this object
    // goes meanwhile.
    const std::shared_ptr<app_composition::AccountExitRecovery> recovery =
        self->environment_.accountExit;
    try {
        co_await recovery->resume();
    } catch (...) {
        // Tried again at the next run: the next user or the next appearance.
        co_return;
    }
    // A run the user's change or the disappearance cancelled leaves the store to the run after
    // it, if any: a stopped store stays stopped.
    if (!self || token.isCancelled()) {
        co_return;
    }
    const std::shared_ptr<NotificationApplicationDelegate> delegate = self->inputs_.delegate;
    // A store from an earlier run is reused. If user "a" signs out and "b" signs in, both runs for
    // them after the first come through here with the same store, and attach() also undoes the
    // detach of a disappearance.
    if (self->store_) {
        if (delegate) {
            delegate->attach(self->store_);
        }
        self->store_->start();
        co_return;
    }
    if (!delegate) {
        co_return;
    }
    std::shared_ptr<firebase_adapters::FirebaseNotificationAdapter> adapter;
    std::shared_ptr<NotificationStore> store = self->makeStore(adapter);
    // Kept and published before the first suspension below. If this run is cancelled while
    // refresh() waits, the next one finds store_ set and takes the branch above instead of making
    // a second store.
    self->store_ = store;
    self->environment_.setNotificationStore(store);
    delegate->setAdapter(adapter);
    // A device token that reached the delegate before the adapter existed is handed over now.
    if (const std::optional<QByteArray>& deviceToken = delegate->apnsToken()) {
        adapter->setAPNSToken(*deviceToken);
    }
    delegate->attach(store);
    co_await self->refresh(store);
    // A cancelled run must not start the store: either disappeared() has just stopped it, or the
    // run that follows starts it.
    if (!self || token.isCancelled()) {
        co_return;
    }
    store->start();
}

// The adapter comes back through the reference because run() gives it to the delegate, while the
// store receives it only as its port.
std::shared_ptr<NotificationStore> NotificationLifecycle::makeStore(
    std::shared_ptr<firebase_adapters::FirebaseNotificationAdapter>& adapter) const {
    const AppEnvironment::Services& services = environment_.services();
    auto authentication = std::make_shared<firebase_adapters::FirebaseAuthAdapter>(
        services.authClient, services.bundle);
    // Held weakly: the delegate keeps the adapter, and a strong hold back would keep both forever.
    adapter = inputs_.makeAdapter([weak = std::weak_ptr(inputs_.delegate)]() -> QCoro::Task<void> {
        if (const auto delegate = weak.lock()) {
            co_await delegate->registerForRemoteNotifications();
        } else {
            co_await firebase_adapters::registerForRemoteNotifications();
        }
    });
    NotificationStore::Arguments arguments{
        .port = adapter,
        .authentication = authentication,
        .lifecycle = environment_.lifecycle,
        .locale = onboardingLocale(locale()),
        .analytics = std::make_shared<app_composition::ProductNotificationAnalytics>(
            app_composition::ProductAnalyticsRelay::shared()),
        .registerDevice = {},
        .readTargetWorkspace = {},
        .currentTaskListSelection = {},
        .readTargetTask = {},
        .selectWorkspace = {},
        .navigate = {},
        .onPermissionResolved = {},
        .diagnostics = inputs_.diagnostics,
    };
    // Fills the actions left empty above, so it has to come before create() takes the arguments.
    // The store and its actions share one authentication adapter.
    NotificationStoreActions::of(environment_, std::move(authentication)).install(arguments);
    return NotificationStore::create(std::move(arguments));
}

// Everything read from this object is read before the suspension, and the store is held by the
// parameter, so neither has to be kept alive by the caller during the update.
QCoro::Task<void> NotificationLifecycle::refresh(std::shared_ptr<NotificationStore> store) const {
    app_logic::NotificationLocalSnapshot snapshot =
        app_logic::NotificationLocalSnapshot::fromLocal(environment_.accountData->state().local);
    const rpc_contract::BootstrapLocale bootstrapLocale = onboardingLocale(locale());
    co_await store->update(std::move(snapshot.state), std::move(snapshot.knownWorkspaceIds),
                           bootstrapLocale);
}

void NotificationLifecycle::localDataChanged() {
    // The signal can also come when the local part is unchanged; the comparison keeps such a
    // signal from causing a refresh.
    if (!shown_ || environment_.accountData->state().local == local_) {
        return;
    }
    local_ = environment_.accountData->state().local;
    refreshLater();
}

void NotificationLifecycle::localeChanged() {
    // Compares the resulting locale, not the preference: a new preference that leads to the same
    // locale changes nothing for the store.
    if (!shown_ || locale() == locale_) {
        return;
    }
    locale_ = locale();
    refreshLater();
}

void NotificationLifecycle::refreshLater() {
    // Before the store exists there is nothing to tell, and its first refresh will read the
    // current values anyway.
    if (!store_) {
        return;
    }
    // Reads what is current when it runs: of refreshes that interleave, the last one wins.
    runtime::spawn([self = QPointer(this), weak = std::weak_ptr(store_)]() -> QCoro::Task<void> {
        // Either object may have gone since the spawn. The weak hold does not prolong the store's
        // life while waiting; once locked, it lasts until the update is done.
        const std::shared_ptr<NotificationStore> store = weak.lock();
        if (self && store) {
            co_await self->refresh(store);
        }
    });
}

}  // namespace quorla::app
