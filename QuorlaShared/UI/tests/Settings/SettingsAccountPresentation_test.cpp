/*
 * Checks how an optional signed-in user turns into the account part of the settings: whether
 * linking is offered, which federated providers are listed and which label joins their names. The
 * presentation tests build their values through SettingsAccountPresentation::from, given either no
 * user or one from accountPresentationUser, and compare what comes back. Two tests run over
 * tables, one compares whole presentations with each other, and the last pins identifier strings.
 * Nothing is shared between the tests, so they can run in any order.
 */
#include "UI/Settings/SettingsAccountPresentation.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UI/Settings/SettingsAccountIdentifiers.h"

namespace quorla::ui {
namespace settings_account_presentation_test {

using app_logic::AuthenticationUser;
using app_logic::FederatedAuthProvider;
using l10n::AppLocale;
using enum app_logic::FederatedAuthProvider;

// The uid is the same for every user built here, so two presentations can differ only through the
// anonymous flag or the identifiers.
AuthenticationUser accountPresentationUser(bool anonymous, std::vector<std::string> providerIDs) {
    return AuthenticationUser{
        .uid = "u1", .isAnonymous = anonymous, .providerIDs = std::move(providerIDs)};
}

TEST(SettingsAccountPresentationTest, TheUserDecidesWhetherToLinkAndWhichProvidersShow) {
    struct Case {
        const char* name;
        std::optional<AuthenticationUser> user;
        // True in the table for the anonymous user alone: with nobody signed in there is no
        // account to link, so that row expects false as well.
        bool canLink;
        // Compared as a whole vector, so order and repeats count, not just membership.
        std::vector<FederatedAuthProvider> providers;
    };
    // An unknown identifier is dropped without ending the walk: google, "x", apple gives {google,
    // apple}. Identifiers match by exact text, so a capital letter or a space at either end makes
    // one unknown. The anonymous row carries a valid identifier and still expects an empty list,
    // because the flag decides before the identifiers count.
    const std::vector<Case> cases{
        {"nobody signed in", std::nullopt, false, {}},
        {"anonymous, its identifiers unread",
         accountPresentationUser(true, {"apple.com"}),
         true,
         {}},
        {"linked, others skipped in between",
         accountPresentationUser(false, {"google.com", "x", "apple.com"}),
         false,
         {google, apple}},
        {"a repeated identifier repeats",
         accountPresentationUser(false, {"apple.com", "apple.com"}),
         false,
         {apple, apple}},
        {"other names, cases and spaces are no provider",
         accountPresentationUser(false, {"password", "Apple.com", " google.com", "google.com "}),
         false,
         {}},
        {"a linked user without identifiers", accountPresentationUser(false, {}), false, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const SettingsAccountPresentation presentation =
            SettingsAccountPresentation::from(row.user);

        EXPECT_EQ(presentation.canLink(), row.canLink);
        EXPECT_EQ(presentation.linkedProviders(), row.providers);
    }
}

TEST(SettingsAccountPresentationTest, TheLabelJoinsTheBrandNamesByTheLocalesListPattern) {
    // Builds a linked user on purpose: an anonymous user's identifiers are not read, so every
    // label would come out empty.
    const auto providers = [](std::vector<std::string> identifiers) {
        return SettingsAccountPresentation::from(
            accountPresentationUser(false, std::move(identifiers)));
    };
    struct Case {
        const char* name;
        std::vector<std::string> identifiers;
        AppLocale locale;
        const char* label;
    };
    // Only the joiner changes with the locale; the brand names keep their spelling in the
    // Japanese, Chinese and Arabic rows too. Three names in English take commas and a final "and",
    // and a repeated provider is named again instead of being merged.
    const std::vector<Case> cases{
        {"none", {}, AppLocale::en, ""},
        {"one", {"apple.com"}, AppLocale::en, "Apple"},
        {"two in the user's order", {"google.com", "apple.com"}, AppLocale::en, "Google and Apple"},
        {"three",
         {"apple.com", "google.com", "apple.com"},
         AppLocale::en,
         "Apple, Google, and Apple"},
        {"Japanese keeps the names",
         {"google.com", "apple.com"},
         AppLocale::ja,
         "Google\u3001Apple"},
        {"German", {"google.com", "apple.com"}, AppLocale::de, "Google und Apple"},
        {"Simplified Chinese by its script tag",
         {"google.com", "apple.com"},
         AppLocale::zhHans,
         "Google\u548cApple"},
        {"Arabic", {"google.com", "apple.com"}, AppLocale::ar, "Google \u0648Apple"},
        {"the pseudo-locale as English",
         {"google.com", "apple.com"},
         AppLocale::enXA,
         "Google and Apple"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(providers(row.identifiers).linkedProvidersLabel(row.locale), row.label);
    }
    // No user means no names to join, so the label is empty in a locale other than that of the
    // "none" row too.
    EXPECT_EQ(SettingsAccountPresentation::from(std::nullopt).linkedProvidersLabel(AppLocale::ja),
              "");
}

TEST(SettingsAccountPresentationTest, PresentationsAreEqualOnlyWithTheSameProvidersInOrder) {
    const auto linked = [](std::vector<std::string> identifiers) {
        return SettingsAccountPresentation::from(
            accountPresentationUser(false, std::move(identifiers)));
    };

    // The unknown "x" is gone before the comparison, so it leaves no trace in the value.
    EXPECT_EQ(linked({"google.com", "x"}), linked({"google.com"}));
    EXPECT_NE(linked({"google.com", "apple.com"}), linked({"apple.com", "google.com"}));
    EXPECT_NE(linked({"apple.com"}), linked({"apple.com", "apple.com"}));
    // Both provider lists are empty here; the two differ only in canLink, so equality has to cover
    // it.
    EXPECT_NE(SettingsAccountPresentation::from(accountPresentationUser(true, {})), linked({}));
    // Both sides cannot link and list no provider. The value does not record whether somebody is
    // signed in, so they are equal.
    EXPECT_EQ(SettingsAccountPresentation::from(std::nullopt), linked({"password"}));
}

TEST(SettingsAccountPresentationTest, TheAccountIdentifiersHoldTheirTexts) {
    // The texts are written out as literals, so changing an identifier fails here even when the
    // code that uses the constant still agrees with itself.
    EXPECT_EQ(SettingsAccountIdentifiers::link, "app-shell-settings-account-link");
    EXPECT_EQ(SettingsAccountIdentifiers::registered, "app-shell-settings-account-registered");
    EXPECT_EQ(SettingsAccountIdentifiers::signOut, "app-shell-settings-account-sign-out");
    EXPECT_EQ(SettingsAccountIdentifiers::signOutProgress,
              "app-shell-settings-account-sign-out-progress");
    EXPECT_EQ(SettingsAccountIdentifiers::linkRequiredAction,
              "app-shell-workspace-profile-link-account");
}

}  // namespace settings_account_presentation_test
}  // namespace quorla::ui
