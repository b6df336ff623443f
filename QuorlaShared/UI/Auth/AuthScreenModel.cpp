/*
 * Gives the view texts and flags from the host's presentation and turns changes in it into
 * one-time effects: an error notice for a failed state and the switch alert for a waiting attempt.
 * Both effects are held back until appeared() sets shown_; from then on setPresentation runs only
 * the reaction whose input changed. Button handlers go through run, which skips an action that was
 * not set.
 */
#include "UI/Auth/AuthScreenModel.h"

#include <utility>
#include <variant>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"

namespace quorla::ui {
namespace {

constexpr double kFailureNoticeMilliseconds = 4000;

}  // namespace

AuthScreenModel::AuthScreenModel(QObject* parent) : QObject(parent) {}

void AuthScreenModel::setPresentation(AuthScreenPresentation presentation) {
    if (presentation == presentation_) {
        return;
    }
    // Both comparisons must come before the move, which overwrites the old presentation. The
    // reactions come after the signal, so bindings have the new values before a notice or alert
    // appears.
    const bool stateChanged = presentation.state != presentation_.state;
    const bool attemptChanged = presentation.switchAttemptID() != presentation_.switchAttemptID();
    presentation_ = std::move(presentation);
    Q_EMIT presentationChanged();
    if (stateChanged) {
        reactToState();
    }
    if (attemptChanged) {
        reactToSwitchAttempt();
    }
}

void AuthScreenModel::setNotices(NoticeStore* notices) {
    if (notices == notices_) {
        return;
    }
    notices_ = notices;
    Q_EMIT noticesChanged();
}

void AuthScreenModel::setOnContinue(std::function<void()> action) {
    onContinue_ = std::move(action);
}

void AuthScreenModel::setOnApple(std::function<void()> action) {
    onApple_ = std::move(action);
}

void AuthScreenModel::setOnGoogle(std::function<void()> action) {
    onGoogle_ = std::move(action);
}

void AuthScreenModel::setOnConfirmSwitch(std::function<void()> action) {
    onConfirmSwitch_ = std::move(action);
}

void AuthScreenModel::setOnCancelSwitch(std::function<void()> action) {
    onCancelSwitch_ = std::move(action);
}

void AuthScreenModel::setAnalytics(std::shared_ptr<AuthOnboardingAnalytics> analytics) {
    analytics_ = std::move(analytics);
}

void AuthScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    // The texts notify through this signal too. The reactions are not run, so a failure already
    // shown is not posted again in the new language.
    Q_EMIT presentationChanged();
}

QString AuthScreenModel::title() const {
    return QString::fromStdString(presentation_.title(locale_));
}

QString AuthScreenModel::message() const {
    return QString::fromStdString(presentation_.message(locale_));
}

QString AuthScreenModel::statusMessage() const {
    return QString::fromStdString(presentation_.statusMessage(locale_).value_or(std::string()));
}

void AuthScreenModel::appeared() {
    if (shown_) {
        return;
    }
    shown_ = true;
    // Catches up on a failed state or waiting attempt that was set before the screen appeared.
    reactToState();
    reactToSwitchAttempt();
}

void AuthScreenModel::continueTapped() {
    // A copy: what the analytics does may replace it.
    const std::shared_ptr<AuthOnboardingAnalytics> analytics = analytics_;
    if (analytics) {
        analytics->trackContinueWithoutAccount();
    }
    run(onContinue_);
}

void AuthScreenModel::apple() {
    // Checked here as well as exposed to the view, so a call made while linking is disabled does
    // nothing.
    if (!linkDisabled()) {
        run(onApple_);
    }
}

void AuthScreenModel::google() {
    if (!linkDisabled()) {
        run(onGoogle_);
    }
}

void AuthScreenModel::confirmSwitch() {
    run(onConfirmSwitch_);
}

void AuthScreenModel::cancelSwitch() {
    run(onCancelSwitch_);
}

void AuthScreenModel::switchClosed() {
    setSwitchPresented(false);
}

void AuthScreenModel::reactToState() {
    // Without a notice store the failure is not remembered, and setNotices does not run this
    // again, so the store has to be set before the failed state is looked at.
    if (!shown_ || !notices_ ||
        !std::holds_alternative<app_logic::AccountLinkState::Failed>(presentation_.state.value)) {
        return;
    }
    notices_->show(l10n::AppShell::Auth::Link::failedMessage(locale_),
                   l10n::AppShell::Support::dismissLabel(locale_), NoticeTone::error,
                   kFailureNoticeMilliseconds, std::string(AppShellIdentifiers::authStatus));
}

void AuthScreenModel::reactToSwitchAttempt() {
    if (!shown_) {
        return;
    }
    const std::optional<std::string> attempt = presentation_.switchAttemptID();
    if (!attempt) {
        setSwitchPresented(false);
        return;
    }
    // If attempt "a" opened the alert and the user closed it, a later presentation still waiting
    // on "a" stops here, while "b" opens it again. The id also survives a spell with no attempt
    // waiting.
    if (attempt == presentedAttemptID_) {
        return;
    }
    presentedAttemptID_ = attempt;
    setSwitchPresented(true);
}

void AuthScreenModel::setSwitchPresented(bool presented) {
    if (presented == switchPresented_) {
        return;
    }
    switchPresented_ = presented;
    Q_EMIT switchPresentedChanged();
}

void AuthScreenModel::run(const std::function<void()>& action) {
    if (action) {
        // A copy: the action may make the host set another.
        const std::function<void()> copy = action;
        copy();
    }
}

}  // namespace quorla::ui
