/*
 * Derives the sign-in buttons' state from the onboarding operation and posts a notice when that
 * operation has failed. Both a changed operation and an appearance lead to react(), which posts
 * only while the sheet is shown and a notice store is set. Setting the store or the locale does
 * not run it, so both should be in place first.
 */
#include "UI/Onboarding/OnboardingLoginScreenModel.h"

#include <string>
#include <utility>
#include <variant>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"

namespace quorla::ui {
namespace {

using app_logic::OnboardingOperation;

constexpr double kFailureNoticeMilliseconds = 4000;

}  // namespace

OnboardingLoginScreenModel::OnboardingLoginScreenModel(QObject* parent) : QObject(parent) {}

void OnboardingLoginScreenModel::setOperation(app_logic::OnboardingOperation operation) {
    // Hosts set an equal operation repeatedly; without this test each of those calls would post a
    // standing failure again.
    if (operation == operation_) {
        return;
    }
    operation_ = std::move(operation);
    Q_EMIT operationChanged();
    react();
}

void OnboardingLoginScreenModel::setNotices(NoticeStore* notices) {
    if (notices == notices_) {
        return;
    }
    notices_ = notices;
    Q_EMIT noticesChanged();
}

void OnboardingLoginScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    Q_EMIT localeChanged();
}

bool OnboardingLoginScreenModel::disabled() const {
    return std::holds_alternative<OnboardingOperation::Preparing>(operation_.value);
}

QString OnboardingLoginScreenModel::loadingProvider() const {
    const auto* preparing = std::get_if<OnboardingOperation::Preparing>(&operation_.value);
    if (preparing == nullptr) {
        return {};
    }
    const auto* federated =
        std::get_if<app_logic::OnboardingMethod::Federated>(&preparing->method.value);
    // An anonymous start disables the buttons too, but neither of them shows as loading.
    if (federated == nullptr) {
        return {};
    }
    return federated->provider == app_logic::FederatedAuthProvider::apple
               ? QStringLiteral("apple")
               : QStringLiteral("google");
}

void OnboardingLoginScreenModel::appeared() {
    // A second call without disappeared() in between must not post the same failure twice.
    if (shown_) {
        return;
    }
    shown_ = true;
    react();
}

void OnboardingLoginScreenModel::disappeared() {
    shown_ = false;
}

void OnboardingLoginScreenModel::react() {
    // The store pointer is a QPointer and reads null once the store is destroyed; the failure is
    // then dropped, not kept for a later store.
    if (!shown_ || !notices_ ||
        !std::holds_alternative<OnboardingOperation::Failed>(operation_.value)) {
        return;
    }
    notices_->show(l10n::AppShell::Auth::Link::failedMessage(locale_),
                   l10n::AppShell::Support::dismissLabel(locale_), NoticeTone::error,
                   kFailureNoticeMilliseconds, std::string(AppShellIdentifiers::authStatus));
}

}  // namespace quorla::ui
