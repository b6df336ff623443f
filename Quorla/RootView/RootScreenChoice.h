// Which screen the root shows for the stores' states: the update gate around everything, then the
// first rule that applies of onboarding, task list, no workspaces, bootstrap and the account
// data's own states.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "AppLogic/AccountData/AccountDataState.h"
#include "AppLogic/Bootstrap/BootstrapState.h"
#include "AppLogic/ClientUpdate/ClientUpdateGateState.h"
#include "AppLogic/Onboarding/OnboardingState.h"

namespace quorla::app {

// What the choice reads; the states stay owned by their stores.
struct RootScreenInputs {
    const app_logic::ClientUpdateGateState& gate;
    bool onboardingShouldPresent = false;
    const app_logic::OnboardingOperation& onboardingOperation;
    const app_logic::BootstrapState& bootstrap;
    // The account data store's state and its screen state for a signed-in person.
    const app_logic::AccountDataState& accountData;
    const app_logic::AccountDataScreenState& accountScreen;
    // The uid of the signed-in person; none when nobody is signed in.
    std::optional<std::string> signedInUID;
};

struct RootScreen {
    // The update gate is not ready.
    struct Gate {
        bool operator==(const Gate&) const = default;
    };
    struct Onboarding {
        bool operator==(const Onboarding&) const = default;
    };
    // Onboarding whose anonymous start failed with `result`: the bootstrap screen with it.
    struct OnboardingFailedStart {
        app_logic::BootstrapResult result;
        bool operator==(const OnboardingFailedStart&) const = default;
    };
    struct TaskList {
        std::string userID;
        bool operator==(const TaskList&) const = default;
    };
    struct NoWorkspaces {
        std::string userID;
        bool operator==(const NoWorkspaces&) const = default;
    };
    // The bootstrap has not reached ready: its screen with `state`, starting by itself.
    struct Bootstrap {
        app_logic::BootstrapState state;
        bool operator==(const Bootstrap&) const = default;
    };
    struct Offline {
        bool operator==(const Offline&) const = default;
    };
    struct Error {
        bool operator==(const Error&) const = default;
    };
    // Bootstrapped, the account data not yet showable: the loading bootstrap screen.
    struct Loading {
        bool operator==(const Loading&) const = default;
    };

    std::variant<Gate, Onboarding, OnboardingFailedStart, TaskList, NoWorkspaces, Bootstrap,
                 Offline, Error, Loading>
        value;

    // "gate", "onboarding", "onboardingFailedStart", "taskList", "noWorkspaces", "bootstrap",
    // "offline", "error" or "loading".
    [[nodiscard]] std::string_view name() const;
    // Whether showing it ends the window's start-up loading period: onboarding in both forms,
    // the task list, no workspaces and the two state views; never the gate or a bootstrap screen.
    [[nodiscard]] bool finishesLoading() const;

    bool operator==(const RootScreen&) const = default;
};

// The user U of a bootstrap that completed ready; none otherwise.
[[nodiscard]] std::optional<std::string> bootstrappedUserID(const app_logic::BootstrapState& state);

// Bootstrapped for U, the account screen ready and the local data ready for U.
[[nodiscard]] bool canShowTaskList(const RootScreenInputs& inputs);

// U when bootstrapped for U, the local data has no workspaces for U and U is signed in.
[[nodiscard]] std::optional<std::string> noWorkspacesUserID(const RootScreenInputs& inputs);

[[nodiscard]] RootScreen chooseRootScreen(const RootScreenInputs& inputs);

}  // namespace quorla::app
