/*
 * Holds the page shown and passes the two buttons on to the host's actions. Until appeared() is
 * called the page follows setInitialPage(); from then on primary() alone moves it, through
 * OnboardingPages::next. Both ways go through setPage(), which signals only a real change.
 */
#include "UI/Onboarding/OnboardingScreenModel.h"

#include <optional>
#include <string_view>
#include <utility>

namespace quorla::ui {

OnboardingScreenModel::OnboardingScreenModel(QObject* parent) : QObject(parent) {}

QString OnboardingScreenModel::pageRawValue() const {
    const std::string_view raw = domain::toRawValue(page_);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

bool OnboardingScreenModel::loading() const {
    return app_logic::isLoading(preparation_);
}

void OnboardingScreenModel::setPreparation(app_logic::OnboardingPreparationState preparation) {
    // The derived flag is compared, not the preparation itself, so a change between two states
    // that are both not loading signals nothing.
    const bool wasLoading = loading();
    preparation_ = preparation;
    if (loading() != wasLoading) {
        Q_EMIT loadingChanged();
    }
}

void OnboardingScreenModel::setInitialPage(OnboardingPage page) {
    if (!appeared_) {
        setPage(page);
    }
}

void OnboardingScreenModel::setOnStart(std::function<void()> onStart) {
    onStart_ = std::move(onStart);
}

void OnboardingScreenModel::setOnLogin(std::function<void()> onLogin) {
    onLogin_ = std::move(onLogin);
}

void OnboardingScreenModel::appeared() {
    appeared_ = true;
}

void OnboardingScreenModel::primary() {
    if (loading()) {
        return;
    }
    if (const std::optional<OnboardingPage> following = OnboardingPages::next(page_)) {
        setPage(*following);
        return;
    }
    // Calling an empty std::function throws, so an action that is not set is skipped.
    if (onStart_) {
        // A copy: the host may set another action while this one runs.
        const std::function<void()> onStart = onStart_;
        onStart();
    }
}

void OnboardingScreenModel::login() {
    if (loading() || !onLogin_) {
        return;
    }
    // Copied as in primary(): a setOnLogin() during the call would otherwise replace the function
    // that is still running.
    const std::function<void()> onLogin = onLogin_;
    onLogin();
}

void OnboardingScreenModel::setPage(OnboardingPage page) {
    if (page == page_) {
        return;
    }
    page_ = page;
    Q_EMIT pageChanged();
}

}  // namespace quorla::ui
