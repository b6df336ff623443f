/*
 * Turns the link controller's notifications into Qt signals, a current user and analytics events.
 * Commands only forward to the controller, and their effect comes back through `receive`. After
 * construction the user is updated from two sources, the authentication stream while
 * `observeAuthentication` runs and a direct read on `Ready`, and both pass through `setUser`. The
 * provider is remembered across states so that a finished link can be reported with it.
 */
#include "AppComposition/AccountLinkStore.h"

#include <utility>
#include <variant>

#include <QPointer>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "Runtime/AsyncStream.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

using LinkState = app_logic::AccountLinkState;

// Every provider other than apple is reported as google, so a further one needs its own case here.
app_logic::ProductAuthenticationProvider productProvider(
    app_logic::FederatedAuthProvider provider) {
    return provider == app_logic::FederatedAuthProvider::apple
               ? app_logic::ProductAuthenticationProvider::apple
               : app_logic::ProductAuthenticationProvider::google;
}

}  // namespace

AccountLinkStore::AccountLinkStore(std::shared_ptr<app_logic::AccountLinkController> controller,
                                   std::shared_ptr<app_logic::AuthenticationAdapter> authentication,
                                   std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics,
                                   QObject* parent)
    : QObject(parent),
      state_(controller->state()),
      controller_(std::move(controller)),
      authentication_(std::move(authentication)),
      analytics_(std::move(analytics)) {
    if (authentication_) {
        user_ = authentication_->currentUser();
    }
    // The controller is shared and may outlive the store; the guarded pointer makes a late
    // notification do nothing.
    controller_->setOnStateChange([store = QPointer(this)](const LinkState& state) {
        if (store) {
            store->receive(state);
        }
    });
}

AccountLinkStore::~AccountLinkStore() = default;

bool AccountLinkStore::canLinkAnonymousAccount() const {
    return user_ && user_->isAnonymous;
}

bool AccountLinkStore::hasLinkedAccount() const {
    // Not the opposite of `canLinkAnonymousAccount`: without a user both are false.
    return user_ && !user_->isAnonymous;
}

void AccountLinkStore::setAnalytics(
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics) {
    analytics_ = std::move(analytics);
}

QCoro::Task<void> AccountLinkStore::observeAuthentication(runtime::CancellationToken token) {
    if (!authentication_) {
        co_return;
    }
    // The store may be destroyed while the loop waits, so no member is touched after a suspension
    // until this pointer has been checked.
    const QPointer self(this);
    auto changes = authentication_->authStateChanges();
    // Only cancellation ends quietly; other errors of the stream reach whoever awaits this task.
    try {
        while (auto user = co_await changes.next(token)) {
            if (token.isCancelled() || !self) {
                co_return;
            }
            self->setUser(std::move(*user));
        }
    } catch (const runtime::CancellationError&) {
        // Cancelled while waiting for the next change.
    }
}

QCoro::Task<app_logic::AccountLinkActionResult> AccountLinkStore::link(
    app_logic::FederatedAuthProvider provider) {
    return controller_->link(provider);
}

QCoro::Task<app_logic::AccountLinkActionResult> AccountLinkStore::confirmAccountSwitch() {
    return controller_->confirmAccountSwitch();
}

void AccountLinkStore::cancel() {
    controller_->cancel();
}

void AccountLinkStore::receive(const LinkState& state) {
    // The signal precedes the branches below, so a handler that reads the user on `Ready` may
    // still see the previous one until `userChanged`.
    runtime::assignIfChanged(state_, state, [this] { Q_EMIT stateChanged(); });
    if (const auto* linking = std::get_if<LinkState::Linking>(&state.value)) {
        pendingProvider_ = linking->provider;
    } else if (const auto* switching = std::get_if<LinkState::SwitchingAccount>(&state.value)) {
        pendingProvider_ = switching->provider;
    } else if (std::holds_alternative<LinkState::Ready>(state.value)) {
        // Read directly, because the stream may deliver the change later or may not be observed at
        // all.
        if (authentication_) {
            setUser(authentication_->currentUser());
        }
        // Emptying the provider limits the report to one per link: `Linking` with apple, then
        // `Ready`, reports apple, and a second `Ready` reports nothing. It is emptied without
        // analytics too, so a reporter set later does not receive an old link.
        if (const auto provider = std::exchange(pendingProvider_, std::nullopt);
            provider && analytics_) {
            analytics_->report({app_logic::ProductEvent::AuthenticationStateChanged{
                .provider = productProvider(*provider),
                .state = app_logic::ProductAuthenticationState::linked}});
        }
    } else if (std::holds_alternative<LinkState::Failed>(state.value)) {
        // The remembered provider is kept on failure; a new attempt overwrites it and `Idle`
        // clears it.
        if (analytics_) {
            analytics_->report({app_logic::ProductEvent::ProductError{
                .area = app_logic::ProductErrorArea::authentication,
                .errorKind = app_logic::ProductErrorKind::unavailable}});
        }
    } else if (std::holds_alternative<LinkState::Idle>(state.value)) {
        pendingProvider_.reset();
    }
}

void AccountLinkStore::setUser(std::optional<app_logic::AuthenticationUser> user) {
    runtime::assignIfChanged(user_, std::move(user), [this] { Q_EMIT userChanged(); });
}

}  // namespace quorla::app_composition
