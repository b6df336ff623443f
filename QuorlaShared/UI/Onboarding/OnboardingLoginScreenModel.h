// The onboarding sign-in sheet behind its view: the provider buttons' state for the onboarding
// operation, and the notice of a failed sign-in.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "AppLogic/Onboarding/OnboardingState.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::ui {

// Main thread only. The host sets the operation on every rebuild and the notices; the view binds
// the locale. While preparing the buttons are disabled, the provider of a federated start loading.
// Once the sheet has appeared, the operation it shows and each different one after it (by
// equality) are looked at: a failed one posts the error notice "app-shell-auth-status" for 4 s.
class OnboardingLoginScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application root")
    Q_PROPERTY(bool disabled READ disabled NOTIFY operationChanged)
    // "apple", "google" or "" for none.
    Q_PROPERTY(QString loadingProvider READ loadingProvider NOTIFY operationChanged)
    Q_PROPERTY(quorla::ui::NoticeStore* notices READ notices NOTIFY noticesChanged)
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)

public:
    explicit OnboardingLoginScreenModel(QObject* parent = nullptr);

    [[nodiscard]] const app_logic::OnboardingOperation& operation() const { return operation_; }
    void setOperation(app_logic::OnboardingOperation operation);
    [[nodiscard]] NoticeStore* notices() const { return notices_; }
    void setNotices(NoticeStore* notices);
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] bool disabled() const;
    [[nodiscard]] QString loadingProvider() const;

    // The sheet came on screen: its operation is looked at once.
    Q_INVOKABLE void appeared();
    // The sheet closed: a later presentation looks again.
    Q_INVOKABLE void disappeared();

Q_SIGNALS:
    void operationChanged();
    void noticesChanged();
    void localeChanged();

private:
    void react();

    app_logic::OnboardingOperation operation_;
    QPointer<NoticeStore> notices_;
    l10n::AppLocale locale_ = l10n::fallback;
    bool shown_ = false;
};

}  // namespace quorla::ui
