/*
 * Picks one root screen from a snapshot of the gate, onboarding, bootstrap and account data
 * states. chooseRootScreen tests the cases in a fixed order and returns at the first match, so an
 * earlier case hides the later ones. Its helpers require the user ids from different sources to
 * agree, so one account's local data is not shown under another's bootstrap. No state is kept: the
 * same inputs give the same screen.
 */
#include "Quorla/RootView/RootScreenChoice.h"

#include <array>

namespace quorla::app {

namespace {

// The result of an anonymous onboarding start that failed; none for any other operation.
std::optional<app_logic::BootstrapResult> failedAnonymousStart(
    const app_logic::OnboardingOperation& operation) {
    const auto* failed = std::get_if<app_logic::OnboardingOperation::Failed>(&operation.value);
    if (failed == nullptr ||
        !std::holds_alternative<app_logic::OnboardingMethod::Anonymous>(failed->method.value)) {
        return std::nullopt;
    }
    return failed->result;
}

}  // namespace

std::string_view RootScreen::name() const {
    // In the order of the variant's cases.
    static constexpr std::array<std::string_view, std::variant_size_v<decltype(value)>> names{
        "gate",     "onboarding",   "onboardingFailedStart",
        "taskList", "noWorkspaces", "bootstrap",
        "offline",  "error",        "loading"};
    // The index of the held case picks its name, so index 3 gives "taskList". A case added without
    // a name would leave an empty string at the end of the array and still compile.
    return names.at(value.index());
}

bool RootScreen::finishesLoading() const {
    // Decided by exclusion: a failed onboarding start, offline and error count as finished, and so
    // would a newly added case.
    return !std::holds_alternative<Gate>(value) && !std::holds_alternative<Bootstrap>(value) &&
           !std::holds_alternative<Loading>(value);
}

std::optional<std::string> bootstrappedUserID(const app_logic::BootstrapState& state) {
    const auto* completed = std::get_if<app_logic::BootstrapState::Completed>(&state.value);
    if (completed == nullptr) {
        return std::nullopt;
    }
    const auto* ready = std::get_if<app_logic::BootstrapResult::Ready>(&completed->result.value);
    if (ready == nullptr) {
        return std::nullopt;
    }
    return ready->userID;
}

bool canShowTaskList(const RootScreenInputs& inputs) {
    const std::optional<std::string> userID = bootstrappedUserID(inputs.bootstrap);
    if (!userID || !std::holds_alternative<app_logic::AccountDataScreenState::Ready>(
                       inputs.accountScreen.value)) {
        return false;
    }
    const auto* ready =
        std::get_if<local_db::LocalReadyTaskListState>(&inputs.accountData.local.value);
    // With bootstrap ready for u1 but local data ready for u2 this is false, and chooseRootScreen
    // falls through to Loading.
    return ready != nullptr && ready->user.id.value == *userID;
}

std::optional<std::string> noWorkspacesUserID(const RootScreenInputs& inputs) {
    const std::optional<std::string> userID = bootstrappedUserID(inputs.bootstrap);
    const auto* none = std::get_if<local_db::LocalInitialTaskListState::NoWorkspaces>(
        &inputs.accountData.local.value);
    // The account screen state is not consulted, so an account without workspaces gets its own
    // screen even when the sync reported an error.
    if (!userID || none == nullptr || none->user.id.value != *userID ||
        inputs.signedInUID != userID) {
        return std::nullopt;
    }
    return none->user.id.value;
}

RootScreen chooseRootScreen(const RootScreenInputs& inputs) {
    // A gate state other than Ready hides everything else, onboarding included.
    if (!std::holds_alternative<app_logic::ClientUpdateGateState::Ready>(inputs.gate.value)) {
        return {RootScreen::Gate{}};
    }
    if (inputs.onboardingShouldPresent) {
        if (std::optional<app_logic::BootstrapResult> result =
                failedAnonymousStart(inputs.onboardingOperation)) {
            return {RootScreen::OnboardingFailedStart{std::move(*result)}};
        }
        return {RootScreen::Onboarding{}};
    }
    if (canShowTaskList(inputs)) {
        return {RootScreen::TaskList{*bootstrappedUserID(inputs.bootstrap)}};
    }
    if (std::optional<std::string> userID = noWorkspacesUserID(inputs)) {
        return {RootScreen::NoWorkspaces{std::move(*userID)}};
    }
    if (!bootstrappedUserID(inputs.bootstrap)) {
        return {RootScreen::Bootstrap{inputs.bootstrap}};
    }
    if (const auto* error =
            std::get_if<app_logic::AccountDataScreenState::Error>(&inputs.accountScreen.value)) {
        if (error->failure == app_logic::AccountDataSyncFailure::offline) {
            return {RootScreen::Offline{}};
        }
        return {RootScreen::Error{}};
    }
    return {RootScreen::Loading{}};
}

}  // namespace quorla::app
