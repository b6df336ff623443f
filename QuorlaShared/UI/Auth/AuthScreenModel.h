// The account screen behind its view: its texts and buttons for the host's presentation, the
// failure notice and the account-switch alert.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Auth/AuthOnboardingAnalytics.h"
#include "UI/Auth/AuthScreenPresentation.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::ui {

// Main thread only. The host sets the presentation on every rebuild, the notices, the five
// actions and, optionally, analytics; the view binds the locale. Once the screen has appeared:
// each state it shows and each different one after it (by equality) is looked at, and a failed
// one posts the error notice "app-shell-auth-status" for 4 s; the switch alert opens once for each
// attempt waiting for a decision (never twice for the same attempt) and closes when none waits.
class AuthScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application root")
    Q_PROPERTY(bool isLinkFlow READ isLinkFlow NOTIFY presentationChanged)
    Q_PROPERTY(bool appleAvailable READ appleAvailable NOTIFY presentationChanged)
    Q_PROPERTY(bool linkDisabled READ linkDisabled NOTIFY presentationChanged)
    Q_PROPERTY(QString title READ title NOTIFY presentationChanged)
    Q_PROPERTY(QString message READ message NOTIFY presentationChanged)
    // Empty for none.
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY presentationChanged)
    Q_PROPERTY(bool switchPresented READ switchPresented NOTIFY switchPresentedChanged)
    Q_PROPERTY(quorla::ui::NoticeStore* notices READ notices NOTIFY noticesChanged)
    Q_PROPERTY(
        quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY presentationChanged)

public:
    explicit AuthScreenModel(QObject* parent = nullptr);

    [[nodiscard]] const AuthScreenPresentation& presentation() const { return presentation_; }
    void setPresentation(AuthScreenPresentation presentation);
    [[nodiscard]] NoticeStore* notices() const { return notices_; }
    void setNotices(NoticeStore* notices);
    void setOnContinue(std::function<void()> action);
    void setOnApple(std::function<void()> action);
    void setOnGoogle(std::function<void()> action);
    void setOnConfirmSwitch(std::function<void()> action);
    void setOnCancelSwitch(std::function<void()> action);
    // None: continuing tells nobody.
    void setAnalytics(std::shared_ptr<AuthOnboardingAnalytics> analytics);
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] bool isLinkFlow() const { return presentation_.isLinkFlow(); }
    [[nodiscard]] bool appleAvailable() const { return presentation_.appleAvailable; }
    [[nodiscard]] bool linkDisabled() const { return presentation_.linkDisabled(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString statusMessage() const;
    [[nodiscard]] bool switchPresented() const { return switchPresented_; }
    [[nodiscard]] const std::optional<std::string>& presentedAttemptID() const {
        return presentedAttemptID_;
    }

    // The screen came on screen: its state and switch attempt are looked at once.
    Q_INVOKABLE void appeared();
    // "Later": analytics first, when there is one, then `onContinue`.
    Q_INVOKABLE void continueTapped();
    Q_INVOKABLE void apple();
    Q_INVOKABLE void google();
    Q_INVOKABLE void confirmSwitch();
    Q_INVOKABLE void cancelSwitch();
    // The alert closed, however it was closed.
    Q_INVOKABLE void switchClosed();

Q_SIGNALS:
    void presentationChanged();
    void switchPresentedChanged();
    void noticesChanged();

private:
    void reactToState();
    void reactToSwitchAttempt();
    void setSwitchPresented(bool presented);
    static void run(const std::function<void()>& action);

    AuthScreenPresentation presentation_;
    QPointer<NoticeStore> notices_;
    std::function<void()> onContinue_;
    std::function<void()> onApple_;
    std::function<void()> onGoogle_;
    std::function<void()> onConfirmSwitch_;
    std::function<void()> onCancelSwitch_;
    std::shared_ptr<AuthOnboardingAnalytics> analytics_;
    l10n::AppLocale locale_ = l10n::fallback;
    bool shown_ = false;
    bool switchPresented_ = false;
    // The attempt the alert was last opened for; kept while the screen lives.
    std::optional<std::string> presentedAttemptID_;
};

}  // namespace quorla::ui
