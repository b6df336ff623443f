// What the root settings screen shows of the shell's values: the rows to show, the account
// states' progress, the texts, and the failure notices of sign-out and account deletion.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "AppLogic/Account/Deletion/AccountDeletion.h"
#include "AppLogic/Account/SignOut/SignOut.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Settings/SettingsAccountPresentation.h"

namespace quorla::ui {

// Made by the host, which sets the values and the actions and keeps them current; the screen
// binds `locale` and calls `appeared()`. From the appearance on, each state is reacted to once
// with its value then and again on every real change: a plain sign-out failure posts its notice
// (nothing is reset); a deletion failure posts its notice (none when cancelled or already shown)
// and resets the deletion once. Setting a value it already has notifies nobody. The confirmations
// and the privacy options start tasks that nobody keeps; their outcome arrives as new states.
class SettingsScreenModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host that shows the screen")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    // The fixed texts in the locale, by name: title, the section headers and row labels, and the
    // two dialogs'.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY localeChanged)
    // While signing out every row is disabled and the screen cannot be left.
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY changed)
    // While deleting the two account buttons are disabled and a progress row shows.
    Q_PROPERTY(bool deleting READ deleting NOTIFY changed)
    Q_PROPERTY(bool linkShown READ linkShown NOTIFY changed)
    // The "Account registered" row and its value.
    Q_PROPERTY(bool registeredShown READ registeredShown NOTIFY changed)
    Q_PROPERTY(QString registeredValue READ registeredValue NOTIFY changed)
    Q_PROPERTY(bool signOutShown READ signOutShown NOTIFY changed)
    // Empty without a workspace.
    Q_PROPERTY(QString workspaceName READ workspaceName NOTIFY changed)
    Q_PROPERTY(bool unreadDotShown READ unreadDotShown NOTIFY changed)
    Q_PROPERTY(bool advertisingPrivacyShown READ advertisingPrivacyShown NOTIFY changed)

public:
    // Empty actions do nothing.
    struct Actions {
        std::function<QCoro::Task<void>()> deleteAccount{};
        std::function<void()> resetDeletion{};
        std::function<QCoro::Task<void>()> signOut{};
        std::function<void()> resetSignOut{};
        std::function<QCoro::Task<void>()> presentPrivacyOptions{};
    };

    // Idle states, no user, no workspace, nothing unread, no privacy options, no actions.
    explicit SettingsScreenModel(NoticeStore* notices, QObject* parent = nullptr);

    void setActions(Actions actions) { actions_ = std::move(actions); }
    void setSignOutState(const app_logic::SignOutState& state);
    void setDeletionState(const app_logic::AccountDeletionState& state);
    void setAccount(const SettingsAccountPresentation& account);
    void setWorkspaceName(const std::optional<std::string>& name);
    void setHasUnreadAnnouncements(bool unread);
    void setPrivacyOptionsRequired(bool required);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] bool signingOut() const;
    [[nodiscard]] bool deleting() const;
    [[nodiscard]] bool linkShown() const { return account_.canLink(); }
    [[nodiscard]] bool registeredShown() const { return !account_.linkedProviders().empty(); }
    [[nodiscard]] QString registeredValue() const;
    [[nodiscard]] bool signOutShown() const { return registeredShown(); }
    [[nodiscard]] QString workspaceName() const;
    [[nodiscard]] bool unreadDotShown() const { return hasUnreadAnnouncements_; }
    [[nodiscard]] bool advertisingPrivacyShown() const { return privacyOptionsRequired_; }

    // Reacts to both states as they are now; a second call does nothing.
    Q_INVOKABLE void appeared();
    // The sign-out dialog's buttons: confirming starts the sign-out, cancelling resets it.
    Q_INVOKABLE void confirmSignOut();
    Q_INVOKABLE void cancelSignOut();
    // The deletion dialog's confirmation starts the deletion (its cancel calls nothing).
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void presentPrivacyOptions();

Q_SIGNALS:
    void localeChanged();
    void changed();

private:
    void reactToSignOut();
    void reactToDeletion();
    void postNotice(const std::string& message);

    QPointer<NoticeStore> notices_;
    Actions actions_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    bool shown_ = false;
    app_logic::SignOutState signOutState_{app_logic::SignOutState::Idle{}};
    app_logic::AccountDeletionState deletionState_{app_logic::AccountDeletionState::Idle{}};
    SettingsAccountPresentation account_ = SettingsAccountPresentation::from(std::nullopt);
    std::optional<std::string> workspaceName_;
    bool hasUnreadAnnouncements_ = false;
    bool privacyOptionsRequired_ = false;
};

}  // namespace quorla::ui
