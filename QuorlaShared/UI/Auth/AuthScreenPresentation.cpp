/*
 * Derives the account screen's texts and flags from the link state and the account flags on each
 * call, caching nothing. The title and message both choose their wording through isLinkFlow, so
 * they cannot disagree about which screen is shown.
 */
#include "UI/Auth/AuthScreenPresentation.h"

#include <variant>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

using app_logic::AccountLinkState;

// With both flags false, a Failed state still counts as the link flow; only Idle gives the other
// screen.
bool AuthScreenPresentation::isLinkFlow() const {
    return canLinkAnonymousAccount || hasLinkedAccount ||
           !std::holds_alternative<AccountLinkState::Idle>(state.value);
}

std::string AuthScreenPresentation::title(l10n::AppLocale locale) const {
    return isLinkFlow() ? l10n::AppShell::Auth::Link::title(locale)
                        : l10n::AppShell::Auth::title(locale);
}

std::string AuthScreenPresentation::message(l10n::AppLocale locale) const {
    return isLinkFlow() ? l10n::AppShell::Auth::Link::message(locale)
                        : l10n::AppShell::Auth::message(locale);
}

std::optional<std::string> AuthScreenPresentation::switchAttemptID() const {
    const auto* awaiting =
        std::get_if<AccountLinkState::AwaitingAccountSwitchConfirmation>(&state.value);
    return awaiting != nullptr ? std::optional(awaiting->attemptID) : std::nullopt;
}

// Failed stays enabled so the user can try again, whereas a state awaiting the switch decision
// disables linking.
bool AuthScreenPresentation::linkDisabled() const {
    return hasLinkedAccount || !(std::holds_alternative<AccountLinkState::Failed>(state.value) ||
                                 std::holds_alternative<AccountLinkState::Idle>(state.value));
}

std::optional<std::string> AuthScreenPresentation::statusMessage(l10n::AppLocale locale) const {
    if (std::holds_alternative<AccountLinkState::Linking>(state.value) ||
        std::holds_alternative<AccountLinkState::SwitchingAccount>(state.value)) {
        return l10n::AppShell::Auth::Link::linkingMessage(locale);
    }
    return std::nullopt;
}

}  // namespace quorla::ui
