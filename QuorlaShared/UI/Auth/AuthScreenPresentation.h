// What the account screen shows, built by its host from the account-link store.
#pragma once

#include <optional>
#include <string>

#include "AppLogic/Account/Link/AccountLink.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

struct AuthScreenPresentation {
    app_logic::AccountLinkState state{};
    // The signed-in user is anonymous and may be linked to a provider.
    bool canLinkAnonymousAccount = false;
    // The signed-in user already has a provider linked.
    bool hasLinkedAccount = false;
    bool appleAvailable = false;

    // The registration screen rather than the continue-without-account one: either flag set or
    // a link under way or ended.
    [[nodiscard]] bool isLinkFlow() const;
    // "Create account" and its message in the link flow, else "Continue without signing in".
    [[nodiscard]] std::string title(l10n::AppLocale locale) const;
    [[nodiscard]] std::string message(l10n::AppLocale locale) const;
    // The attempt waiting for the user's switch decision; none in every other state.
    [[nodiscard]] std::optional<std::string> switchAttemptID() const;
    // With a linked account always; otherwise in every state but idle and failed.
    [[nodiscard]] bool linkDisabled() const;
    // "Creating your account…" while linking or switching; none otherwise.
    [[nodiscard]] std::optional<std::string> statusMessage(l10n::AppLocale locale) const;

    bool operator==(const AuthScreenPresentation&) const = default;
};

}  // namespace quorla::ui
