/*
 * Holds the values the host sets for the settings screen and turns sign-out and deletion failures
 * into notices. Each setter drops an equal value, stores a new one and then emits `changed`, which
 * most properties share. The two account states also trigger a reaction, but only after `appeared`
 * has been called; until then they are just stored. The dialog buttons change no state here: they
 * call the host's actions, and progress or failure shows once the host sets a new state.
 */
#include "UI/Settings/SettingsScreenModel.h"

#include <variant>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "L10n/Catalogs/Support/SupportCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "Runtime/TaskHandle.h"
#include "UI/Identifiers/AppShellIdentifiers.h"

namespace quorla::ui {
namespace {

using app_logic::AccountDeletionFailureReason;
using app_logic::AccountDeletionState;
using app_logic::SignOutFailureReason;
using app_logic::SignOutState;

constexpr double kSettingsNoticeMilliseconds = 4000;

QString settingsText(const std::string& text) {
    return QString::fromStdString(text);
}

// Awaits `action` in a task of its own; nothing without one.
void startSettingsAction(const std::function<QCoro::Task<void>()>& action) {
    // Calling an empty std::function throws std::bad_function_call, so a missing action has to be
    // caught before the task starts.
    if (!action) {
        return;
    }
    // The lambda holds a copy of the action, so a later `setActions` does not change a task that
    // has already been created.
    runtime::spawn([action]() -> QCoro::Task<void> { co_await action(); });
}

}  // namespace

SettingsScreenModel::SettingsScreenModel(NoticeStore* notices, QObject* parent)
    : QObject(parent), notices_(notices) {}

void SettingsScreenModel::setSignOutState(const SignOutState& state) {
    // This also keeps a failure from being posted twice. If the host sets an equal Failed state
    // again nothing happens; another state, such as SigningOut, has to come between for the same
    // failure to be reported anew.
    if (state == signOutState_) {
        return;
    }
    signOutState_ = state;
    Q_EMIT changed();
    // Before the appearance the state is only kept. A failure that is still current when
    // `appeared` runs is posted then; one that was replaced by Idle before that is never posted.
    if (shown_) {
        reactToSignOut();
    }
}

void SettingsScreenModel::setDeletionState(const AccountDeletionState& state) {
    if (state == deletionState_) {
        return;
    }
    // Stored before the reaction, because `reactToDeletion` reads the member and not the argument.
    deletionState_ = state;
    Q_EMIT changed();
    if (shown_) {
        reactToDeletion();
    }
}

void SettingsScreenModel::setAccount(const SettingsAccountPresentation& account) {
    if (account == account_) {
        return;
    }
    account_ = account;
    Q_EMIT changed();
}

void SettingsScreenModel::setWorkspaceName(const std::optional<std::string>& name) {
    if (name == workspaceName_) {
        return;
    }
    workspaceName_ = name;
    Q_EMIT changed();
}

void SettingsScreenModel::setHasUnreadAnnouncements(bool unread) {
    if (unread == hasUnreadAnnouncements_) {
        return;
    }
    hasUnreadAnnouncements_ = unread;
    Q_EMIT changed();
}

void SettingsScreenModel::setPrivacyOptionsRequired(bool required) {
    if (required == privacyOptionsRequired_) {
        return;
    }
    privacyOptionsRequired_ = required;
    Q_EMIT changed();
}

void SettingsScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    Q_EMIT localeChanged();
    // `registeredValue` is written in the locale but is notified by `changed`, so `localeChanged`
    // alone would leave its old text on screen.
    Q_EMIT changed();
}

QVariantMap SettingsScreenModel::texts() const {
    namespace shell = l10n::AppShell::Settings;
    namespace account = l10n::AppShell::Settings::Account;
    namespace section = l10n::AppShell::Settings::Section;
    const l10n::AppLocale locale = locale_;
    return {
        {QStringLiteral("title"), settingsText(shell::title(locale))},
        {QStringLiteral("announcements"), settingsText(shell::rowAnnouncements(locale))},
        {QStringLiteral("accountSection"), settingsText(section::account(locale))},
        {QStringLiteral("link"), settingsText(account::linkLabel(locale))},
        {QStringLiteral("registered"), settingsText(account::registeredLabel(locale))},
        {QStringLiteral("usageTips"), settingsText(shell::rowUsageTips(locale))},
        {QStringLiteral("workspaceSection"), settingsText(section::workspace(locale))},
        {QStringLiteral("workspaceSettings"),
         settingsText(l10n::WorkspaceSharing::settingsTitle(locale))},
        {QStringLiteral("dataSection"), settingsText(section::data(locale))},
        {QStringLiteral("dataAndStorage"),
         settingsText(l10n::Shared::Settings::dataAndStorageLabel(locale))},
        {QStringLiteral("advertisingPrivacy"),
         settingsText(l10n::Shared::Settings::advertisingPrivacyLabel(locale))},
        {QStringLiteral("supportSection"), settingsText(section::support(locale))},
        {QStringLiteral("feedback"), settingsText(l10n::Support::feedbackScreenTitle(locale))},
        {QStringLiteral("problem"), settingsText(l10n::Support::problemScreenTitle(locale))},
        {QStringLiteral("signOut"), settingsText(account::signOutLabel(locale))},
        {QStringLiteral("signOutTitle"), settingsText(account::signOutDialogTitle(locale))},
        {QStringLiteral("signOutMessage"), settingsText(account::signOutDialogMessage(locale))},
        {QStringLiteral("signOutCancel"), settingsText(account::signOutCancel(locale))},
        {QStringLiteral("deleteAccount"), settingsText(shell::deleteAccountLabel(locale))},
        {QStringLiteral("deleteTitle"), settingsText(shell::deleteAccountDialogTitle(locale))},
        {QStringLiteral("deleteMessage"), settingsText(shell::deleteAccountDialogMessage(locale))},
        {QStringLiteral("deleteCancel"), settingsText(shell::deleteAccountCancel(locale))},
        {QStringLiteral("deleteConfirm"), settingsText(shell::deleteAccountConfirm(locale))},
    };
}

bool SettingsScreenModel::signingOut() const {
    return std::holds_alternative<SignOutState::SigningOut>(signOutState_.value);
}

bool SettingsScreenModel::deleting() const {
    return std::holds_alternative<AccountDeletionState::Deleting>(deletionState_.value);
}

QString SettingsScreenModel::registeredValue() const {
    return settingsText(account_.linkedProvidersLabel(locale_));
}

QString SettingsScreenModel::workspaceName() const {
    // An absent workspace and one with an empty name look the same to QML.
    return workspaceName_ ? settingsText(*workspaceName_) : QString();
}

void SettingsScreenModel::appeared() {
    if (shown_) {
        return;
    }
    // Set before the reactions, because a reset action may make the host set a new state at once.
    // That nested call then already counts as shown, and a nested `appeared` returns early.
    shown_ = true;
    reactToSignOut();
    reactToDeletion();
}

void SettingsScreenModel::confirmSignOut() {
    // `signingOut` does not turn true by this call, only when the host sets the SigningOut state.
    startSettingsAction(actions_.signOut);
}

void SettingsScreenModel::cancelSignOut() {
    // The reset is a plain function, so it runs at once and not in a task.
    if (actions_.resetSignOut) {
        actions_.resetSignOut();
    }
}

void SettingsScreenModel::confirmDelete() {
    startSettingsAction(actions_.deleteAccount);
}

void SettingsScreenModel::presentPrivacyOptions() {
    startSettingsAction(actions_.presentPrivacyOptions);
}

void SettingsScreenModel::reactToSignOut() {
    namespace account = l10n::AppShell::Settings::Account;
    const auto* failed = std::get_if<SignOutState::Failed>(&signOutState_.value);
    if (failed == nullptr) {
        return;
    }
    // One reason has its own text; every other sign-out failure gets the cleanup text. The state
    // stays Failed afterwards, as nothing is reset here.
    postNotice(failed->reason == SignOutFailureReason::pushUnregistrationFailed
                   ? account::signOutFailure(locale_)
                   : account::signOutCleanupFailure(locale_));
}

void SettingsScreenModel::reactToDeletion() {
    namespace shell = l10n::AppShell::Settings;
    // This failure only needs the reset. Returning here keeps it from getting a second notice.
    if (std::holds_alternative<AccountDeletionState::FailedWithNotice>(deletionState_.value)) {
        if (actions_.resetDeletion) {
            actions_.resetDeletion();
        }
        return;
    }
    const auto* failed = std::get_if<AccountDeletionState::Failed>(&deletionState_.value);
    if (failed == nullptr) {
        return;
    }
    switch (failed->reason) {
        // A cancelled deletion posts nothing but still leaves the switch for the reset below, so
        // the state does not remain Failed.
        case AccountDeletionFailureReason::cancelled:
            break;
        case AccountDeletionFailureReason::reauthFailed:
            postNotice(shell::deleteAccountReauthFailed(locale_));
            break;
        case AccountDeletionFailureReason::reauthUnavailable:
            postNotice(shell::deleteAccountReauthUnavailable(locale_));
            break;
        // Any reason without a case of its own, including one added to the enum later, is reported
        // as a temporary failure; the compiler will not point out a missing case.
        default:
            postNotice(shell::deleteAccountTemporaryFailure(locale_));
            break;
    }
    // The reset comes last because it may replace `deletionState_` while it runs, and `failed`
    // points into that member. For reauthFailed the order is: post the notice, then reset; the
    // Idle state that may follow is neither failure type, so the nested reaction ends without a
    // notice.
    if (actions_.resetDeletion) {
        actions_.resetDeletion();
    }
}

void SettingsScreenModel::postNotice(const std::string& message) {
    // Without a notice store, or after it has been destroyed, the message is dropped, while the
    // callers carry on with their reset. The texts are in the locale of this moment; a later
    // `setLocale` does not post them again.
    if (notices_) {
        notices_->show(message, l10n::AppShell::Support::dismissLabel(locale_), NoticeTone::error,
                       kSettingsNoticeMilliseconds,
                       std::string(AppShellIdentifiers::supportNotice));
    }
}

}  // namespace quorla::ui
