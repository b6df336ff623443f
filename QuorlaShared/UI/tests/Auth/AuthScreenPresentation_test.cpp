/*
 * Checks what an AuthScreenPresentation works out from its link state and three flags, with no
 * window or event loop. Two table tests build presentations and read the derived values: attempt
 * ID, status line, disabled buttons, link flow, title and message. A third test changes one field
 * at a time and checks that equality notices.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UI/Auth/AuthScreenPresentation.h"

namespace quorla::ui {
namespace auth_screen_presentation_test {

using app_logic::AccountLinkFailureReason;
using app_logic::AccountLinkState;
using app_logic::FederatedAuthProvider;
using l10n::AppLocale;

// Each row is checked with two presentations of the same state. The anonymous one must match the
// row's columns; the linked one must have its buttons disabled even for idle and failed, whose own
// column says false.
TEST(AuthScreenPresentationTest, EachStateGivesItsAttemptStatusAndDisabledButtons) {
    struct Case {
        const char* name;
        AccountLinkState state;
        std::optional<std::string> attempt;
        std::optional<std::string> status;
        bool disabled;
    };
    const std::string creating = "Creating your account…";
    // A status text belongs to the two states with work under way, an attempt ID only to the one
    // waiting for an answer. Failed leaves the buttons enabled, so the user can try again.
    const std::vector<Case> cases = {
        {"idle", {AccountLinkState::Idle{}}, std::nullopt, std::nullopt, false},
        {"linking",
         {AccountLinkState::Linking{FederatedAuthProvider::apple}},
         std::nullopt,
         creating,
         true},
        {"awaiting a switch",
         {AccountLinkState::AwaitingAccountSwitchConfirmation{"a1", FederatedAuthProvider::google}},
         "a1",
         std::nullopt,
         true},
        {"switching",
         {AccountLinkState::SwitchingAccount{FederatedAuthProvider::google}},
         std::nullopt,
         creating,
         true},
        {"ready", {AccountLinkState::Ready{{"u1"}}}, std::nullopt, std::nullopt, true},
        {"failed",
         {AccountLinkState::Failed{AccountLinkFailureReason::network}},
         std::nullopt,
         std::nullopt,
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const AuthScreenPresentation shown{.state = row.state, .canLinkAnonymousAccount = true};
        const AuthScreenPresentation linked{.state = row.state, .hasLinkedAccount = true};

        // Both sides are optionals, so an empty string would not pass for an absent value.
        EXPECT_EQ(shown.switchAttemptID(), row.attempt);
        EXPECT_EQ(shown.statusMessage(AppLocale::en), row.status);
        EXPECT_EQ(shown.linkDisabled(), row.disabled);
        EXPECT_TRUE(linked.linkDisabled()) << "a linked account links nothing more";
    }
}

TEST(AuthScreenPresentationTest, TheLinkFlowNeedsAFlagOrAStateOtherThanIdle) {
    struct Case {
        const char* name;
        AuthScreenPresentation presentation;
        bool linkFlow;
    };
    // Apple being available does not make a link flow by itself, while a failed state does so with
    // both account flags false.
    const std::vector<Case> cases = {
        {"nothing", {}, false},
        {"only apple available", {.appleAvailable = true}, false},
        {"anonymous", {.canLinkAnonymousAccount = true}, true},
        {"linked", {.hasLinkedAccount = true}, true},
        {"failed", {.state = {AccountLinkState::Failed{}}}, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(row.presentation.isLinkFlow(), row.linkFlow);
        EXPECT_EQ(row.presentation.title(AppLocale::en),
                  row.linkFlow ? "Create account" : "Continue without signing in");
        EXPECT_EQ(row.presentation.message(AppLocale::en),
                  row.linkFlow ? "Create an account so your tasks survive a new computer or a "
                                 "reinstall."
                               : "Choose Later to start right away without an account. You can "
                                 "create one any time.");
    }
}

TEST(AuthScreenPresentationTest, EveryFieldCountsForEquality) {
    // Starting from a failed state lets the first change keep the kind of state and alter only the
    // reason, so equality has to look inside the state.
    const AuthScreenPresentation base{.state = {AccountLinkState::Failed{}},
                                      .canLinkAnonymousAccount = true};
    AuthScreenPresentation other = base;
    EXPECT_EQ(other, base);
    other.state = {AccountLinkState::Failed{AccountLinkFailureReason::configuration}};
    EXPECT_NE(other, base);
    // Going back to the base before each change means a difference can come from one field alone.
    other = base;
    other.canLinkAnonymousAccount = false;
    EXPECT_NE(other, base);
    other = base;
    other.hasLinkedAccount = true;
    EXPECT_NE(other, base);
    other = base;
    other.appleAvailable = true;
    EXPECT_NE(other, base);
}

}  // namespace auth_screen_presentation_test
}  // namespace quorla::ui
