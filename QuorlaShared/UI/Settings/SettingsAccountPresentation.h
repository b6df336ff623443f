// What the settings' account section shows of the signed-in user: whether the account can still
// be linked, and the sign-in providers already linked.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/Account/Authentication/AuthenticationUser.h"
#include "AppLogic/Account/Authentication/FederatedAuthProvider.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// Made from a user only and never changed. Equal when `canLink` and the providers, in order, are.
class SettingsAccountPresentation {
public:
    // No user: nothing to link and no provider. An anonymous user can link and has no provider,
    // whatever its identifiers say. Any other user: one provider per identifier that is exactly
    // "apple.com" or "google.com", in the user's order and repeats kept; every other identifier
    // (another case, surrounding spaces) is skipped.
    [[nodiscard]] static SettingsAccountPresentation from(
        const std::optional<app_logic::AuthenticationUser>& user);

    [[nodiscard]] bool canLink() const { return canLink_; }
    [[nodiscard]] const std::vector<app_logic::FederatedAuthProvider>& linkedProviders() const {
        return linkedProviders_;
    }

    // "Apple" and "Google", untranslated, joined as a wide "and" list in the ICU locale of
    // `locale`'s tag as it is ("en-XA" too); empty without providers.
    [[nodiscard]] std::string linkedProvidersLabel(l10n::AppLocale locale) const;

    bool operator==(const SettingsAccountPresentation&) const = default;

private:
    SettingsAccountPresentation(bool canLink,
                                std::vector<app_logic::FederatedAuthProvider> linkedProviders)
        : canLink_(canLink), linkedProviders_(std::move(linkedProviders)) {}

    bool canLink_ = false;
    std::vector<app_logic::FederatedAuthProvider> linkedProviders_;
};

}  // namespace quorla::ui
