/*
 * Starts, restarts and cancels the root content's tasks as stores, locale and visibility change.
 * Each follow method derives a key from the current value and hands it to its keyed task, so a
 * store's signal, a setter and an appearance can all call it alike. `shown_` gates them: changes
 * that come while the content is hidden start nothing, and `appeared` catches up by calling them
 * all. Lifecycle phase reports run apart from this, ordered by a generation counter.
 */
#include "Quorla/RootView/LiveRootEffects.h"

#include <utility>

#include "AppComposition/AccountExit/SignOutStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "Domain/Core/RawValue.h"
#include "Quorla/ApplicationLifecycle/ApplicationLifecycle.h"
#include "Quorla/ApplicationLifecycle/BackgroundWidgetRefreshRuntime.h"
#include "Quorla/Root/Settings/RootUserConfigHost.h"
#include "Runtime/MainQueue.h"
#include "Runtime/TaskHandle.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::app {

LiveRootEffects::LiveRootEffects(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {
    if (inputs_.updateGate != nullptr) {
        connect(inputs_.updateGate, &app_composition::ClientUpdateGateStore::stateChanged, this,
                [this] { followUpdateGate(); });
    }
}

LiveRootEffects::~LiveRootEffects() = default;

// The old store's connections go first, since it may outlive its replacement and would keep
// triggering the handlers. Both follow methods are then called directly, because a store already
// in its state sends no signal for it.
void LiveRootEffects::setAccountLink(app_composition::AccountLinkStore* accountLink) {
    disconnect(accountLinkStateConnection_);
    disconnect(accountLinkUserConnection_);
    accountLink_ = accountLink;
    if (accountLink != nullptr) {
        accountLinkStateConnection_ =
            connect(accountLink, &app_composition::AccountLinkStore::stateChanged, this,
                    [this] { accountLinkStateChanged(); });
        accountLinkUserConnection_ =
            connect(accountLink, &app_composition::AccountLinkStore::userChanged, this,
                    [this] { followAccountUser(); });
    }
    followAccountLink();
    followAccountUser();
}

void LiveRootEffects::setSignOut(app_composition::SignOutStore* signOut) {
    disconnect(signOutConnection_);
    signOut_ = signOut;
    // Shared by the signal and the direct call below. It signals only a flip against the last
    // announced value: with true announced, the move into SigningOut stores false and signals
    // once, and a further state signal during SigningOut does nothing.
    const auto follow = [this] {
        const bool enabled = contentEnabled();
        if (enabled != contentEnabled_) {
            contentEnabled_ = enabled;
            Q_EMIT contentEnabledChanged();
        }
    };
    if (signOut != nullptr) {
        signOutConnection_ =
            connect(signOut, &app_composition::SignOutStore::stateChanged, this, follow);
    }
    follow();
}

bool LiveRootEffects::contentEnabled() const {
    return signOut_ == nullptr ||
           !std::holds_alternative<app_logic::SignOutState::SigningOut>(signOut_->state().value);
}

app_logic::AppLifecyclePhase LiveRootEffects::phaseOf(Qt::ApplicationState state) {
    return state == Qt::ApplicationActive ? app_logic::AppLifecyclePhase::active
                                          : app_logic::AppLifecyclePhase::inactive;
}

void LiveRootEffects::appeared(Qt::ApplicationState state, l10n::AppLocale locale) {
    // Must precede `startKeyedTasks`, whose follow methods return early while this is false.
    shown_ = true;
    locale_ = locale;
    if (inputs_.userConfig != nullptr) {
        inputs_.userConfig->appeared(phaseOf(state) == app_logic::AppLifecyclePhase::active);
    }
    startKeyedTasks();
    applicationStateChanged(state);
}

void LiveRootEffects::disappeared() {
    shown_ = false;
    authenticationTask_.cancel();
    updateGateStartTask_.cancel();
    announcementsTask_.cancel();
    deletionTask_.cancel();
    accountStartTask_.cancel();
    if (inputs_.userConfig != nullptr) {
        inputs_.userConfig->disappeared();
    }
}

void LiveRootEffects::startKeyedTasks() {
    followAccountLink();
    if (inputs_.updateGate != nullptr) {
        // Once per appearance.
        updateGateStartTask_.run(true,
                                 [gate = QPointer(inputs_.updateGate)]() -> QCoro::Task<void> {
                                     if (gate) {
                                         co_await gate->start();
                                     }
                                 });
    }
    localeChanged(locale_);
    followAccountUser();
    followUpdateGate();
}

void LiveRootEffects::followAccountLink() {
    if (!shown_) {
        return;
    }
    if (accountLink_ == nullptr) {
        authenticationTask_.cancel();
        return;
    }
    // Keyed by the store's address, so repeated calls from `setAccountLink` and `appeared` leave a
    // running observation of the same store alone.
    authenticationTask_.run(accountLink_.data(),
                            [store = accountLink_, analytics = inputs_.analytics](
                                runtime::CancellationToken token) -> QCoro::Task<void> {
                                if (!store) {
                                    co_return;
                                }
                                store->setAnalytics(analytics);
                                co_await store->observeAuthentication(token);
                            });
}

void LiveRootEffects::localeChanged(l10n::AppLocale locale) {
    locale_ = locale;
    if (!shown_ || !inputs_.observeAnnouncements) {
        return;
    }
    announcementsTask_.run(locale,
                           [observe = inputs_.observeAnnouncements,
                            locale](runtime::CancellationToken token) -> QCoro::Task<void> {
                               auto loop = observe(std::string(domain::toRawValue(locale)), token);
                               co_await std::move(loop);
                           });
}

void LiveRootEffects::followAccountUser() {
    if (!shown_ || !inputs_.prepareDeletion) {
        return;
    }
    std::optional<std::string> userID;
    if (accountLink_ != nullptr && accountLink_->user()) {
        userID = accountLink_->user()->uid;
    }
    // Having no user is a key of its own: going from user "a" to none to "b" prepares three times,
    // the second time with nullopt, while a user change that keeps the uid "a" does not prepare
    // again.
    deletionTask_.run(userID, [prepare = inputs_.prepareDeletion, userID]() -> QCoro::Task<void> {
        co_await prepare(userID);
    });
}

void LiveRootEffects::followUpdateGate() {
    if (!shown_ || inputs_.updateGate == nullptr) {
        return;
    }
    const app_logic::ClientUpdateGateState state = inputs_.updateGate->state();
    // The whole gate state is the key, but only Ready calls `ensure`. Going from Ready to another
    // state and back therefore calls it a second time, so it has to cope with a start already
    // running.
    accountStartTask_.run(
        state, [ensure = inputs_.ensureAccountStarted, state]() -> QCoro::Task<void> {
            if (std::holds_alternative<app_logic::ClientUpdateGateState::Ready>(state.value) &&
                ensure) {
                co_await ensure();
            }
        });
}

// Runs on the store's signal alone; `setAccountLink` does not call it, so attaching a link that is
// already Ready does not move the navigator.
void LiveRootEffects::accountLinkStateChanged() {
    if (accountLink_ != nullptr && inputs_.navigator != nullptr &&
        std::holds_alternative<app_logic::AccountLinkState::Ready>(accountLink_->state().value)) {
        inputs_.navigator->completeAccountLink();
    }
}

void LiveRootEffects::applicationStateChanged(Qt::ApplicationState state) {
    const app_logic::AppLifecyclePhase phase = phaseOf(state);
    if (inputs_.userConfig != nullptr) {
        inputs_.userConfig->applicationStateChanged(phase == app_logic::AppLifecyclePhase::active);
    }
    // Marks earlier reports as stale. If active takes generation 5 and yields, and inactive takes
    // 6 meanwhile, the first resumes, finds 5 against 6 and ends, so a late active cannot
    // overwrite the newer phase.
    const std::uint64_t generation = ++lifecycleGeneration_;
    runtime::spawn([self = QPointer(this), phase, generation]() -> QCoro::Task<void> {
        if (phase == app_logic::AppLifecyclePhase::active) {
            static_cast<void>(BackgroundWidgetRefreshRuntime::shared());
            co_await runtime::yieldToLoop();
        }
        // Checked after the yield, during which these effects may be destroyed; `self` has to be
        // tested first because the other two conditions go through it.
        if (!self || self->lifecycleGeneration_ != generation ||
            self->inputs_.lifecycle == nullptr) {
            co_return;
        }
        self->inputs_.lifecycle->setPhase(phase);
    });
}

}  // namespace quorla::app
