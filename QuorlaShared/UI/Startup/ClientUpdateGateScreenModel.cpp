/*
 * Folds the gate's state, the locale and the offered support routes into one cached presentation,
 * and answers the view from it. A setter whose input shows on screen stores it and calls
 * updatePresentation, which rebuilds the whole value and emits one signal if anything differs. The
 * button handlers check the same cached value, so a press does only what was last announced.
 */
#include "UI/Startup/ClientUpdateGateScreenModel.h"

#include <utility>
#include <variant>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/TaskHandle.h"
#include "UI/Startup/BootstrapScreenActions.h"

namespace quorla::ui {

using Gate = app_logic::ClientUpdateGateState;

ClientUpdateGateScreenModel::ClientUpdateGateScreenModel(QObject* parent) : QObject(parent) {
    presentation_ = presentationNow();
}

ClientUpdateGateScreenModel::~ClientUpdateGateScreenModel() = default;

ClientUpdateGateScreenModel::Presentation ClientUpdateGateScreenModel::presentationNow() const {
    // Starts as the shown loading copy without actions, so a state matched by no branch below
    // keeps exactly that. The locale is part of the value although no getter reads it from here: a
    // change of language alone then makes it differ and has the labels read again.
    Presentation presentation{.locale = locale_};
    if (std::holds_alternative<Gate::Ready>(state_.value)) {
        presentation.shown = false;
    } else if (std::holds_alternative<Gate::Blocked>(state_.value)) {
        presentation.copy = BootstrapScreenCopy::updateRequired;
        presentation.primary = Primary::openStore;
    } else if (const auto* failed = std::get_if<Gate::RecoveryFailed>(&state_.value)) {
        presentation.copy =
            failed->reason == "OFFLINE" ? BootstrapScreenCopy::offline : BootstrapScreenCopy::error;
        presentation.primary = Primary::tryAgain;
        presentation.contactSupport = onSupport_ || supportNavigation_;
    }
    return presentation;
}

void ClientUpdateGateScreenModel::updatePresentation() {
    Presentation next = presentationNow();
    if (next == presentation_) {
        return;
    }
    // Stored before the signal, because bindings may read the getters again while it is being
    // emitted.
    presentation_ = next;
    Q_EMIT presentationChanged();
}

void ClientUpdateGateScreenModel::setState(app_logic::ClientUpdateGateState state) {
    if (state == state_) {
        return;
    }
    state_ = std::move(state);
    updatePresentation();
}

void ClientUpdateGateScreenModel::setRetry(Retry retry) {
    retry_ = std::move(retry);
}

void ClientUpdateGateScreenModel::setOnSupport(std::function<void()> onSupport) {
    // Two std::function values cannot be compared, so this always recomputes; replacing one set
    // callback by another yields an equal presentation and no signal.
    onSupport_ = std::move(onSupport);
    updatePresentation();
}

bool ClientUpdateGateScreenModel::shown() const {
    return presentation_.shown;
}

BootstrapScreenCopy ClientUpdateGateScreenModel::copy() const {
    return presentation_.copy;
}

QVariant ClientUpdateGateScreenModel::primaryAction() const {
    switch (presentation_.primary) {
        case Primary::none:
            return {};
        case Primary::tryAgain:
            return BootstrapScreenActions::stateAction(
                l10n::AppShell::Bootstrap::retryLabel(locale_));
        case Primary::openStore:
            return BootstrapScreenActions::stateAction(
                l10n::AppShell::Bootstrap::Update::actionLabel(locale_));
    }
    return {};
}

QVariant ClientUpdateGateScreenModel::secondaryAction() const {
    if (!presentation_.contactSupport) {
        return {};
    }
    return BootstrapScreenActions::stateAction(l10n::AppShell::Support::contactLabel(locale_));
}

void ClientUpdateGateScreenModel::setLocale(l10n::AppLocale locale) {
    locale_ = locale;
    updatePresentation();
}

void ClientUpdateGateScreenModel::setUrlOpener(ExternalURLOpener* opener) {
    if (opener == urlOpener_) {
        return;
    }
    urlOpener_ = opener;
    Q_EMIT urlOpenerChanged();
}

void ClientUpdateGateScreenModel::setSupportNavigation(
    const std::optional<SupportNavigationAction>& navigation) {
    if (navigation == supportNavigation_) {
        return;
    }
    // Two signals, because replacing one navigation by another changes this property but not
    // contactSupport, and so leaves the presentation equal.
    supportNavigation_ = navigation;
    Q_EMIT supportNavigationChanged();
    updatePresentation();
}

void ClientUpdateGateScreenModel::primaryTriggered() {
    switch (presentation_.primary) {
        case Primary::none:
            return;
        case Primary::tryAgain:
            if (retry_) {
                // The callable is copied for the task, which refers to neither the model nor
                // retry_, so a later setRetry does not reach a running check.
                runtime::spawn([retry = retry_]() -> QCoro::Task<void> { co_await retry(); });
            }
            return;
        case Primary::openStore:
            // The URL comes from the current state, not the presentation: a later Blocked state
            // with another URL looks the same, emits nothing, and is still the one opened.
            if (const auto* blocked = std::get_if<Gate::Blocked>(&state_.value)) {
                BootstrapScreenActions::openStore(urlOpener_, blocked->policy.storeUrl);
            }
            return;
    }
}

void ClientUpdateGateScreenModel::secondaryTriggered() {
    if (presentation_.contactSupport) {
        BootstrapScreenActions::requestSupport(onSupport_, supportNavigation_);
    }
}

}  // namespace quorla::ui
