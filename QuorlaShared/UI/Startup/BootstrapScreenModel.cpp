/*
 * Derives the start-up screen's texts and actions from the host's state and runs bootstrap
 * attempts as cancellable tasks. State and locale changes pass through one presentation snapshot,
 * which signals only when it differs. Appearing or changing locale starts the automatic task,
 * while the primary action may start a manual retry; both end in the same attempt routine, where a
 * generation counter decides whose result counts. An attempt's result is used only to report
 * readiness, so the screen changes when the host sets a new state.
 */
#include "UI/Startup/BootstrapScreenModel.h"

#include <string>
#include <utility>
#include <variant>

#include <QString>
#include <QUrl>

#include "AppLogic/Bootstrap/BootstrapLogic.h"
#include "AppLogic/Config/PublicServiceURLs.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Startup/BootstrapScreenActions.h"

namespace quorla::ui {
namespace {

constexpr double kSupportUnavailableMilliseconds = 8000;

const app_logic::BootstrapResult* completedResult(const app_logic::BootstrapState& state) {
    const auto* completed = std::get_if<app_logic::BootstrapState::Completed>(&state.value);
    return completed != nullptr ? &completed->result : nullptr;
}

bool isReady(const app_logic::BootstrapState& state) {
    const app_logic::BootstrapResult* result = completedResult(state);
    return result != nullptr &&
           std::holds_alternative<app_logic::BootstrapResult::Ready>(result->value);
}

// The pointer leads into `state` itself, so it must not be kept across a change of that state.
const app_logic::ClientUpdatePolicy* blockingPolicy(const app_logic::BootstrapState& state) {
    const app_logic::BootstrapResult* result = completedResult(state);
    if (result == nullptr) {
        return nullptr;
    }
    const auto* blocked = std::get_if<app_logic::BootstrapResult::Blocked>(&result->value);
    return blocked != nullptr ? &blocked->policy : nullptr;
}

}  // namespace

// Computed here without a signal, so the first read already matches the initial loading state.
BootstrapScreenModel::BootstrapScreenModel(QObject* parent) : QObject(parent) {
    presentation_ = presentationOf(state_, locale_);
}

BootstrapScreenModel::~BootstrapScreenModel() {
    if (automaticTask_) {
        automaticTask_->cancel();
    }
    cancelManualRetry();
}

BootstrapScreenModel::Presentation BootstrapScreenModel::presentationOf(
    const app_logic::BootstrapState& state, l10n::AppLocale locale) {
    const app_logic::BootstrapPresentation shown = app_logic::BootstrapLogic::presentation(state);
    // The copy starts as loading, so a name matched by none of the branches below shows the
    // loading view.
    Presentation presentation{.locale = locale};
    if (shown.copy == "offline") {
        presentation.copy = BootstrapScreenCopy::offline;
    } else if (shown.copy == "error") {
        presentation.copy = BootstrapScreenCopy::error;
    } else if (shown.copy == "update") {
        presentation.copy = BootstrapScreenCopy::updateRequired;
    }
    // Blocking is tested first: a blocked state offers the store even if it is also marked
    // retryable.
    if (blockingPolicy(state) != nullptr) {
        presentation.primary = Primary::openStore;
    } else if (shown.retryable) {
        presentation.primary = Primary::tryAgain;
    }
    presentation.contactSupport = shown.supportAction == "EMAIL_FALLBACK";
    return presentation;
}

void BootstrapScreenModel::setState(app_logic::BootstrapState state) {
    if (state == state_) {
        return;
    }
    state_ = std::move(state);
    updatePresentation();
}

void BootstrapScreenModel::setRetry(Retry retry) {
    retry_ = std::move(retry);
}

void BootstrapScreenModel::setOnReady(std::function<void()> onReady) {
    onReady_ = std::move(onReady);
}

void BootstrapScreenModel::setOnSupport(std::function<void()> onSupport) {
    onSupport_ = std::move(onSupport);
}

void BootstrapScreenModel::setStartsAutomatically(bool startsAutomatically) {
    startsAutomatically_ = startsAutomatically;
}

void BootstrapScreenModel::setNotices(NoticeStore* notices) {
    notices_ = notices;
}

BootstrapScreenCopy BootstrapScreenModel::copy() const {
    return presentation_.copy;
}

QVariant BootstrapScreenModel::primaryAction() const {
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

QVariant BootstrapScreenModel::secondaryAction() const {
    if (!presentation_.contactSupport) {
        return {};
    }
    return BootstrapScreenActions::stateAction(l10n::AppShell::Support::contactLabel(locale_));
}

void BootstrapScreenModel::setUrlOpener(ExternalURLOpener* opener) {
    if (opener == urlOpener_) {
        return;
    }
    urlOpener_ = opener;
    Q_EMIT urlOpenerChanged();
}

void BootstrapScreenModel::setSupportNavigation(
    const std::optional<SupportNavigationAction>& navigation) {
    if (navigation == supportNavigation_) {
        return;
    }
    supportNavigation_ = navigation;
    Q_EMIT supportNavigationChanged();
}

// The locale is applied before the task starts, so labels are already right when an attempt
// begins.
void BootstrapScreenModel::appeared(l10n::AppLocale locale) {
    locale_ = locale;
    updatePresentation();
    shown_ = true;
    startAutomaticTask();
}

void BootstrapScreenModel::localeChanged(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    updatePresentation();
    // While hidden only the labels follow; the next appearance starts the task.
    if (shown_) {
        startAutomaticTask();
    }
}

void BootstrapScreenModel::disappeared() {
    shown_ = false;
    // Raising the counter makes the generation held by any running attempt stale, in addition to
    // the cancellation below.
    ++attemptGeneration_;
    cancelManualRetry();
    if (automaticTask_) {
        automaticTask_->cancel();
        automaticTask_.reset();
    }
}

void BootstrapScreenModel::primaryTriggered() {
    switch (presentation_.primary) {
        case Primary::none:
            return;
        case Primary::tryAgain:
            startManualRetry();
            return;
        case Primary::openStore:
            // The policy lives in `state_`. The store URL is parsed into its own QUrl before the
            // opener runs, so a state change during the opening does not affect the link.
            if (const app_logic::ClientUpdatePolicy* policy = blockingPolicy(state_)) {
                BootstrapScreenActions::openStore(urlOpener_, policy->storeUrl);
            }
            return;
    }
}

void BootstrapScreenModel::secondaryTriggered() {
    if (!presentation_.contactSupport) {
        return;
    }
    // The mail link is the last resort, used only when neither the callback nor the navigation
    // took the request.
    if (!BootstrapScreenActions::requestSupport(onSupport_, supportNavigation_)) {
        openSupportEmail();
    }
}

QCoro::Task<void> BootstrapScreenModel::runAttempt(QPointer<BootstrapScreenModel> self,
                                                   runtime::CancellationToken token) {
    // Dereferenced without a test: both callers check `self` just before, and a QCoro task runs at
    // once up to its first suspension. The counter rises even without a retry operation, so an
    // older attempt is superseded either way.
    const std::uint64_t generation = ++self->attemptGeneration_;
    // The frame keeps the operation: the host may set another one while this attempt runs.
    const Retry retry = self->retry_;
    if (!retry) {
        co_return;
    }
    const app_logic::BootstrapState result = co_await retry(token);
    // The model may have been destroyed during the wait, so `self` comes first. The generation
    // catches what the token does not: a manual retry leaves the automatic task uncancelled, so if
    // that attempt holds 1 and the retry takes 2, a ready result from the first is dropped here.
    if (!self || token.isCancelled() || self->attemptGeneration_ != generation) {
        co_return;
    }
    if (isReady(result) && self->onReady_) {
        // Called through a local copy, because the callback may replace `onReady_` or destroy the
        // model while it is running.
        const std::function<void()> onReady = self->onReady_;
        onReady();
    }
}

// The snapshot includes the locale, so a change of language alone makes it differ and the signal
// lets bindings read the labels again.
void BootstrapScreenModel::updatePresentation() {
    Presentation next = presentationOf(state_, locale_);
    if (next == presentation_) {
        return;
    }
    presentation_ = next;
    Q_EMIT presentationChanged();
}

void BootstrapScreenModel::startAutomaticTask() {
    if (automaticTask_) {
        // No reset is needed, since the assignment below replaces the handle.
        automaticTask_->cancel();
    }
    automaticTask_ = runtime::spawn(
        [self = QPointer(this)](runtime::CancellationToken token) -> QCoro::Task<void> {
            if (!self || token.isCancelled()) {
                co_return;
            }
            // Happens even when no automatic attempt follows, so a new appearance or locale ends a
            // manual retry in either case.
            self->cancelManualRetry();
            if (self->startsAutomatically_) {
                co_await runAttempt(self, std::move(token));
            }
        });
}

// Replaces the previous manual retry but leaves the automatic task alone; the generation taken in
// `runAttempt` outdates that one's result.
void BootstrapScreenModel::startManualRetry() {
    cancelManualRetry();
    manualRetry_ = runtime::spawn(
        [self = QPointer(this)](runtime::CancellationToken token) -> QCoro::Task<void> {
            if (self && !token.isCancelled()) {
                co_await runAttempt(self, std::move(token));
            }
        });
}

void BootstrapScreenModel::cancelManualRetry() {
    if (manualRetry_) {
        manualRetry_->cancel();
        manualRetry_.reset();
    }
}

void BootstrapScreenModel::openSupportEmail() {
    const QUrl mail(QStringLiteral("mailto:") +
                        QString::fromStdString(app_logic::PublicServiceURLs::supportEmail()),
                    QUrl::StrictMode);
    if (!mail.isValid()) {
        return;
    }
    // Taken before the link leaves: whatever opens it may run the loop.
    const QPointer<BootstrapScreenModel> self(this);
    const QPointer<NoticeStore> notices = notices_;
    const l10n::AppLocale locale = locale_;
    // A missing opener counts as a refusal, so the notice is still shown.
    const bool accepted = urlOpener_ && urlOpener_->open(mail);
    // From here on only the locals are used. If the model went away during the opening, no notice
    // appears.
    if (accepted || !self || !notices) {
        return;
    }
    notices->show(l10n::AppShell::Support::unavailableMessage(locale),
                  l10n::AppShell::Support::dismissLabel(locale), NoticeTone::error,
                  kSupportUnavailableMilliseconds, std::string(AppShellIdentifiers::supportNotice));
}

}  // namespace quorla::ui
